// Per-menu settings, the colour schemes and the tables behind the settings.
#pragma once
#include <cstdint>
#include <random>
#include "common/short_string.h"

namespace zel {

// Elements of a colour scheme.
enum ColorElement : int {
    Normal = 0, NormalHighlight = 1, Frame = 2, FrameHighlight = 3,
    Window1 = 4, Window1Highlight = 5, Window2 = 6, Window2Highlight = 7,
    TopBar = 8, BottomBar = 9, TopBarHighlight = 10,
};

struct MenuSettings {
    char promptBeforeRun = '1';
    char soundVolume = '5';
    char mouseSpeed = '5';
    char blankerDelay = '5';
    char colorScheme = '0';
    char storedColorScheme = '0';
    bool slowScreen = false;
    char defaultMode = '1';
    char blankerStyle = '7';
    std::uint8_t customColors[11] = {0x8F, 0xF8, 0x0A, 0xF8, 0x1E, 0x70, 0x70, 0x1F, 0x30, 0x4F, 0x1E};
    bool acrossThenDown = false;
    bool singleSpacing = true;
    bool numLockOff = true;
    menulib::ShortString<8> fullMenuPassword;
    menulib::ShortString<40> blankerMessage = "Click mouse or hit key to continue.";
};
extern MenuSettings settings;

// The colours in force, for this display.
struct ColorState {
    std::uint8_t activeColors[11] = {};
    int colorLimit = 128;                // 128, or 256 with blinking off
    // The Random scheme's generator, seeded from the clock on first use.
    std::minstd_rand randomGenerator;
    bool randomSeeded = false;
};
extern ColorState colors;

extern const std::uint8_t builtInSchemes[9][11];
extern const char* const schemeNames[11];    // '0'..'9', then "Random"
extern const int soundLengthFactor[10];      // by digit; [0] unused
extern const int mouseRatioTable[10];        // by digit; [0] unused
extern const char* const blankerDelayNames[10];   // by digit
extern const char* const blankerStyleNames[8];    // by digit; [0] unused
constexpr char blankerStyleLetters[] = "BMSFRLX";  // styles '1'..'7'

void loadActiveColors();
// Makes unreadable custom colours readable (a highlight unlike its element).
void checkCustomColors(MenuSettings& s);

// The Adapt pull-down menu and its dialogs.
struct AdaptMenuState {
    char lastLetter = 0;    // the menu opens on the line chosen last
};
extern AdaptMenuState adaptState;
void resetAdaptMenu();
void adaptMenu();

}  // namespace zel
