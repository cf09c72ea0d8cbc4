// The virtual machine for tests and benchmarks: scripted keys, mouse events
// and clock steps in; video memory, speaker log and exit code out.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "pc/profile.h"

namespace pc::virt {

// Thrown (only by the virtual backend) to get back to the test.
struct ProgramExit { int code; };
struct ScriptEnd {};

struct Setup {
    Profile profile;
    std::string programPath;          // host path of the executable
    std::vector<std::string> args;
    std::vector<std::string> environment;   // "NAME=value"
    // Local time the clock starts at.
    int year = 2026, month = 12, day = 22, hour = 9, minute = 0, second = 0;
    int startMode = 3;                // 7 for a monochrome start (a mono profile starts in 7 too)
    bool numLockOn = true;
    std::string currentDirectory;     // host folder the program starts in; "" = the host's own
};

// A fresh machine: blank video memory, empty buffers, the mouse model reset,
// drive map and environment as given. Uses DOSDEVICES from environment.
void start(const Setup& setup);

// Script. Events are delivered one at a time, only when the program waits
// for input; a wait with nothing left throws ScriptEnd.
void key(std::uint16_t biosKey);            // scan << 8 | char
// A key typed while the program works: it arrives when the program next
// looks at the keyboard, waiting or not (the other events wait for a wait).
void keyWhileBusy(std::uint16_t biosKey);
void text(const std::string& chars);        // plain characters
// Characters pasted: one paste ('\n' a line break), each key delivered
// while the program waits, as typed keys are.
void paste(const std::string& chars);
void mouseMove(int column, int row);        // 0-based cell
void mouseButtons(int buttons);             // bit 0 left, bit 1 right
void click(int column, int row);            // move, press, release
void advance(int ms);                       // clock step
void shift(bool held);                      // Shift key state, applied on the way to the next event
void ctrl(bool held);                       // the same for Ctrl
// Runs f when the script reaches it, while the program waits: a look at
// the screen in the middle of a wait (a blanked screen, say).
void call(std::function<void()> f);
std::size_t pending();                      // script events not yet delivered

// Observations.
char charAt(int column, int row);           // 1-based, as the screen counts
std::uint8_t attrAt(int column, int row);
std::string rowText(int row);               // 80 characters
std::string screenText();                   // 25 lines joined by '\n'
std::vector<std::pair<int, int>>& tones();  // (Hz, ms) recorded
std::string& stdoutText();                  // what writeStdout wrote
// Programs run beneath the menu (pc::process::run): recorded, not started;
// each answers with the exit code given here (0 unless set).
struct ChildRun {
    std::string program, parameters;
    std::vector<std::string> environment;   // "NAME=value" as the child gets it
};
std::vector<ChildRun>& childRuns();
void childExitCode(int code);
// From now on every file the program writes (a menu, a batch file) fails to
// be made with this host errno (ENOSPC, EACCES, EROFS); 0 ends it.
void failWrites(int hostErrno);
int cursorColumn();                         // 0-based hardware cursor
int cursorRow();
std::uint64_t nowMs();

}  // namespace pc::virt
