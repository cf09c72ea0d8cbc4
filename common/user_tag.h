// The user tag that names the batch file ZEL$<tag>.BAT: one rule for the menu
// program and the outer loop, so both always agree on the file.
#pragma once
#include <string>
#include <string_view>

namespace menulib {

// Value of the ZEL variable with a-z upper-cased, cut to 4 characters. Only
// ASCII letters, digits, '_' and '-' are kept (dropped before cutting):
// blanks, separators, the drive colon, wildcards, shell syntax, control
// characters and non-ASCII bytes would make the name leave the program
// directory, not be a file name, or split the command line that runs it.
std::string userTagFrom(std::string_view zelValue);

// "ZEL$" + tag + ".BAT"
std::string batchFileName(std::string_view tag);

// Set to "1" by the outer loop of a kiosk session (a login shell or
// zel --kiosk) for its menu program, which then refuses option-like answers.
inline constexpr const char* kioskVariable = "ZELKIOSK";

}  // namespace menulib
