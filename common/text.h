// Text rules all three programs share. Text is bytes: only 'a'-'z' ever
// change case, every other byte (CP437 letters too) stays as it is.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace menulib {

// Upper-cases a-z only; every other byte stays as it is.
inline char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
std::string upperAscii(std::string_view s);
// The same, by the name the programs' routines use.
inline std::string upperCase(std::string_view s) { return upperAscii(s); }

// The text with every blank removed.
std::string removeSpaces(std::string_view s);
// The same, but blanks inside double quotes stay (a host path with blanks).
std::string removeBlanksOutsideQuotes(std::string_view s);

// A path in double quotes when it holds a blank (the item language's and the
// command processors' way to keep it one word); otherwise as it is.
std::string quotedIfBlank(std::string_view path);
// One pair of enclosing double quotes removed.
std::string unquoted(std::string_view s);
// The program word of a command: a quoted word whole, its quotes included
// ("C:\MY DIR\A.EXE" /X), else firstWordLength.
int commandWordLength(std::string_view s);

// 1-based position of the first c in s; 0 when absent.
int charPosition(char c, std::string_view s);

// Characters before the first '~', blank or '/'; the whole length when none.
int firstWordLength(std::string_view s);

// The whole text as a decimal number with an optional sign, in 16 bits
// (-32768..32767), as the run-time library's Val reads one. False, value
// untouched, for anything else (empty, a blank, a stray character, too big).
bool textToInt(std::string_view s, int& value);

// The parts of a list such as PATH between the separators, empty ones kept
// (an empty text is one empty part).
std::vector<std::string> splitAt(std::string_view s, char separator);

}  // namespace menulib
