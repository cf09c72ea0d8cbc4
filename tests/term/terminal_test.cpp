// The real zelmenu in a real terminal: a tmux server of its own, a copy of
// the program directory in a temporary folder and a private drive map.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <algorithm>
#include "tests/support/tmux_session.h"

namespace {

using namespace tmuxtest;

class Terminal : public Session {
protected:
    void SetUp() override { makeProgramDir("zelterm", {"zelmenu"}, false, {"MAINMENU.ZEL"}); }

    bool startMenu() {
        type("./zelmenu 1 1; echo \"zel\"\"-exit=$?\"");
        return waitFor("MAINMENU") && waitFor("Welcome to ZEL");
    }
};

TEST_F(Terminal, ShowsTheMenu) {
    startShell();
    ASSERT_TRUE(startMenu()) << screen();
    EXPECT_EQ(line(1).substr(0, 10), "    File  ");
    EXPECT_NE(line(1).find("Edit"), std::string::npos);
    EXPECT_EQ(line(3).rfind("┌──", 0), 0u) << line(3);
    EXPECT_EQ(line(10).rfind("│", 0), 0u) << line(10);
    EXPECT_NE(line(23).find("Highlight choice"), std::string::npos) << screen();
    EXPECT_NE(line(25).find("MAINMENU"), std::string::npos) << line(25);
    EXPECT_NE(line(5).find("Date and time"), std::string::npos) << screen();
}

TEST_F(Terminal, DownMovesTheHighlight) {
    startShell();
    ASSERT_TRUE(startMenu()) << screen();
    std::string highlight = colourBefore("Date and time");
    std::string normal = colourBefore("Disk space");
    ASSERT_FALSE(highlight.empty());
    ASSERT_NE(highlight, normal);
    keys("Down");
    pollUntil([&] { return colourBefore("Disk space") == highlight && line(25).find("3 of") != std::string::npos; });
    EXPECT_EQ(colourBefore("Disk space"), highlight);
    EXPECT_EQ(colourBefore("Date and time"), normal);
    EXPECT_NE(line(25).find("3 of"), std::string::npos) << line(25);
}

// The bottom bar and the status line are no item: the pointer there takes
// the highlight away and the counter shows the page. The next key lands on
// an item that runs, never on the title at the top of the page.
TEST_F(Terminal, PointerBelowTheItemsThenDownLandsOnAnItemThatRuns) {
    startShell();
    ASSERT_TRUE(startMenu()) << screen();
    ASSERT_TRUE(waitFor("2 of 8")) << line(25);
    for (int row : {23, 25}) {
        keys("Home");
        ASSERT_TRUE(waitFor("2 of 8")) << line(25);
        pointTo(40, row);
        ASSERT_TRUE(waitFor("1 to 8")) << line(25);
        keys("Down");
        ASSERT_TRUE(waitFor("2 of 8")) << row << "\n" << screen();
        EXPECT_NE(colourBefore("Date and time"), colourBefore("=== Welcome")) << row;
    }
}

// The program puts its pointer on the current item when a menu closes; the
// host's pointer stays where the user left it, so no block is drawn there.
TEST_F(Terminal, NoPointerBlockWhereTheHostPointerIsNot) {
    startShell();
    ASSERT_TRUE(startMenu()) << screen();
    pointTo(30, 6);   // "Disk space"
    ASSERT_TRUE(waitFor("3 of 8")) << line(25);
    auto strip = [&] {
        std::vector<std::string> row = cellStyles(6);
        return std::vector<std::string>(row.begin() + 2, row.begin() + std::min<std::size_t>(row.size(), 40));
    };
    // The block shows where the host's pointer is.
    pollUntil([&] { return strip()[27] != strip()[0]; });
    ASSERT_NE(strip()[27], strip()[0]);
    keys("M-h");
    ASSERT_TRUE(waitFor("How to use this program")) << screen();
    keys("Escape");
    ASSERT_TRUE(waitForGone("How to use this program")) << screen();
    ASSERT_TRUE(waitFor("3 of 8")) << line(25);
    std::vector<std::string> cells = strip();
    for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i], cells[0]) << "column " << i + 3;
}

// A larger terminal shows the screen in its middle, the rest in the
// screen's background, and the mouse points at what it shows there; with
// DOSPC's screen=corner it stays in the top-left corner.
TEST_F(Terminal, ALargerTerminalShowsTheScreenInItsMiddle) {
    startShell("", 121, 40);
    ASSERT_TRUE(startMenu()) << screen();
    const std::string margin(20, ' ');
    EXPECT_EQ(line(8).substr(0, 30), margin + "    File  ") << screen();
    EXPECT_EQ(line(10).rfind(margin + "┌──", 0), 0u) << screen();
    EXPECT_NE(line(32).find(margin + "   "), std::string::npos) << screen();
    std::vector<std::string> styles = cellStyles(25);   // a blank row of the item area
    ASSERT_GT(styles.size(), 60u) << screen();
    auto background = [](const std::string& style) { return style.substr(style.find('/')); };   // blanks show no colour of their own
    ASSERT_NE(background(styles[50]), "//");
    for (int c = 0; c < 20; ++c) EXPECT_EQ(background(styles[c]), background(styles[50])) << "column " << c + 1;
    pointTo(40, 13);   // "Disk space", on the screen's row 6
    ASSERT_TRUE(waitFor("3 of 8")) << screen();
    pointTo(5, 13);    // beside the screen: nothing there
    pointTo(40, 12);
    ASSERT_TRUE(waitFor("2 of 8")) << screen();
    keys("F5");
    ASSERT_TRUE(waitFor("zel-exit=0")) << screen();

    type("DOSPC=screen=corner ./zelmenu 1 1; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("Welcome to ZEL")) << screen();
    EXPECT_EQ(line(1).substr(0, 10), "    File  ") << screen();
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

TEST_F(Terminal, F5EndsAndGivesTheTerminalBack) {
    startShell();
    ASSERT_TRUE(startMenu()) << screen();
    keys("F5");
    ASSERT_TRUE(waitFor("zel-exit=0")) << screen();
    type("echo \"tty:$(stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon -e echo -e -echo | sort | tr '\\n' ,)\"");
    ASSERT_TRUE(waitFor("tty:echo,icanon,")) << screen();
    type("echo still-$((40 + 2))");
    EXPECT_TRUE(waitFor("still-42")) << screen();
}

TEST_F(Terminal, RefusesToStartWithoutParameters) {
    startShell();
    type("./zelmenu; echo \"zel\"\"-exit=$?\"");
    // Printed plainly and ended with a line end, so the shell goes on on a line of its own.
    ASSERT_TRUE(waitFor("zel-exit=0")) << screen();
    EXPECT_NE(screen().find("To start the ZEL menu, type \"ZEL\" and hit ENTER.\nzel-exit=0"), std::string::npos)
        << screen();
}

TEST_F(Terminal, TooSmallATerminalIsToldSo) {
    startShell("", 72, 20);
    type("./zelmenu 1 1; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("zel-exit=")) << screen();
    std::string s = screen();
    EXPECT_EQ(s.find("zel-exit=0"), std::string::npos) << s;
    EXPECT_NE(s.find("80"), std::string::npos) << s;
    EXPECT_NE(s.find("25"), std::string::npos) << s;
}

}  // namespace
