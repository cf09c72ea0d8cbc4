// Plain and line-drawing stand-ins for CP437 bytes.
#include "pc/terminal/cp437.h"

namespace pc::term {
namespace {

// ASCII stand-ins, 0x80 to 0xFF.
const char high[129] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    "###|++++++|+++++"
    "++++-+++++++-+++"
    "++++++++++++####"
    "aBGpSsmtFTOdfeen"
    "=+><||/=o.." "vn2# ";

const char low[33] = " @@******oo*****><|!PS_|^v><L-^v";

}  // namespace

char plainFallback(std::uint8_t b) {
    if (b >= 0x20 && b < 0x7F) return char(b);
    if (b == 0x7F) return '^';
    if (b < 0x20) return low[b];
    return high[b - 0x80];
}

char lineDrawing(std::uint8_t b) {
    switch (b) {
    case 0xB3: case 0xBA: return 'x';
    case 0xC4: case 0xCD: return 'q';
    case 0xDA: case 0xC9: case 0xD5: case 0xD6: return 'l';
    case 0xBF: case 0xBB: case 0xB8: case 0xB7: return 'k';
    case 0xC0: case 0xC8: case 0xD4: case 0xD3: return 'm';
    case 0xD9: case 0xBC: case 0xBE: case 0xBD: return 'j';
    case 0xC3: case 0xCC: case 0xC6: case 0xC7: return 't';
    case 0xB4: case 0xB9: case 0xB5: case 0xB6: return 'u';
    case 0xC1: case 0xCA: case 0xCF: case 0xD0: return 'v';
    case 0xC2: case 0xCB: case 0xD1: case 0xD2: return 'w';
    case 0xC5: case 0xCE: case 0xD8: case 0xD7: return 'n';
    case 0xB0: case 0xB1: case 0xB2: return 'a';
    case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF: case 0xFE: return '0';
    default: return 0;
    }
}

}  // namespace pc::term
