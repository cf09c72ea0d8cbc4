#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "winshell/shell_args.h"

using namespace zelw;
using namespace wincommon;

TEST(ShellArguments, MenuSizeAndRunOnce) {
    struct { const char* tail; const char* menu; bool titlebar, runOnce, itemValid; int item; } cases[] = {
        {"", "MAINMENU", false, false, false, 0},
        {"GAMES.ZEL", "GAMES", false, false, false, 0},
        {"C:\\MENUS\\GAMES", "GAMES", false, false, false, 0},
        {"  games   t ", "GAMES", true, false, false, 0},
        {"GAMES T", "GAMES", true, false, false, 0},
        {"GAMES T!", "GAMES", false, false, false, 0},
        {"GAMES 2", "GAMES", false, false, false, 0},
        {"MAINMENU 3 !", "MAINMENU", false, true, true, 3},
        {"MAINMENU X !", "MAINMENU", false, true, false, 0},
        {"MAINMENU 3 !!", "MAINMENU", false, false, false, 0},
    };
    for (auto& c : cases) {
        ShellStart s = readShellArguments(splitArguments(c.tail));
        EXPECT_EQ(s.menu.str(), c.menu) << c.tail;
        EXPECT_EQ(s.titlebar, c.titlebar) << c.tail;
        EXPECT_EQ(s.runOnce, c.runOnce) << c.tail;
        EXPECT_EQ(s.itemValid, c.itemValid) << c.tail;
        if (c.itemValid) {
            EXPECT_EQ(s.item, c.item) << c.tail;
        }
    }
}

TEST(ShellArguments, AsTheWindowsShellAllWordsAreOneCommand) {
    EXPECT_EQ(shellCommandFrom(splitArguments("NOTEPAD  README.TXT")), "NOTEPAD README.TXT ");
    EXPECT_EQ(shellCommandFrom(splitArguments("   ")), "");
}

// Run-once runs only an item the menu has; otherwise nothing, not item 1.
TEST(ShellArguments, RunOnceRunsOnlyAnItemOfTheMenu) {
    struct { const char* tail; int itemCount; int item; } cases[] = {
        {"RO 1 !", 2, 1}, {"RO 2 !", 2, 2}, {"RO 9 !", 2, 0}, {"RO 0 !", 2, 0},
        {"RO -1 !", 2, 0}, {"RO X !", 2, 0}, {"RO 1 !", 0, 0}, {"RO 1", 2, 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(runOnceItem(readShellArguments(splitArguments(c.tail)), c.itemCount), c.item) << c.tail;
}
