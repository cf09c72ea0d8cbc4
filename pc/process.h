// The program's own process: its arguments and its end.
#pragma once
#include <string>
#include <vector>

namespace pc::process {

// Command-line parameters after the program name, as DOS passes them.
const std::vector<std::string>& args();

// Writes text to standard output, where DOS programs print before they take
// over the screen. The terminal backend shows it after giving the terminal back.
void writeStdout(const std::string& text);

// Ends the program with an exit code; the terminal is always restored.
[[noreturn]] void exit(int code);

}  // namespace pc::process
