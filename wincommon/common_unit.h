// The state both Windows programs share, and the routines of the common
// unit that need no window system (the Win32 half is in win_unit.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "common/short_string.h"
#include "wincommon/text_helpers.h"

namespace wincommon {

// Host and Wine folders are long by nature: homeDir takes any path that
// still leaves room in a Win32 path (MAX_PATH, 260 with its zero) for the
// longest name put after it, "MAINMENU.ZEL".
constexpr int homeDirWidth = 260 - 1 - 12;
constexpr std::uint8_t defaultColorIndex = 16;   // "use the system colour"

struct CommonUnit {
    std::uint8_t fontChoice = 1;        // 1..5 a stock font, 6 the custom font
    bool placeAtBottom = false;         // next dialog at the bottom of the screen
    std::int16_t screenWidth = 0;
    std::int16_t screenHeight = 0;
    Text dialogText;                    // prompt in, answer out
    std::uint8_t backgroundColor = 0;   // colorTable index, 16 = system
    std::uint8_t textColor = 0;
    bool cdForm = false;                // normalizeCommand placed a program after a CD
    menulib::ShortString<homeDirWidth> homeDir;  // the program's directory, ending in "\"
};
extern CommonUnit unit;

// The 16 colours of the colour letters 'A'..'P', as red, green, blue.
struct Rgb { std::uint8_t red, green, blue; };
extern const Rgb baseColorTable[16];

// The drive of homeDir made current, then its directory ("\" for a root).
// Failures are ignored.
void returnHome();

// True when the drive can be selected (the current drive is put back).
bool driveExists(char letter);
// Exchanges two equally long memory areas.
void swapBytes(void* a, void* b, std::size_t count);

}  // namespace wincommon
