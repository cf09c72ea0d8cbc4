// The program's own process: its arguments and its end.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pc::process {

// Command-line parameters after the program name, as DOS passes them.
const std::vector<std::string>& args();

// Writes text to standard output, where DOS programs print before they take
// over the screen. The terminal backend shows it after giving the terminal back.
void writeStdout(const std::string& text);

// Runs a program beneath this one, as DOS EXEC does: program is a DOS path
// (C:\MENU\ZELCMD), parameters the command tail (its words become the
// child's arguments). The child inherits the environment and the current
// directory; on a terminal it gets the terminal for the time it runs and the
// screen is taken back (and fully redrawn) at the next wait. Returns a DOS
// error code (2 not found, 3 path not found, 5 access denied, 8 not enough
// memory, 11 bad format); exitCode is the child's exit code.
int run(std::string_view program, std::string_view parameters, int& exitCode);

// Ends the program with an exit code; the terminal is always restored.
// Exit code 3 with no outer loop waiting for it (the program was started on
// its own) runs the hand-over command instead, in this process.
[[noreturn]] void exit(int code);

// Where this run of the program stands among menu sessions: started on its
// own, by its own outer loop, or beneath a running menu (a shell or program
// an item opened), told by the mark the session leaves in the environment.
enum class SessionPlace { alone, startedByItsLoop, beneathAMenu };
SessionPlace sessionPlace();

// What takes this process over at exit code 3 when no outer loop waits for
// it: a DOS program and its command tail, as for run.
void setHandOver(std::string_view program, std::string_view parameters);

}  // namespace pc::process
