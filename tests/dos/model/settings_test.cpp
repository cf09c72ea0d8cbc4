/*
 * Checks the settings that a single digit selects, such as colour scheme, sound length and mouse
 * speed, and the repair of custom colours. The code under test works on the globals settings,
 * colors, menu and console, so tests write a setting, call a function and read the globals back.
 * The fixture resets these before each test except colors, so a test has to call loadActiveColors
 * before it looks at activeColors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include "dos/services/console.h"
#include "dos/services/menu_file.h"
#include "dos/model/settings.h"
#include "tests/support/machine.h"

using namespace zel;

namespace {

class Settings : public ::testing::Test {
protected:
    TestMachine machine;
    void SetUp() override {
        menu = MenuModel{};
        settings = MenuSettings{};
        console = ConsoleState{};
    }
};

// Returns the first built-in scheme whose eleven attributes all equal the active ones, or -1 when
// none does, which is how custom colours show up.
int schemeOfActiveColors() {
    for (int s = 0; s < 9; ++s)
        if (std::equal(colors.activeColors, colors.activeColors + 11, builtInSchemes[s])) return s;
    return -1;
}

TEST_F(Settings, EachDigitSelectsItsScheme) {
    for (char c = '0'; c <= '8'; ++c) {
        settings.colorScheme = c;
        loadActiveColors();
        EXPECT_EQ(schemeOfActiveColors(), c - '0');
    }
    settings.colorScheme = '9';
    loadActiveColors();
    EXPECT_TRUE(std::equal(colors.activeColors, colors.activeColors + 11, settings.customColors));
    EXPECT_STREQ(schemeNames[1], "Blue");
    EXPECT_STREQ(schemeNames[10], "Random");
}

TEST_F(Settings, RandomNeverGivesMonochromeOrCustom) {
    settings.colorScheme = ':';
    settings.customColors[0] = 0x12;    // tells Custom apart from every built-in scheme
    std::set<int> seen;
    // With eight equally likely schemes, the chance that a given one is missing after 400 draws is
    // (7/8)^400, so the final count of 8 does not depend on luck in practice.
    for (int i = 0; i < 400; ++i) {
        loadActiveColors();
        int s = schemeOfActiveColors();
        ASSERT_GE(s, 1);
        ASSERT_LE(s, 8);
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 8u);
}

TEST_F(Settings, UnreadableCustomColoursAreReplaced) {
    // When highlight equals normal, the nibbles are exchanged and the top bit is dropped: 1E gives
    // E1, then 61. In the third row 00 and 08 both become 0F, and the exchange gives F0, then 70.
    struct { std::uint8_t normal, highlight, wantNormal, wantHighlight; } pairs[] = {
        {0x44, 0x1E, 0x4F, 0x1E},   // foreground on its own background
        {0x1E, 0x1E, 0x1E, 0x61},   // highlight equal to normal: colours exchanged
        {0x00, 0x08, 0x0F, 0x70},   // both replaced, then equal: exchanged
        {0xFF, 0xAB, 0xF0, 0xA0},
        {0x17, 0x71, 0x17, 0x71},   // readable: untouched
        {0x10, 0x10, 0x10, 0x0F},   // exchanged gives 01: replaced too
        {0x7F, 0x7F, 0x7F, 0x77},   // replacing 77 would give 7F again
    };
    for (auto& p : pairs) {
        settings.customColors[0] = p.normal;
        settings.customColors[1] = p.highlight;
        settings.customColors[8] = p.normal;
        settings.customColors[10] = p.normal;
        checkCustomColors(settings);
        EXPECT_EQ(settings.customColors[0], p.wantNormal) << std::hex << int(p.normal);
        EXPECT_EQ(settings.customColors[1], p.wantHighlight) << std::hex << int(p.normal);
        EXPECT_EQ(settings.customColors[8], p.wantNormal);   // table only; no pair
        EXPECT_EQ(settings.customColors[10], p.normal);      // left as it is
    }
}

// Whatever the colours, a second check changes nothing, so a menu that is
// saved and loaded again keeps them.
TEST_F(Settings, CheckingCustomColoursTwiceChangesNothing) {
    for (int normal = 0; normal < 256; ++normal)
        for (int highlight = 0; highlight < 256; ++highlight) {
            settings.customColors[6] = static_cast<std::uint8_t>(normal);
            settings.customColors[7] = static_cast<std::uint8_t>(highlight);
            checkCustomColors(settings);
            // The check edits customColors in place, so the first result is copied out before the
            // second call.
            const std::uint8_t once[2] = {settings.customColors[6], settings.customColors[7]};
            checkCustomColors(settings);
            ASSERT_EQ(settings.customColors[6], once[0]) << normal << " " << highlight;
            ASSERT_EQ(settings.customColors[7], once[1]) << normal << " " << highlight;
        }
}

TEST_F(Settings, SoundAndMouseTables) {
    EXPECT_EQ(soundLengthFactor[1], 0);
    EXPECT_EQ(soundLengthFactor[9], 8);
    EXPECT_EQ(mouseRatioTable[1], 123);
    EXPECT_EQ(mouseRatioTable[5], 15);
    EXPECT_EQ(mouseRatioTable[9], 2);
}

TEST_F(Settings, MouseSpeedInstallsRemovesAndMarksChanges) {
    struct { char before; bool inUse; char choice; bool changed; bool inUseAfter; } cases[] = {
        {'0', false, '0', false, false},   // already off: nothing to undo
        {'5', true, '0', true, false},
        {'0', false, '3', true, true},
        {'5', true, '5', false, true},
        {'5', true, '9', true, true},
    };
    for (auto& c : cases) {
        menu.menuChanged = false;
        // Brings the mouse into the row's starting state through applyMouseSpeed itself, so that
        // flag and driver agree. Only the second row needs it, as the first leaves the mouse off;
        // each later row finds the state its predecessor left.
        if (c.inUse != menu.mouseInUse) applyMouseSpeed(c.inUse ? '5' : '0');
        settings.mouseSpeed = c.before;
        // The call above may have marked the menu as changed; only the call under test may count.
        menu.menuChanged = false;
        applyMouseSpeed(c.choice);
        EXPECT_EQ(settings.mouseSpeed, c.choice);
        EXPECT_EQ(menu.menuChanged, c.changed) << c.before << " -> " << c.choice;
        EXPECT_EQ(menu.mouseInUse, c.inUseAfter);
        EXPECT_EQ(console.mousePresent, c.inUseAfter);   // the virtual PC has a mouse driver
    }
}

}  // namespace
