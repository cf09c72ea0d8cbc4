#include <gtest/gtest.h>
#include "common/short_string.h"

using namespace menulib;

TEST(ShortString, AssignmentCutsToCapacity) {
    ShortString<8> s = "ABCDEFGHIJ";
    EXPECT_EQ(s.view(), "ABCDEFGH");
    s += "XY";
    EXPECT_EQ(s.size(), 8u);
    ShortString<4> t = s;
    EXPECT_EQ(t.view(), "ABCD");
    EXPECT_EQ(t.at1(1), 'A');
    EXPECT_EQ(t.at1(5), '\0');
}
