#include <gtest/gtest.h>

#include "winshell/shell_geometry.h"

using namespace zelw;

namespace {

ScreenMetrics screen() {
    ScreenMetrics m;
    m.W = 1024;
    m.H = 768;
    m.F = 8;
    m.C = 27;
    m.M = 19;
    return m;
}

TEST(ShellGeometry, BigIsACentredColumnAndTitlebarSitsInTheCorner) {
    ScreenMetrics m = screen();
    Box big = bigBox(m, 201);
    EXPECT_EQ(big.left, 411);
    EXPECT_EQ(big.top, 38);
    EXPECT_EQ(big.width(), 201);
    EXPECT_EQ(big.height(), 729);
    EXPECT_TRUE(isBigPlacement(m, big, 201));
    EXPECT_FALSE(isBigPlacement(m, big, 202));

    int T = titlebarWidthFrom(m, 224);
    EXPECT_EQ(T, 270);
    Box bar = titlebarBox(m, T);
    EXPECT_EQ(bar.left, 758);
    EXPECT_EQ(bar.top, 746);
    EXPECT_EQ(bar.height(), 26);
    // Only the sizing borders are off the screen; the caption's buttons are on it.
    EXPECT_EQ(bar.right - m.W, m.F / 2);
    EXPECT_EQ(bar.bottom - m.H, m.F / 2);
    EXPECT_FALSE(listFits(m, bar.height()));
    EXPECT_FALSE(listFits(m, m.C + 2));
    EXPECT_TRUE(listFits(m, m.C + 3));
}

TEST(ShellGeometry, WidthsAndMoves) {
    ScreenMetrics m = screen();
    // Never below the menu bar text plus thumb, frame and 5.
    EXPECT_EQ(bigWidthFrom(m, 50, 160, 270, 17), 160 + 17 + 8 + 5);
    EXPECT_EQ(bigWidthFrom(m, 300, 160, 270, 17), 300 + 30);
    EXPECT_EQ(bigWidthFrom(m, 0, 0, 270, 17), 270 + 30);

    Box b = recentred(m, Box{100, 10, 300, 500}, 100);
    EXPECT_EQ(b.left, 150);
    EXPECT_EQ(b.right, 250);
    EXPECT_EQ(b.top, 10);
    EXPECT_EQ(b.bottom, 500);
    EXPECT_EQ(recentred(m, Box{900, 0, 1000, 50}, 300).right, 1024);   // kept on the screen
    EXPECT_EQ(recentred(m, Box{0, 0, 100, 50}, 400).left, 0);

    Box e = belowEditor(m, 300, 200);
    EXPECT_EQ(e.left, 412);
    EXPECT_EQ(e.top, 300);
    EXPECT_EQ(e.bottom, 768);
}

// A long name or a large font: the window stays on the screen.
TEST(ShellGeometry, WiderThanTheScreenStaysOnIt) {
    ScreenMetrics m = screen();
    for (int B : {m.W - 1, m.W, m.W + 1, 3 * m.W}) {
        Box big = bigBox(m, B);
        EXPECT_GE(big.left, 0) << B;
        EXPECT_LE(big.right, m.W) << B;
        EXPECT_TRUE(isBigPlacement(m, big, B)) << B;
        Box moved = recentred(m, Box{100, 10, 300, 500}, B);
        EXPECT_GE(moved.left, 0) << B;
        EXPECT_LE(moved.right, m.W) << B;
    }
}

}  // namespace
