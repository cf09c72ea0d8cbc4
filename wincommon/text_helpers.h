// String helpers of the Windows programs. Portable: the native tests use
// them too. Texts are bytes; a field of N characters is ShortString<N>.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "common/short_string.h"
#include "common/text.h"   // upperCase, removeSpaces, firstWordLength, textToInt, charPosition

namespace wincommon {

// The longest text the programs hand around (a working command, a prompt).
using Text = menulib::ShortString<255>;

std::string makeString(char c, int count);
std::string intToText(std::int32_t value);

// Copies s with a terminating zero into buffer (cut to fit size - 1).
void toCString(std::string_view s, char* buffer, std::size_t size);
// At most 255 characters of a zero-terminated text.
Text fromCString(const char* s);

// The blank-separated words of a command tail, bytes as they are; blanks
// inside double quotes do not separate (the quotes stay in the word).
std::vector<std::string> splitArguments(std::string_view tail);

// The extension after the last "." (at most 3 characters), upper case.
std::string fileExtension(std::string_view path);
// EXE, COM, BAT, PIF: files Windows starts; any other file opens through
// the program its type is associated with.
bool isProgramExtension(std::string_view extension);

}  // namespace wincommon
