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
[[noreturn]] void exit(int code);

}  // namespace pc::process
