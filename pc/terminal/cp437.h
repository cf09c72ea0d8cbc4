// Code page 437, the PC's character set, to and from Unicode.
#pragma once
#include <cstdint>

namespace pc::term {

// The glyph of a CP437 byte (0 and 255 show as a blank).
char32_t toUnicode(std::uint8_t b);
// The CP437 byte of a Unicode character, or -1 when the set has none.
int fromUnicode(int codePoint);
// For terminals without Unicode: a plain ASCII stand-in for every byte.
char plainFallback(std::uint8_t b);
// The VT100 line-drawing letter (as curses' alternate character set names
// it: 'q' horizontal line, 'x' vertical, 'l' 'k' 'm' 'j' corners, 't' 'u'
// 'v' 'w' 'n' joins, 'a' shade, '0' block) for box and block bytes; 0 else.
char lineDrawing(std::uint8_t b);

}  // namespace pc::term
