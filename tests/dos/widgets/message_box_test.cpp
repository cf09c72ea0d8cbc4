/*
 * Checks the message box by running showMessage against a scripted keyboard and mouse. With an
 * empty script the wait inside it throws ScriptEnd and the box stays on the screen, so its frame,
 * text and cursor can be examined; with a key or click queued it returns, and the tests look at
 * what it restored. Each test starts from a drawn menu of five items.
 */
#include "dos/widgets/message_box.h"
#include <gtest/gtest.h>
#include <string>
#include "dos/widgets/input.h"
#include "pc/video.h"
#include "tests/dos/widgets/screen_fixture.h"

using namespace zel;

namespace {

using namespace screentest;
namespace virt = pc::virt;

struct MessageTest : ScreenTest {
    void SetUp() override {
        makeMenu(5);
        rebuildMenuScreen();
    }
    // Shows the message; false when the script ran out while it waited.
    bool show(const std::string& text) {
        try {
            showMessage(text);
            return true;
        } catch (const virt::ScriptEnd&) {
            return false;
        }
    }
};

struct WidthCase {
    int length;
    // The text after the cut to 70: 100 characters give 70 + 5 = 75, while 10 are raised to 38 + 5
    // = 43.
    int wantWidth;     // the width passed for the centred window: the text, at least 38, plus 5
    int shownLength;
};

struct MessageWidths : MessageTest, ::testing::WithParamInterface<WidthCase> {};

TEST_P(MessageWidths, BoxFitsTheTextCutTo70) {
    const WidthCase& c = GetParam();
    std::string text;
    for (int i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
    ASSERT_FALSE(show(text));
    // Both edges belong to the frame. For width 43 the integer division gives 18, and the right
    // edge is 61.
    const int x1 = (80 - c.wantWidth) / 2, x2 = x1 + c.wantWidth;
    EXPECT_EQ(virt::charAt(x1, 10), '\xC9');
    EXPECT_EQ(virt::charAt(x2, 10), '\xBB');
    EXPECT_EQ(virt::charAt(x1, 16), '\xC8');
    EXPECT_EQ(virt::charAt(x2, 16), '\xBC');
    EXPECT_EQ(cellsText(x1 + 3, 13, c.shownLength), text.substr(0, c.shownLength));
    EXPECT_EQ(virt::charAt(x1 + 3 + c.shownLength, 13), ' ');
    std::string row11 = virt::rowText(11);
    EXPECT_NE(row11.find("A message from ZEL"), std::string::npos);
    EXPECT_EQ(cellsText(x1 + 3, 15, 35), "Click mouse or hit key to continue.");
    EXPECT_EQ(input.inputContext, InputContext::fieldOrMessage);
}

INSTANTIATE_TEST_SUITE_P(Table, MessageWidths,
                         ::testing::Values(WidthCase{10, 43, 10}, WidthCase{38, 43, 38}, WidthCase{50, 55, 50},
                                           WidthCase{70, 75, 70}, WidthCase{100, 75, 70}));

TEST_F(MessageTest, TitleIsCentredAndTheCursorWaitsAfterTheLastLine) {
    ASSERT_FALSE(show("Disk full"));
    // Window 43 wide from column 18: text area columns 21-59.
    EXPECT_EQ(cellsText(31, 11, 18), "A message from ZEL");
    EXPECT_EQ(virt::cursorRow(), 14);
    // Counted from 0: the text area begins at 20, the last line has 35 characters, and two cells
    // stay free before the cursor.
    EXPECT_EQ(virt::cursorColumn(), 20 + 35 + 2);
}

TEST_F(MessageTest, AKeyEndsItAndTheScreenComesBack) {
    settings.soundVolume = '0';
    std::string before = videoCopy();
    virt::text("x");
    ASSERT_TRUE(show("Save didn't work!  Check your disk!"));
    EXPECT_EQ(videoCopy(), before);
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    // The key that ended the wait is still there for the caller to read.
    EXPECT_EQ(input.keyChar, 'x');
    EXPECT_EQ(input.inputContext, InputContext::choiceBox);
}

TEST_F(MessageTest, AClickAnywhereEndsIt) {
    startMouse();
    // This short text gives a box on columns 18 to 61 and rows 10 to 16, so column 40 hits it and
    // column 2 does not.
    for (int column : {40, 2}) {   // inside, then far outside
        virt::click(column, 12);
        EXPECT_TRUE(show("I can't find ZEL menu \"GAMES\"!")) << column;
    }
}

TEST_F(MessageTest, ItTakesThePlaceOfTheTopmostWindow) {
    openWindow(1, 2, 37, 14);
    resetFullScreen();
    openCenteredWindow(48, 8);
    ASSERT_EQ(windows.windowLevel, WindowLevel::two);
    virt::text("x");
    ASSERT_TRUE(show("Hello"));
    // The message replaced the dialog at level two, so closing it leaves only the first window.
    EXPECT_EQ(windows.windowLevel, WindowLevel::one);
}

TEST_F(MessageTest, WaitSounds200Hz) {
    settings.soundVolume = '5';
    virt::tones().clear();
    virt::text("x");
    ASSERT_TRUE(show("Hello"));
    ASSERT_FALSE(virt::tones().empty());
    EXPECT_EQ(virt::tones().back().first, 200);
}

}  // namespace
