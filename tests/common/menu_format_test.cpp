#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include "common/menu_format.h"

using namespace menulib;

TEST(ItemOrder, ComparesUpperCasedBytesWithPrefixFirstAndEmptyLast) {
    struct { std::string a, b; int sign; } cases[] = {
        {"apple", "APPLE", 0},
        {"Word", "word processor", -1},          // prefix first
        {"zebra", "Apple", 1},
        {"_under", "Zed", 1},                    // '_' (95) after 'Z' (90)
        {"[x", "a", 1},                          // a-z only upper-cased: 'a' is 'A' (65) < '[' (91)
        {"\x82t\xE9", "\x82t\x01", 1},           // unsigned bytes: 0xE9 after 0x01
        {"\xFE", "\x7F", 1},
        {"", "\xFE" "zzz", 1},                   // an empty name counts as chr(255)
        {"", "\xFF", 0},
        {"", "", 0},
        {"\xFF" "a", "", 1},
    };
    for (auto& c : cases) {
        int r = compareItemNames(c.a, c.b);
        int sign = (r > 0) - (r < 0);
        EXPECT_EQ(sign, c.sign) << '"' << c.a << "\" vs \"" << c.b << '"';
        int back = compareItemNames(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
    std::vector<std::string> names = {"dos prompt", "", "Word", "Excel", "WordPerfect", "word"};
    std::stable_sort(names.begin(), names.end(), itemNameLess);
    EXPECT_EQ(names, (std::vector<std::string>{"dos prompt", "Excel", "Word", "word", "WordPerfect", ""}));
}

TEST(Passwords, DropBlanksUpperCaseAndKeepEight) {
    EXPECT_EQ(normalisePassword(" se cret "), "SECRET");
    EXPECT_EQ(normalisePassword("abcdefghij"), "ABCDEFGH");
    EXPECT_EQ(normalisePassword("\xE4x"), "\xE4X");
    // Line 2 takes the first 10 characters, then at most 8 of what is left.
    EXPECT_EQ(secondLinePassword("a b c d e fGHIJ"), "ABCDE");
    EXPECT_EQ(secondLinePassword("pass      Click mouse"), "PASS");
    EXPECT_EQ(secondLinePassword(""), "");
}

TEST(SettingsLine, OldFormatAndPadding) {
    EXPECT_FALSE(isOldFormat(""));
    EXPECT_FALSE(isOldFormat("\"1555"));
    EXPECT_TRUE(isOldFormat("!1555"));
    EXPECT_TRUE(isOldFormat(std::string("\0x", 2)));
    EXPECT_FALSE(isOldFormat("\x80"));

    EXPECT_EQ(settingAt("\"15", 3), '5');
    EXPECT_EQ(settingAt("\"15", 60), ' ');
    std::string line;
    putSetting(line, 4, '9');
    EXPECT_EQ(line, "   9");
}

TEST(CustomColors, EncodeAndDecodeWithTheAttributeLimit) {
    std::uint8_t colors[11] = {0x1F, 0x00, 0xF8, 0x8F, 0x07, 0x70, 0x4E, 0xFF, 0x80, 0x01, 0x10};
    std::string code = encodeCustomColors(colors);
    ASSERT_EQ(code.size(), 22u);
    EXPECT_EQ(code.substr(0, 4), "7)((");             // 1F: foreground 15, background 1
    for (char c : code) EXPECT_TRUE(c >= '(' && c <= '7');

    std::string line(99, ' ');
    putCustomColors(line, colors);
    EXPECT_EQ(line.substr(11, 22), code);
    EXPECT_EQ(line.size(), 99u);

    std::uint8_t back[11] = {};
    decodeCustomColors(line, back, 256);
    EXPECT_TRUE(std::equal(back, back + 11, colors));

    // Without EGA/VGA only backgrounds 0-7 exist: '(' '0' (background 8) gives 00.
    std::uint8_t limited[11] = {};
    decodeCustomColors(line, limited, 128);
    EXPECT_EQ(limited[2], 0x78);
    EXPECT_EQ(limited[3], 0x0F);
    std::string eight(33, ' ');
    eight.replace(11, 2, "(0");
    decodeCustomColors(eight, limited, 128);
    EXPECT_EQ(limited[0], 0x00);
}

TEST(CustomColors, AnElementWithACharacterOutOfRangeKeepsItsValue) {
    std::uint8_t colors[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::string line(11, ' ');
    line[0] = '"';
    line += "7)";      // element 0: 1F
    line += "8)";      // '8' is 56: out of range
    line += ")8";      // out of range at the background
    line += "' ";      // below '('
    // Elements 4-10 missing: the short line reads as blanks.
    decodeCustomColors(line, colors, 256);
    std::uint8_t want[11] = {0x1F, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_TRUE(std::equal(colors, colors + 11, want));
}

TEST(ColorLetters, AtoPAndDefault) {
    EXPECT_EQ(colorLetterIndex('A'), 0);
    EXPECT_EQ(colorLetterIndex('P'), 15);
    for (char c : {'Q', 'a', ' ', '@', '\xC1'}) EXPECT_EQ(colorLetterIndex(c), -1) << c;
    EXPECT_EQ(colorLetter(0), 'A');
    EXPECT_EQ(colorLetter(15), 'P');
    EXPECT_EQ(colorLetter(-1), 'Q');
    EXPECT_EQ(colorLetter(16), 'Q');
}

TEST(SecondLine, FixedPartMessageAndFontKept) {
    std::string fixed = secondLineFixedPart("PW", "Hello");
    ASSERT_EQ(fixed.size(), 50u);
    EXPECT_EQ(fixed, "PW        Hello" + std::string(35, ' '));
    EXPECT_EQ(secondLineFixedPart("12345678901", std::string(45, 'm')), "1234567890" + std::string(40, 'm'));

    // Short old lines give exactly 50 characters; longer ones keep their tail.
    EXPECT_EQ(mergeSecondLine("", fixed), fixed);
    EXPECT_EQ(mergeSecondLine(std::string(50, 'x'), fixed), fixed);
    std::string withFont = std::string(50, 'x') + "Arial 34 1 2 1 0 0 0 0 400 0 0 0 -13";
    EXPECT_EQ(mergeSecondLine(withFont, fixed), fixed + withFont.substr(50));

    std::string message;
    EXPECT_FALSE(secondLineMessage("PASSWORD", message));
    EXPECT_FALSE(secondLineMessage("PASSWORD  ", message));
    EXPECT_TRUE(secondLineMessage("PASSWORD  Hi", message));
    EXPECT_EQ(message, "Hi");
    EXPECT_TRUE(secondLineMessage(withFont, message));
    EXPECT_EQ(message, std::string(40, 'x'));
}

TEST(SecondLine, PasswordWrittenInPlace) {
    std::string line = "OLD       message" + std::string(40, ' ') + "3";
    std::string before = line;
    putSecondLinePassword(line, "NEW");
    EXPECT_EQ(line.size(), before.size());
    EXPECT_EQ(line, "NEW       " + before.substr(10));
    std::string empty;
    putSecondLinePassword(empty, "SECRET");
    EXPECT_EQ(empty, "SECRET    ");
}

TEST(FontField, StockFonts) {
    struct { std::string tail; int stock; } cases[] = {
        {"", 1}, {"1", 1}, {"2", 2}, {"5", 5}, {"6", 1}, {"0", 1}, {"x", 1},
    };
    for (auto& c : cases) {
        FontField f = readFontField(std::string(50, ' ') + c.tail);
        EXPECT_FALSE(f.custom) << c.tail;
        EXPECT_EQ(f.stockFont, c.stock) << c.tail;
    }
    EXPECT_EQ(readFontField("short").stockFont, 1);
    EXPECT_EQ(readStockFontOnly(std::string(50, ' ') + "3Courier 1 2 3 4 5 6 7 8 9 10 11 12 13"), 3);
    EXPECT_EQ(readStockFontOnly(std::string(50, ' ') + "Courier 1 2 3 4 5 6 7 8 9 10 11 12 13"), 1);
    EXPECT_EQ(readStockFontOnly("x"), 1);
    EXPECT_STREQ(stockFontNames[4], "Dos font");
}

TEST(FontField, CustomFontIsReadBackwards) {
    std::string line = std::string(50, ' ') + "Times New Roman 18 2 2 1 0 1 1 0 700 0 0 -7 -13";
    FontField f = readFontField(line);
    ASSERT_TRUE(f.custom);
    EXPECT_EQ(f.faceName, "Times New Roman");
    int got[13] = {f.pitchAndFamily, f.quality, f.clipPrecision, f.outPrecision, f.charSet, f.strikeOut,
                   f.underline, f.italic, f.weight, f.orientation, f.escapement, f.width, f.height};
    int want[13] = {18, 2, 2, 1, 0, 1, 1, 0, 700, 0, 0, -7, -13};
    EXPECT_TRUE(std::equal(got, got + 13, want));
    // Written again, the field comes back byte for byte.
    EXPECT_EQ(withFontField(line.substr(0, 50), f), line);

    // Trailing blanks are skipped; a face name that ends in digits stays whole.
    FontField g = readFontField(std::string(50, ' ') + "Font2 1 2 3 4 5 6 7 8 9 10 11 12 13   ");
    EXPECT_EQ(g.faceName, "Font2");
    EXPECT_EQ(g.pitchAndFamily, 1);
    EXPECT_EQ(g.height, 13);
}

TEST(FontField, WriterSetsTheFieldAfterExactly50) {
    FontField stock;
    stock.stockFont = 4;
    EXPECT_EQ(withFontField("PW", stock), "PW" + std::string(48, ' ') + "4");
    EXPECT_EQ(withFontField(std::string(60, 'z'), stock), std::string(50, 'z') + "4");
    FontField custom;
    custom.custom = true;
    custom.faceName = "Arial";
    custom.weight = 400;
    custom.height = -12;
    EXPECT_EQ(fontFieldText(custom), "Arial 0 0 0 0 0 0 0 0 400 0 0 0 -12");
}

TEST(FontField, GarbageNeverBreaksTheReader) {
    const std::string tails[] = {
        "  ", "--------------", std::string(205, '9'), std::string(205, '0') + "5",
        "- - - - - - - - - - - - - - -", std::string("\0\xFF\x01 7", 5), "99999999999 1",
    };
    for (const auto& t : tails) {
        FontField f = readFontField(std::string(50, ' ') + t);
        EXPECT_TRUE(f.custom);
        EXPECT_LE(f.faceName.size(), t.size());
    }
}
