// Starting programs on the host: a child in the terminal with its exit code,
// or replacing this process so that nothing piles up.
#pragma once
#include <csignal>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zelcmd {

// This program's own executable (absolute), and its folder with a trailing '/'.
std::string programPath(const char* argv0);
std::string programDirectory(const char* argv0);

// Runs argv[0] (a path) as a child and waits. The child gets the terminal;
// Ctrl-C and Ctrl-\ reach it but not us. The terminal settings are put back
// afterwards when restoreTerminal is set or the child died of a signal.
// Result: the exit code, 128 + signal number, or 126/127 when it could not start.
int runAndWait(const std::vector<std::string>& argv, bool restoreTerminal);

// Starts argv[0] (a path) as a child, as a POSIX shell would: a text file
// without "#!" runs through /bin/sh. The child runs in this program's memory
// until its exec (no copy of this process is made, so a start costs the same
// however big this program is), so toDefault must hold every signal this
// program catches; they and any others in it start with their default action,
// the rest as here. -1 when nothing started: err says why, and the message
// "program: reason" is shown.
pid_t startChild(const std::vector<std::string>& argv, const sigset_t& toDefault, int& err);
// The exit code for a start that failed so: 127 not found, else 126.
int startFailureCode(int err);

// Replaces this process by argv[0]; when that cannot be done it reports and
// exits with 126 or 127.
[[noreturn]] void replaceProcess(const std::vector<std::string>& argv);

// With a terminal on stdin: shows message, waits for one key (not echoed)
// and ends the line. Without one: false, nothing shown.
bool pauseForKey(const char* message);
// With a terminal on stdin: shows the question and waits for Y or N (any
// case), shown as typed; true for Y. Without one: true, nothing shown.
bool askYesNo(const char* question);

// Ctrl-C while the command processor runs (not ignored when it started):
// a builtin stops at its next step, a program ends by the signal as it
// would, and either way userBreak() tells so until clearUserBreak().
void catchUserBreak();
bool userBreak();
void clearUserBreak();

// The programs this process starts from now on end with it, even when it
// is killed outright (the outer loop: an item never outlives the session).
void childrenEndWithUs();
// What our programs leave when they end (the pipeline of a shell that was
// ended) comes to us rather than to init, so that endAllBelowUs reaches it.
void adoptWhatChildrenLeave();
// Ends everything below us: each child gets the signal once, and what it
// leaves gets it in turn. Safe in a signal handler.
void endAllBelowUs(int sig);
// Lets go of what ended of the programs we adopted.
void reapAdopted();
// Beneath a menu: adopts, and SIGTERM or SIGHUP ends all below us before
// it ends us, so nothing of the item is left over.
void endAllBelowUsOnSignals();

// A program on the host PATH (the POSIX way: exact name, executable).
bool findOnHostPath(const std::string& name, std::string& found);

}  // namespace zelcmd
