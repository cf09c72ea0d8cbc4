/*
 * Runs typed menu names through checkMenuName and compares the cleaned name, the verdict and the
 * refused character, then checks the text menuNameRefusal makes from such a result.
 */
#include <gtest/gtest.h>

#include "common/menu_name.h"

using namespace menulib;

// The one name rule of Save As, Open, the command lines and the links.
TEST(MenuNameRule, RemovesBlanksAndRefusesWhatNoDosNameHoldsAndDevices) {
    // The name comes back upper-cased and without blanks even when it is refused, and refused is 0
    // unless the verdict is refusedCharacter. The cut to eight comes after the blanks are gone, so
    // nine spaced letters give ABCDEFGH. A tab is not removed like a blank but refused. A device
    // counts only as the whole name: NUL is refused, NULL and COM10 pass.
    struct { const char* typed; const char* name; NameVerdict verdict; char refused; } cases[] = {
        {"my menu", "MYMENU", NameVerdict::ok, 0},
        {"  games ", "GAMES", NameVerdict::ok, 0},
        {"a b c d e f g h i", "ABCDEFGH", NameVerdict::ok, 0},
        {"", "", NameVerdict::empty, 0},
        {"   ", "", NameVerdict::empty, 0},
        {"sub/x", "SUB/X", NameVerdict::refusedCharacter, '/'},
        {"a*", "A*", NameVerdict::refusedCharacter, '*'},
        {"c:x.y", "C:X.Y", NameVerdict::refusedCharacter, ':'},
        {"tab\tx", "TAB\tX", NameVerdict::refusedCharacter, '\t'},
        {"men\x81", "MEN\x81", NameVerdict::refusedCharacter, '\x81'},
        {"nul", "NUL", NameVerdict::deviceName, 0},
        {"Lpt1", "LPT1", NameVerdict::deviceName, 0},
        {"clock$", "CLOCK$", NameVerdict::deviceName, 0},
        {"EMMXXXX0", "EMMXXXX0", NameVerdict::deviceName, 0},
        {"COM10", "COM10", NameVerdict::ok, 0},
        {"NULL", "NULL", NameVerdict::ok, 0},
    };
    for (auto& c : cases) {
        MenuNameCheck check = checkMenuName(c.typed);
        EXPECT_EQ(check.name, c.name) << c.typed;
        EXPECT_EQ(check.verdict, c.verdict) << c.typed;
        EXPECT_EQ(check.refused, c.refused) << c.typed;
    }
    // The message quotes the cleaned name, not the typed one; an accepted name gives an empty
    // text.
    EXPECT_EQ(menuNameRefusal(checkMenuName("a*")), "\"A*\" contains a \"*\"!");
    EXPECT_EQ(menuNameRefusal(checkMenuName("con")), "\"CON\" is the name of a device!");
    EXPECT_EQ(menuNameRefusal(checkMenuName("my menu")), "");
}
