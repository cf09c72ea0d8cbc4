// The Adapt menu through the whole program on the virtual PC: each dialog's
// box, its effect on the screen at once, and the settings line after a save.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include "dos/services/console.h"
#include "dos/services/menu_file.h"
#include "dos/model/program.h"
#include "dos/model/settings.h"
#include "dos/widgets/choice_box.h"
#include "dos/widgets/input.h"
#include "dos/widgets/line_editor.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/screen.h"
#include "pc/virtual.h"
#include "tests/support/machine.h"
#include "tests/support/program.h"

using namespace zel;
using namespace menulib;

namespace {

// Gives GoogleTest readable failure output for the parameter structs here: any type whose what can
// build a std::string is printed by that name. Without it the cases would be printed as raw bytes.
template <class T>
    requires requires(const T& t) { std::string(t.what); }
std::ostream& operator<<(std::ostream& o, const T& t) {
    return o << t.what;
}

// BIOS key words: scan code in the high byte, character in the low byte. Enter is 1C with 0D; Alt
// and cursor keys have 0 as their character.
constexpr std::uint16_t altA = 0x1E00, altS = 0x1F00, esc = 0x011B, enter = 0x1C0D, down = 0x5000,
                        ctrlEnd = 0x7500;

constexpr std::string_view adaptLetters = "PAL-SMN-CR-BYG";

// Screen row of an Adapt line.
int adaptRow(char letter) { return 2 + static_cast<int>(adaptLetters.find(letter)) + 1; }

// Builds a settings line, an empty second line, then each item as a title, a command and an empty
// line. The settings digits stand at the positions ChangeCase uses, so the 1 at position 2 is the
// prompt and the 1 at position 6 the colour scheme. Tests that expect a current value depend on
// these digits.
std::string menuFile(int items) {
    std::string s = "\"15551117\r\n\r\n";
    for (int i = 1; i <= items; ++i) s += "Item " + std::to_string(i) + "\r\nECHO " + std::to_string(i) + "\r\n\r\n";
    return s;
}

// Lines count from 1 and end in CR LF, which is left out of the result. Line n must exist, as a
// failed search is not checked for. A last line without CR LF is returned up to the end of the
// file.
std::string lineOf(const std::string& file, int n) {
    std::size_t from = 0;
    for (int i = 1; i < n; ++i) from = file.find("\r\n", from) + 2;
    return file.substr(from, file.find("\r\n", from) - from);
}

// Columns and rows count from 1 here, as in all checks of the screen, while pc::virt::click counts
// both from 0.
std::string textAt(int column, int row, std::size_t length) {
    return pc::virt::rowText(row).substr(std::size_t(column - 1), length);
}

// A macro rather than a function, so that a failure is reported at the line of the test. It
// compares just as many characters as the expected text has: whatever follows on the screen goes
// unchecked unless the text is padded with spaces.
#define EXPECT_TEXT(column, row, text)                                              \
    do {                                                                            \
        const std::string want_ = (text);                                           \
        EXPECT_EQ(textAt(column, row, want_.size()), want_) << "at column " << (column) << ", row " << (row); \
    } while (0)

// Fills up with spaces so that a comparison also proves the rest of the line blank. A longer
// string would be cut to n.
std::string padded(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

// Finds the built-in scheme, 0 to 8, whose eleven attributes all equal the active ones, and gives
// -1 if there is none. It compares colours, not the setting, so it can tell which scheme Random
// has picked.
int schemeOfActiveColors() {
    for (int s = 0; s < 9; ++s)
        if (std::equal(colors.activeColors, colors.activeColors + 11, builtInSchemes[s])) return s;
    return -1;
}

// Each test queues its whole input first, then runs the program, then looks at the virtual screen,
// the program's global state and the saved file. To look at an earlier moment as well, a test must
// start again with a shorter script.
class AdaptMenu : public ::testing::Test {
protected:
    std::unique_ptr<TestMachine> machine;

    void start(pc::Display display = pc::Display::vga, bool mouse = true, int items = 5) {
        // Assignment alone would build the new machine while the old one still exists and destroy
        // the old one afterwards, so the order matters.
        machine.reset();   // the new machine resets the program state
        pc::virt::Setup s;
        s.profile.display = display;
        s.profile.mouse = mouse;
        // Mode 7 is the BIOS monochrome text mode, which a mono display has to start in.
        if (display == pc::Display::mono) s.startMode = 7;
        s.args = {"1", "1"};
        machine = std::make_unique<TestMachine>(s);
        // Written afresh at each start, so a save made by an earlier run in the same test does not
        // reach the next one.
        machine->writeFile("MAINMENU.ZEL", menuFile(items));
    }
    void keys(std::initializer_list<std::uint16_t> list) {
        for (auto k : list) pc::virt::key(k);
    }
    // A result of -1 means the script ran out while the program was still waiting for input. A
    // test that really quits the program must call runMenuProgram itself. The assertion leaves
    // this function but not the test that called it.
    void run() { ASSERT_EQ(runMenuProgram(), -1) << pc::virt::screenText(); }
    // A fresh start, Alt-A, the typed keys, then the further keys; the
    // program runs until the script is used up. The state seen afterwards
    // is that of the last wait.
    void runAdapt(const std::string& typed, std::initializer_list<std::uint16_t> then = {},
                  pc::Display display = pc::Display::vga, bool mouse = true, int items = 5) {
        start(display, mouse, items);
        keys({altA});
        pc::virt::text(typed);
        keys(then);
        run();
    }
    // Reads from the current machine, so it has to be called before the next start replaces that
    // machine.
    std::string savedFile() const { return machine->readFile("MAINMENU.ZEL"); }

    // The settings line that a save without changes writes.
    std::string baselineLine(pc::Display display = pc::Display::vga) {
        // This starts a machine of its own, so a test must take the baseline before its own start.
        start(display);
        keys({altS});
        run();
        return lineOf(savedFile(), 1);
    }
};

// ---- the menu ------------------------------------------------------------

struct DisplayCase {
    // Also becomes the end of the test's name, so it must be unique within its suite and made of
    // letters and digits.
    const char* what;
    pc::Display display;
    // Whether the line can be chosen on this display. If not, it loses its letter and stands
    // between braces.
    bool colorLine, screenSpeedLine;
};

class AdaptMenuLayout : public AdaptMenu, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(AdaptMenuLayout, FrameLinesAndUnavailableLines) {
    const DisplayCase& c = GetParam();
    start(c.display);
    keys({altA});
    run();
    // The frame runs from column 14, row 2 to column 62, row 17. Letters stand in column 17 and
    // texts in column 20.
    EXPECT_EQ(pc::virt::charAt(14, 2), '\xC9');
    EXPECT_EQ(pc::virt::charAt(62, 17), '\xBC');
    EXPECT_TEXT(17, 3, padded("P  Prompt when execute program: YES ...", 44));
    EXPECT_TEXT(17, 4, padded("A  Alphabetize items: Down, then across ...", 44));
    EXPECT_TEXT(17, 5, padded("L  Line spacing: Single ...", 44));
    EXPECT_TEXT(17, 7, padded("S  Sound volume: 5 ...", 44));
    EXPECT_TEXT(17, 8, padded("M  Mouse speed: 5 ...", 44));
    EXPECT_TEXT(17, 9, padded("N  NumLock: Turn off ...", 44));
    // Checked from column 20 because the letter in column 17 is missing on mono. 41 characters
    // from here end at column 60, just as 44 from column 17 do. Mono shows Monochrome although the
    // file names scheme 1, Blue.
    EXPECT_TEXT(20, 11, padded(c.display == pc::Display::mono ? "Color: Monochrome ..." : "Color: Blue ...", 41));
    EXPECT_TEXT(17, 14, padded("B  Screen blanker: 4 min ...", 44));
    EXPECT_TEXT(17, 15, padded("Y  Blanker style: Mixed ...", 44));
    // The message is cut to 19 characters, the last of them here the space after "hit". With the
    // space before the dots that makes two spaces.
    EXPECT_TEXT(17, 16, padded("G  Blanker message: Click mouse or hit  ...", 44));
    // The rows of the three dashes in adaptLetters: indexes 3, 7 and 10, each plus 3.
    for (int row : {6, 10, 13}) {
        EXPECT_EQ(pc::virt::charAt(14, row), '\xC7');
        EXPECT_EQ(pc::virt::charAt(40, row), '\xC4');
        EXPECT_EQ(pc::virt::charAt(62, row), '\xB6');
    }
    struct { char letter; bool available; } lines[] = {{'C', c.colorLine}, {'R', c.screenSpeedLine}};
    for (auto l : lines) {
        const int row = adaptRow(l.letter);
        EXPECT_EQ(pc::virt::charAt(17, row), l.available ? l.letter : ' ') << l.letter;
        EXPECT_EQ(pc::virt::charAt(15, row), l.available ? ' ' : '{') << l.letter;
        EXPECT_EQ(pc::virt::charAt(61, row), l.available ? ' ' : '}') << l.letter;
    }
    // The file has 1 at position 7, which shows as SLOW on CGA; the other displays show FAST in
    // spite of it.
    EXPECT_TEXT(20, 12, c.display == pc::Display::cga ? "Screen speed: SLOW ..." : "Screen speed: FAST ...");
    // No line is highlighted the first time.
    for (int row = 3; row <= 16; ++row) EXPECT_EQ(pc::virt::attrAt(30, row), colors.activeColors[Window1]) << row;
}

INSTANTIATE_TEST_SUITE_P(Displays, AdaptMenuLayout,
                         ::testing::Values(DisplayCase{"Vga", pc::Display::vga, true, false},
                                           DisplayCase{"Ega", pc::Display::ega, true, false},
                                           DisplayCase{"Cga", pc::Display::cga, true, true},
                                           DisplayCase{"Mono", pc::Display::mono, false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdaptMenu, UnavailableLinesCannotBeTyped) {
    start(pc::Display::mono);
    keys({altA, 'c', 'r'});
    run();
    EXPECT_EQ(windows.windowLevel, WindowLevel::one);
    EXPECT_EQ(choice.choiceLine, 0);
}

TEST_F(AdaptMenu, ArrowsSkipSeparatorsAndUnavailableLines) {
    start(pc::Display::mono);
    keys({altA, down, down, down, down, down, down, down});
    run();
    // P A L S M N B: from N the next choosable line is B.
    EXPECT_EQ(choice.choiceLine, adaptLetters.find('B') + 1);
    EXPECT_EQ(pc::virt::attrAt(30, adaptRow('B')), colors.activeColors[Window1Highlight]);
}

TEST_F(AdaptMenu, EscClosesAndTheLineChosenLastIsHighlightedNextTime) {
    start();
    // The first Esc closes the blanker dialog, the second the Adapt menu; Alt-A then opens it
    // anew.
    keys({altA, 'b', esc, esc, altA});
    run();
    EXPECT_EQ(windows.windowLevel, WindowLevel::one);
    EXPECT_EQ(pc::virt::attrAt(30, adaptRow('B')), colors.activeColors[Window1Highlight]);
    EXPECT_EQ(pc::virt::attrAt(30, adaptRow('P')), colors.activeColors[Window1]);
    EXPECT_FALSE(menu.menuChanged);
}

// ---- the dialogs ---------------------------------------------------------

struct BoxCase {
    const char* what;
    char letter;
    // Distances between opposite corners, so the box covers one more column and row than these
    // say.
    int width, height;
    std::vector<std::string> titles;
    std::string firstChoice;     // the first hot letter's line
    int currentLine;             // the line the box starts on
};

class AdaptDialogBox : public AdaptMenu, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(AdaptDialogBox, IsCentredWithTitlesChoicesAndTheCurrentValue) {
    const BoxCase& c = GetParam();
    // CGA is the display on which both the Color and the Screen speed lines can be chosen, so one
    // display serves every case.
    start(pc::Display::cga);
    keys({altA, static_cast<std::uint16_t>(c.letter)});
    run();
    // Both divisions round down. The Prompt box, 41 x 6, has its corner at column 19, row 10, and
    // its opposite corner at column 60, row 16.
    const int x1 = (80 - c.width) / 2, y1 = (27 - c.height) / 2;
    EXPECT_EQ(pc::virt::charAt(x1, y1), '\xC9');
    EXPECT_EQ(pc::virt::charAt(x1 + c.width, y1 + c.height), '\xBC');
    EXPECT_EQ(windows.windowLevel, WindowLevel::two);
    for (std::size_t t = 0; t < c.titles.size(); ++t)
            EXPECT_TEXT(x1 + 3, y1 + 1 + int(t), c.titles[t]);
    // One empty row separates the titles from the choices. With its two titles, the Prompt box has
    // YES on row 14 and NO on row 15.
    const int firstRow = y1 + 1 + int(c.titles.size()) + 1;
    EXPECT_TEXT(x1 + 3, firstRow, c.firstChoice);
    // Looked up near the right edge because the colour box keeps each scheme's sample at the left,
    // where the highlight does not show.
    EXPECT_EQ(pc::virt::attrAt(x1 + c.width - 3, firstRow + c.currentLine - 1), colors.activeColors[Window2Highlight]);
    runAdapt(std::string(1, c.letter), {esc}, pc::Display::cga);
    EXPECT_EQ(windows.windowLevel, WindowLevel::one);
    EXPECT_FALSE(menu.menuChanged);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, AdaptDialogBox,
    ::testing::Values(
        BoxCase{"Prompt", 'P', 41, 6, {"Do you want to be prompted for an OK", "  before a program is executed?"}, "Y  YES", 1},
        BoxCase{"Order", 'A', 48, 5, {"How do you want menu items alphabetized?"}, "A  Across, then down", 2},
        BoxCase{"Spacing", 'L', 42, 5, {"How do you want menu items spaced?"}, "S  Single spaced", 1},
        BoxCase{"Sound", 'S', 26, 14, {"How loud do you want", "the sound effects?"}, "0  NO SOUND EFFECTS", 6},
        BoxCase{"Mouse", 'M', 30, 14, {"How fast do you want your", "  mouse to move?"}, "0  MOUSE OFF", 6},
        BoxCase{"NumLock", 'N', 40, 7, {"In ZEL, do you want NumLock off?"}, "T  Turn it off automatically", 1},
        BoxCase{"Color", 'C', 36, 14, {"What main color do you want?"}, "0  Monochrome", 2},
        BoxCase{"ScreenSpeed", 'R', 36, 6, {"What speed do you want for", "  screen display?"}, "F  FAST (may cause distortion)", 2},
        BoxCase{"Delay", 'B', 31, 14, {"What delay do you want for", "  the screen blanker?"}, "0  OFF", 6},
        BoxCase{"Style", 'Y', 31, 11, {"What style do you want for", "  the screen blanker?"}, "B  Blank", 7}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdaptMenu, DialogLabelsAndNotes) {
    start();
    keys({altA, 'm'});
    run();
    // 30 x 14 from column 25, row 6: the digits from row 10.
    struct { int row; const char* text; } lines[] = {
        {10, "0  MOUSE OFF"}, {11, "1  SLOWEST"}, {12, "2         "}, {13, "3  SLOW"},
        {15, "5  MIDDLE SPEED"}, {17, "7  FAST"}, {19, "9  FASTEST"},
    };
    for (auto l : lines) EXPECT_TEXT(28, l.row, l.text);
    start();
    keys({altA, 'n'});
    run();
    // 40 x 7 from column 20, row 10.
    EXPECT_TEXT(23, 14, "L  Leave it alone");
    EXPECT_TEXT(23, 16, "   Any changes will start next time.");
}

// One choice that must mark the menu as changed. The position counts from 1 in the settings line,
// and stored is the character a save must put there.
struct ChangeCase {
    const char* what;
    pc::Display display;
    std::string keys;       // typed in the Adapt menu
    char letter;            // its line
    std::string shown;      // the line's text afterwards, from column 20
    int position;           // in the settings line
    char stored;
};

class AdaptChange : public AdaptMenu, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(AdaptChange, ShownAtOnceAndWrittenBySave) {
    const ChangeCase& c = GetParam();
    std::string expected = baselineLine(c.display);
    // Stops the test before the next line writes into a string that may be too short.
    ASSERT_EQ(expected.size(), 99u);
    // Just this character may differ from the baseline; comparing the whole line later proves that
    // no other setting was touched.
    expected[c.position - 1] = c.stored;

    start(c.display);
    keys({altA});
    pc::virt::text(c.keys);
    run();
    EXPECT_EQ(windows.windowLevel, WindowLevel::one);
    EXPECT_TEXT(20, adaptRow(c.letter), padded(c.shown, 41));
    EXPECT_TRUE(menu.menuChanged);

    // A second run with the same choice, because the first had to end inside the Adapt menu to
    // show its line. This one closes the menu and saves.
    start(c.display);
    keys({altA});
    pc::virt::text(c.keys);
    keys({esc, altS});
    run();
    EXPECT_EQ(lineOf(savedFile(), 1), expected);
}

// Choosing the same sound volume again counts as a change, unlike the same mouse speed or delay in
// the suite below. Random is stored as a colon, the character that follows 9 in ASCII.
INSTANTIATE_TEST_SUITE_P(
    Settings, AdaptChange,
    ::testing::Values(
        ChangeCase{"PromptNo", pc::Display::vga, "pn", 'P', "Prompt when execute program: NO ...", 2, '0'},
        ChangeCase{"AcrossThenDown", pc::Display::vga, "aa", 'A', "Alphabetize items: Across, then down ...", 34, '1'},
        ChangeCase{"DoubleSpacing", pc::Display::vga, "ld", 'L', "Line spacing: Double ...", 35, '0'},
        ChangeCase{"SoundOff", pc::Display::vga, "s0", 'S', "Sound: OFF ...", 3, '0'},
        ChangeCase{"SoundLoud", pc::Display::vga, "s9", 'S', "Sound volume: 9 ...", 3, '9'},
        ChangeCase{"SoundSameStillChanges", pc::Display::vga, "s5", 'S', "Sound volume: 5 ...", 3, '5'},
        ChangeCase{"MouseSlow", pc::Display::vga, "m3", 'M', "Mouse speed: 3 ...", 4, '3'},
        ChangeCase{"MouseOff", pc::Display::vga, "m0", 'M', "Mouse: OFF ...", 4, '0'},
        ChangeCase{"NumLockLeftAlone", pc::Display::vga, "nl", 'N', "NumLock: Leave alone ...", 36, '0'},
        ChangeCase{"ColorGreen", pc::Display::vga, "c4", 'C', "Color: Green ...", 6, '4'},
        ChangeCase{"ColorMonochrome", pc::Display::vga, "c0", 'C', "Color: Monochrome ...", 6, '0'},
        ChangeCase{"ColorRandom", pc::Display::vga, "cr", 'C', "Color: Random ...", 6, ':'},
        ChangeCase{"ColorGreenOnCga", pc::Display::cga, "c4", 'C', "Color: Green ...", 6, '4'},
        ChangeCase{"ScreenFastOnCga", pc::Display::cga, "rf", 'R', "Screen speed: FAST ...", 7, '0'},
        ChangeCase{"BlankerLongest", pc::Display::vga, "b9", 'B', "Screen blanker: 20 min ...", 5, '9'},
        ChangeCase{"BlankerOff", pc::Display::vga, "b0", 'B', "Screen blanker: OFF ...", 5, '0'},
        ChangeCase{"StyleLines", pc::Display::vga, "yl", 'Y', "Blanker style: Lines ...", 9, '6'},
        ChangeCase{"StyleBlank", pc::Display::vga, "yb", 'Y', "Blanker style: Blank ...", 9, '1'}),
    [](const auto& info) { return std::string(info.param.what); });

struct NoChangeCase { const char* what; std::string keys; bool mouse; };

class AdaptNoChange : public AdaptMenu, public ::testing::WithParamInterface<NoChangeCase> {};

TEST_P(AdaptNoChange, LeavesTheMenuUnchanged) {
    start(pc::Display::vga, GetParam().mouse);
    keys({altA});
    pc::virt::text(GetParam().keys);
    run();
    EXPECT_FALSE(menu.menuChanged);
    // Columns 1 to 13 are what the Adapt menu's frame, starting at column 14, leaves visible of
    // this row.
    EXPECT_TEXT(1, 2, std::string(13, ' '));   // no reminder left of the menu
}

// Apart from the mouse case without a driver, each entry picks the value already in force. The
// last one opens the message and presses Enter without editing it.
INSTANTIATE_TEST_SUITE_P(
    Choices, AdaptNoChange,
    ::testing::Values(NoChangeCase{"PromptAlreadyYes", "py", true}, NoChangeCase{"OrderAlreadyDown", "ad", true},
                      NoChangeCase{"SpacingAlreadySingle", "ls", true}, NoChangeCase{"MouseSame", "m5", true},
                      NoChangeCase{"MouseOffWithoutDriver", "m0", false}, NoChangeCase{"NumLockAlreadyOff", "nt", true},
                      NoChangeCase{"CurrentScheme", "c1", true}, NoChangeCase{"DelaySame", "b5", true},
                      NoChangeCase{"StyleSame", "yx", true}, NoChangeCase{"MessageUnchanged", "g\r", true}),
    [](const auto& info) { return std::string(info.param.what); });

// The counterpart of MouseOffWithoutDriver above: the menu does not count as changed, yet the
// setting and its line do change.
TEST_F(AdaptMenu, MouseOffWithoutADriverStillSetsTheSpeed) {
    start(pc::Display::vga, false);
    keys({altA});
    pc::virt::text("m0");
    run();
    EXPECT_EQ(settings.mouseSpeed, '0');
    EXPECT_TEXT(20, adaptRow('M'), "Mouse: OFF ...");
}

TEST_F(AdaptMenu, MouseOffRemovesTheHandlerAndOnPutsItBack) {
    start();
    keys({altA});
    pc::virt::text("m0");
    run();
    EXPECT_FALSE(menu.mouseInUse);
    EXPECT_FALSE(console.mousePresent);
    // Off and on again within one run, since each start sets the mouse up anew and would hide
    // whether the program restores it.
    runAdapt("m0m9");
    EXPECT_TRUE(menu.mouseInUse);
    EXPECT_TRUE(console.mousePresent);
    EXPECT_EQ(settings.mouseSpeed, '9');
}

TEST_F(AdaptMenu, SpacingAndOrderLayTheItemsOutAtOnce) {
    start(pc::Display::vga, true, 12);
    keys({altA});
    pc::virt::text("ld");
    run();
    // Double spacing: item 2 on row 6, rows between stay blank; the
    // Adapt menu is open again over the new page.
    EXPECT_TEXT(1, 6, "\xB3    Item 2 ");
    EXPECT_TEXT(1, 5, "\xB3           ");
    EXPECT_EQ(pc::virt::charAt(14, 2), '\xC9');
    EXPECT_TEXT(20, adaptRow('L'), "Line spacing: Double");
    // The second run adds the other order: item 3 now stands on row 6, where item 2 was, and item
    // 5 two rows further down.
    runAdapt("ldaa", {}, pc::Display::vga, true, 12);
    // Across, then down: the odd items down the left column.
    EXPECT_TEXT(6, 6, "Item 3");
    EXPECT_TEXT(6, 8, "Item 5");
}

TEST_F(AdaptMenu, MessageIsTrimmedCutAndShownIn19Characters) {
    struct { std::string typed; std::string stored; } cases[] = {
        {"Gone fishing", "Gone fishing"},
        {"    ", ""},
        {std::string(45, 'x'), std::string(40, 'x')},
    };
    for (auto& c : cases) {
        start();
        // Ctrl-End clears the old message, which would otherwise stay behind the typed text.
        keys({altA, 'g', ctrlEnd});
        pc::virt::text(c.typed);
        keys({enter});
        // In insert mode the typing past 40 goes on into the hidden part.
        run();
        EXPECT_EQ(settings.blankerMessage.str(), c.stored);
        EXPECT_TRUE(menu.menuChanged);
        // An empty message leaves two spaces before the dots; the one of 40 characters shows its
        // first 19.
        std::string shown = "Blanker message: " + c.stored.substr(0, 19) + " ...";
        EXPECT_TEXT(20, adaptRow('G'), shown);
        start();
        keys({altA, 'g', ctrlEnd});
        pc::virt::text(c.typed);
        keys({enter, esc, altS});
        run();
        std::string line2 = lineOf(savedFile(), 2);
        // The message fills positions 11 to 50 of the second line, padded with spaces, so an empty
        // one is saved as 40 spaces.
        EXPECT_EQ(line2.substr(10, 40), c.stored + std::string(40 - c.stored.size(), ' '));
    }
}

TEST_F(AdaptMenu, EscKeepsTheMessage) {
    start();
    keys({altA, 'g', ctrlEnd});
    pc::virt::text("other");
    keys({esc});
    run();
    // The menu file holds no message, so this is the text the program supplies itself.
    EXPECT_EQ(settings.blankerMessage.str(), "Click mouse or hit key to continue.");
    EXPECT_FALSE(menu.menuChanged);
    EXPECT_EQ(windows.windowLevel, WindowLevel::one);
}

TEST_F(AdaptMenu, MouseChoosesLineAndAnswer) {
    start();
    // Clicks count from 0: this is column 21 of row 1.
    pc::virt::click(20, 0);    // "Adapt" on the top bar
    pc::virt::click(30, 2);    // the Prompt line (row 3)
    pc::virt::click(30, 14);   // "NO" (row 15 of the 41 x 6 box)
    run();
    EXPECT_EQ(settings.promptBeforeRun, '0');
    EXPECT_TRUE(menu.menuChanged);
    EXPECT_TEXT(20, 3, "Prompt when execute program: NO ...");
}

TEST_F(AdaptMenu, AnotherTopBarMenuFromADialogLeavesTheAdaptMenu) {
    start();
    // The key must get through two open levels, the dialog and the Adapt menu, before the File
    // menu can open.
    keys({altA, 'y', 0x2100});   // Alt-F in the style dialog
    run();
    EXPECT_EQ(input.openMenu, MenuCode::file);
    EXPECT_TEXT(4, 3, "N  New menu");
    EXPECT_FALSE(menu.menuChanged);
}

// ---- colours -------------------------------------------------------------

TEST_F(AdaptMenu, ColorChooserShowsEachSchemeInItsNormalColour) {
    start();
    keys({altA, 'c'});
    run();
    // 36 x 14 from column 22, row 6: lines from row 9.
    for (int s = 0; s < 10; ++s) {
        const std::uint8_t want = s == 9 ? settings.customColors[Normal] : builtInSchemes[s][Normal];
        EXPECT_EQ(pc::virt::attrAt(23, 9 + s), want) << s;
        EXPECT_EQ(pc::virt::attrAt(39, 9 + s), want) << s;
        EXPECT_EQ(pc::virt::attrAt(40, 9 + s), colors.activeColors[Window2]) << s;
    }
    EXPECT_TEXT(42, 10, "\x11\xCD\xCD  use \"0\"");
    EXPECT_TEXT(44, 11, "if you don't");
    EXPECT_TEXT(45, 12, "see colors");
    // The highlight starts on Blue and leaves the sample alone.
    EXPECT_EQ(pc::virt::attrAt(23, 10), builtInSchemes[1][Normal]);
    EXPECT_EQ(pc::virt::attrAt(41, 10), colors.activeColors[Window2Highlight]);
    EXPECT_TEXT(25, 19, "R  Random");
}

TEST_F(AdaptMenu, NewSchemeRepaintsTheWholeScreen) {
    start();
    keys({altA});
    pc::virt::text("c6");
    run();
    const auto& magenta = builtInSchemes[6];
    EXPECT_EQ(schemeOfActiveColors(), 6);
    // Column 70 lies to the right of the Adapt menu, so these cells show whether the page behind
    // it was repainted too.
    EXPECT_EQ(pc::virt::attrAt(70, 1), magenta[TopBar]);
    EXPECT_EQ(pc::virt::attrAt(20, 1), magenta[TopBarHighlight]);   // Adapt stays open
    EXPECT_EQ(pc::virt::attrAt(70, 2), magenta[Frame]);
    EXPECT_EQ(pc::virt::attrAt(70, 10), magenta[Normal]);
    EXPECT_EQ(pc::virt::attrAt(70, 25), magenta[BottomBar]);
    EXPECT_EQ(pc::virt::attrAt(30, 3), magenta[Window1]);
    EXPECT_EQ(pc::virt::attrAt(30, adaptRow('C')), magenta[Window1Highlight]);
    EXPECT_EQ(pc::virt::attrAt(63, 5), 0x07);   // the frame's shadow
    EXPECT_TEXT(20, adaptRow('C'), "Color: Magenta ...");
    // The frame's corner in column 14 cuts the reminder off after three letters, which proves that
    // the menu was drawn after it.
    EXPECT_TEXT(11, 2, "Use\xC9");   // the reminder, under the reopened menu
}

TEST_F(AdaptMenu, RandomNeverGivesMonochromeOrCustom) {
    start();
    keys({altA});
    // Twenty rounds of Random followed by Blue, so that each Random starts from the same scheme.
    // The checks below look at what the final Random leaves.
    for (int i = 0; i < 40; ++i) pc::virt::text(i % 2 ? "c1" : "cr");
    pc::virt::text("cr");
    run();
    // The setting stays Random; the scheme that was picked shows in the active colours alone.
    EXPECT_EQ(settings.colorScheme, ':');
    const int s = schemeOfActiveColors();
    // This also fails on -1, which is what colours matching no built-in scheme would give.
    EXPECT_GE(s, 1);
    EXPECT_LE(s, 8);
    EXPECT_EQ(pc::virt::attrAt(70, 10), builtInSchemes[s][Normal]);
}

// The custom colour editor: 36 x 18 from column 22, row 4; line i on row 7 + i.
constexpr int editorRow(char letter) { return 7 + (letter - 'A') + 1; }

TEST_F(AdaptMenu, CustomEditorLayout) {
    start();
    keys({altA, 'c', '9'});
    run();
    EXPECT_TEXT(1, 1, "      0=\xDB 1=\xDB 2=\xDB");
    EXPECT_TEXT(66, 1, " 14=\xDB 15=\xDB     ");
    // Entries with one digit are four columns wide, so colour n is at 9 + 4n, which puts 9 at
    // column 45. From 10 on they take five: 10 is at column 50 and 15 at column 75.
    struct { int n, column; } blocks[] = {{0, 9}, {1, 13}, {9, 45}, {10, 50}, {15, 75}};
    for (auto b : blocks) {
        EXPECT_EQ(pc::virt::charAt(b.column, 1), '\xDB') << b.n;
        // An attribute equal to n means foreground n on black.
        EXPECT_EQ(pc::virt::attrAt(b.column, 1), b.n) << b.n;
        EXPECT_EQ(pc::virt::attrAt(b.column - 1, 1), 0x07) << b.n;
    }
    EXPECT_TEXT(25, 5, "Hit \"A\" - \"J\" to pick elements.");
    EXPECT_TEXT(25, 6, "Hit \"1234\" to change colors.");
    EXPECT_TEXT(25, editorRow('A'), "A  Normal");
    EXPECT_TEXT(25, editorRow('J'), "J  Bottom bar");
    EXPECT_TEXT(25, 18, "Z  Exit");
    EXPECT_TEXT(54, 19, "\x18\x18");
    EXPECT_TEXT(30, 20, "Background colors 8-15 \xC4\xC1\xD9");
    EXPECT_TEXT(30, 21, "only work on VGA/EGA PCs");
    for (char e = 'A'; e <= 'J'; ++e) {
        EXPECT_EQ(pc::virt::attrAt(23, editorRow(e)), settings.customColors[e - 'A']) << e;
        EXPECT_EQ(pc::virt::attrAt(39, editorRow(e)), settings.customColors[e - 'A']) << e;
    }
    // The highlight starts on Exit; no colour numbers yet.
    EXPECT_EQ(pc::virt::attrAt(50, 18), colors.activeColors[Window2Highlight]);
    // The place where "Color 14 on  1" appears once an element is picked.
    EXPECT_TEXT(42, 18, std::string(14, ' '));
    runAdapt("c9e");
    EXPECT_TEXT(42, 18, "Color 14 on  1");
    // The marks for keys 1 to 4 on the picked row: the left pair changes the foreground, the right
    // pair the background.
    EXPECT_TEXT(42, editorRow('E'), "\x11- -\x10   \x11- -\x10");
}

struct ColorKeyCase {
    const char* what;
    pc::Display display;
    std::string keys;        // after E is picked; E starts at 1E
    // Background in the high four bits, foreground in the low four: 1E is colour 14 on 1.
    std::uint8_t attr;
};

class CustomColorKeys : public AdaptMenu, public ::testing::WithParamInterface<ColorKeyCase> {};

TEST_P(CustomColorKeys, ChangeTheElementShowItAndSaveIt) {
    const ColorKeyCase& c = GetParam();
    start(c.display);
    keys({altA});
    pc::virt::text("c9e" + c.keys);
    run();
    EXPECT_EQ(settings.customColors[Window1], c.attr);
    EXPECT_EQ(pc::virt::attrAt(23, editorRow('E')), c.attr);
    // The first run stopped inside the editor, where the element changes at once. This one leaves
    // with Z, and a third also saves.
    runAdapt("c9e" + c.keys + "z", {}, c.display);
    // Leaving: the open title takes Window-1, and the scheme is in force.
    EXPECT_EQ(settings.colorScheme, '9');
    EXPECT_EQ(settings.customColors[TopBarHighlight], c.attr);
    EXPECT_EQ(colors.activeColors[Window1], c.attr);
    EXPECT_EQ(pc::virt::attrAt(30, 3), c.attr);     // the Adapt menu in the new colour
    EXPECT_EQ(pc::virt::attrAt(20, 1), c.attr);     // its title too
    runAdapt("c9e" + c.keys + "z", {esc, altS}, c.display);
    const std::string line = lineOf(savedFile(), 1);
    EXPECT_EQ(line[5], '9');
    // Two characters per element from position 12: 40 + foreground, 40 + background.
    const std::string code{static_cast<char>(40 + c.attr % 16), static_cast<char>(40 + c.attr / 16)};
    EXPECT_EQ(line.substr(11 + 2 * Window1, 2), code);
    EXPECT_EQ(line.substr(11 + 2 * TopBarHighlight, 2), code);
}

// Keys 1 and 2 step the foreground down and up, 3 and 4 the background. Seven steps up from
// background 1 reach 8 on VGA but wrap to 0 on CGA, which has eight backgrounds. In "313" the
// background goes from 1 to 0 and then wraps to 15 on VGA, to 7 on CGA.
INSTANTIATE_TEST_SUITE_P(
    Keys, CustomColorKeys,
    ::testing::Values(ColorKeyCase{"ForegroundDown", pc::Display::vga, "1", 0x1D},
                      ColorKeyCase{"ForegroundUpWraps", pc::Display::vga, "22", 0x10},
                      ColorKeyCase{"ForegroundDownWraps", pc::Display::vga, "3" "111111111111111", 0x0F},
                      ColorKeyCase{"BackgroundUp", pc::Display::vga, "4", 0x2E},
                      ColorKeyCase{"BrightBackgroundOnVga", pc::Display::vga, "4444444", 0x8E},
                      ColorKeyCase{"BackgroundWrapsAt8OnCga", pc::Display::cga, "4444444", 0x0E},
                      ColorKeyCase{"BackgroundDownWrapsOnVga", pc::Display::vga, "313", 0xFD},
                      ColorKeyCase{"BackgroundDownWrapsOnCga", pc::Display::cga, "313", 0x7D},
                      ColorKeyCase{"UnchangedWhenBackAgain", pc::Display::vga, "12", 0x1E}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdaptMenu, CustomEditorMakesUnreadableColoursReadable) {
    start();
    keys({altA});
    // Normal 8F: four steps down the background give 4F, then foreground
    // 4 by going up 5 times from F (wrapping): 44 is unreadable.
    pc::virt::text("c9a3333" "22222" "b");
    run();
    // Picking another element leaves the unreadable pair as it is.
    EXPECT_EQ(settings.customColors[Normal], 0x44);
    runAdapt("c9a3333" "22222" "bz");
    // Leaving the editor is what corrects it: the background 4 stays and the foreground becomes
    // 15.
    EXPECT_EQ(settings.customColors[Normal], 0x4F);
    EXPECT_EQ(colors.activeColors[Normal], 0x4F);
    EXPECT_EQ(pc::virt::attrAt(70, 10), 0x4F);
}

TEST_F(AdaptMenu, CustomEditorColourKeysByMouse) {
    start();
    keys({altA});
    pc::virt::text("c9e");
    // The marks of the E row (row 12): 1 at columns 42-43, 2 at 45-46,
    // 3 at 50-51, 4 at 53-54 (1-based).
    pc::virt::click(52, 11);
    // Column 45 counted from 1, the mark of key 2. The click before it hit the mark of key 4, so
    // 1E became 2E and now 2F.
    pc::virt::click(44, 11);
    run();
    EXPECT_EQ(settings.customColors[Window1], 0x2F);
    EXPECT_TEXT(42, 18, "Color 15 on  2");
}

TEST_F(AdaptMenu, CustomIsAlwaysOpenedAndAlwaysRepaints) {
    start();
    keys({altA});
    pc::virt::text("c9z");
    run();
    // No colour was edited, yet going through the editor counts as a change, whereas choosing the
    // current built-in scheme does not.
    EXPECT_TRUE(menu.menuChanged);
    EXPECT_EQ(settings.colorScheme, '9');
    // Custom is already the scheme when 9 is typed the second time, and the editor must open all
    // the same.
    runAdapt("c9zc9");
    EXPECT_EQ(windows.windowLevel, WindowLevel::two);
    EXPECT_TRUE(choice.colorEditorActive);
}

TEST_F(AdaptMenu, MonochromeSaveKeepsTheFileScheme) {
    start(pc::Display::mono);
    keys({altA});
    pc::virt::text("pn");
    keys({esc, altS});
    run();
    const std::string line = lineOf(savedFile(), 1);
    // Index 5 is position 6 of the settings line. The prompt's 0 at position 2, checked next,
    // shows that the save did take place.
    EXPECT_EQ(line[5], '1');    // the file's scheme, not Monochrome
    EXPECT_EQ(line[1], '0');
}

TEST_F(AdaptMenu, QuittingAfterAChangeOffersToSaveIt) {
    start();
    keys({altA});
    pc::virt::text("b3");
    keys({esc, 0x3F00 /* F5 */});
    pc::virt::text("y");
    // Called directly because the program ends by itself here with 0, while run() insists on -1.
    // The "y" answers the question about saving.
    EXPECT_EQ(runMenuProgram(), 0) << pc::virt::screenText();
    EXPECT_EQ(lineOf(savedFile(), 1)[4], '3');
}

}  // namespace
