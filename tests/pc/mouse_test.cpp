#include <gtest/gtest.h>
#include <vector>
#include "pc/input.h"
#include "pc/mouse.h"
#include "tests/support/machine.h"

namespace {
struct Call { std::uint16_t mask, buttons; std::int16_t x, y; };
std::vector<Call> calls;
void handler(std::uint16_t mask, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    calls.push_back({mask, buttons, x, y});
}

struct Mouse : ::testing::Test {
    TestMachine m;
    void SetUp() override {
        calls.clear();
        ASSERT_EQ(pc::mouse::reset(), 2);
    }
};
}  // namespace

TEST_F(Mouse, CountsPressesAndReleasesUntilAsked) {
    pc::mouse::hostEvent(3, 4, 1);
    pc::mouse::hostEvent(3, 4, 0);
    pc::mouse::hostEvent(10, 5, 1);
    pc::mouse::hostEvent(10, 5, 3);
    int count, x, y;
    pc::mouse::pressInfo(0, count, x, y);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(x, 80);   // the last press
    EXPECT_EQ(y, 40);
    pc::mouse::pressInfo(0, count, x, y);
    EXPECT_EQ(count, 0);
    pc::mouse::releaseInfo(0, count, x, y);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, 24);
    EXPECT_EQ(y, 32);
    pc::mouse::pressInfo(1, count, x, y);
    EXPECT_EQ(count, 1);
    int buttons;
    pc::mouse::position(x, y, buttons);
    EXPECT_EQ(buttons, 3);
}

TEST_F(Mouse, RangesClipThePointer) {
    pc::mouse::setVerticalRange(191, 7);   // given either way round
    pc::mouse::setHorizontalRange(16, 600);
    pc::mouse::hostEvent(0, 24, 0);
    int x, y, b;
    pc::mouse::position(x, y, b);
    EXPECT_EQ(x, 16);
    EXPECT_EQ(y, 191);
    EXPECT_EQ(y / 8, 23);
    pc::mouse::setPosition(700, 0);
    pc::mouse::position(x, y, b);
    EXPECT_EQ(x, 600);
    EXPECT_EQ(y, 7);
}

TEST_F(Mouse, HandlerIsCalledForTheEventsItAskedFor) {
    pc::mouse::Handler old;
    std::uint16_t oldMask;
    pc::mouse::exchangeHandler(handler, pc::mouse::leftPressed | pc::mouse::leftReleased, old, oldMask);
    EXPECT_EQ(old, nullptr);
    pc::mouse::hostEvent(5, 6, 0);   // a move: not asked for
    pc::mouse::hostEvent(5, 6, 1);
    pc::mouse::hostEvent(7, 6, 0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].mask, pc::mouse::leftPressed);
    EXPECT_EQ(calls[0].buttons, 1);
    EXPECT_EQ(calls[0].x, 40);
    EXPECT_EQ(calls[0].y, 48);
    EXPECT_EQ(calls[1].mask, pc::mouse::leftReleased);
    EXPECT_EQ(calls[1].x, 56);
    pc::mouse::exchangeHandler(old, oldMask, old, oldMask);
    EXPECT_EQ(old, &handler);
    pc::mouse::reset();
    pc::mouse::hostEvent(1, 1, 1);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Mouse, ScriptedClickReachesTheHandlerWhenTheProgramWaits) {
    pc::mouse::Handler old;
    std::uint16_t oldMask;
    pc::mouse::exchangeHandler(handler, 0x1F, old, oldMask);
    pc::virt::click(12, 3);
    EXPECT_TRUE(calls.empty());
    while (pc::virt::pending()) pc::waitForInput(10);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].mask, pc::mouse::moved);
    EXPECT_EQ(calls[1].mask, pc::mouse::leftPressed);
    EXPECT_EQ(calls[2].mask, pc::mouse::leftReleased);
    EXPECT_EQ(calls[2].x / 8, 12);
    EXPECT_EQ(calls[2].y / 8, 3);
}

TEST_F(Mouse, ShowAndHideNestLikeTheDriver) {
    EXPECT_FALSE(pc::mouse::pointerShown());
    pc::mouse::show();
    EXPECT_TRUE(pc::mouse::pointerShown());
    pc::mouse::show();
    pc::mouse::hide();
    EXPECT_FALSE(pc::mouse::pointerShown());
    pc::mouse::show();
    EXPECT_TRUE(pc::mouse::pointerShown());
}

TEST(MouseAbsent, ResetAnswersNoButtons) {
    pc::virt::Setup s;
    s.profile.mouse = false;
    TestMachine m(s);
    EXPECT_FALSE(pc::mouse::vectorInstalled());
    EXPECT_EQ(pc::mouse::reset(), 0);
}
