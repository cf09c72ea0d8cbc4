// The File menu, the Open and Save As dialogs and the save-changes question.
#include <gtest/gtest.h>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>
#include "dos/features/file_menu.h"
#include "dos/services/menu_file.h"
#include "dos/app/startup.h"
#include "dos/model/settings.h"
#include "dos/widgets/input.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/screen.h"
#include "pc/virtual.h"
#include "tests/support/machine.h"
#include "tests/support/program.h"

using namespace zel;
using namespace menulib;

namespace {

// Test cases print as their names.
template <class T>
    requires requires(const T& t) { std::string(t.what); }
// GoogleTest prints a parameter through this operator when a case fails. The constraint limits the
// template to types whose what member can make a string. It sits in the same namespace as the case
// structs so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& o, const T& t) {
    return o << t.what;
}

// Key codes as the PC BIOS returns them: the scan code in the high byte and the ASCII character in
// the low one, which is 0 for the Alt keys. Tests also queue plain characters such as 'n', whose
// high byte is then 0.
constexpr std::uint16_t altF = 0x2100, altS = 0x1F00, esc = 0x011B, enter = 0x1C0D, space = 0x3920;

// Builds a small menu file: a nine-character first line, a blank line, then a name, a command and
// a blank line for each item. With "Main" and 1 the item part is "Main 1", "ECHO 1" and a blank
// line. Files saved by the program have a first line of 99 characters, so the length of that line
// tells whether a save took place.
std::string menuFile(const std::string& prefix, int items) {
    std::string s = "\"15551017\r\n\r\n";
    for (int i = 1; i <= items; ++i) s += prefix + " " + std::to_string(i) + "\r\nECHO " + std::to_string(i) + "\r\n\r\n";
    return s;
}

std::string firstLine(const std::string& file) { return file.substr(0, file.find("\r\n")); }

bool onScreen(const std::string& text) { return pc::virt::screenText().find(text) != std::string::npos; }

// Text at a 1-based column and row.
std::string textAt(int column, int row, std::size_t length) {
    // Just the column is turned into a 0-based index; the row is passed on as it is. Column 1
    // therefore reads from the start of the row's text.
    return pc::virt::rowText(row).substr(std::size_t(column - 1), length);
}

void expectTextAt(int column, int row, const std::string& text) {
    EXPECT_EQ(textAt(column, row, text.size()), text) << "at column " << column << ", row " << row;
}

// Makes the expected frame codes chars. Where char is signed, 201 becomes -55, so comparing a char
// from the screen with the plain number would fail.
char cp(unsigned code) { return static_cast<char>(code); }

// Fixture for scripted runs. After start, a test either queues keys and calls runUntilScriptEnds,
// which includes the program's start-up, or calls startUp or startChanged itself and then enters
// the main loop. The second way lets a test alter the loaded menu, or the file under it, before
// the first key is handled.
class FileMenu : public ::testing::Test {
protected:
    std::unique_ptr<TestMachine> machine;

    // GAME.ZEL is written in each case, so there is a second menu to open or to overwrite. Tests
    // leave out MAINMENU.ZEL when a save has to create it, or when GAME must be the sole name on
    // the list. If a test calls start again, the new machine is built before the old one is
    // destroyed.
    void start(std::vector<std::string> args = {"1", "1"}, bool withMainMenu = true) {
        pc::virt::Setup s;
        s.args = std::move(args);
        machine = std::make_unique<TestMachine>(s);
        if (withMainMenu) machine->writeFile("MAINMENU.ZEL", menuFile("Main", 5));
        machine->writeFile("GAME.ZEL", menuFile("Game", 4));
    }
    void keys(std::initializer_list<std::uint16_t> list) {
        for (auto k : list) pc::virt::key(k);
    }
    // The result is -1 when the keys run out while the program is still going, and 0 when the
    // program exits. The assertion returns from this helper alone, so the test that called it
    // carries on after a failure.
    void runUntilScriptEnds() { ASSERT_EQ(runMenuProgram(), -1) << pc::virt::screenText(); }
    // Start-up, then a change to the menu as the editor would leave it.
    void startChanged() {
        startUp();
        // Sets the mark and nothing else: the items stay as they were loaded. A test that needs a
        // visible difference has to edit an item too.
        menu.menuChanged = true;
    }
    // Catches just the end of the script. A program exit passes through and fails the test, so
    // tests that expect an exit have their own try block around mainLoop.
    void loopUntilScriptEnds() {
        try {
            mainLoop();
        } catch (const pc::virt::ScriptEnd&) {
        }
    }
};

// ---- layouts -----------------------------------------------------------

TEST_F(FileMenu, FullLayout) {
    start();
    keys({altF});
    runUntilScriptEnds();
    // The corners put the box at columns 1 to 37 and rows 2 to 14. Rows 7 and 12 are dividers,
    // which leaves nine rows for lines.
    EXPECT_EQ(pc::virt::charAt(1, 2), cp(201));
    EXPECT_EQ(pc::virt::charAt(37, 2), cp(187));
    EXPECT_EQ(pc::virt::charAt(1, 14), cp(200));
    EXPECT_EQ(pc::virt::charAt(37, 14), cp(188));
    struct Line { int row; const char* text; };
    for (Line l : {Line{3, "N  New menu"}, Line{4, "O  Open old menu..."},
                   Line{5, "S  Save menu to disk      Alt-S"}, Line{6, "A  Save menu As..."},
                   Line{8, "R  Revert to menu on disk"}, Line{9, "I  FInd file...           Alt-I"},
                   Line{10, "C  Create menu automatically..."}, Line{11, "P  Prune off nonexistent items"},
                   Line{13, "X  Exit program (Quit)    F5"}})
        expectTextAt(4, l.row, l.text);
    for (int row : {7, 12}) {
        EXPECT_EQ(pc::virt::charAt(1, row), cp(199));
        EXPECT_EQ(pc::virt::charAt(20, row), cp(196));
        EXPECT_EQ(pc::virt::charAt(37, row), cp(182));
    }
    EXPECT_EQ(pc::virt::attrAt(20, 4), colors.activeColors[Window1]);
}

TEST_F(FileMenu, UntitledMenuCannotBeReverted) {
    start();
    // The first N replaces the loaded menu with an untitled one, which has no file to go back to.
    // The File menu is then opened again to try R on it.
    keys({altF, 'n', altF, 'r'});
    runUntilScriptEnds();
    EXPECT_EQ(menu.menuName.str(), "untitled");
    // Braces at both ends mark the line as unavailable. Its key letter in column 4 is blanked,
    // while the text from column 7 on stays.
    EXPECT_EQ(pc::virt::charAt(2, 8), '{');
    EXPECT_EQ(pc::virt::charAt(36, 8), '}');
    EXPECT_EQ(pc::virt::charAt(4, 8), ' ');
    expectTextAt(7, 8, "Revert to menu on disk");
    // R chose nothing: the menu is still open.
    EXPECT_EQ(windows.windowLevel, WindowLevel::one);
    EXPECT_EQ(input.openMenu, MenuCode::file);
}

TEST_F(FileMenu, LimitedLayoutOnlyExits) {
    start({"-1", "1"});
    // N and O are not lines of this menu, so both must be ignored: the box stays open and MAINMENU
    // stays loaded.
    keys({altF, 'n', 'o'});
    runUntilScriptEnds();
    EXPECT_EQ(pc::virt::charAt(1, 2), cp(201));
    EXPECT_EQ(pc::virt::charAt(34, 2), cp(187));
    EXPECT_EQ(pc::virt::charAt(1, 4), cp(200));
    EXPECT_EQ(pc::virt::charAt(34, 4), cp(188));
    expectTextAt(4, 3, "X  Exit program (Quit)    F5");
    EXPECT_EQ(windows.windowLevel, WindowLevel::one);
    EXPECT_EQ(menu.menuName.str(), "MAINMENU");
}

TEST_F(FileMenu, ExitEndsTheProgram) {
    start();
    keys({altF, 'x'});
    EXPECT_EQ(runMenuProgram(), 0);
}

TEST_F(FileMenu, ExitFromLimitedMenus) {
    start({"-1", "1"});
    // Exit is the one line here, so the bar is already on it and Enter alone is enough.
    keys({altF, enter});
    EXPECT_EQ(runMenuProgram(), 0);
}

// ---- New and Revert ----------------------------------------------------

TEST_F(FileMenu, NewStartsAnEmptyUntitledMenu) {
    start();
    keys({altF, 'n'});
    runUntilScriptEnds();
    EXPECT_EQ(menu.menuName.str(), "untitled");
    EXPECT_EQ(menu.itemCount, 0);
    EXPECT_NE(pc::virt::rowText(25).find("untitled"), std::string::npos);
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
}

TEST_F(FileMenu, RevertReadsTheFileAgain) {
    start();
    startUp();
    // The file is replaced after startUp has loaded the old five items. Written earlier, the new
    // text would be in memory without any Revert, and the test would prove nothing.
    machine->writeFile("MAINMENU.ZEL", menuFile("Changed", 2));
    keys({altF, 'r'});
    loopUntilScriptEnds();
    EXPECT_EQ(menu.itemCount, 2);
    EXPECT_EQ(menu.itemNames[1].str(), "Changed 1");
}

// ---- Open --------------------------------------------------------------

struct OpenCase { const char* what; const char* answer; };

class FileMenuOpen : public FileMenu, public ::testing::WithParamInterface<OpenCase> {};

// Three spellings must lead to the same GAME.ZEL: with its extension, without it, and with blanks
// inside. The item name shows that the file's contents were loaded, not just the title changed.
TEST_P(FileMenuOpen, LoadsTheNamedMenu) {
    start();
    keys({altF, 'o'});
    pc::virt::text(GetParam().answer);
    keys({enter});
    runUntilScriptEnds();
    EXPECT_EQ(menu.menuName.str(), "GAME");
    EXPECT_EQ(menu.itemNames[1].str(), "Game 1");
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
}

INSTANTIATE_TEST_SUITE_P(Answers, FileMenuOpen,
                         ::testing::Values(OpenCase{"WithExtension", "game.zel"}, OpenCase{"Plain", "GAME"},
                                           OpenCase{"WithBlanks", "g am e"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The shown text is the answer as the message repeats it, in capitals but with its separators or
// drive letter kept.
struct MissingCase { const char* what; const char* answer; const char* shown; };

class FileMenuOpenMissing : public FileMenu, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(FileMenuOpenMissing, SaysItCannotFindIt) {
    start();
    // Each of these names a file that exists, but not in the program directory.
    std::filesystem::create_directories(machine->programDir / "SUB");
    std::filesystem::create_directories(machine->driveC / "M");
    // These copies have their own item prefix and count. If a path were followed, a menu would
    // open and the message and name checks below would fail.
    for (auto dir : {machine->programDir / "SUB", machine->driveC / "M"}) {
        std::ofstream f(dir / "GAME.ZEL", std::ios::binary);
        f << menuFile("Elsewhere", 2);
    }
    keys({altF, 'o'});
    pc::virt::text(GetParam().answer);
    keys({enter});
    runUntilScriptEnds();
    EXPECT_TRUE(onScreen(std::string("I can't find ZEL menu \"") + GetParam().shown + "\"!")) << pc::virt::screenText();
    EXPECT_EQ(menu.menuName.str(), "MAINMENU");
}

INSTANTIATE_TEST_SUITE_P(Names, FileMenuOpenMissing,
                         ::testing::Values(MissingCase{"NoSuchFile", "nope", "NOPE"},
                                           MissingCase{"HostSeparator", "sub/game", "SUB/GAME"},
                                           MissingCase{"Backslash", "\\m\\game", "\\M\\GAME"},
                                           MissingCase{"Drive", "c:game", "C:GAME"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(FileMenu, OpenAsksAgainAfterAMissingName) {
    start();
    keys({altF, 'o'});
    pc::virt::text("nope");
    // Enter brings up the message and Space dismisses it. The script ends there, so the name
    // dialog must be back and be the one open window.
    keys({enter, space});
    runUntilScriptEnds();
    EXPECT_TRUE(onScreen("Type menu name:"));
    EXPECT_EQ(windows.windowLevel, WindowLevel::one);
}

TEST_F(FileMenu, OpenWithEscKeepsTheMenu) {
    start();
    // One Esc cancels the dialog and closes the File menu under it as well, so no window is left.
    keys({altF, 'o', esc});
    runUntilScriptEnds();
    EXPECT_EQ(menu.menuName.str(), "MAINMENU");
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    EXPECT_EQ(input.openMenu, MenuCode::none);
}

// The names shown in the Open dialog's list, by 13-row columns 10 apart.
std::vector<std::string> listedNames() {
    std::vector<std::string> names;
    for (int column = 6; column <= 66; column += 10)
        for (int row = 10; row <= 22; ++row) {
            std::string cell = textAt(column, row, 9);
            std::string name = cell.substr(0, cell.find(' '));
            if (!name.empty()) names.push_back(name);
        }
    return names;
}

TEST_F(FileMenu, OpenDialogListsTheMenus) {
    start();
    // None of the four entries added here may be listed: a file with another extension, a name of
    // more than eight letters, a name with a blank, and a folder that has the right extension.
    machine->writeFile("README.TXT", "text");
    // Host names no menu can have: the dialog could not open them.
    machine->writeFile("VERYLONGNAME.ZEL", menuFile("Long", 1));
    machine->writeFile("my menu.zel", menuFile("Two", 1));
    std::filesystem::create_directories(machine->programDir / "FOLDER.ZEL");
    keys({altF, 'o'});
    runUntilScriptEnds();
    expectTextAt(6, 6, "Type menu name:");
    expectTextAt(6, 8, "Which of these menus do you want to open (hit ESC to cancel)?");
    std::vector<std::string> names = listedNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"GAME", "MAINMENU"}));
    // The set above ignores order and repeats, so the count is what catches a name listed twice.
    EXPECT_EQ(names.size(), 2u);
}

TEST_F(FileMenu, OpenDialogListsAtMost91AndOpensTheOthersByName) {
    start();
    std::set<std::string> all = {"GAME", "MAINMENU"};
    // A hundred names, M000 to M099, join GAME and MAINMENU. That makes 102 menus for 91 places,
    // so 11 must be missing from the list.
    for (int i = 0; i < 100; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "M%03d", i);
        machine->writeFile(std::string(name) + ".ZEL", menuFile(name, 1));
        all.insert(name);
    }
    startUp();
    try {
        // The dialog is called directly with no keys queued, so it draws its list and the script
        // ends as it waits for input. The exception leaves the window on the screen, where
        // listedNames can read it.
        openMenuDialog();
    } catch (const pc::virt::ScriptEnd&) {
    }
    std::vector<std::string> names = listedNames();
    std::set<std::string> shown(names.begin(), names.end());
    EXPECT_EQ(names.size(), 91u);
    EXPECT_EQ(shown.size(), 91u);
    std::string hidden;
    // Picks a menu that wasn't listed. At least nine of the 11 missing names are M names, and
    // these sort after GAME, so the last four-letter match is one of them. That matters below,
    // where the first item is expected to be the file's own name followed by 1.
    for (const auto& n : all)
        if (!shown.count(n) && n.size() == 4) hidden = n;
    ASSERT_FALSE(hidden.empty());
    // The exception skipped the dialog's own closing, so its window has to be removed before the
    // dialog is opened again.
    closeWindow();
    pc::virt::text(hidden);
    keys({enter});
    try {
        openMenuDialog();
    } catch (const pc::virt::ScriptEnd&) {
    }
    EXPECT_EQ(menu.menuName.str(), hidden);
    EXPECT_EQ(menu.itemNames[1].str(), hidden + " 1");
}

TEST_F(FileMenu, OpenByMouse) {
    start({"1", "1"}, false);   // GAME is the only menu on the list
    // Clicks take 0-based cells, one less than the columns and rows used in the text checks. The
    // click at 10, 3 is column 11, row 4, on the Open line; the one at 7, 9 is column 8, row 10,
    // in the first cell of the list.
    pc::virt::click(3, 0);      // the File title
    pc::virt::click(10, 3);     // Open old menu...
    pc::virt::click(7, 9);      // GAME in the list
    keys({enter});
    runUntilScriptEnds();
    EXPECT_EQ(menu.menuName.str(), "GAME");
    EXPECT_EQ(menu.itemNames[1].str(), "Game 1");
}

// ---- Save and Save As --------------------------------------------------

TEST_F(FileMenu, SaveWritesTheMenuFile) {
    // There is no MAINMENU.ZEL beforehand, so its existence afterwards proves that the save wrote
    // it. The 99 characters are the full first line the program writes.
    start({"1", "1"}, false);
    keys({altF, 's'});
    runUntilScriptEnds();
    ASSERT_TRUE(machine->exists("MAINMENU.ZEL"));
    EXPECT_EQ(firstLine(machine->readFile("MAINMENU.ZEL")).size(), 99u);
}

TEST_F(FileMenu, AltSSaves) {
    start({"1", "1"}, false);
    keys({altS});
    runUntilScriptEnds();
    EXPECT_TRUE(machine->exists("MAINMENU.ZEL"));
}

TEST_F(FileMenu, SaveAsShowsItsDialog) {
    start();
    keys({altF, 'a'});
    runUntilScriptEnds();
    expectTextAt(25, 11, "MENUNAME:");
    expectTextAt(19, 13, "What shall I call the menu?");
    expectTextAt(19, 15, "Type 1-8 letters, but no \".\" or \":\" or \"\\\"!");
    expectTextAt(19, 16, "Just hit ESC to cancel the request.");
}

// Blanks go, around the name and inside it: "my menu" is MYMENU.
TEST_F(FileMenu, SaveAsRemovesBlanksInsideTheName) {
    start();
    keys({altF, 'a'});
    // The name has eight characters with its blank and seven without. The blank must be dropped,
    // not reported as a bad character.
    pc::virt::text("my menu");
    keys({enter});
    runUntilScriptEnds();
    EXPECT_FALSE(onScreen("contains a"));
    EXPECT_EQ(menu.menuName.str(), "MYMENU");
    ASSERT_TRUE(machine->exists("MYMENU.ZEL"));
    // Finding the first item of MAINMENU in the new file shows that the loaded menu was written
    // out, not an empty one under the new name.
    EXPECT_NE(machine->readFile("MYMENU.ZEL").find("Main 1\r\n"), std::string::npos);
}

// Blanks around the name go too.
TEST_F(FileMenu, SaveAsRemovesBlanksAroundTheName) {
    start();
    keys({altF, 'a'});
    pc::virt::text(" mymenu");
    keys({enter});
    runUntilScriptEnds();
    EXPECT_EQ(menu.menuName.str(), "MYMENU");
    ASSERT_TRUE(machine->exists("MYMENU.ZEL"));
    EXPECT_NE(machine->readFile("MYMENU.ZEL").find("Main 1\r\n"), std::string::npos);
    // The bottom row of the screen must follow the change of name too.
    EXPECT_NE(pc::virt::rowText(25).find("MYMENU"), std::string::npos);
}

TEST_F(FileMenu, SaveAsWithEscSavesNothing) {
    start();
    keys({altF, 'a', esc});
    runUntilScriptEnds();
    EXPECT_EQ(menu.menuName.str(), "MAINMENU");
    // The comparison is byte for byte. Even a save with the same items would replace the short
    // first line, so equality shows that nothing was written.
    EXPECT_EQ(machine->readFile("MAINMENU.ZEL"), menuFile("Main", 5));
}

// The message is quoted as it appears on the screen, with the answer already in capitals and
// without blanks.
struct BadName { const char* what; const char* answer; const char* message; };

class FileMenuSaveAsBadName : public FileMenu, public ::testing::WithParamInterface<BadName> {};

// The name is checked from left to right and the first offending character is reported: "a:b.c"
// gives the colon, not the dot. Afterwards the menu must still have its old name.
TEST_P(FileMenuSaveAsBadName, NamesTheFirstBadCharacter) {
    start();
    keys({altF, 'a'});
    pc::virt::text(GetParam().answer);
    keys({enter});
    runUntilScriptEnds();
    EXPECT_TRUE(onScreen(GetParam().message)) << pc::virt::screenText();
    EXPECT_EQ(menu.menuName.str(), "MAINMENU");
}

// Device names are tested after blanks are removed and letters raised, so "c o n" is refused as
// CON. The other cases each hold a character the dialog refuses, and the message names it.
INSTANTIATE_TEST_SUITE_P(
    Names, FileMenuSaveAsBadName,
    ::testing::Values(BadName{"Dot", "a.b", "\"A.B\" contains a \".\"!"},
                      BadName{"Colon", "c:x", "\"C:X\" contains a \":\"!"},
                      BadName{"Backslash", "a\\b", "\"A\\B\" contains a \"\\\"!"},
                      BadName{"Slash", "x/y", "\"X/Y\" contains a \"/\"!"},
                      BadName{"FirstOfTwo", "a:b.c", "\"A:B.C\" contains a \":\"!"},
                      // Nor what no DOS file name holds.
                      BadName{"Star", "a*", "\"A*\" contains a \"*\"!"},
                      BadName{"Question", "wh?", "\"WH?\" contains a \"?\"!"},
                      BadName{"NotAscii", "men\x81", "\"MEN\x81\" contains a \"\x81\"!"},
                      // A device's name is no file: the menu could never be read back.
                      BadName{"Nul", "nul", "\"NUL\" is the name of a device!"},
                      BadName{"Con", "c o n", "\"CON\" is the name of a device!"},
                      BadName{"Prn", "PRN", "\"PRN\" is the name of a device!"},
                      BadName{"Aux", "aux", "\"AUX\" is the name of a device!"},
                      BadName{"Com1", "com1", "\"COM1\" is the name of a device!"},
                      BadName{"Com4", "com4", "\"COM4\" is the name of a device!"},
                      BadName{"Lpt3", "lpt3", "\"LPT3\" is the name of a device!"},
                      BadName{"Clock", "clock$", "\"CLOCK$\" is the name of a device!"},
                      BadName{"Emm", "emmxxxx0", "\"EMMXXXX0\" is the name of a device!"},
                      BadName{"Quote", "a\"b", "\"A\"B\" contains a \"\"\"!"},
                      BadName{"Pipe", "a|b", "\"A|B\" contains a \"|\"!"},
                      BadName{"Angle", "a<b", "\"A<B\" contains a \"<\"!"},
                      BadName{"Plus", "c++", "\"C++\" contains a \"+\"!"},
                      BadName{"Bracket", "x[1]", "\"X[1]\" contains a \"[\"!"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FileMenu, SaveAsAsksAgainAfterABadName) {
    start();
    keys({altF, 'a'});
    pc::virt::text("a.b");
    // Enter shows the complaint about the dot and Space dismisses it. The question must then be
    // back, with no trace of the message.
    keys({enter, space});
    runUntilScriptEnds();
    EXPECT_TRUE(onScreen("What shall I call the menu?"));
    EXPECT_FALSE(onScreen("contains a"));
}

TEST_F(FileMenu, SaveAsOverAnExistingMenuAsks) {
    start();
    keys({altF, 'a'});
    // The answer becomes GAME, a menu that start has written, so the dialog must ask before it
    // overwrites the file.
    pc::virt::text("game");
    keys({enter});
    runUntilScriptEnds();
    EXPECT_TRUE(onScreen("Replace existing \"GAME\" menu?"));
    EXPECT_TRUE(onScreen("Y  YES -- replace it"));
    EXPECT_TRUE(onScreen("N  NO -- cancel save"));
}

TEST_F(FileMenu, ReplaceAnsweredNoAsksForAnotherName) {
    start();
    keys({altF, 'a'});
    pc::virt::text("game");
    keys({enter, 'n'});
    runUntilScriptEnds();
    EXPECT_TRUE(onScreen("What shall I call the menu?"));
    // Answering No must leave the other menu's file as it was, byte for byte. The dialog then asks
    // for a name again, and the loaded menu keeps its own.
    EXPECT_EQ(machine->readFile("GAME.ZEL"), menuFile("Game", 4));
    EXPECT_EQ(menu.menuName.str(), "MAINMENU");
}

TEST_F(FileMenu, ReplaceAnsweredYesReplaces) {
    start();
    keys({altF, 'a'});
    pc::virt::text("game");
    keys({enter, 'y'});
    runUntilScriptEnds();
    EXPECT_EQ(menu.menuName.str(), "GAME");
    // The old GAME file had items named "Game", so finding "Main 1" shows that its contents were
    // replaced by the loaded menu.
    EXPECT_NE(machine->readFile("GAME.ZEL").find("Main 1\r\n"), std::string::npos);
}

TEST_F(FileMenu, ReplaceByMouse) {
    start();
    keys({altF, 'a'});
    pc::virt::text("game");
    keys({enter});
    // "Replace existing "GAME" menu?" is 29 long: window columns 21-58, rows
    // 11-16; the YES line is on screen row 14.
    pc::virt::click(35, 13);
    runUntilScriptEnds();
    EXPECT_EQ(menu.menuName.str(), "GAME");
    EXPECT_NE(machine->readFile("GAME.ZEL").find("Main 1\r\n"), std::string::npos);
}

TEST_F(FileMenu, SavingAnUntitledMenuAsksForAName) {
    start();
    // Save on an untitled menu has no file name to use, so it turns into Save As. The typed text
    // answers that dialog.
    keys({altF, 'n', altF, 's'});
    pc::virt::text("fresh");
    keys({enter});
    runUntilScriptEnds();
    EXPECT_EQ(menu.menuName.str(), "FRESH");
    EXPECT_TRUE(machine->exists("FRESH.ZEL"));
}

TEST_F(FileMenu, SavingAnUntitledMenuCanBeCancelled) {
    start();
    keys({altF, 'n', altF, 's', esc});
    runUntilScriptEnds();
    EXPECT_EQ(menu.menuName.str(), "untitled");
    // Both spellings are checked because the host's file system may tell capitals from small
    // letters.
    EXPECT_FALSE(machine->exists("untitled.ZEL"));
    EXPECT_FALSE(machine->exists("UNTITLED.ZEL"));
}

// ---- the save-changes question -----------------------------------------

TEST_F(FileMenu, OfferToSaveWithoutChangesAsksNothing) {
    start();
    startUp();
    // This key is bait. With nothing to save, offerToSave must return without reading it, so one
    // key is still pending afterwards.
    keys({'y'});
    offerToSave();
    EXPECT_EQ(pc::virt::pending(), 1u);
}

TEST_F(FileMenu, OfferToSaveShowsItsQuestion) {
    start();
    startChanged();
    // No answer is queued, so the script ends inside the question. The exception leaves the
    // question on the screen and modalPrompt still set, which is what the checks below look at.
    try {
        offerToSave();
    } catch (const pc::virt::ScriptEnd&) {
    }
    EXPECT_TRUE(onScreen("This may be your last chance to save changes to the menu!"));
    EXPECT_TRUE(onScreen("Do you want to save changes to the menu?"));
    EXPECT_TRUE(onScreen("Y  YES -- keep the changes!"));
    EXPECT_TRUE(onScreen("N  NO -- don't save the changes!"));
    EXPECT_TRUE(screen.modalPrompt);
}

// The value 0xFFFF in the key list is a marker, not a key: the test turns it into a mouse click.
struct Answer { const char* what; std::vector<std::uint16_t> keys; bool saved; };

class FileMenuOfferToSave : public FileMenu, public ::testing::WithParamInterface<Answer> {};

TEST_P(FileMenuOfferToSave, SavesOnlyOnYes) {
    start();
    startChanged();
    for (auto k : GetParam().keys) {
        if (k == 0xFFFF)
            pc::virt::click(2, 20);   // outside the question's window
        else
            pc::virt::key(k);
    }
    // The result is true after No as well, so it doesn't tell a caller whether the changes were
    // saved.
    EXPECT_TRUE(offerToSave());
    // Nothing may be left over. In the cases with two inputs this shows that the first was read
    // and ignored, and that the second gave the answer.
    EXPECT_EQ(pc::virt::pending(), 0u);
    // After No the changes go only with the operation that follows.
    EXPECT_EQ(menu.menuChanged, !GetParam().saved);
    EXPECT_FALSE(screen.modalPrompt);
    // 99 is the length of the first line in a file the program saved; 9 is the length in the file
    // written by the test.
    EXPECT_EQ(firstLine(machine->readFile("MAINMENU.ZEL")).size(), GetParam().saved ? 99u : 9u);
    if (!GetParam().saved) {
        EXPECT_NE(pc::virt::rowText(2).find("I didn't save the changes."), std::string::npos);
    }
}

// Yes, No and Enter answer the question at once, Enter counting as Yes. Esc, a click outside the
// window and Alt-F must not end it, so those cases need a second input.
INSTANTIATE_TEST_SUITE_P(
    Answers, FileMenuOfferToSave,
    ::testing::Values(Answer{"Yes", {'y'}, true}, Answer{"No", {'n'}, false}, Answer{"Enter", {enter}, true},
                      Answer{"EscDoesNotEnd", {esc, 'n'}, false},
                      Answer{"ClickOutsideDoesNotEnd", {0xFFFF, 'y'}, true},
                      Answer{"TopBarDoesNotEnd", {altF, 'n'}, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FileMenu, NewOffersToSaveChanges) {
    start();
    startChanged();
    // The first n chooses New and the second answers the save question with No. The file must then
    // be exactly as it was.
    keys({altF, 'n', 'n'});
    loopUntilScriptEnds();
    EXPECT_EQ(menu.menuName.str(), "untitled");
    EXPECT_EQ(machine->readFile("MAINMENU.ZEL"), menuFile("Main", 5));
}

TEST_F(FileMenu, OpenOffersToSaveChanges) {
    start();
    startChanged();
    keys({altF, 'o'});
    pc::virt::text("game");
    // The name comes first and the save question after it, so the y follows Enter. The save goes
    // to MAINMENU, the menu being left, before GAME is loaded.
    keys({enter, 'y'});
    loopUntilScriptEnds();
    EXPECT_EQ(menu.menuName.str(), "GAME");
    EXPECT_EQ(firstLine(machine->readFile("MAINMENU.ZEL")).size(), 99u);
}

TEST_F(FileMenu, ExitOffersToSaveChanges) {
    start();
    startChanged();
    keys({altF, 'x', 'y'});
    // The code stays -1 if the script runs out, so 0 can only come from a real exit. The loop is
    // entered directly because startChanged has already done the start-up and set the mark.
    int code = -1;
    try {
        mainLoop();
    } catch (const pc::virt::ProgramExit& e) {
        code = e.code;
    } catch (const pc::virt::ScriptEnd&) {
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(firstLine(machine->readFile("MAINMENU.ZEL")).size(), 99u);
}

// ---- the save rule in the program ----------------------------------------

// A save that failed inside the save question stops what asked it; the menu
// stays on the screen, marked changed, and the next try asks again.
struct StoppedOperation { const char* what; std::vector<std::uint16_t> keys; };

// Runs each operation twice on a changed menu: first with writes failing, then with writes working
// again.
class FileMenuFailedSave : public FileMenu, public ::testing::WithParamInterface<StoppedOperation> {};

TEST_P(FileMenuFailedSave, StopsTheOperationAndKeepsTheChanges) {
    start();
    startChanged();
    // From here on writes fail with the "no space left" error, until the call with 0 further down
    // turns the failure off.
    pc::virt::failWrites(ENOSPC);
    for (auto k : GetParam().keys) pc::virt::key(k);
    // Answers Yes to the save question that the operation brings up, which leads to the failing
    // save.
    keys({'y'});
    // The check is queued among the keys, so it runs while the message is still up. The Space
    // after it takes the message away, so a check after the loop would come too late.
    pc::virt::call([] { EXPECT_TRUE(onScreen("Save didn't work!  The disk is full.")) << pc::virt::screenText(); });
    keys({space});
    int code = -1;
    try {
        mainLoop();
    } catch (const pc::virt::ProgramExit& e) {
        code = e.code;
    } catch (const pc::virt::ScriptEnd&) {
    }
    EXPECT_EQ(code, -1) << "the program goes on";
    EXPECT_EQ(menu.menuName.str(), "MAINMENU");
    EXPECT_TRUE(menu.menuChanged);
    EXPECT_NE(pc::virt::rowText(2).find("Use \"Save\" on the \"File\" menu"), std::string::npos)
        << "the reminder stays";
    // The failed save must not have cut or altered the old file; it is compared byte for byte.
    EXPECT_EQ(machine->readFile("MAINMENU.ZEL"), menuFile("Main", 5));
    // Asked again next time, and this time it works.
    pc::virt::failWrites(0);
    // The same operation is repeated with the same answer. It could not ask again if the failed
    // save had cleared the changed mark.
    for (auto k : GetParam().keys) pc::virt::key(k);
    keys({'y'});
    try {
        // Some of these operations now go through to a program exit and others come back to the
        // menu, so both exceptions are accepted. The saved first line is the common proof.
        mainLoop();
    } catch (const pc::virt::ProgramExit&) {
    } catch (const pc::virt::ScriptEnd&) {
    }
    EXPECT_EQ(firstLine(machine->readFile("MAINMENU.ZEL")).size(), 99u);
}

// The keys cover each operation up to the save question. Open therefore includes the typed name
// and Enter, and running an item is Enter alone on the main screen.
INSTANTIATE_TEST_SUITE_P(
    Operations, FileMenuFailedSave,
    ::testing::Values(StoppedOperation{"New", {altF, 'n'}}, StoppedOperation{"Exit", {altF, 'x'}},
                      StoppedOperation{"Open", {altF, 'o', 'g', 'a', 'm', 'e', enter}},
                      StoppedOperation{"Create", {altF, 'c'}},
                      StoppedOperation{"RunMode1", {enter}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FileMenu, CreateAnsweredNoThenCancelledChangesNothing) {
    // The cast gives both elements the same type, which the compiler needs to deduce the list in
    // this loop. C and Esc are two ways to cancel the step that follows the save question.
    for (std::uint16_t cancel : {std::uint16_t('c'), esc}) {
        start();
        startChanged();
        menu.itemNames[2] = "Edited";
        // N declines the save, and the next key then cancels Create itself. The declined changes
        // must not be dropped yet: the edited item, the changed mark and the reminder all have to
        // survive.
        keys({altF, 'c', 'n', cancel});
        loopUntilScriptEnds();
        EXPECT_EQ(menu.menuName.str(), "MAINMENU");
        EXPECT_EQ(menu.itemNames[2].str(), "Edited");
        EXPECT_TRUE(menu.menuChanged) << "the changed mark stays";
        EXPECT_NE(pc::virt::rowText(2).find("Use \"Save\""), std::string::npos);
    }
}

// Another program saved the menu since it was loaded here.
struct ConflictCase { const char* what; std::uint16_t answer; const char* item1; bool changed; };

// Covers a save over a file that was rewritten after it had been loaded. Each case gives one
// answer and the state expected after it.
class FileMenuConflict : public FileMenu, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(FileMenuConflict, SaveAsksWhatToDo) {
    start();
    startUp();
    menu.itemNames[1] = "Mine 1";
    menu.menuChanged = true;
    // Written after startUp, so the file on disk no longer matches the one that was loaded. The
    // items differ in name and number, which shows afterwards whose version is in the file.
    machine->writeFile("MAINMENU.ZEL", menuFile("Theirs", 6));
    keys({altS});
    pc::virt::call([] {
        EXPECT_TRUE(onScreen("Another program changed this menu on disk!"));
        EXPECT_TRUE(onScreen("R  Replace it with this menu"));
        EXPECT_TRUE(onScreen("L  Load the other one (this menu's changes are lost)"));
        EXPECT_TRUE(onScreen("C  Cancel -- don't save"));
    });
    keys({GetParam().answer});
    loopUntilScriptEnds();
    EXPECT_EQ(menu.itemNames[1].str(), GetParam().item1);
    EXPECT_EQ(menu.menuChanged, GetParam().changed);
    std::string onDisk = machine->readFile("MAINMENU.ZEL");
    // The local items reach the disk after R and no other answer. After L, C or Esc the file still
    // holds the other program's version.
    EXPECT_EQ(onDisk.find("Mine 1") != std::string::npos, GetParam().answer == 'r');
    EXPECT_EQ(onDisk.find("Theirs 1") != std::string::npos, GetParam().answer != 'r');
}

// L takes the other menu into memory, so nothing remains to save and the mark is cleared. C and
// Esc both keep the local edit and leave it marked as changed.
INSTANTIATE_TEST_SUITE_P(Answers, FileMenuConflict,
                         ::testing::Values(ConflictCase{"Replace", 'r', "Mine 1", false},
                                           ConflictCase{"LoadTheOther", 'l', "Theirs 1", false},
                                           ConflictCase{"Cancel", 'c', "Mine 1", true},
                                           ConflictCase{"Esc", esc, "Mine 1", true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(FileMenu, SavingOverTheFileLoadedAsksNothing) {
    start();
    startUp();
    menu.menuChanged = true;
    // The second save matters most: by then the file on disk is the one the first save wrote. The
    // program must know that as its own work and not take it for another program's change.
    keys({altS, altS});
    loopUntilScriptEnds();
    EXPECT_FALSE(onScreen("Another program"));
    EXPECT_FALSE(menu.menuChanged);
    EXPECT_EQ(firstLine(machine->readFile("MAINMENU.ZEL")).size(), 99u);
}

// The menu notices a file another program saved, when it holds no changes of
// its own: after an item ran beneath it, and at a key after a minute's idle.
TEST_F(FileMenu, AMenuChangedOnDiskIsLoadedAgainOnTheSameItem) {
    // The first argument also picks the item the program starts on, here item 3.
    start({"3", "1"});
    startUp();
    ASSERT_EQ(menu.itemNames[3].str(), "Main 3");
    // Two items that sort first: "Main 3" moves to place 5.
    std::string changed = "\"15551017\r\n\r\nA new\r\nECHO a\r\n\r\nAnother\r\nECHO b\r\n\r\n" +
                          menuFile("Main", 5).substr(13);
    machine->writeFile("MAINMENU.ZEL", changed);
    // Down moves from item 3 to item 4, "Main 4". The queued check after it shows that the menu in
    // memory still has its five items.
    keys({0x5000});              // a key soon after: nothing looked at
    pc::virt::call([] { EXPECT_EQ(menu.itemCount, 5); });
    // Moves the virtual clock 61 seconds on, just past the minute, so the next key makes the
    // program look at the file.
    pc::virt::advance(61000);
    keys({0x4800});              // Up, after a minute
    loopUntilScriptEnds();
    EXPECT_EQ(menu.itemCount, 7);
    EXPECT_EQ(menu.itemNames[1].str(), "A new");
    // Loaded on "Main 4" (where Down had gone), then Up.
    EXPECT_EQ(menu.itemNames[menu.currentItem].str(), "Main 3");
    EXPECT_FALSE(menu.menuChanged);
}

TEST_F(FileMenu, AMenuWithChangesOfItsOwnIsNotLoadedAgain) {
    start();
    startChanged();
    machine->writeFile("MAINMENU.ZEL", menuFile("Theirs", 2));
    // The idle time and the key are the same kind as in the test before, where they led to a
    // reload. Here the changed mark must prevent it, or the unsaved edits would be lost.
    pc::virt::advance(61000);
    keys({0x5000});
    loopUntilScriptEnds();
    EXPECT_EQ(menu.itemNames[1].str(), "Main 1");
    EXPECT_TRUE(menu.menuChanged);
}

}  // namespace

// A menu of more than 500 items: the load says how many were left out, and
// a save over that file asks first.
TEST_F(FileMenu, AMenuOfMoreThan500ItemsSaysSoAndAsksBeforeASaveShortensIt) {
    start({"1", "1"}, false);
    // The program keeps 500 items, so 503 in the file leave 3 out. The message must give both
    // counts.
    machine->writeFile("MAINMENU.ZEL", menuFile("Big", 503));
    runUntilScriptEnds();
    EXPECT_TRUE(onScreen("Read 500 of the menu's 503 items: 3 were left out.")) << pc::virt::screenText();
    EXPECT_EQ(menu.itemCount, 500);

    // The question, then its two answers.
    struct { const char* what; std::vector<std::uint16_t> keys; bool asking, saved; } cases[] = {
        {"asked", {space, altS}, true, false},
        {"no", {space, altS, 'n'}, false, false},
        {"yes", {space, altS, 'y'}, false, true},
    };
    // Each case starts over with a fresh oversized file, since a save in one case would shorten
    // the file for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start({"1", "1"}, false);
        machine->writeFile("MAINMENU.ZEL", menuFile("Big", 503));
        // The Space that opens each script dismisses the message about the left-out items, so that
        // Alt-S reaches the menu. In the first case the keys end there and the question stays up
        // to be read.
        for (auto k : c.keys) pc::virt::key(k);
        runUntilScriptEnds();
        EXPECT_EQ(onScreen("Saving drops the 3 items left out. Save anyway?"), c.asking) << pc::virt::screenText();
        EXPECT_EQ(onScreen("YES -- save the first 500 items"), c.asking);
        std::string saved = machine->readFile("MAINMENU.ZEL");
        // Without a Yes the file must stay byte for byte as it was, with its 503 items. After Yes
        // item 501 is gone and item 500 is still there, so the cut falls exactly at the limit.
        EXPECT_EQ(saved == menuFile("Big", 503), !c.saved);
        EXPECT_EQ(saved.find("Big 501\r\n") == std::string::npos, c.saved);
        EXPECT_NE(saved.find("Big 500\r\n"), std::string::npos);
    }
    // Under another name nothing is lost: no question.
    start({"1", "1"}, false);
    machine->writeFile("MAINMENU.ZEL", menuFile("Big", 503));
    // Save As writes to a new name and leaves the big file alone. No HALF menu exists beforehand,
    // so there is no replace question to answer either.
    keys({space, altF, 'a'});
    pc::virt::text("half");
    keys({enter});
    runUntilScriptEnds();
    EXPECT_FALSE(onScreen("Save anyway?"));
    EXPECT_TRUE(machine->exists("HALF.ZEL"));
}
