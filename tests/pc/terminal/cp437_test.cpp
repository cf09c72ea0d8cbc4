#include <gtest/gtest.h>
#include "common/cp437.h"
#include "pc/terminal/cp437.h"

using namespace menulib;

TEST(CodePage437, GlyphsAndTheWayBack) {
    struct Case { std::uint8_t b; char32_t u; } cases[] = {
        {0x01, U'\u263A'}, {0x10, U'\u25BA'}, {0x1E, U'\u25B2'}, {'A', U'A'}, {0x7F, U'\u2302'},
        {0x82, U'\u00E9'}, {0x9E, U'\u20A7'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'}, {0xC9, U'\u2554'},
        {0xCD, U'\u2550'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE3, U'\u03C0'}, {0xF9, U'\u2219'},
        {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437ToUnicode(c.b), c.u) << int(c.b);
        EXPECT_EQ(cp437FromUnicode(int(c.u)), c.b) << int(c.b);
    }
    EXPECT_EQ(cp437ToUnicode(0), U' ');
    EXPECT_EQ(cp437ToUnicode(0xFF), U' ');
    EXPECT_EQ(cp437FromUnicode(0x20AC), -1);
}

TEST(CodePage437, PlainTerminalsGetReadableStandIns) {
    for (int b = 0; b < 256; ++b) {
        char c = pc::term::plainFallback(std::uint8_t(b));
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << b;
    }
    EXPECT_EQ(pc::term::plainFallback(0x82), 'e');
    EXPECT_EQ(pc::term::lineDrawing(0xC9), 'l');
    EXPECT_EQ(pc::term::lineDrawing(0xCD), 'q');
    EXPECT_EQ(pc::term::lineDrawing('A'), 0);
}

TEST(CodePage437, TextWrittenWithItsGlyphsBecomesItsBytes) {
    EXPECT_EQ(cp437FromUtf8("│ A═╗ é"), "\xB3 A\xCD\xBB \x82");
    EXPECT_EQ(cp437FromUtf8("€ 😀"), "? ?");   // not in the set
}
