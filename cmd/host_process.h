// Starting programs on the host: a child in the terminal with its exit code,
// or replacing this process so that nothing piles up.
#pragma once
#include <string>
#include <vector>

// This program's own executable (absolute), and its folder with a trailing '/'.
std::string programPath(const char* argv0);
std::string programDirectory(const char* argv0);

// Runs argv[0] (a path) as a child and waits. The child gets the terminal;
// Ctrl-C and Ctrl-\ reach it but not us. The terminal settings are put back
// afterwards when restoreTerminal is set or the child died of a signal.
// Result: the exit code, 128 + signal number, or 126/127 when it could not start.
int runAndWait(const std::vector<std::string>& argv, bool restoreTerminal);

// Replaces this process by argv[0]; when that cannot be done it reports and
// exits with 126 or 127.
[[noreturn]] void replaceProcess(const std::vector<std::string>& argv);

// With a terminal on stdin: shows message, waits for one key (not echoed)
// and ends the line. Without one: false, nothing shown.
bool pauseForKey(const char* message);

// A program on the host PATH (the POSIX way: exact name, executable).
bool findOnHostPath(const std::string& name, std::string& found);
