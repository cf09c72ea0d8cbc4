// The settings' values as the menu files and the users know them, written
// out here: a changed byte of a scheme or a table entry fails, whatever the
// code's own tables say.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "dos/model/settings.h"
#include "dos/widgets/screen.h"
#include "pc/virtual.h"
#include "tests/support/machine.h"

using namespace zel;

namespace {

using Scheme = std::array<std::uint8_t, 11>;

// Starts each test with fresh settings, colours and drawing state. The code under test works on
// these globals, so a value left by an earlier test would otherwise leak into the next.
class SettingsValues : public ::testing::Test {
protected:
    TestMachine machine;
    void SetUp() override {
        settings = MenuSettings{};
        colors = ColorState{};
        draw = DrawState{};
    }
    // Copies the eleven active attributes into an array, so that one EXPECT_EQ compares them all
    // and a failure prints both sides.
    static Scheme active() {
        Scheme s;
        std::copy(colors.activeColors, colors.activeColors + 11, s.begin());
        return s;
    }
};

TEST_F(SettingsValues, EachSchemeDigitGivesItsAttributes) {
    struct Case { char digit; const char* name; Scheme attributes; } cases[] = {
        {'0', "Monochrome", {0x07, 0x70, 0x07, 0x70, 0x70, 0x07, 0x07, 0x70, 0x70, 0x70, 0x07}},
        {'1', "Blue", {0x1E, 0x70, 0x1B, 0x70, 0x4F, 0x70, 0x70, 0x1F, 0x31, 0x2F, 0x4F}},
        {'2', "Cyan", {0x30, 0x1F, 0x31, 0x1F, 0x1E, 0x70, 0x2F, 0x0A, 0x6F, 0x5F, 0x1E}},
        {'3', "Black", {0x0E, 0x70, 0x0A, 0x70, 0x30, 0x1F, 0x5F, 0x70, 0x1E, 0x4F, 0x30}},
        {'4', "Green", {0x2F, 0x0A, 0x20, 0x0A, 0x1E, 0x70, 0x5F, 0x70, 0x71, 0x6F, 0x1E}},
        {'5', "Red", {0x4F, 0x70, 0x40, 0x70, 0x1E, 0x71, 0x71, 0x1F, 0x30, 0x2F, 0x1E}},
        {'6', "Magenta", {0x5F, 0x70, 0x50, 0x70, 0x2F, 0x0A, 0x71, 0x1F, 0x1E, 0x30, 0x2F}},
        {'7', "Brown", {0x6F, 0x70, 0x60, 0x70, 0x71, 0x1F, 0x2F, 0x0A, 0x5F, 0x30, 0x71}},
        {'8', "White", {0x70, 0x1F, 0x71, 0x1F, 0x5F, 0x70, 0x1E, 0x70, 0x2F, 0x4F, 0x5F}},
    };
    for (const Case& c : cases) {
        // The digit picks the scheme and, less '0', its name: '3' leads to schemeNames[3],
        // "Black".
        settings.colorScheme = c.digit;
        loadActiveColors();
        EXPECT_EQ(active(), c.attributes) << c.name;
        EXPECT_STREQ(schemeNames[c.digit - '0'], c.name);
    }
    EXPECT_STREQ(schemeNames[9], "Custom");
    EXPECT_STREQ(schemeNames[10], "Random");
    // Nothing has written customColors since SetUp, so this reads the defaults of MenuSettings.
    settings.colorScheme = '9';
    loadActiveColors();
    // The inner parentheses keep the macro from taking the commas in the braces for argument
    // separators.
    EXPECT_EQ(active(), (Scheme{0x8F, 0xF8, 0x0A, 0xF8, 0x1E, 0x70, 0x70, 0x1F, 0x30, 0x4F, 0x1E}))
        << "the custom colours a fresh program holds";
}

TEST_F(SettingsValues, RandomIsAlwaysOneOfBlueToWhite) {
    const std::vector<Scheme> blueToWhite = {
        {0x1E, 0x70, 0x1B, 0x70, 0x4F, 0x70, 0x70, 0x1F, 0x31, 0x2F, 0x4F},
        {0x30, 0x1F, 0x31, 0x1F, 0x1E, 0x70, 0x2F, 0x0A, 0x6F, 0x5F, 0x1E},
        {0x0E, 0x70, 0x0A, 0x70, 0x30, 0x1F, 0x5F, 0x70, 0x1E, 0x4F, 0x30},
        {0x2F, 0x0A, 0x20, 0x0A, 0x1E, 0x70, 0x5F, 0x70, 0x71, 0x6F, 0x1E},
        {0x4F, 0x70, 0x40, 0x70, 0x1E, 0x71, 0x71, 0x1F, 0x30, 0x2F, 0x1E},
        {0x5F, 0x70, 0x50, 0x70, 0x2F, 0x0A, 0x71, 0x1F, 0x1E, 0x30, 0x2F},
        {0x6F, 0x70, 0x60, 0x70, 0x71, 0x1F, 0x2F, 0x0A, 0x5F, 0x30, 0x71},
        {0x70, 0x1F, 0x71, 0x1F, 0x5F, 0x70, 0x1E, 0x70, 0x2F, 0x4F, 0x5F},
    };
    settings.colorScheme = ':';
    // Each draw must match one of the eight lists in all eleven attributes. The lists leave out
    // Monochrome and Custom, so drawing either fails; that every scheme turns up is not asked
    // here.
    for (int i = 0; i < 200; ++i) {
        loadActiveColors();
        EXPECT_NE(std::find(blueToWhite.begin(), blueToWhite.end(), active()), blueToWhite.end());
    }
}

// An unreadable custom attribute becomes its readable one (the top bar's
// element has no highlight beside it, so only this rule applies).
TEST_F(SettingsValues, UnreadableCustomAttributesAreReplaced) {
    // The background nibble stays, and the foreground becomes F on backgrounds 0 to 9 and 0 on A
    // to F: 23 turns into 2F, BA into B0.
    const std::pair<std::uint8_t, std::uint8_t> replaced[] = {
        {0x00, 0x0F}, {0x01, 0x0F}, {0x08, 0x0F}, {0x11, 0x1F}, {0x18, 0x1F}, {0x22, 0x2F}, {0x23, 0x2F},
        {0x32, 0x3F}, {0x33, 0x3F}, {0x44, 0x4F}, {0x45, 0x4F}, {0x46, 0x4F}, {0x54, 0x5F}, {0x55, 0x5F},
        {0x56, 0x5F}, {0x64, 0x6F}, {0x65, 0x6F}, {0x66, 0x6F}, {0x77, 0x7F}, {0x88, 0x8F}, {0x98, 0x9F},
        {0x99, 0x9F}, {0xAA, 0xA0}, {0xAB, 0xA0}, {0xBA, 0xB0}, {0xBB, 0xB0}, {0xCC, 0xC0}, {0xCD, 0xC0},
        {0xDC, 0xD0}, {0xDD, 0xD0}, {0xEE, 0xE0}, {0xEF, 0xE0}, {0xFE, 0xF0}, {0xFF, 0xF0},
    };
    // Marks the values from the list so that the second loop can take exactly the others; together
    // the two loops cover all 256 attributes.
    std::array<bool, 256> isUnreadable{};
    for (auto [from, to] : replaced) {
        isUnreadable[from] = true;
        // A new MenuSettings serves each value, because the check rewrites the colours in place.
        MenuSettings s;
        s.customColors[TopBar] = from;
        checkCustomColors(s);
        EXPECT_EQ(s.customColors[TopBar], to) << std::hex << int(from);
    }
    for (int a = 0; a < 256; ++a) {
        if (isUnreadable[a]) continue;
        MenuSettings s;
        s.customColors[TopBar] = std::uint8_t(a);
        checkCustomColors(s);
        EXPECT_EQ(s.customColors[TopBar], a) << "a readable attribute stays: " << std::hex << a;
    }
}

TEST_F(SettingsValues, TablesByDigit) {
    const int soundFactor[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};               // '1'..'9'
    const int mouseRatio[] = {123, 72, 43, 25, 15, 9, 5, 3, 2};           // '1'..'9'
    const char* delayNames[] = {"OFF", "15 sec", "30 sec", "1 min", "2 min", "4 min", "7 min", "10 min", "15 min", "20 min"};
    const char* styleNames[] = {"Blank", "Message", "Stars", "Faces", "Bars", "Lines", "Mixed"};
    for (int d = 1; d <= 9; ++d) {
        // The local lists start at digit '1' but the program's tables are indexed by the digit
        // itself, hence d - 1: mouseRatioTable[5] is compared with mouseRatio[4], which is 15.
        // Index 0 of both tables is not checked.
        EXPECT_EQ(soundLengthFactor[d], soundFactor[d - 1]) << d;
        EXPECT_EQ(mouseRatioTable[d], mouseRatio[d - 1]) << d;
    }
    // Delays start at digit '0', so both sides share the index here, while styles start at '1'.
    for (int d = 0; d <= 9; ++d) EXPECT_STREQ(blankerDelayNames[d], delayNames[d]) << d;
    for (int d = 1; d <= 7; ++d) EXPECT_STREQ(blankerStyleNames[d], styleNames[d - 1]) << d;
    EXPECT_STREQ(blankerStyleLetters, "BMSFRLX");
}

// The sound effects: (n + 20) x 10 Hz for factor x 4 ms, the item tone
// 200 + 400 i / count Hz for factor x 3 ms.
TEST_F(SettingsValues, SoundEffectsHaveTheirPitchAndLength) {
    settings.soundVolume = '6';   // factor 5
    // Empties the record of tones, so the size counts below see only this test's clicks.
    pc::virt::tones().clear();
    clickSound(0);
    // (12 + 20) x 10 gives 320 Hz, and factor 5 x 4 ms gives 20 ms; the recorded pair holds pitch
    // first, then length.
    clickSound(12);
    ASSERT_EQ(pc::virt::tones().size(), 2u);
    EXPECT_EQ(pc::virt::tones()[0], std::make_pair(200, 20));
    EXPECT_EQ(pc::virt::tones()[1], std::make_pair(320, 20));
    settings.soundVolume = '0';
    clickSound(3);
    EXPECT_EQ(pc::virt::tones().size(), 2u) << "volume 0 is silent";
}

}  // namespace
