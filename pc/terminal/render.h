// The output layer: what the terminal shows, and the bytes that bring it to
// the next frame. It keeps the terminal's cells, cursor and attributes, so an
// update writes only what changed, with the shortest moves, one SGR per change
// of style and erases for runs of blanks, and never resets at the end. Pure
// (bytes out, no terminal), so the tests feed it frames.
#pragma once
#include <cstdint>
#include <string>
#include "pc/terminal/terminfo.h"
#include "pc/video.h"

namespace pc::term {

namespace attr {
constexpr std::uint8_t bold = 1, underline = 2, reverse = 4, blink = 8, invisible = 16;
constexpr std::uint8_t unknown = 0x80;   // a cell whose look is not known
}

// A cell's look in the terminal's own terms.
struct Style {
    std::int8_t fg = -1, bg = -1;   // terminal colour numbers; -1: the terminal's own
    std::uint8_t attrs = 0;         // attr bits
    bool operator==(const Style&) const = default;
};

// How one CP437 byte is written: its bytes, and whether in the line-drawing set.
struct Glyph {
    char bytes[4] = {};
    std::uint8_t length = 0;
    bool lineSet = false;
};

// One screen as the program's video memory holds it, and the cursor.
struct Frame {
    const std::uint8_t* cells = nullptr;   // video::bytes: character, attribute
    bool blinking = true;                  // attribute bit 7 blinks (else bright background)
    int mode = 3;                          // 7: the monochrome adapter's attributes
    int pointer = -1;                      // cell the text mouse pointer inverts; -1 none
    int cursorColumn = -1, cursorRow = -1; // off the screen: hidden
};

// The parametrised moves and erases the renderer writes.
enum class Param : std::uint8_t { move, column, row, right, left, up, down, erase, count };

// A parametrised string; final set: it is the plain ANSI form "\e[<n + offset><final>"
// (for move "\e[<row + 1>;<column + 1>H"), written without expanding the string.
struct Form {
    std::string cap;
    char final = 0;
    int offset = 0;
};

struct Renderer {
    static constexpr int cells = video::columns * video::rows;
    // Set up once (see setUp).
    Caps caps;
    Form forms[int(Param::count)];
    int colours = 0;                // 16, 8 or 0 used
    bool sgrAttrs = false;          // the attributes are plain SGR numbers: one SGR for a change
    std::string attrParams[5];      // per attr bit: SGR number, or the terminal's string
    // Per colour, made when first drawn with: SGR numbers (form 1) or the
    // terminal's string (form 2); form 0: not made yet.
    std::string fgParams[16], bgParams[16];
    std::uint8_t fgForm[16] = {}, bgForm[16] = {};
    std::uint8_t attrsAvailable = 0;
    Glyph glyphs[256];
    int width = video::columns, height = video::rows;   // the terminal's size
    // A larger terminal shows the screen in its middle (else in its top-left
    // corner), the rest cleared in the screen's background. The origin is
    // the terminal cell of the screen's first one, set at each full draw.
    bool centred = true;
    int originRow = 0, originColumn = 0;
    Style marginStyle;              // what the cells beyond the screen show

    // What the terminal shows; valid says the cells are known.
    struct Shown {
        std::uint8_t ch = ' ';
        Style style;
    } shown[cells];
    bool valid = false;
    int row = -1, column = -1;      // the cursor; -1: not known
    Style style;                    // attributes in effect
    bool styleKnown = false;
    int lineSet = -1;               // the line-drawing set is on (1), off (0), not known (-1)
    int cursorShown = -1;           // 1 shown, 0 hidden, -1 not known
};

// Fills in what the renderer derives from the terminal's description. utf8:
// glyphs go out as UTF-8 where width(code point) is 1; else, and for the
// others, the line-drawing set or a plain stand-in.
void setUp(Renderer& r, const Caps& caps, bool utf8, int (*width)(char32_t));
// The glyphs again (the locale is known for sure now): false when none changed.
bool setGlyphs(Renderer& r, bool utf8, int (*width)(char32_t));

// The terminal's state is not known any more (taken again, resized, Ctrl-L):
// the next update starts by clearing the screen.
void forget(Renderer& r);

// Appends the bytes that change what the terminal shows into the frame.
void render(Renderer& r, const Frame& frame, std::string& out);

// A cell's style: attribute byte -> colours and attributes for this terminal.
Style styleOf(const Renderer& r, std::uint8_t attribute, bool blinking, int mode);

}  // namespace pc::term
