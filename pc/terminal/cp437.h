// How a terminal shows code page 437 bytes (the glyph table is in common/cp437.h).
#pragma once
#include <cstdint>

namespace pc::term {

// For terminals without Unicode: a plain ASCII stand-in for every byte.
char plainFallback(std::uint8_t b);
// The VT100 line-drawing letter (as curses' alternate character set names
// it: 'q' horizontal line, 'x' vertical, 'l' 'k' 'm' 'j' corners, 't' 'u'
// 'v' 'w' 'n' joins, 'a' shade, '0' block) for box and block bytes; 0 else.
char lineDrawing(std::uint8_t b);

}  // namespace pc::term
