/*
 * Drives a menu's choice box with scripted keys and mouse events and checks the chosen letter, the
 * highlighted line and the screen cells. The base fixture opens a window over the menu screen and
 * draws a string of letters in it, one character to a line. A test queues its events first and
 * then calls run, which passes the start line to runChoice. State lives in globals such as choice,
 * input and console, so tests set it before run and read it afterwards. Two further fixtures build
 * on this one, adding the mouse and then the colour editor's window.
 */
#include "dos/widgets/choice_box.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "pc/mouse.h"
#include "pc/video.h"
#include "tests/dos/widgets/screen_fixture.h"

using namespace zel;

namespace {

using namespace screentest;
namespace virt = pc::virt;

// Key words as the BIOS gives them: scan code in the high byte, character in the low byte. Enter
// carries 13, the arrows carry 0.
constexpr std::uint16_t kEnter = 0x1C0D, kEsc = 0x011B, kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00,
                        kRight = 0x4D00, kSpace = 0x3920;

constexpr char kLetters[] = "PAL-SMN-CR-BYG";

// A pull-down menu hanging from the top bar, tall enough for 14 lines: its
// text area starts at screen column 4 and row 3; line i is on screen row
// 2 + i (0-based row 1 + i).
struct ChoiceTest : ScreenTest {
    void SetUp() override {
        choice = ChoiceBox{};
        makeMenu(5);
        rebuildMenuScreen();
        input.inputContext = InputContext::choiceBox;
        input.openMenu = MenuCode::file;
        openWindow(1, 2, 37, 17);
        drawChoices(kLetters, 0);
    }
    // Runs the box; -1 when the script ran out first.
    int run(int startLine) {
        try {
            // The cast keeps characters from 128 up positive, so -1 can only mean that the script
            // ended. A result of 0 means the box closed with a request for another menu.
            return static_cast<unsigned char>(runChoice(startLine));
        } catch (const virt::ScriptEnd&) {
            return -1;
        }
    }
};

TEST_F(ChoiceTest, DrawsLettersSeparatorsAndUnavailableLines) {
    closeWindow();
    openWindow(1, 2, 37, 17);
    drawChoices("AB-D E", 0);
    EXPECT_EQ(virt::charAt(4, 3), 'A');
    EXPECT_EQ(virt::charAt(4, 4), 'B');
    std::string separator = "\xC7" + std::string(35, '\xC4') + "\xB6";
    EXPECT_EQ(cellsText(1, 5, 37), separator);
    EXPECT_TRUE(attrsAre(1, 5, 37, attrOf(Window1)));
    EXPECT_EQ(virt::charAt(2, 7), '{');
    EXPECT_EQ(virt::charAt(36, 7), '}');
    EXPECT_EQ(virt::charAt(4, 8), 'E');
    EXPECT_EQ(writer.writerColumn, 4);
    EXPECT_EQ(writer.writerMargin, 4);
}

struct StepCase {
    const char* name;
    const char* letters;
    int start;
    std::vector<std::uint16_t> keys;
    int want;
};

struct ChoiceSteps : ChoiceTest, ::testing::WithParamInterface<StepCase> {};

TEST_P(ChoiceSteps, SkipSeparatorsAndUnavailableLinesAndWrap) {
    const StepCase& c = GetParam();
    drawChoices(c.letters, 0);
    for (std::uint16_t k : c.keys) virt::key(k);
    // Esc ends the box without a choice, so choiceLine still shows where the keys before it led.
    virt::key(kEsc);
    EXPECT_EQ(run(c.start), 27);
    EXPECT_EQ(choice.choiceLine, c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChoiceSteps,
    ::testing::Values(StepCase{"DownPastASeparator", kLetters, 1, {kDown, kDown, kDown}, 5},
                      StepCase{"DownWrapsToTheFirst", kLetters, 14, {kDown}, 1},
                      StepCase{"UpWrapsToTheLast", kLetters, 1, {kUp}, 14},
                      StepCase{"UpPastASeparator", kLetters, 5, {kUp}, 3},
                      StepCase{"DownFromNoLine", kLetters, 0, {kDown}, 1},
                      StepCase{"UpFromNoLine", kLetters, 0, {kUp}, 14},
                      StepCase{"SpaceIsDown", kLetters, 3, {kSpace}, 5},
                      StepCase{"DownPastAnUnavailableLine", "AB D", 2, {kDown}, 4},
                      StepCase{"UpPastAnUnavailableLineAndWrap", " BC", 2, {kUp}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoiceTest, HotLetterChoosesAtOnce) {
    // No line has the letter q, so it is passed over; s matches S whatever its case and needs no
    // Enter.
    virt::text("qs");
    EXPECT_EQ(run(1), 'S');
    EXPECT_EQ(choice.choiceLine, 5);
    EXPECT_TRUE(attrsAre(2, 7, 35, attrOf(Window1Highlight)));
    EXPECT_TRUE(attrsAre(2, 3, 35, attrOf(Window1)));
}

TEST_F(ChoiceTest, TypingASeparatorsMarkChoosesNothing) {
    virt::text("-");
    virt::key(kEsc);
    EXPECT_EQ(run(1), 27);
    EXPECT_EQ(choice.choiceLine, 1);
}

TEST_F(ChoiceTest, EnterChoosesTheHighlightedLine) {
    virt::key(kDown);
    virt::key(kEnter);
    EXPECT_EQ(run(1), 'A');
}

TEST_F(ChoiceTest, EnterWithNoLineIsEsc) {
    virt::key(kEnter);
    EXPECT_EQ(run(0), 27);
}

TEST_F(ChoiceTest, LimitedMenusOpenedFromTheKeyboardStartOnTheFirstLine) {
    program.fullMenus = false;
    input.fromKeyboard = true;
    virt::key(kEnter);
    EXPECT_EQ(run(0), 'P');
}

TEST_F(ChoiceTest, QueuedLetterIsTakenWithoutReading) {
    drawChoices("NOSA-RICP-X", 0);
    // No event is queued, so a box that tried to read input would make run give -1. The letter is
    // cleared once used, or the next box would take it again.
    input.pendingLetter = 'X';
    EXPECT_EQ(run(0), 'X');
    EXPECT_EQ(input.pendingLetter, 0);
    EXPECT_EQ(choice.choiceLine, 11);
}

TEST_F(ChoiceTest, LeftAndRightRequestTheNeighbouringMenus) {
    virt::key(kRight);
    EXPECT_EQ(run(1), 0);
    EXPECT_EQ(input.requestedMenu, MenuCode::edit);
    // openMenu is still the first menu, so Left wraps round to the last title.
    virt::key(kLeft);
    EXPECT_EQ(run(1), 0);
    EXPECT_EQ(input.requestedMenu, MenuCode::help);
}

TEST_F(ChoiceTest, HighlightLeavesTheIndentAlone) {
    choice.highlightIndent = 18;
    virt::key(kEsc);
    run(2);
    EXPECT_TRUE(attrsAre(2, 4, 18, attrOf(Window1)));
    EXPECT_TRUE(attrsAre(20, 4, 17, attrOf(Window1Highlight)));
}

TEST_F(ChoiceTest, HighlightMovesSound) {
    settings.soundVolume = '5';
    virt::key(kDown);
    virt::key(kEsc);
    virt::tones().clear();
    run(1);
    ASSERT_GE(virt::tones().size(), 2u);
    EXPECT_EQ(virt::tones()[0].first, (3 * 1 + 20) * 10);
    EXPECT_EQ(virt::tones()[1].first, (3 * 2 + 20) * 10);
}

// ---- The mouse -------------------------------------------------------------

struct ChoiceMouseTest : ChoiceTest {
    void SetUp() override {
        ChoiceTest::SetUp();
        startMouse();
        ASSERT_TRUE(console.mousePresent);
    }
};

TEST_F(ChoiceMouseTest, PointerHighlightsLinesButNotSeparatorsAndLeavingRemovesIt) {
    virt::mouseMove(10, 6);   // line 5, S
    EXPECT_EQ(run(1), -1);
    EXPECT_EQ(choice.choiceLine, 5);
    EXPECT_TRUE(attrsAre(2, 7, 35, attrOf(Window1Highlight)));

    virt::mouseMove(10, 5);   // the separator
    EXPECT_EQ(run(5), -1);
    EXPECT_EQ(choice.choiceLine, 5);

    virt::mouseMove(50, 10);  // outside
    EXPECT_EQ(run(5), -1);
    EXPECT_EQ(choice.choiceLine, 0);
    EXPECT_TRUE(attrsAre(2, 7, 35, attrOf(Window1)));
}

TEST_F(ChoiceMouseTest, ClickInsideChoosesAndOutsideIsEsc) {
    virt::click(10, 3);       // line 2, A
    EXPECT_EQ(run(0), 'A');
    virt::click(50, 10);
    EXPECT_EQ(run(0), 27);
}

// Pressing a title, dragging down and letting go over a line chooses it:
// opening the menu counts as the press below the top bar.
TEST_F(ChoiceMouseTest, DragFromTheTitleChoosesWhereTheButtonIsLetGo) {
    for (bool opened : {false, true}) {
        // Cleared on each pass, so a press seen in the first cannot make the release count in the
        // second.
        input.pressSeenInArea = false;
        input.pressSeenOnTopBar = false;
        if (opened) drawTopBar(1);
        virt::mouseMove(3, 0);
        virt::mouseButtons(1);
        virt::mouseMove(10, 4);   // line 3, L
        virt::mouseButtons(0);
        EXPECT_EQ(run(0), opened ? 'L' : -1) << opened;
    }
}

TEST_F(ChoiceMouseTest, PointerOnTheTopBarRemovesTheHighlight) {
    virt::mouseMove(3, 0);    // the open menu's own title
    EXPECT_EQ(run(2), -1);
    EXPECT_EQ(choice.choiceLine, 0);
}

TEST_F(ChoiceMouseTest, AnotherTitleEndsTheBoxWithItsRequest) {
    virt::mouseMove(20, 0);   // Adapt
    EXPECT_EQ(run(1), 0);
    EXPECT_EQ(input.requestedMenu, MenuCode::adapt);
}

TEST_F(ChoiceMouseTest, TopRightCornerIsEsc) {
    virt::mouseMove(79, 0);
    EXPECT_EQ(run(1), 27);
}

TEST_F(ChoiceMouseTest, DialogPutsThePointerOnItsLine) {
    resetFullScreen();
    openCenteredWindow(40, 6);
    drawChoices("YN", 2);
    virt::key(kEsc);
    run(2);
    int middle = (console.windowLeft + console.windowRight) / 2;
    EXPECT_EQ(console.mouseColumn, middle);
    EXPECT_EQ(console.mouseRow, console.windowTop + 2 + 2 - 1);
}

// The custom colour editor's marks and keys.
struct ColorEditorTest : ChoiceMouseTest {
    void SetUp() override {
        ChoiceMouseTest::SetUp();
        closeWindow();
        openCenteredWindow(36, 18);   // text area from column 24 (0-based), row 4
        choice.colorEditorActive = true;
        drawChoices("ABCDEFGHIJZ", 3);
    }
};

TEST_F(ColorEditorTest, MarksShowTheHighlightedElementsColours) {
    settings.customColors[1] = 0x1E;
    virt::key(kEsc);
    run(2);
    EXPECT_EQ(cellsText(25 + 17, 5 + 13, 14), "Color 14 on  1");
    EXPECT_EQ(cellsText(25 + 17, 5 + 4, 13), "\x11- -\x10   \x11- -\x10");
}

TEST_F(ColorEditorTest, ReleaseOnAColourKeyGivesItsDigit) {
    // Line 2 stands on window row 5; the key '3' on window columns 26-27.
    virt::click(24 + 26 - 1, 4 + 5 - 1);
    EXPECT_EQ(run(2), '3');
}

}  // namespace
