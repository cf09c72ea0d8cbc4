// Code page 437, the PC's character set, and Unicode.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace menulib {

// The glyph of a CP437 byte (0 and 255 show as a blank).
char32_t cp437ToUnicode(std::uint8_t b);
// The CP437 byte of a Unicode character, or -1 when the set has none.
int cp437FromUnicode(int codePoint);
// UTF-8 text as CP437 bytes, so texts with the PC's glyphs can be written
// readably in source; a character the set lacks becomes '?'.
std::string cp437FromUtf8(std::string_view utf8);
// The same, exactly: false when the text holds a character the set lacks
// (or bytes that are no UTF-8); out is then unspecified.
bool cp437FromUtf8Exactly(std::string_view utf8, std::string& out);
// CP437 bytes as UTF-8: the glyphs of 0x80 to 0xFF (0xFF a no-break
// space); bytes below 0x80 as they are.
std::string cp437ToUtf8(std::string_view cp437);
// A character's UTF-8 bytes.
std::string utf8Of(char32_t codePoint);
// The bytes are well-formed UTF-8.
bool isUtf8(std::string_view s);

}  // namespace menulib
