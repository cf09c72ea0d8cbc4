#include <gtest/gtest.h>

#include <string>
#include "wincommon/menu_name.h"

using namespace wincommon;

TEST(MenuNames, ComeOnlyFromTheLastPathComponentBeforeAnyPeriod) {
    struct { std::string raw, name; } cases[] = {
        {"GAMES.ZEL", "GAMES"},
        {"C:\\MENUS\\GAMES", "GAMES"},
        {"games", "GAMES"},
        {".", "MAINMENU"},
        {"", "MAINMENU"},
        {"ABCDEFGHIJ.ZEL", "ABCDEFGH"},
        {"X:", "MAINMENU"},
        // Nothing may name a file outside the program's directory.
        {"..\\..\\SECRET", "SECRET"},
        {"..", "MAINMENU"},
        {"../../etc/passwd", "PASSWD"},
        {"A/B", "B"},
        {"con", "MAINMENU"},
        {"LPT1.ZEL", "MAINMENU"},
        {"NUL  ", "MAINMENU"},
        {"COM10", "COM10"},
        {std::string("AB\x01" "CD", 5), "AB"},
        {std::string("GAMES\0\0\0", 8), "GAMES"},
        // The one name rule: blanks go, quotes from a command line too;
        // what it refuses is the default menu.
        {"MY MENU ", "MYMENU"},
        {"\"MY MENU\"", "MYMENU"},
        {"CLOCK$", "MAINMENU"},
        {"emmxxxx0.zel", "MAINMENU"},
        {"COM4", "MAINMENU"},
        {"a*", "MAINMENU"},
        {"MEN\x9A", "MAINMENU"},
        {"WAY$", "WAY$"},
    };
    for (auto& c : cases) EXPECT_EQ(menuNameFrom(c.raw).str(), c.name) << c.raw;
}
