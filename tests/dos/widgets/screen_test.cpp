/*
 * Checks the drawing layer below the menus: windows with their shadows, the text writer, titles,
 * tones and the restore at exit, along with small helpers for text, environment, directories and
 * files. Windows form a stack of at most two levels; opening one saves what it covers and closing
 * it puts that back, which the tests prove by comparing whole copies of the screen memory. Text
 * goes through a writer whose row and column count from 1 inside the window's text area. Tests
 * that need a special Setup build their own machine and, where they draw, call resetDrawingState
 * themselves.
 */
#include "dos/widgets/screen.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "dos/services/text_file.h"
#include "pc/dos.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/video.h"
#include "tests/dos/widgets/screen_fixture.h"

using namespace zel;
using namespace menulib;

namespace {

using namespace screentest;

// Every cell different, so a wrong restore cannot hide.
void fillPattern() {
    // The attributes run from 0x10 to 0x6F, so none equals the shadow's 0x07 and a shadowed cell
    // can always be told from an untouched one.
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x)
            putTextAbsolute(x, y, std::string(1, char('A' + (x + y) % 26)), std::uint8_t(0x10 + (x * 3 + y) % 0x60));
}

struct WindowTest : ScreenTest {
    // Runs after the base has reset the drawing state, and takes the copy before any window is
    // open.
    WindowTest() {
        fillPattern();
        original = videoCopy();
    }
    std::string original;
    std::uint8_t originalAttr(int x, int y) const {
        // A cell takes two bytes, the character and then its attribute, with 80 cells to a row:
        // the attribute of (1,2) is at index 161.
        return static_cast<std::uint8_t>(original[((y - 1) * 80 + x - 1) * 2 + 1]);
    }
    char originalChar(int x, int y) const { return original[((y - 1) * 80 + x - 1) * 2]; }

    // Frame of (x1,y1)-(x2,y2) in attr with a blank inside.
    void expectFrame(int x1, int y1, int x2, int y2, std::uint8_t attr) {
        std::string edge = cp437FromUtf8("═");
        std::string across;
        for (int i = 0; i < x2 - x1 - 1; ++i) across += edge;
        EXPECT_EQ(cellsText(x1, y1, x2 - x1 + 1), cp437FromUtf8("╔") + across + cp437FromUtf8("╗"));
        EXPECT_EQ(cellsText(x1, y2, x2 - x1 + 1), cp437FromUtf8("╚") + across + cp437FromUtf8("╝"));
        for (int y = y1 + 1; y < y2; ++y) {
            EXPECT_EQ(cellsText(x1, y, x2 - x1 + 1), cp437FromUtf8("║") + std::string(x2 - x1 - 1, ' ') + cp437FromUtf8("║"))
                << "row " << y;
        }
        for (int y = y1; y <= y2; ++y) EXPECT_TRUE(attrsAre(x1, y, x2 - x1 + 1, attr)) << "row " << y;
    }

    // Shadow: grey on black over the characters that were there.
    void expectShadow(int x1, int y1, int x2, int y2, bool shown) {
        // A shadow changes only the attribute, so the character must be the original one in both
        // cases.
        auto check = [&](int x, int y) {
            EXPECT_EQ(pc::virt::charAt(x, y), originalChar(x, y)) << x << "," << y;
            if (shown)
                EXPECT_EQ(pc::virt::attrAt(x, y), 0x07) << x << "," << y;
            else
                EXPECT_EQ(pc::virt::attrAt(x, y), originalAttr(x, y)) << x << "," << y;
        };
        // The shadow is two columns wide on the right, starting one row down, and one row high
        // below, starting two columns in. For (1,2)-(20,8) that is columns 21-22 on rows 3-8 and
        // columns 3-22 on row 9, so the window must leave that room on the screen.
        for (int y = y1 + 1; y <= y2; ++y) {
            check(x2 + 1, y);
            check(x2 + 2, y);
        }
        for (int x = x1 + 2; x <= x2 + 2; ++x) check(x, y2 + 1);
        // The corners next to the shadow keep their colours.
        EXPECT_EQ(pc::virt::attrAt(x2 + 1, y1), originalAttr(x2 + 1, y1));
        EXPECT_EQ(pc::virt::attrAt(x1 + 1, y2 + 1), originalAttr(x1 + 1, y2 + 1));
    }
};

TEST_F(WindowTest, PullDownAndDialogShareTheShadowAndCloseBackToTheScreenBefore) {
    openWindow(1, 2, 20, 8);
    EXPECT_EQ(windows.windowLevel, WindowLevel::one);
    EXPECT_EQ(draw.textAttr, attrOf(Window1));
    EXPECT_EQ(draw.windowHighlight, attrOf(Window1Highlight));
    expectFrame(1, 2, 20, 8, attrOf(Window1));
    expectShadow(1, 2, 20, 8, true);
    writeLine("menu line");
    EXPECT_EQ(cellsText(4, 3, 9), "menu line");
    const std::string withPullDown = videoCopy();

    openCenteredWindow(48, 8);
    EXPECT_EQ(windows.windowLevel, WindowLevel::two);
    EXPECT_EQ(draw.textAttr, attrOf(Window2));
    EXPECT_EQ(draw.windowHighlight, attrOf(Window2Highlight));
    // Width 48 runs from (80 - 48) / 2 = 16 to 16 + 48 = 64, so the frame covers 49 columns.
    expectFrame(16, 9, 64, 17, attrOf(Window2));
    expectShadow(16, 9, 64, 17, true);
    // Only the topmost window casts a shadow.
    for (int y = 3; y <= 8; ++y) {
        EXPECT_EQ(pc::virt::attrAt(21, y), originalAttr(21, y));
        EXPECT_EQ(pc::virt::attrAt(22, y), originalAttr(22, y));
    }
    // Both cells lay in the first window's bottom shadow on row 9, left of the new frame, and must
    // have their old colours again.
    EXPECT_TRUE(attrsAre(3, 9, 1, originalAttr(3, 9)));
    EXPECT_TRUE(attrsAre(15, 9, 1, originalAttr(15, 9)));

    closeWindow();
    EXPECT_EQ(windows.windowLevel, WindowLevel::one);
    EXPECT_EQ(draw.textAttr, attrOf(Window1));
    EXPECT_EQ(draw.windowHighlight, attrOf(Window1Highlight));
    // Equal copies mean that the first window has its shadow back as well.
    EXPECT_EQ(videoCopy(), withPullDown);
    // Output goes to the full screen after a close, even though a window is still open.
    EXPECT_EQ(console.windowLeft, 0);
    EXPECT_EQ(console.windowRight, 79);

    closeWindow();
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    EXPECT_EQ(videoCopy(), original);
    EXPECT_EQ(console.windowLeft, 0);
    EXPECT_EQ(console.windowTop, 0);
    EXPECT_EQ(console.windowRight, 79);
    EXPECT_EQ(console.windowBottom, 24);

    closeWindow();   // nothing at level 0
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    EXPECT_EQ(videoCopy(), original);
}

TEST_F(WindowTest, CenteredWindowFramesItsRectangleAndWritesInsideTheMargins) {
    openCenteredWindow(48, 8);
    expectFrame(16, 9, 64, 17, attrOf(Window2));
    // The text area starts three columns in from the left edge, ends two before the right edge and
    // leaves out the top and bottom rows, which makes 44 columns by 7 rows.
    EXPECT_EQ(console.windowLeft + 1, 19);
    EXPECT_EQ(console.windowRight + 1, 62);
    EXPECT_EQ(console.windowTop + 1, 10);
    EXPECT_EQ(console.windowBottom + 1, 16);

    // Text too long for the row is cut at 44 characters and does not wrap, so the right margin and
    // the frame stay whole.
    writeLine(std::string(60, 'y'));
    EXPECT_EQ(cellsText(16, 10, 49), cp437FromUtf8("║") + "  " + std::string(44, 'y') + " " + cp437FromUtf8("║"));
    EXPECT_TRUE(attrsAre(19, 10, 44, attrOf(Window2)));
    // Row 8 would be screen row 17, the bottom of the frame. A line there has to be dropped.
    writer.writerRow = 8;   // below the text area
    writeLine("lost");
    EXPECT_EQ(cellsText(16, 17, 49).find("lost"), std::string::npos);
}

TEST_F(WindowTest, AThirdWindowTakesThePlaceOfTheTopmostOne) {
    openWindow(1, 2, 20, 8);
    const std::string withPullDown = videoCopy();
    openCenteredWindow(48, 8);
    // The level stays at two: the dialog is closed before this window opens, so a single close
    // leads back to the pull-down.
    openWindow(30, 12, 50, 20);
    EXPECT_EQ(windows.windowLevel, WindowLevel::two);
    closeWindow();
    EXPECT_EQ(videoCopy(), withPullDown);
    closeWindow();
    EXPECT_EQ(videoCopy(), original);
}

TEST_F(WindowTest, WindowAtTheScreenEdgeKeepsItsShadowOnTheScreen) {
    // The right-hand shadow would fall on columns 81 and 82. Screen memory has no gap between
    // rows, so unclipped it would colour columns 1 and 2 of the next row.
    openWindow(60, 18, 80, 24);
    // Nothing runs over into the next row or past the last one.
    for (int y = 18; y <= 25; ++y) {
        EXPECT_EQ(pc::virt::attrAt(1, y), originalAttr(1, y)) << y;
        EXPECT_EQ(pc::virt::attrAt(2, y), originalAttr(2, y)) << y;
    }
    EXPECT_TRUE(attrsAre(62, 25, 19, 0x07));
    closeWindow();
    EXPECT_EQ(videoCopy(), original);
}

TEST_F(ScreenTest, TextWriterKeepsItsPlaceAndMargin) {
    openCenteredWindow(48, 8);   // text area (19,10)-(62,16)
    writeLine("first");
    writeInline("ab");
    writeInline("cd");
    // Inline text leaves the writer just after it: four characters on row 2 put it at column 5.
    EXPECT_EQ(writer.writerColumn, 5);
    EXPECT_EQ(writer.writerRow, 2);
    setWriterMargin(10);
    // Each call writes at column 10, goes to the next row and returns to the margin. The first one
    // leaves the four characters already on the row in place.
    writeLineAtMargin("m");
    writeLineAtMargin("n");
    EXPECT_EQ(cellsText(19, 10, 6), "first ");
    EXPECT_EQ(cellsText(19, 11, 11), "abcd     m ");
    EXPECT_EQ(cellsText(19, 12, 11), "         n ");
    EXPECT_EQ(writer.writerColumn, 10);
    EXPECT_EQ(writer.writerRow, 4);
    writeInline("xy");
    parkCursorAfterText();
    // Writing xy from column 10 ends at 12, and the cursor goes two cells further, to column 14 of
    // the area. The area starts at screen column 19, 18 when counted from 0.
    EXPECT_EQ(pc::virt::cursorColumn(), 18 + 14 - 1);
    EXPECT_EQ(pc::virt::cursorRow(), 9 + 4 - 1);
}

struct TitleCase {
    const char* what;
    std::string text;
    int column;          // screen column of the trimmed title
    std::string shown;
};

class Titles : public ScreenTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(Titles, TitleIsCentredOnItsTrimmedTextAndLeavesABlankRow) {
    const TitleCase& c = GetParam();
    startMouse();
    openCenteredWindow(48, 8);   // 44 columns from column 19
    writeTitle(c.text);
    EXPECT_EQ(cellsText(c.column, 10, int(c.shown.size())), c.shown);
    EXPECT_EQ(pc::virt::charAt(c.column - 1, 10), ' ');
    // Row 1 has the title and row 2 stays blank, so the next text begins on row 3.
    EXPECT_EQ(writer.writerRow, 3);
    EXPECT_EQ(writer.writerColumn, 1);
    // The pointer waits in the middle of the window.
    EXPECT_EQ(console.mouseColumn, 40 - 1);
    EXPECT_EQ(console.mouseRow, 13 - 1);
}

// The start is half the free width, rounded down: Hello leaves 44 - 5 = 39 and moves in by 19,
// Save as leaves 37 and moves in by 18. The blanks around Hello are trimmed first, or they would
// shift it.
INSTANTIATE_TEST_SUITE_P(Screen, Titles, ::testing::Values(
    TitleCase{"Trimmed", "  Hello  ", 19 + 19, "Hello "},
    TitleCase{"EvenLength", "Save as", 19 + 18, "Save as "},
    TitleCase{"AsWideAsTheWindow", std::string(44, 'w'), 19, std::string(44, 'w')}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ScreenTest, MessageLineIsCentredOnRow2InTheFrameColour) {
    putTextAbsolute(1, 2, std::string(80, 'x'), 0x07);
    showMessageLine("Goodbye from ZEL!");
    // 17 characters leave 63 blanks, split 31 and 32. The row was full of x before, so both sides
    // have to be overwritten.
    EXPECT_EQ(pc::virt::rowText(2), std::string(31, ' ') + "Goodbye from ZEL!" + std::string(32, ' '));
    EXPECT_TRUE(attrsAre(1, 2, 80, attrOf(Frame)));
}

struct SoundCase {
    const char* what;
    char volume;
    bool muted, loading;
    bool click;            // clickSound(n), else itemTone(n)
    // n is the argument of the function under test. itemCount matters for itemTone, which places n
    // within the menu.
    int n, itemCount;
    std::vector<std::pair<int, int>> tones;   // (Hz, ms)
};

class Sounds : public ScreenTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(Sounds, ToneAndLengthFollowVolumeAndPosition) {
    const SoundCase& c = GetParam();
    settings.soundVolume = c.volume;
    draw.soundsMuted = c.muted;
    menu.loading = c.loading;
    menu.itemCount = static_cast<std::int16_t>(c.itemCount);
    pc::virt::tones().clear();
    if (c.click)
        clickSound(c.n);
    else
        itemTone(c.n);
    EXPECT_EQ(pc::virt::tones(), c.tones);
}

// The clicks fit 200 + 10 * n Hz for 4 * (volume - 1) ms, the item tones 200 + 400 * n / itemCount
// Hz for 3 * (volume - 1) ms. Item 5 of 12 gives 200 + 166 = 366 in whole numbers, and a count of
// 0 must give 200 without a division.
INSTANTIATE_TEST_SUITE_P(Screen, Sounds, ::testing::Values(
    SoundCase{"ClickOfMessageBox", '5', false, false, true, 0, 10, {{200, 16}}},
    SoundCase{"ClickOfChoiceLine", '9', false, false, true, 6, 10, {{260, 32}}},
    SoundCase{"VolumeOneIsABareClick", '1', false, false, true, 0, 10, {{200, 0}}},
    SoundCase{"LastOf500Items", '5', false, false, false, 500, 500, {{600, 12}}},
    SoundCase{"NoCurrentItem", '5', false, false, false, 0, 500, {{200, 12}}},
    SoundCase{"EmptyMenu", '5', false, false, false, 0, 0, {{200, 12}}},
    SoundCase{"ItemInTheMiddle", '2', false, false, false, 5, 12, {{366, 3}}},
    SoundCase{"VolumeZero", '0', false, false, true, 0, 10, {}},
    SoundCase{"Muted", '5', true, false, false, 1, 10, {}},
    SoundCase{"WhileLoading", '5', false, true, true, 0, 10, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ScreenExit, RestoreGivesBackNumLockMouseAndAPlainScreen) {
    pc::virt::Setup s;
    s.numLockOn = true;
    TestMachine machine(s);
    resetDrawingState();
    program.numLockApplied = true;
    // Turns off the lock that the Setup had on, so a lock found on after the exit can only have
    // been restored.
    switchNumLock();
    ASSERT_EQ(pc::keyboard::shiftFlags() & pc::keyboard::numLock, 0);
    startMouse();
    showMouse();
    // A small output window and text outside it show that the exit clears the whole screen and not
    // just the current window.
    setOutputWindow(10, 10, 20, 20);
    putTextAbsolute(1, 1, "left over", 0x4F);
    draw.textAttr = 0x4F;

    restoreScreenAtExit();
    EXPECT_NE(pc::keyboard::shiftFlags() & pc::keyboard::numLock, 0);
    EXPECT_FALSE(console.mousePresent);
    EXPECT_FALSE(pc::mouse::pointerShown());
    EXPECT_EQ(pc::video::mode(), 3);
    EXPECT_EQ(draw.textAttr, 0x07);
    for (int y = 1; y <= 25; ++y) {
        EXPECT_EQ(pc::virt::rowText(y), std::string(80, ' '));
        EXPECT_TRUE(attrsAre(1, y, 80, 0x07));
    }
    EXPECT_EQ(console.windowLeft, 0);
    EXPECT_EQ(console.windowBottom, 24);
}

TEST(ScreenUtilities, SmallHelpers) {
    EXPECT_EQ(numberText(0), "0");
    // The lowest 16-bit value, whose positive counterpart does not fit in 16 bits.
    EXPECT_EQ(numberText(-32768), "-32768");
    EXPECT_EQ(numberText(500), "500");

    // A word ends at a blank, a slash or a tilde. A leading blank gives length 0, as it is not
    // skipped.
    struct { const char* s; int length; } words[] = {
        {"WP~letter", 2}, {"CD \\GAMES", 2}, {"FORMAT/S", 6}, {"PROGRAM", 7}, {"", 0}, {" X", 0},
    };
    for (const auto& w : words) EXPECT_EQ(firstWordLength(w.s), w.length) << w.s;

    // Positions count from 1 and the first match wins, though this path has a second backslash at
    // 8; 0 means not found.
    EXPECT_EQ(charPosition('\\', "C:\\MENU\\"), 3);
    EXPECT_EQ(charPosition('x', "C:\\MENU\\"), 0);
    EXPECT_EQ(charPosition('C', "C"), 1);

    char a[] = "abcdef", b[] = "uvwxyz";
    // Only the first three bytes change places; the rest of both arrays must stay.
    swapBytes(a, b, 3);
    EXPECT_STREQ(a, "uvwdef");
    EXPECT_STREQ(b, "abcxyz");
}

struct EnvCase {
    const char* what;
    std::string variable;
    std::string found;
};

class Environment : public ::testing::TestWithParam<EnvCase> {};

TEST_P(Environment, NameMustMatchInLetterCase) {
    const EnvCase& c = GetParam();
    pc::virt::Setup s;
    // The environment has to be in the Setup before the machine starts. A name that differs in
    // case counts as absent and gives an empty string.
    s.environment = {c.variable};
    TestMachine machine(s);
    EXPECT_EQ(readEnvironment("windir"), c.found);
}

INSTANTIATE_TEST_SUITE_P(Screen, Environment, ::testing::Values(
    EnvCase{"LowerCaseAsWindowsSetsIt", "windir=C:\\WINDOWS", "C:\\WINDOWS"},
    EnvCase{"UpperCaseIsAnotherName", "WINDIR=C:\\WINDOWS", ""}),
    [](const auto& info) { return std::string(info.param.what); });

struct DirectoryCase {
    const char* what;
    std::string programDir;
    std::string startIn;
    std::string directory;   // current directory of C: afterwards
};

class ProgramDirectory : public ScreenTest, public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(ProgramDirectory, ReturnsToTheDriveAndDirectoryOfTheProgram) {
    const DirectoryCase& c = GetParam();
    std::filesystem::create_directories(machine.driveC / "GAMES");
    // Starting somewhere else makes sure that the final directory comes from
    // returnToProgramDirectory.
    ASSERT_EQ(pc::dos::changeDirectory(c.startIn), 0);
    program.programDir = c.programDir;
    returnToProgramDirectory();
    std::string dir;
    // DOS numbers the current drive from 0 for A, so 2 is C. In the next call 0 means the current
    // drive instead.
    EXPECT_EQ(pc::dos::currentDrive(), 2);
    EXPECT_EQ(pc::dos::currentDirectory(0, dir), 0);
    // DOS reports the directory without drive or leading backslash, so the root is an empty
    // string. programDir ends in a backslash, which the root needs but a subdirectory's name must
    // lose.
    EXPECT_EQ(dir, c.directory);
    EXPECT_EQ(textOutput.ioResult, 0);
}

INSTANTIATE_TEST_SUITE_P(Screen, ProgramDirectory, ::testing::Values(
    DirectoryCase{"Subdirectory", "C:\\MENU\\", "\\GAMES", "MENU"},
    DirectoryCase{"RootOfTheDrive", "C:\\", "\\MENU", ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ScreenTest, FileLinesStopAfterTheFirstFailure) {
    TextFile f;
    ASSERT_EQ(openTextWrite(f, "C:\\MENU\\OUT.TXT"), 0);
    writeFileLine(f, "one");
    EXPECT_EQ(textOutput.ioResult, 0);
    textOutput.ioResult = pc::dos::writeFault;   // as a failed write leaves it
    // With an error pending the line is skipped and the first error code stays, so a caller can
    // write many lines and test ioResult once at the end.
    writeFileLine(f, "two");
    EXPECT_EQ(textOutput.ioResult, pc::dos::writeFault);
    textOutput.ioResult = 0;
    EXPECT_EQ(closeText(f), 0);
    // Only the first line arrived, ended by carriage return and line feed.
    EXPECT_EQ(machine.readFile("OUT.TXT"), "one\r\n");
}

}  // namespace
