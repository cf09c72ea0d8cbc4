// The terminal's description, read once at start from terminfo.
#pragma once
#include <string>
#include "pc/terminal/keys.h"

namespace pc::term {

// What the output layer uses of a terminal. Strings have their padding
// removed and are empty when the terminal lacks them; parametrised ones
// (move ... background) are filled in by expand.
struct Caps {
    std::string ringBell, carriageReturn, left1, right1, up1, down1, home, clear, clearToEnd;
    std::string reset, bold, underline, reverse, blink, invisible;
    std::string lineSetOn, lineSetOff, lineSetEnable;
    std::string cursorHidden, cursorNormal, enterScreen, leaveScreen, wrapOn, wrapOff, keypadOff;
    std::string move, column, row, right, left, up, down, eraseChars, foreground, background;
    char lineSet[128] = {};       // VT100 line-drawing letter -> the terminal's byte; 0: none
    bool autoMargins = false, eatsNewline = false, backColourErase = false;
    int colours = 0;              // as the description says
    int noColourVideo = 0;        // attributes that do not mix with colour (terminfo's bits)
    bool addressable = false;     // it can place the cursor anywhere
    bool operator==(const Caps&) const = default;
};

// The description of the terminal TERM names, for standard output: false when
// there is none. Also the keys of the description beyond the standard ones.
bool readCaps(Caps& caps, ExtraKeys& keys);
// A compiled description given as its bytes (false when they are not one).
bool capsFromCompiled(std::string bytes, Caps& caps, ExtraKeys& keys);
// The same through ncurses' own reader (readCaps falls back on it for what
// it cannot read itself).
bool readCapsWithNcurses(Caps& caps, ExtraKeys& keys);

// A parametrised string with its parameters filled in (padding removed).
std::string expand(const std::string& cap, int p1, int p2 = 0);
// Padding ("$<5>") taken out: a terminal emulator never needs it.
std::string withoutPadding(const char* s);

}  // namespace pc::term
