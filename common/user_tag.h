// The user tag that names the batch file ZEL$<tag>.BAT: one rule for the menu
// program and the outer loop, so both always agree on the file.
#pragma once
#include <string>
#include <string_view>

namespace menulib {

// Value of the ZEL variable with blanks removed and a-z upper-cased, cut to
// 4 characters. Characters that could make the name leave the program
// directory or not be a file name (separators, drive colon, wildcards,
// control characters) are dropped before cutting.
std::string userTagFrom(std::string_view zelValue);

// "ZEL$" + tag + ".BAT"
std::string batchFileName(std::string_view tag);

// Set to "1" by the outer loop of a kiosk session (a login shell or
// zel --kiosk) for its menu program, which then refuses option-like answers.
inline constexpr const char* kioskVariable = "ZELKIOSK";

}  // namespace menulib
