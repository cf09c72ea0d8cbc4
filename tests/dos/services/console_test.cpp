/*
 * Exercises the console layer on a virtual PC, from screen writes, cursor and display detection to
 * Num Lock, shift keys, mouse and small string helpers. Where a test resets the global console
 * state, it does so after building its TestMachine; it then calls the layer and checks video
 * memory, the virtual devices or the fields of console. Screen coordinates passed to the layer
 * count from 1, whereas cursor and mouse positions read back count from 0.
 */
#include "dos/services/console.h"
#include <gtest/gtest.h>
#include <string>
#include "dos/model/settings.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/video.h"
#include "pc/virtual.h"
#include "tests/support/machine.h"

using namespace zel;
using namespace menulib;

namespace {

pc::virt::Setup withProfile(pc::Display display, bool mouse) {
    pc::virt::Setup s;
    s.profile.display = display;
    s.profile.mouse = mouse;
    return s;
}

struct ConsoleTest : ::testing::Test {
    TestMachine machine;
    ConsoleTest() { console = ConsoleState{}; }
};

std::string row(int y) { return pc::virt::rowText(y); }

// Writers relative to the output window (11,5)-(30,10), 20 columns by 6 rows.
struct WindowWrite {
    const char* what;
    int x, y;
    std::string text;
    int expectColumn, expectRow;   // 0: nothing written
    std::string expect;
};

class WindowWrites : public ConsoleTest, public ::testing::WithParamInterface<WindowWrite> {};

// A window position maps to corner + position - 1. For CutAtRightEdge, 18 becomes column 28 and 2
// becomes row 6; the window ends at 30, so three of the six characters fit.
TEST_P(WindowWrites, PutTextAndFillCellsAreOffsetAndCutToTheWindow) {
    const WindowWrite& c = GetParam();
    setOutputWindow(11, 5, 30, 10);
    // A copy of the whole video memory, attributes included, lets the test show that a rejected
    // write changed no byte anywhere.
    const std::string before(pc::video::memory(), pc::video::memory() + pc::video::bytes);

    putText(c.x, c.y, c.text, 0x4E);
    if (c.expectRow == 0) {
        EXPECT_EQ(std::string(pc::video::memory(), pc::video::memory() + pc::video::bytes), before);
    } else {
        // One cell more than expected is read: the blank at the end proves that the write stopped
        // where it should.
        EXPECT_EQ(row(c.expectRow).substr(c.expectColumn - 1, c.expect.size() + 1), c.expect + ' ');
        for (std::size_t i = 0; i < c.expect.size(); ++i)
            EXPECT_EQ(pc::virt::attrAt(c.expectColumn + int(i), c.expectRow), 0x4E);
    }

    // fillCells follows the same rules with a count.
    pc::virt::start({});
    setOutputWindow(11, 5, 30, 10);
    fillCells(c.x, c.y, int(c.text.size()), '*', 0x4E);
    if (c.expectRow == 0) {
        EXPECT_EQ(pc::virt::screenText().find('*'), std::string::npos);
    } else {
        EXPECT_EQ(row(c.expectRow).substr(c.expectColumn - 1, c.expect.size() + 1),
                  std::string(c.expect.size(), '*') + ' ');
    }
}

// The last argument turns what into the test's name, so each entry needs a unique one made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Console, WindowWrites, ::testing::Values(
    WindowWrite{"AtTheCorner", 1, 1, "abc", 11, 5, "abc"},
    WindowWrite{"CutAtRightEdge", 18, 2, "abcdef", 28, 6, "abc"},
    WindowWrite{"LastColumn", 20, 6, "xy", 30, 10, "x"},
    WindowWrite{"RightOfWindow", 21, 1, "x", 0, 0, ""},
    WindowWrite{"BelowWindow", 1, 7, "x", 0, 0, ""},
    WindowWrite{"ColumnZero", 0, 1, "x", 0, 0, ""},
    WindowWrite{"FarBeyond", 250, 1, "x", 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.what); });

struct AbsoluteWrite {
    const char* what;
    int x, y;
    int expectCount;   // characters written from (x, y)
};

class AbsoluteWrites : public ConsoleTest, public ::testing::WithParamInterface<AbsoluteWrite> {};

TEST_P(AbsoluteWrites, PutTextAbsoluteIgnoresTheWindowAndCutsAtColumn80) {
    const AbsoluteWrite& c = GetParam();
    setOutputWindow(20, 10, 40, 12);
    putTextAbsolute(c.x, c.y, "0123456789", 0x1F);
    // Digits are counted over the whole screen, so a write that ran on into the next row would
    // raise the count. From column 75 only 80 - 75 + 1 = 6 fit.
    std::string screen = pc::virt::screenText();
    int written = 0;
    for (char ch : screen)
        if (ch >= '0' && ch <= '9') ++written;
    EXPECT_EQ(written, c.expectCount);
    if (c.expectCount > 0) {
        EXPECT_EQ(row(c.y).substr(c.x - 1, c.expectCount), std::string("0123456789").substr(0, c.expectCount));
        EXPECT_EQ(pc::virt::attrAt(c.x, c.y), 0x1F);
    }
}

INSTANTIATE_TEST_SUITE_P(Console, AbsoluteWrites, ::testing::Values(
    AbsoluteWrite{"TopLeft", 1, 1, 10},
    AbsoluteWrite{"BottomRightCorner", 75, 25, 6},
    AbsoluteWrite{"Column80", 80, 3, 1},
    AbsoluteWrite{"Column81", 81, 3, 0},
    AbsoluteWrite{"Row26", 1, 26, 0},
    AbsoluteWrite{"Row0", 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ConsoleTest, SetCellAttributesRunsOnPastTheRowAndKeepsCharacters) {
    putTextAbsolute(1, 1, std::string(80, 'a'), 0x07);
    putTextAbsolute(1, 2, std::string(80, 'b'), 0x07);
    // The arguments are count, row, column and attribute, unlike putTextAbsolute, which takes x
    // before y. From the top left, 85 cells fill the 80 of row 1 and five of row 2.
    setCellAttributes(85, 1, 1, 0x5A);
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(pc::virt::attrAt(x, 1), 0x5A) << x;
    for (int x = 1; x <= 5; ++x) EXPECT_EQ(pc::virt::attrAt(x, 2), 0x5A) << x;
    EXPECT_EQ(pc::virt::attrAt(6, 2), 0x07);
    EXPECT_EQ(row(1), std::string(80, 'a'));
    EXPECT_EQ(row(2), std::string(80, 'b'));

    setCellAttributes(0, 3, 1, 0x5A);
    EXPECT_EQ(pc::virt::attrAt(1, 3), 0x07);
    // Past the last cell nothing is touched outside video memory.
    setCellAttributes(200, 25, 1, 0x33);
    // Only 80 of the 200 cells asked for remain from the start of row 25.
    EXPECT_EQ(pc::virt::attrAt(80, 25), 0x33);
    EXPECT_EQ(pc::virt::attrAt(80, 24), 0x07);
}

TEST_F(ConsoleTest, SavedCellsComeBackUnchanged) {
    putTextAbsolute(5, 7, "saved text", 0x2E);
    std::uint8_t buffer[40] = {};
    // Byte offset into video memory at two bytes a cell, character and attribute: (6 x 80 + 4) x 2
    // = 968. For the same reason 20 cells take 40 bytes of buffer.
    int offset = ((7 - 1) * 80 + (5 - 1)) * 2;
    saveCells(offset, buffer, 20);
    putTextAbsolute(5, 7, "overwritten, all of it", 0x70);
    restoreCells(buffer, offset, 20);
    EXPECT_EQ(row(7).substr(4, 20), "saved text          ");
    EXPECT_EQ(pc::virt::attrAt(5, 7), 0x2E);
    // Column 15 is the first cell after the ten characters; its old attribute shows that the cells
    // behind the text were saved too.
    EXPECT_EQ(pc::virt::attrAt(15, 7), 0x07);
}

TEST_F(ConsoleTest, ClearingTouchesOnlyTheOutputWindowAndBadCornersAreIgnored) {
    putTextAbsolute(1, 4, std::string(80, 'x'), 0x07);
    setOutputWindow(10, 3, 20, 5);
    setOutputWindow(0, 1, 90, 30);   // ignored
    clearOutputWindow(0x1E);
    // The refused window leaves the earlier one in force, so only columns 10 to 20 of row 4 are
    // blanked: 9 + 11 + 60 = 80.
    EXPECT_EQ(row(4), std::string(9, 'x') + std::string(11, ' ') + std::string(60, 'x'));
    EXPECT_EQ(pc::virt::attrAt(10, 4), 0x1E);
    EXPECT_EQ(pc::virt::attrAt(21, 4), 0x07);
    // The cursor goes to the window's top left corner, (10,3), which reads back as 9 and 2 because
    // the machine counts from 0.
    EXPECT_EQ(pc::virt::cursorColumn(), 9);
    EXPECT_EQ(pc::virt::cursorRow(), 2);
}

TEST_F(ConsoleTest, ParkedCursorIsBelowTheScreen) {
    parkCursor();
    // Counted from 0 the last visible cell is (79,24), so this position lies off the screen.
    EXPECT_EQ(pc::virt::cursorColumn(), 80);
    EXPECT_EQ(pc::virt::cursorRow(), 26);
}

struct DisplayCase {
    const char* what;
    pc::Display display;
    std::uint8_t displayClass;
    bool slowAfter;    // slowScreen was on before
    bool egaVga;
};

class Displays : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(Displays, DetectionSetsClassAndFastScreenOnEgaVga) {
    const DisplayCase& c = GetParam();
    TestMachine machine(withProfile(c.display, true));
    console = ConsoleState{};
    // Set beforehand so that a flag switched off for EGA and VGA can be told from one left alone
    // for CGA.
    settings.slowScreen = true;
    detectColorDisplay();
    EXPECT_EQ(console.videoSegment, 0xB800);
    EXPECT_EQ(console.displayClass, c.displayClass);
    EXPECT_EQ(settings.slowScreen, c.slowAfter);
    EXPECT_EQ(hasEgaVga(), c.egaVga);
}

INSTANTIATE_TEST_SUITE_P(Console, Displays, ::testing::Values(
    DisplayCase{"Vga", pc::Display::vga, 1, false, true},
    DisplayCase{"Ega", pc::Display::ega, 1, false, true},
    DisplayCase{"Cga", pc::Display::cga, 2, true, false}),
    [](const auto& info) { return std::string(info.param.what); });

struct NumLockCase {
    const char* what;
    bool onAtStart;
    bool afterFirst, afterSecond;
};

class NumLock : public ::testing::TestWithParam<NumLockCase> {};

TEST_P(NumLock, FirstCallSwitchesOffLaterCallsGiveBackTheStartState) {
    const NumLockCase& c = GetParam();
    pc::virt::Setup s;
    s.numLockOn = c.onAtStart;
    TestMachine machine(s);
    console = ConsoleState{};
    auto on = [] { return (pc::keyboard::shiftFlags() & pc::keyboard::numLock) != 0; };
    switchNumLock();
    EXPECT_EQ(on(), c.afterFirst);
    switchNumLock();
    EXPECT_EQ(on(), c.afterSecond);
    // The third call repeats the second's result, so the function is no toggle: with Num Lock on
    // at the start the states run off, on, on.
    switchNumLock();
    EXPECT_EQ(on(), c.afterSecond);
}

INSTANTIATE_TEST_SUITE_P(Console, NumLock, ::testing::Values(
    NumLockCase{"OnAtStart", true, false, true},
    NumLockCase{"OffAtStart", false, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ConsoleKeyboard, ShiftAndCtrlComeFromTheShiftFlags) {
    TestMachine machine;
    pc::keyboard::setShiftFlags(pc::keyboard::leftShift);
    EXPECT_TRUE(shiftPressed());
    EXPECT_FALSE(ctrlPressed());
    pc::keyboard::setShiftFlags(pc::keyboard::rightShift | pc::keyboard::ctrl);
    EXPECT_TRUE(shiftPressed());
    EXPECT_TRUE(ctrlPressed());
    pc::keyboard::setShiftFlags(pc::keyboard::alt | pc::keyboard::numLock);
    EXPECT_FALSE(shiftPressed());
    EXPECT_FALSE(ctrlPressed());
}

TEST(ConsoleMouse, WithoutADriverEveryMouseOperationDoesNothing) {
    TestMachine machine(withProfile(pc::Display::vga, false));
    console = ConsoleState{};
    startMouse();
    EXPECT_FALSE(console.mousePresent);
    showMouse();
    // With no driver found, placeMouse does not even record the position, so column and row keep
    // 0.
    placeMouse(10, 10);
    pollMouseButtons();
    EXPECT_FALSE(console.mouseShown);
    EXPECT_FALSE(pc::mouse::pointerShown());
    EXPECT_EQ(console.mouseColumn, 0);
    EXPECT_EQ(console.mouseRow, 0);
    EXPECT_FALSE(console.mousePressed);
}

TEST(ConsoleMouse, TheHandlerRecordsEventsInCellsUntilTheDriverGetsItsOwnBack) {
    TestMachine machine;
    console = ConsoleState{};
    startMouse();
    ASSERT_TRUE(console.mousePresent);

    pc::mouse::hostEvent(12, 7, 1);
    EXPECT_TRUE(console.mouseEventSeen);
    EXPECT_EQ(console.mouseColumn, 12);
    EXPECT_EQ(console.mouseRow, 7);
    EXPECT_EQ(console.mouseButtons, 1);
    // The first event both changes the cell and presses the button, so two bits are set; the next
    // stays in the same cell and carries the release alone.
    EXPECT_EQ(console.mouseEvent, pc::mouse::moved | pc::mouse::leftPressed);

    pc::mouse::hostEvent(12, 7, 0);
    EXPECT_EQ(console.mouseEvent, pc::mouse::leftReleased);
    pollMouseButtons();
    EXPECT_TRUE(console.mousePressed);
    EXPECT_TRUE(console.mouseReleased);
    pollMouseButtons();   // the counts were cleared
    EXPECT_FALSE(console.mousePressed);
    EXPECT_FALSE(console.mouseReleased);

    installMouseHandler();   // a second install keeps the driver's handler
    // Had the second install saved the program's own handler as the driver's, the restore would
    // put that back and the event below would still be recorded.
    restoreMouseHandler();
    console.mouseEventSeen = false;
    pc::mouse::hostEvent(30, 20, 0);
    EXPECT_FALSE(console.mouseEventSeen);
    EXPECT_EQ(console.mouseColumn, 12);
}

TEST(ConsoleMouse, PointerIsShownAndPlacedThroughTheDriver) {
    TestMachine machine;
    console = ConsoleState{};
    startMouse();
    showMouse();
    showMouse();   // only a change calls the driver
    EXPECT_TRUE(pc::mouse::pointerShown());
    hideMouse();
    EXPECT_FALSE(pc::mouse::pointerShown());
    EXPECT_FALSE(console.mouseShown);
    showMouse();
    EXPECT_TRUE(pc::mouse::pointerShown());

    placeMouse(22, 5);
    int x, y, buttons;
    pc::mouse::position(x, y, buttons);
    // Cells counted from 1 become cells counted from 0, and the driver works in steps of 8 per
    // cell: 22 gives 21, then 168.
    EXPECT_EQ(x, 21 * 8);
    EXPECT_EQ(y, 4 * 8);
    EXPECT_EQ(console.mouseColumn, 21);
    EXPECT_EQ(console.mouseRow, 4);

    limitMouseRows();
    pc::mouse::setPosition(0, 24 * 8);
    pc::mouse::position(x, y, buttons);
    // Row 25 starts at 24 x 8 = 192, so the limit stops one short of it.
    EXPECT_EQ(y, 191);   // kept off the status line

    resetMouse();
    EXPECT_FALSE(console.mousePresent);
    EXPECT_FALSE(console.mouseShown);
}

struct StringCase {
    const char* what;
    std::string got, expect;
};

// The byte 0x84 lies outside a to z and passes through upperCase unchanged. A negative count gives
// an empty string, and blanks(n) yields n - 1 spaces.
TEST(ConsoleStrings, Helpers) {
    const StringCase cases[] = {
        {"UpperCaseOnlyLetters", upperCase("abz AZ 09 \x84"), "ABZ AZ 09 \x84"},
        {"WithoutBlanks", withoutBlanks(" a b  c "), "abc"},
        {"Repeated", repeated('-', 3), "---"},
        {"RepeatedNone", repeated('-', -1), ""},
        {"BlanksIsOneShort", blanks(4), "   "},
        {"BlanksOfOne", blanks(1), ""},
    };
    for (const StringCase& c : cases) EXPECT_EQ(c.got, c.expect) << c.what;
}

}  // namespace
