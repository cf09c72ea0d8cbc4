// Heap blocks that know their size, and records that reset whole.
#include <gtest/gtest.h>

#include <memory>
#include "dos/app/program_state.h"
#include "dos/features/help_menu.h"
#include "dos/model/menu.h"
#include "dos/model/program.h"
#include "pc/memory.h"
#include "pc/speaker.h"
#include "tests/support/machine.h"

using namespace zel;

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

// The records that hold a block: each given back by its record's = {}.
TEST(MemoryBlock, RecordsHoldingABlockResetWithBracesAndGiveItBack) {
    TestMachine machine;
    const std::size_t free = pc::memory::largestFreeBlock();
    ASSERT_TRUE(takeWindowBuffer());
    EXPECT_EQ(program.windowBuffer.bytes(), windowBufferBytes);
    program.windowBuffer[windowBufferBytes - 1] = 1;
    help.docText = pc::memory::Block<std::uint8_t>::take(8003);
    ASSERT_TRUE(help.docText);
    EXPECT_EQ(pc::memory::largestFreeBlock(), free - windowBufferBytes - 8003);
    program = ProgramState{};
    EXPECT_FALSE(program.windowBuffer);
    EXPECT_EQ(pc::memory::largestFreeBlock(), free - 8003);
    help = HelpState{};
    EXPECT_FALSE(help.docText);
    EXPECT_EQ(pc::memory::largestFreeBlock(), free);
}

// One reset for the program and the PC layer under it: every block back,
// the speaker silent, with no new machine started.
TEST(MachineReset, TheProgramsResetAlsoResetsThePcLayer) {
    TestMachine machine;
    const std::size_t free = pc::memory::largestFreeBlock();
    ASSERT_TRUE(allocateCommandsBlock());
    ASSERT_TRUE(takeWindowBuffer());
    help.docText = pc::memory::Block<std::uint8_t>::take(8003);
    pc::speaker::toneOn(440);
    ASSERT_TRUE(pc::speaker::sounding());
    resetProgramState();
    EXPECT_FALSE(menu.itemCommands);
    EXPECT_FALSE(program.windowBuffer);
    EXPECT_FALSE(help.docText);
    EXPECT_EQ(pc::memory::largestFreeBlock(), free);
    EXPECT_FALSE(pc::speaker::sounding());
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
