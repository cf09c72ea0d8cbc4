// The Edit menu, the full-menus password, the default mode and the switch
// between full and limited menus, run through the whole program.
#include "dos/features/edit_menu.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "dos/services/menu_file.h"
#include "dos/model/settings.h"
#include "dos/widgets/input.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/screen.h"
#include "pc/virtual.h"
#include "tests/support/menu_program.h"

using namespace zel;
using namespace menulib;

namespace {

using namespace menuprogram;
namespace k = menuprogram::keys;
namespace virt = pc::virt;

// Runs the whole menu program on scripted input and then checks what it left behind: characters
// and colours on the text screen, the program's global state, and the menu file. A test calls
// start with the items, the arguments and, where needed, a stored password, queues input with
// press and type, and then calls run. The expectations come after run and see the screen as it
// stood when the script ended, so a script often stops while a box is still open. A test that
// needs a second script calls start again first.
char cp(unsigned code) { return static_cast<char>(code); }

// Two items are enough, since no script in these tests runs one: one script edits an item's text,
// and the others work on the menus and settings around them.
std::vector<Item> items() { return {{"Alpha", "ALPHA", ""}, {"Beta", "BETA", ""}}; }

// Adds a screen check and two menu file readers to the shared program fixture. The parameterized
// password suites below derive from it as well.
class EditMenuTest : public MenuProgram {
protected:
    // Compares exactly as many cells as the text has characters. Blanks at the end of the expected
    // text are therefore checked too, while anything further right on the row is ignored.
    void expectRow(int column, int row, const std::string& text) {
        EXPECT_EQ(textAt(column, row, text.size()), text) << "row " << row;
    }
    // Returns the text between the first and the second CRLF. The file must hold at least one
    // CRLF, because the start position is computed from where the first was found. Without a
    // second one the rest of the file is returned.
    std::string secondFileLine() {
        std::string f = menuFile();
        std::size_t a = f.find("\r\n") + 2;
        return f.substr(a, f.find("\r\n", a) - a);
    }
    std::string firstFileLine() {
        std::string f = menuFile();
        return f.substr(0, f.find("\r\n"));
    }
};

// ---- the pull-down menus -----------------------------------------------------

TEST_F(EditMenuTest, FullMenusShowEveryLine) {
    start(items());
    press({k::altE});
    run();
    // The four corners fix the box at columns 6 to 50 and rows 2 to 9, which leaves rows 3 to 8
    // for six lines.
    EXPECT_EQ(virt::charAt(6, 2), cp(201));
    EXPECT_EQ(virt::charAt(50, 2), cp(187));
    EXPECT_EQ(virt::charAt(6, 9), cp(200));
    EXPECT_EQ(virt::charAt(50, 9), cp(188));
    expectRow(9, 3, "M  Modify menu items...           Alt-M");
    expectRow(9, 5, "P  Set password for using full menus...");
    expectRow(9, 6, "D  Default mode: No-ram (mode-1) ...   ");
    expectRow(9, 8, "W  Switch to limited menus        Alt-W");
    // Rows 4 and 7 are dividers. They are checked at both sides of the frame and at one cell
    // between, so a divider that doesn't join the frame fails.
    for (int row : {4, 7}) {
        EXPECT_EQ(virt::charAt(6, row), cp(199));
        EXPECT_EQ(virt::charAt(30, row), cp(196));
        EXPECT_EQ(virt::charAt(50, row), cp(182));
    }
    // Row 5 has the plain window colour, so the highlight bar is not on the password line when the
    // menu opens.
    EXPECT_EQ(virt::attrAt(20, 5), colors.activeColors[Window1]);
    EXPECT_EQ(input.openMenu, MenuCode::edit);
}

TEST_F(EditMenuTest, TheDefaultModeLineNamesTheMode) {
    // Each text is padded to 22 characters, the length of the Piggyback one, so the comparison
    // covers the same cells in each mode.
    const char* texts[] = {"No-ram (mode-1) ...   ", "Piggyback (mode-2) ...", "Swap (mode-3) ...     ",
                           "Windows (mode-4) ...  "};
    for (char mode = '1'; mode <= '4'; ++mode) {
        start(items());
        std::string file = menuFile();
        // Index 7 of the file's first line holds the default mode as a digit; the opening quote
        // mark is index 0. The file is changed between start and run, so that the program finds
        // the new digit when it loads the menu.
        file[7] = mode;
        machine->writeFile("MAINMENU.ZEL", file);
        press({k::altE});
        run();
        // The digit picks its text by distance from '1': mode '3' gives index 2, the Swap text.
        expectRow(12, 6, std::string("Default mode: ") + texts[mode - '1']);
    }
}

TEST_F(EditMenuTest, LimitedMenusShowOnlyTheSwitch) {
    // The minus sign on the first argument starts the program with limited menus.
    start(items(), {"-1", "1"});
    press({k::altE});
    run();
    EXPECT_EQ(virt::charAt(6, 2), cp(201));
    EXPECT_EQ(virt::charAt(41, 2), cp(187));
    EXPECT_EQ(virt::charAt(6, 4), cp(200));
    EXPECT_EQ(virt::charAt(41, 4), cp(188));
    expectRow(9, 3, "W  Switch to full menus  Alt-W");
    EXPECT_EQ(virt::charAt(20, 4), cp(205)) << "one line only";
}

TEST_F(EditMenuTest, TheMenuComesBackOnTheLineChosenLast) {
    start(items());
    // D opens the mode box and Esc closes that box alone, so one window, the Edit menu, remains.
    // Its bar must be on row 6, the line just used, and no longer on row 3.
    press({k::altE, 'd', k::esc});
    run();
    EXPECT_EQ(windows.windowLevel, WindowLevel::one);
    EXPECT_EQ(virt::attrAt(20, 6), colors.activeColors[Window1Highlight]);
    EXPECT_EQ(virt::attrAt(20, 3), colors.activeColors[Window1]);
}

TEST_F(EditMenuTest, EscAndOtherMenusCloseIt) {
    start(items());
    press({k::altE, k::esc});
    run();
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    EXPECT_EQ(input.openMenu, MenuCode::none);
    start(items());
    // Left moves from Edit to its neighbour in the top bar, so the File menu is open afterwards
    // instead of none.
    press({k::altE, k::left});
    run();
    EXPECT_EQ(input.openMenu, MenuCode::file);
}

// ---- limited menus -----------------------------------------------------------

TEST_F(EditMenuTest, SwitchingToLimitedMenusLeavesOnlyTheirLines) {
    start(items());
    press({k::altW});
    run();
    EXPECT_FALSE(program.fullMenus);
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    // The top bar loses Adapt, leaving the three titles that topMenuCount counts. The hint at the
    // right changes with it.
    expectRow(1, 1, "    File    Edit    Help              Hit \"F1\" key for Help, or \"F5\" to quit");
    EXPECT_EQ(screen.topMenuCount, 3);

    // The File menu holds only Exit; F2 and Alt-M do nothing; Alt-A neither.
    start(items());
    press({k::altW, k::altF});
    run();
    expectRow(4, 3, "X  Exit program (Quit)    F5");
    EXPECT_EQ(virt::charAt(34, 2), cp(187));
    // Each key gets a fresh program that is switched to limited menus first, so a menu opened by
    // one key can't hide the result of the next.
    for (std::uint16_t key : {k::f2, k::altM, k::altA}) {
        start(items());
        press({k::altW, key});
        run();
        EXPECT_EQ(input.openMenu, MenuCode::none) << std::hex << key;
        EXPECT_EQ(windows.windowLevel, WindowLevel::none) << std::hex << key;
    }
}

TEST_F(EditMenuTest, LimitedMenusKeepTheMessageLineBlank) {
    start(items());
    // The first script is the control: editing an item with full menus does bring up the save
    // reminder. Without it, the blank row checked below could simply mean that nothing had
    // changed.
    press({k::altM, k::end, k::right});
    type("x");
    press({k::esc, k::esc});
    run();
    EXPECT_TRUE(onScreen("Use \"Save\""));
    start(items());
    press({k::altM, k::end, k::right});
    type("x");
    // One Esc leaves the item editor for the Edit menu, where W chooses the switch. The edit is
    // still unsaved at that point, yet row 2 must be blank across its 80 columns.
    press({k::esc, 'w'});
    run();
    EXPECT_FALSE(program.fullMenus);
    EXPECT_EQ(textAt(1, 2, 80), std::string(80, ' '));
}

TEST_F(EditMenuTest, WithoutAPasswordAltWSwitchesStraightBackToFullMenus) {
    // No password is passed to start here, so Alt-W has nothing to ask and the switch happens on
    // that one key.
    start(items(), {"-1", "1"});
    press({k::altW});
    run();
    EXPECT_TRUE(program.fullMenus);
    EXPECT_EQ(screen.topMenuCount, 4);
    expectRow(1, 1, "    File    Edit    Adapt    Help              <-- Hit ALT + first letter");
}

struct PasswordCase {
    const char* what;
    const char* typed;   // then Enter
    // Whether the program ends with full menus.
    bool full;
    // Whether the answer is treated as a mistake. An empty answer is neither right nor wrong: the
    // menus stay limited and there is no pause.
    bool wrong;
};

class FullMenusPassword : public EditMenuTest, public ::testing::WithParamInterface<PasswordCase> {};

// The first run stops with the question still open to check its layout. The second starts afresh
// and answers it.
TEST_P(FullMenusPassword, IsAskedBeforeTheSwitchBack) {
    const PasswordCase& c = GetParam();
    start(items(), {"-1", "1"}, "SECRET");
    press({k::altW});
    run();
    // A box 41 x 7 whose text area starts at column 22, row 11.
    expectRow(25, 14, "What is the required password");
    expectRow(25, 15, "for using full menus?");
    expectRow(28, 12, "PASSWORD:");

    start(items(), {"-1", "1"}, "SECRET");
    press({k::altW});
    type(c.typed);
    press({k::enter});
    run();
    EXPECT_EQ(program.fullMenus, c.full);
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    // Asking for the password, and even switching menus, must not mark the menu as needing a save.
    EXPECT_FALSE(menu.menuChanged);
    // Only a wrong answer waits, two seconds, with its heading up (the
    // terminal test reads the heading).
    if (c.wrong) {
        // This is an absolute clock reading, not a difference, so waits before the answer would
        // count as well.
        EXPECT_GE(virt::nowMs(), 2000u);
    } else {
        EXPECT_LT(virt::nowMs(), 2000u);
    }
}

// The stored password is SECRET. Both "secret" and "sec ret" match it, so letter case and blanks
// inside the answer don't matter.
INSTANTIATE_TEST_SUITE_P(Answers, FullMenusPassword,
                         ::testing::Values(PasswordCase{"Right", "secret", true, false},
                                           PasswordCase{"RightWithBlanks", "sec ret", true, false},
                                           PasswordCase{"Wrong", "guess", false, true},
                                           PasswordCase{"Empty", "", false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(EditMenuTest, EscAtThePasswordReturnsQuietly) {
    start(items(), {"-1", "1"}, "SECRET");
    // Unlike a wrong answer, Esc must show no message; the menus just stay limited.
    press({k::altW, k::esc});
    run();
    EXPECT_FALSE(program.fullMenus);
    EXPECT_FALSE(onScreen("isn't the right password"));
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
}

// ---- the full-menus password -------------------------------------------------

struct SetPasswordCase {
    const char* what;
    // The password in force before the box opens; an empty string means none.
    const char* stored;
    const char* typed;
    // The password expected in the settings, and also in the second line of the saved file.
    const char* after;
    bool changed;
};

class SetPassword : public EditMenuTest, public ::testing::WithParamInterface<SetPasswordCase> {};

// Two runs are needed. The first ends before any save, so the changed mark can still be seen. The
// second goes on with Esc and Alt-S and checks what reaches the file.
TEST_P(SetPassword, ChangesItAndTheSavedSecondLine) {
    const SetPasswordCase& c = GetParam();
    start(items(), {"1", "1"}, c.stored);
    press({k::altE, 'p'});
    type(c.typed);
    press({k::enter});
    run();
    EXPECT_EQ(settings.fullMenuPassword.str(), c.after);
    EXPECT_EQ(menu.menuChanged, c.changed);
    EXPECT_EQ(windows.windowLevel, WindowLevel::one) << "the Edit menu again";

    start(items(), {"1", "1"}, c.stored);
    press({k::altE, 'p'});
    type(c.typed);
    press({k::enter, k::esc, k::altS});
    run();
    EXPECT_EQ(secondFileLine(), secondLine(c.after));
}

// Answers are put in capitals and lose their blanks before they are compared, so "old" equals the
// stored OLD and changes nothing. Enter alone keeps the password, while NONE removes it. NONE
// marks the menu changed even when there was no password to remove.
INSTANTIATE_TEST_SUITE_P(Answers, SetPassword,
                         ::testing::Values(SetPasswordCase{"New", "", "secret", "SECRET", true},
                                           SetPasswordCase{"BlanksRemoved", "", "a b", "AB", true},
                                           SetPasswordCase{"Changed", "OLD", "new", "NEW", true},
                                           SetPasswordCase{"Same", "OLD", "old", "OLD", false},
                                           SetPasswordCase{"NothingKeepsIt", "OLD", "", "OLD", false},
                                           SetPasswordCase{"NoneRemovesIt", "OLD", "none", "", true},
                                           SetPasswordCase{"NoneWithoutOneStillChanges", "", "NONE", "", true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(EditMenuTest, ThePasswordBoxAndItsMaskedField) {
    start(items());
    press({k::altE, 'p'});
    type("ab");
    run();
    // A box 52 x 9: frame columns 14-66, rows 9-18.
    EXPECT_EQ(virt::charAt(14, 9), cp(201));
    EXPECT_EQ(virt::charAt(66, 18), cp(188));
    expectRow(17, 13, "Only users who know this password will be");
    expectRow(17, 14, "allowed to switch to full menus.");
    expectRow(17, 16, "Type \"NONE\" if you don't want a password.");
    expectRow(17, 17, "Just hit ENTER (or ESC) to make no changes.");
    // The label takes columns 23 to 31 and two blanks follow. The field is then columns 34 to 41,
    // eight cells: two stars for "ab" and six blanks. The colour checks below test its first and
    // last cell.
    expectRow(23, 11, "PASSWORD:  **      ");
    EXPECT_EQ(virt::attrAt(34, 11), colors.activeColors[Window2Highlight]);
    EXPECT_EQ(virt::attrAt(41, 11), colors.activeColors[Window2Highlight]);
}

// ---- the default mode ----------------------------------------------------------

TEST_F(EditMenuTest, TheDefaultModeBox) {
    start(items());
    press({k::altE, 'd'});
    run();
    // A box 63 x 12: frame columns 8-71, rows 7-19; text from column 11.
    EXPECT_EQ(virt::charAt(8, 7), cp(201));
    EXPECT_EQ(virt::charAt(71, 19), cp(188));
    expectRow(13, 8, "What default mode do you want for executing programs?");
    expectRow(11, 10, "1  No-ram:  ZEL unloads, takes 0-K RAM from program.");
    expectRow(11, 11, "2  Piggyback:  ZEL still loaded, takes 186-K from program.");
    expectRow(11, 12, "3  Swap:  ZEL swaps to EMS, takes 2-K to 5-K from program.");
    expectRow(11, 13, "4  Windows:  Runs through Windows and ZEL for Windows.");
    expectRow(11, 15, "Keep to \"No-ram\" (mode-1) if you're new to ZEL.  Modes 2");
    expectRow(11, 18, "\"Editing menu items\" under \"Help\" for more information.");
    EXPECT_EQ(virt::attrAt(20, 10), colors.activeColors[Window2Highlight]) << "starts on the current mode";
}

TEST_F(EditMenuTest, ChoosingAModeChangesItOnlyWhenItDiffers) {
    start(items());
    // The 3 picks a mode at once, without Enter. Esc then leaves the Edit menu, and Alt-S writes
    // the file.
    press({k::altE, 'd', '3', k::esc, k::altS});
    run();
    EXPECT_EQ(settings.defaultMode, '3');
    EXPECT_EQ(firstFileLine()[7], '3');
    // Comparing the whole first line, with just index 7 replaced, shows that the other settings in
    // it were saved unaltered.
    std::string expected = settingsLine();
    expected[7] = '3';
    EXPECT_EQ(firstFileLine(), expected);

    start(items());
    // Mode 1 is already the default, so choosing it must leave the menu unmarked, just as Esc does
    // in the script after this one.
    press({k::altE, 'd', '1'});
    run();
    EXPECT_FALSE(menu.menuChanged);
    start(items());
    press({k::altE, 'd', k::esc});
    run();
    EXPECT_FALSE(menu.menuChanged);
    EXPECT_EQ(settings.defaultMode, '1');
}

TEST_F(EditMenuTest, ANewModeIsShownOnTheDefaultModeLine) {
    start(items());
    // The bar starts on the current mode, 1, so one Down reaches mode 2. The Edit menu behind the
    // box must then show the new name on row 6.
    press({k::altE, 'd', k::down, k::enter});
    run();
    expectRow(12, 6, "Default mode: Piggyback (mode-2) ...");
    EXPECT_TRUE(menu.menuChanged);
}

}  // namespace
