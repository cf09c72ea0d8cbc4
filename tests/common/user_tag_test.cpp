#include <gtest/gtest.h>
#include "common/user_tag.h"

using namespace menulib;

TEST(UserTag, NormalisesAndKeepsThePathInTheProgramDirectory) {
    struct { const char* value; const char* tag; } cases[] = {
        {"", ""},
        {" ab cde", "ABCD"},
        {"ab", "AB"},
        {"../x", "X"},
        {"a/b\\c:d", "ABCD"},
        {"a\x01\x7f" "b", "AB"},
        // A tag never splits the command line that runs its batch file.
        {"a&b", "AB"},
        {"a;b|c>d", "ABCD"},
        {"$(id)", "ID"},
        {"`x`'y'%z%", "XYZ"},
        {"J.D._-x", "JD_-"},
        {"Jos\xC3\xA9", "JOS"},
    };
    for (auto& c : cases) EXPECT_EQ(userTagFrom(c.value), c.tag) << c.value;
    EXPECT_EQ(batchFileName("AB"), "ZEL$AB.BAT");
}
