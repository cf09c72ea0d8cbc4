// Text files: what a TextFile holds goes with it, and lines read the same
// from bytes in memory as from a file.
#include <gtest/gtest.h>
#include <string>
#include "dos/services/text_file.h"
#include "pc/memory.h"
#include "tests/support/machine.h"

using namespace zel;

namespace {

TEST(TextFile, AWriteNotClosedLeavesTheTargetAsItWasAndNoTemporary) {
    TestMachine machine;
    machine.writeFile("MENU.ZEL", "old\r\n");
    const std::size_t free = pc::memory::largestFreeBlock();
    {
        // f goes out of scope without closeText, so its destructor alone has to drop the temporary
        // and free the buffer.
        TextFile f;
        ASSERT_EQ(openTextWrite(f, "C:\\MENU\\MENU.ZEL"), 0);
        ASSERT_EQ(writeTextLine(f, "half"), 0);
        EXPECT_LT(pc::memory::largestFreeBlock(), free);
    }
    EXPECT_EQ(machine.readFile("MENU.ZEL"), "old\r\n");
    EXPECT_FALSE(machine.exists("MENU.$$$"));
    EXPECT_EQ(pc::memory::largestFreeBlock(), free) << "the buffer went back";
}

TEST(TextFile, BytesInMemoryReadAsLinesOfEveryEnding) {
    const std::string bytes = "one\r\ntwo\nthree\rfour\r\n\r\nlong line";
    TextFile f;
    openTextBytes(f, bytes);
    EXPECT_TRUE(textOpen(f));
    // The limit of 4 cuts a line and drops its rest: three gives thre, and the next read starts at
    // four. CR LF counts as one ending, a lone CR or LF too.
    std::string got;
    while (!textEof(f)) got += readTextLine(f, 4) + "|";
    EXPECT_EQ(got, "one|two|thre|four||long|");
    EXPECT_EQ(closeText(f), 0);
    EXPECT_FALSE(textOpen(f));
}

TEST(TextFile, LinesWrittenToMemoryEndInCrLf) {
    // Text already in the string stays, as lines are appended to it; an empty line adds just CR
    // LF.
    std::string out = "kept:";
    TextFile f;
    openTextMemory(f, out);
    EXPECT_EQ(writeTextLine(f, "a"), 0);
    EXPECT_EQ(writeTextLine(f, ""), 0);
    EXPECT_EQ(closeText(f), 0);
    EXPECT_EQ(out, "kept:a\r\n\r\n");
}

}  // namespace
