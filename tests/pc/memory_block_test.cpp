// Heap blocks that know their size, and records that reset whole.
#include <gtest/gtest.h>

#include <memory>
#include "dos/model/menu.h"
#include "pc/memory.h"
#include "pc/speaker.h"
#include "tests/support/machine.h"

namespace {

TEST(MemoryBlock, GivesItsBytesBackWhenMovedFromResetOrGone) {
    TestMachine machine;
    const std::size_t free = pc::memory::largestFreeBlock();
    {
        auto a = pc::memory::Block<std::uint8_t>::take(1000);
        ASSERT_TRUE(a);
        EXPECT_EQ(a.bytes(), 1000u);
        EXPECT_EQ(pc::memory::largestFreeBlock(), free - 1000);
        auto b = std::move(a);
        EXPECT_FALSE(a);
        EXPECT_EQ(b.count(), 1000u);
        EXPECT_EQ(pc::memory::largestFreeBlock(), free - 1000) << "moved, not copied";
        b = pc::memory::Block<std::uint8_t>::take(10);
        EXPECT_EQ(pc::memory::largestFreeBlock(), free - 10) << "the old block went back";
    }
    EXPECT_EQ(pc::memory::largestFreeBlock(), free);
    EXPECT_FALSE(pc::memory::Block<std::uint8_t>::take(free + 1)) << "too big: empty";
}

TEST(MemoryBlock, AMenuResetWithBracesLeaksNoCommandsBlock) {
    TestMachine machine;
    const std::size_t free = pc::memory::largestFreeBlock();
    ASSERT_TRUE(allocateCommandsBlock());
    EXPECT_EQ(pc::memory::largestFreeBlock(), free - 64629);
    menu.itemCommands[500] = "LAST";
    menu = MenuModel{};
    EXPECT_FALSE(menu.itemCommands);
    EXPECT_EQ(pc::memory::largestFreeBlock(), free);
}

TEST(MachineReset, TheSpeakerIsSilentOnAFreshMachine) {
    auto first = std::make_unique<TestMachine>();
    pc::speaker::toneOn(440);
    ASSERT_TRUE(pc::speaker::sounding());
    first.reset();
    TestMachine second;
    EXPECT_FALSE(pc::speaker::sounding());
}

}  // namespace
