#include <gtest/gtest.h>

#include <cstdint>
#include "winshell/launch_guard.h"

using namespace zelw;

// The guard holds in the 250 ms after a start and never otherwise, around
// the points where a 32-bit tick count turns negative or wraps.
TEST(LaunchGuard, HoldsOnlyInTheQuarterSecondAfterAStart) {
    const std::uint64_t twoTo31 = 1ull << 31, twoTo32 = 1ull << 32;
    for (std::uint64_t now : {std::uint64_t{0}, std::uint64_t{1}, twoTo31 - 1, twoTo31, twoTo31 + 1, twoTo32 - 1,
                              twoTo32, twoTo32 + 1, 3 * twoTo32})
        EXPECT_TRUE(launchAllowed(LaunchGuard{}, now)) << "before any start, at " << now;

    for (std::uint64_t start : {std::uint64_t{0}, twoTo31 - 100, twoTo32 - 100, twoTo32 + 5}) {
        LaunchGuard g;
        noteLaunch(g, start);
        EXPECT_FALSE(launchAllowed(g, start)) << start;
        EXPECT_FALSE(launchAllowed(g, start + 249)) << start;
        EXPECT_TRUE(launchAllowed(g, start + 250)) << start;
        // However long the shell stayed idle afterwards.
        EXPECT_TRUE(launchAllowed(g, start + twoTo31)) << start;
        EXPECT_TRUE(launchAllowed(g, start + twoTo32)) << start;
        EXPECT_TRUE(launchAllowed(g, start + twoTo32 + 100)) << start;
    }
}
