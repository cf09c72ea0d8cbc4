// Start-up checks, the command line, the environment and the run cycle.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include "dos/services/menu_file.h"
#include "dos/app/startup.h"
#include "dos/model/settings.h"
#include "dos/widgets/input.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/screen.h"
#include "pc/keyboard.h"
#include "pc/video.h"
#include "pc/virtual.h"
#include "tests/support/machine.h"
#include "tests/support/program.h"

using namespace zel;
using namespace menulib;

namespace {

// Test cases print as their names.
template <class T>
    requires requires(const T& t) { std::string(t.what); }
// Chosen only for types whose what converts to a string, so it leaves others alone; DosVersion has
// no what and brings its own operator.
std::ostream& operator<<(std::ostream& o, const T& t) {
    return o << t.what;
}

constexpr const char* startText = "To start the ZEL menu, type \"ZEL\" and hit ENTER.";
// Key codes as the PC BIOS gives them, the scan code in the high byte and the character in the low
// one: Esc is 01 and 1B. Alt combinations and function keys have no character, so their low byte
// is zero.
constexpr std::uint16_t altA = 0x1E00, altE = 0x1200, altF = 0x2100, altH = 0x2300, altM = 0x3200,
                        altW = 0x1100, f1 = 0x3B00, f2 = 0x3C00, f5 = 0x3F00, esc = 0x011B, enter = 0x1C0D;

// A menu file: a settings line, an empty second line and items named
// prefix 1, prefix 2, ... that all run something.
std::string menuFile(const std::string& prefix, int items, const std::string& settings = "\"15551017") {
    // Each item takes three lines, its name, its command and an empty one, and each line ends in
    // CR LF.
    std::string s = settings + "\r\n\r\n";
    for (int i = 1; i <= items; ++i) s += prefix + " " + std::to_string(i) + "\r\nECHO " + std::to_string(i) + "\r\n\r\n";
    return s;
}

pc::virt::Setup setupWith(std::vector<std::string> args, std::vector<std::string> environment = {}) {
    pc::virt::Setup s;
    s.args = std::move(args);
    s.environment = std::move(environment);
    return s;
}

// Runs start-up and the run cycle until the script ends.
void runUntilScriptEnds() { EXPECT_EQ(runMenuProgram(), -1) << pc::virt::stdoutText(); }

// ---- refusals ----------------------------------------------------------

struct Refusal {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> environment;
    // DOS version and memory are set per case, so that a case can break several conditions at once
    // and show which is checked first.
    std::uint8_t dosMajor, dosMinor;
    std::uint32_t memKB;
    const char* text;
};

class StartUpRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(StartUpRefusal, PrintsItsTextAndEndsWithCodeZero) {
    const Refusal& r = GetParam();
    pc::virt::Setup s = setupWith(r.args, r.environment);
    s.profile.dosMajor = r.dosMajor;
    s.profile.dosMinor = r.dosMinor;
    s.profile.memKB = r.memKB;
    TestMachine m(s);
    // The key must still be there at the end: exactly one pending key shows that the refusal
    // neither waited for input nor took any.
    pc::virt::key(enter);   // nothing may wait for input
    EXPECT_EQ(runMenuProgram(), 0);
    EXPECT_EQ(pc::virt::stdoutText(), r.text);
    EXPECT_EQ(pc::virt::pending(), 1u);
}

// The prompt variable by which start-up recognises that it runs inside the menu's own DOS prompt.
const char* shellPrompt = "PROMPT=Type EXIT to return to menu.$_$p$g";

// Cases with several faults pin the order of the checks: DOS version, then prompt, then
// parameters, then memory. DOSBeforeAll breaks all four and gets the DOS text;
// ParametersBeforeMemory has too little memory as well, but gets the start text. Two parameters
// are required, and the second must be a whole number of 16 bits: "1x" and 40000 are refused.
INSTANTIATE_TEST_SUITE_P(
    Checks, StartUpRefusal,
    ::testing::Values(
        Refusal{"DOS2", {"1", "1"}, {}, 2, 11, 420, "The ZEL menu system requires DOS 3.0 or above."},
        Refusal{"DOSBeforeAll", {}, {shellPrompt}, 2, 0, 10, "The ZEL menu system requires DOS 3.0 or above."},
        Refusal{"InsideDosPrompt", {"1", "1"}, {shellPrompt}, 5, 0, 420, "Menu already loaded!  "},
        Refusal{"PromptBeforeParameters", {}, {shellPrompt}, 5, 0, 10, "Menu already loaded!  "},
        Refusal{"NoParameters", {}, {}, 5, 0, 420, startText},
        Refusal{"OneParameter", {"1"}, {}, 5, 0, 420, startText},
        Refusal{"PageNotANumber", {"3", "x"}, {}, 5, 0, 420, startText},
        Refusal{"PageWithTrailingText", {"3", "1x"}, {}, 5, 0, 420, startText},
        Refusal{"PageBeyond16Bits", {"3", "40000"}, {}, 5, 0, 420, startText},
        Refusal{"ParametersBeforeMemory", {"1"}, {}, 5, 0, 10, startText},
        Refusal{"LittleMemory", {"1", "1"}, {}, 5, 0, 74, "Program too big to fit in memory"}),
    [](const auto& info) { return std::string(info.param.what); });

// The text has to stand at the start of the prompt. Here $p$g comes before it, so start-up goes on
// and prints nothing.
TEST(StartUp, PromptThatOnlyContainsTheShellTextIsAccepted) {
    TestMachine m(setupWith({"1", "1"}, {"PROMPT=$p$gType EXIT to return to menu.$_"}));
    runUntilScriptEnds();
    EXPECT_EQ(pc::virt::stdoutText(), "");
}

// Together with the refusal at 74 KB this fixes the limit to the kilobyte.
TEST(StartUp, JustEnoughMemoryIsEnough) {
    pc::virt::Setup s = setupWith({"1", "1"});
    s.profile.memKB = 75;   // 76,800 bytes
    TestMachine m(s);
    runUntilScriptEnds();
    EXPECT_TRUE(program.windowBuffer);
}

// ---- the command line --------------------------------------------------

struct CommandLine {
    const char* what;
    std::vector<std::string> args;
    const char* menuName;
    int currentItem;
    bool fullMenus;
    // The menu's name alone would not tell which file was read; the first item does. "Elsewhere 1"
    // would mean a menu from another directory.
    const char* firstItemName;
};

class StartUpCommandLine : public ::testing::TestWithParam<CommandLine> {};

TEST_P(StartUpCommandLine, ChoosesMenuItemAndMenus) {
    const CommandLine& c = GetParam();
    TestMachine m(setupWith(c.args));
    m.writeFile("MAINMENU.ZEL", menuFile("Main", 8));
    m.writeFile("GAMES.ZEL", menuFile("Game", 8));
    m.writeFile("GAME.ZEL", menuFile("Game", 8));
    m.writeFile("LONGERNA.ZEL", menuFile("Long", 8));
    // Menus of the same names elsewhere must never be read.
    std::filesystem::create_directories(m.driveC / "OTHER");
    std::filesystem::create_directories(m.programDir / "SUB");
    for (auto dir : {m.driveC / "OTHER", m.programDir / "SUB", m.driveC})
        for (const char* name : {"GAME.ZEL", "GAMES.ZEL", "MAINMENU.ZEL"}) {
            std::ofstream f(dir / name, std::ios::binary);
            f << menuFile("Elsewhere", 3);
        }
    runUntilScriptEnds();
    EXPECT_EQ(menu.menuName.str(), c.menuName);
    EXPECT_EQ(menu.currentItem, c.currentItem);
    EXPECT_EQ(program.fullMenus, c.fullMenus);
    // Limited menus have one top menu less, as Adapt is left out.
    EXPECT_EQ(screen.topMenuCount, c.fullMenus ? 4 : 3);
    EXPECT_EQ(menu.itemNames[1].str(), c.firstItemName);
}

// The parameters are item, page and menu. A minus before the item chooses limited menus and is
// then taken off: "-5" gives item 5, while "--3" leaves -3, which is no item, so the menu starts
// at 1, as it does for "x" and for 9 of 8 items. Of the menu name only the last part counts,
// without drive, path and extension, upper-cased and cut to eight characters. "C:\MENUS\" leaves
// nothing and falls back to MAINMENU.
INSTANTIATE_TEST_SUITE_P(
    Parameters, StartUpCommandLine,
    ::testing::Values(
        CommandLine{"OneOne", {"1", "1"}, "MAINMENU", 1, true, "Main 1"},
        CommandLine{"LimitedGames", {"-5", "1", "GAMES"}, "GAMES", 5, false, "Game 1"},
        CommandLine{"ItemNotANumber", {"x", "1"}, "MAINMENU", 1, true, "Main 1"},
        CommandLine{"ItemBeyondMenu", {"9", "1"}, "MAINMENU", 1, true, "Main 1"},
        CommandLine{"NegativeItem", {"--3", "1"}, "MAINMENU", 1, false, "Main 1"},
        CommandLine{"NegativePage", {"4", "-7"}, "MAINMENU", 4, true, "Main 1"},
        CommandLine{"DosPathIgnored", {"1", "1", "C:\\MENUS\\GAMES.ZEL"}, "GAMES", 1, true, "Game 1"},
        CommandLine{"DriveOnly", {"2", "1", "C:games"}, "GAMES", 2, true, "Game 1"},
        CommandLine{"LowerCase", {"1", "1", "games"}, "GAMES", 1, true, "Game 1"},
        CommandLine{"HostPathIgnored", {"1", "1", "../OTHER/GAMES"}, "GAMES", 1, true, "Game 1"},
        CommandLine{"SubfolderIgnored", {"1", "1", "sub/game"}, "GAME", 1, true, "Game 1"},
        CommandLine{"SubfolderWithExtension", {"1", "1", "sub/games.zel"}, "GAMES", 1, true, "Game 1"},
        CommandLine{"CutToEight", {"1", "1", "LONGERNAME"}, "LONGERNA", 1, true, "Long 1"},
        CommandLine{"EmptyName", {"1", "1", "C:\\MENUS\\"}, "MAINMENU", 1, true, "Main 1"}),
    [](const auto& info) { return std::string(info.param.what); });

// The page parameter is itself the number of the first item shown, 41, and not a count of pages.
// Item 50 is kept as the current one because the menu has 100 items.
TEST(StartUp, PageParameterChoosesTheFirstItemShown) {
    TestMachine m(setupWith({"50", "41"}));
    m.writeFile("MAINMENU.ZEL", menuFile("Item", 100));
    runUntilScriptEnds();
    EXPECT_EQ(menu.currentItem, 50);
    EXPECT_EQ(menu.firstShownItem, 41);
}

// ---- the environment and the machine -----------------------------------

TEST(StartUp, UserTagComesFromZel) {
    TestMachine m(setupWith({"1", "1"}, {"ZEL= ab cde"}));
    m.writeFile("MAINMENU.ZEL", menuFile("Main", 3));
    runUntilScriptEnds();
    EXPECT_EQ(program.userTag.str(), "ABCD");
    // Rows count from 1 but the text from 0, so the tag starts in column 39 of the bottom row.
    EXPECT_EQ(pc::virt::rowText(25).substr(38, 4), "ABCD");
}

TEST(StartUp, UserTagIsEmptyWithoutZel) {
    TestMachine m(setupWith({"1", "1"}));
    runUntilScriptEnds();
    EXPECT_EQ(program.userTag.str(), "");
}

TEST(StartUp, ProgramDirectoryIsTheProgramsOwn) {
    TestMachine m(setupWith({"1", "1"}));
    runUntilScriptEnds();
    // The directory is kept with its closing backslash, so a file name can be put straight after
    // it.
    EXPECT_EQ(program.programDir.str(), "C:\\MENU\\");
}

struct DosVersion { std::uint8_t major, minor; bool atLeast330; };
// The casts are needed because a uint8_t would be printed as a character and not as a number.
std::ostream& operator<<(std::ostream& o, const DosVersion& v) { return o << int(v.major) << '.' << int(v.minor); }

class StartUpDosVersion : public ::testing::TestWithParam<DosVersion> {};

// The major number decides first, so 4.0 passes although its minor number is below 30. 3.20 and
// 3.30 lie on either side of the limit.
TEST_P(StartUpDosVersion, Decides330) {
    pc::virt::Setup s = setupWith({"1", "1"});
    s.profile.dosMajor = GetParam().major;
    s.profile.dosMinor = GetParam().minor;
    TestMachine m(s);
    runUntilScriptEnds();
    EXPECT_EQ(program.dosAtLeast330, GetParam().atLeast330);
}

INSTANTIATE_TEST_SUITE_P(Versions, StartUpDosVersion,
                         ::testing::Values(DosVersion{3, 0, false}, DosVersion{3, 20, false},
                                           DosVersion{3, 30, true}, DosVersion{4, 0, true},
                                           DosVersion{5, 0, true}),
                         [](const auto& info) {
                             // A dot is not allowed in a test name, so 3.30 becomes Dos3_30.
                             return "Dos" + std::to_string(info.param.major) + "_" + std::to_string(info.param.minor);
                         });

// Windows sets this variable with its name in small letters, and the search heeds case.
TEST(StartUp, LowerCaseWindirMeansWindows) {
    TestMachine m(setupWith({"1", "1"}, {"windir=C:\\WINDOWS"}));
    runUntilScriptEnds();
    EXPECT_TRUE(program.windowsRunning);
}

// Names set at the DOS prompt are stored in capitals, so a WINDIR typed there must not pass for a
// running Windows.
TEST(StartUp, UpperCaseWindirIsNotWindows) {
    TestMachine m(setupWith({"1", "1"}, {"WINDIR=C:\\WINDOWS"}));
    runUntilScriptEnds();
    EXPECT_FALSE(program.windowsRunning);
}

// What start-up must choose for one display adapter: scheme, number of colour attributes, blinking
// and video mode.
struct DisplayCase { const char* what; pc::Display display; char scheme; int limit; bool blink; int mode; };

class StartUpDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(StartUpDisplay, SetsSchemeAndColourLimit) {
    pc::virt::Setup s = setupWith({"1", "1"});
    s.profile.display = GetParam().display;
    TestMachine m(s);   // no menu file: the start-up values stay
    runUntilScriptEnds();
    EXPECT_EQ(settings.colorScheme, GetParam().scheme);
    EXPECT_EQ(colors.colorLimit, GetParam().limit);
    EXPECT_EQ(pc::video::blink(), GetParam().blink);
    EXPECT_EQ(pc::video::mode(), GetParam().mode);
}

// The top bit of a text attribute means either blinking or a bright background. With blinking off,
// as on VGA and EGA, all 256 attributes are colours; with it on, only 128 are left. The monochrome
// display also gets scheme '0' and runs in mode 7.
INSTANTIATE_TEST_SUITE_P(Displays, StartUpDisplay,
                         ::testing::Values(DisplayCase{"Vga", pc::Display::vga, '1', 256, false, 3},
                                           DisplayCase{"Ega", pc::Display::ega, '1', 256, false, 3},
                                           DisplayCase{"Cga", pc::Display::cga, '1', 128, true, 3},
                                           DisplayCase{"Mono", pc::Display::mono, '0', 128, true, 7}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(StartUp, NumLockIsSwitchedOffWhenTheMenuSaysSo) {
    TestMachine m(setupWith({"1", "1"}));
    // The 24 blanks keep the digits after them at their place in the settings line. Only the last
    // digit differs from the test below: 1 switches Num Lock off, 0 leaves it as it was.
    m.writeFile("MAINMENU.ZEL", menuFile("Main", 3, "\"15551017" + std::string(24, ' ') + "011"));
    runUntilScriptEnds();
    EXPECT_TRUE(program.numLockApplied);
    EXPECT_EQ(pc::keyboard::shiftFlags() & pc::keyboard::numLock, 0);
}

TEST(StartUp, NumLockIsLeftAloneWhenTheMenuSaysSo) {
    TestMachine m(setupWith({"1", "1"}));
    m.writeFile("MAINMENU.ZEL", menuFile("Main", 3, "\"15551017" + std::string(24, ' ') + "010"));
    runUntilScriptEnds();
    EXPECT_FALSE(program.numLockApplied);
    // Num Lock is on when the test machine starts, so the flag still being set means that start-up
    // did not touch it.
    EXPECT_NE(pc::keyboard::shiftFlags() & pc::keyboard::numLock, 0);
}

// ---- the run cycle -----------------------------------------------------

class RunCycle : public ::testing::Test {
protected:
    pc::virt::Setup setup = setupWith({"1", "1"});
    // Held by pointer because the machine can be built only once start has put the arguments into
    // the setup, and it must then live until the test ends.
    std::unique_ptr<TestMachine> machine;
    // To be called before any key is queued, since it builds the machine the script runs on. The
    // menu file is written afterwards, into that machine's program directory.
    void start(std::vector<std::string> args = {"1", "1"}) {
        setup.args = std::move(args);
        machine = std::make_unique<TestMachine>(setup);
        machine->writeFile("MAINMENU.ZEL", menuFile("Main", 5));
    }
    // Compares the colours of the 35 columns that hold the bar's text with full menus. An open
    // menu has its name highlighted there, so a single differing column means that the bar is not
    // closed.
    bool topBarClosed() {
        for (int c = 1; c <= 35; ++c)
            if (pc::virt::attrAt(c, 1) != colors.activeColors[TopBar]) return false;
        return true;
    }
};

TEST_F(RunCycle, F5EndsTheProgramWithCodeZero) {
    start();
    pc::virt::key(f5);
    EXPECT_EQ(runMenuProgram(), 0);
    EXPECT_EQ(pc::virt::stdoutText(), "");
}

// Besides the open menu, the pending letter and the window level are checked, so that none of
// these keys leaves a half-opened state behind.
TEST_F(RunCycle, MenusNotInTheProgramOpenNothing) {
    start();
    for (std::uint16_t k : {altA, altH, f1, f2}) pc::virt::key(k);
    runUntilScriptEnds();
    EXPECT_EQ(input.openMenu, MenuCode::none);
    EXPECT_EQ(input.pendingLetter, 0);
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    EXPECT_TRUE(topBarClosed());
    EXPECT_EQ(pc::virt::rowText(1).substr(0, 35), "    File    Edit    Adapt    Help  ");
}

// A result of 0 comes from F5; -1 would mean that the script ran out first. F5 therefore still
// reaches the menu screen after a menu that does not open and one key more.
TEST_F(RunCycle, MenuScreenStillWorksAfterThem) {
    start();
    for (std::uint16_t k : {f1, altE, f5}) pc::virt::key(k);
    EXPECT_EQ(runMenuProgram(), 0);
}

TEST_F(RunCycle, AltFOpensTheFileMenu) {
    start();
    pc::virt::key(altF);
    runUntilScriptEnds();
    EXPECT_EQ(input.openMenu, MenuCode::file);
    EXPECT_EQ(windows.windowLevel, WindowLevel::one);
    // Four blanks come before "File", so column 5 is its first letter.
    EXPECT_EQ(pc::virt::attrAt(5, 1), colors.activeColors[TopBarHighlight]);
}

// The second Alt+F must close the menu and not open it anew, and the highlight has to go with it.
TEST_F(RunCycle, AltFTwiceLeavesTheTopBarClosed) {
    start();
    pc::virt::key(altF);
    pc::virt::key(altF);
    runUntilScriptEnds();
    EXPECT_EQ(input.openMenu, MenuCode::none);
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    EXPECT_TRUE(topBarClosed());
}

TEST_F(RunCycle, EscClosesTheFileMenu) {
    start();
    pc::virt::key(altF);
    pc::virt::key(esc);
    runUntilScriptEnds();
    EXPECT_EQ(input.openMenu, MenuCode::none);
    EXPECT_TRUE(topBarClosed());
}

TEST_F(RunCycle, UnsavedChangesAreRemindedOf) {
    start();
    // start-up and the main loop are called one by one because the change has to be marked between
    // them, which runMenuProgram gives no chance to do. The main loop ends by ScriptEnd when no
    // keys are left, so that is caught here.
    try {
        startUp();
        menu.menuChanged = true;
        mainLoop();
    } catch (const pc::virt::ScriptEnd&) {
    }
    std::string row = pc::virt::rowText(2);
    std::string text = "Use \"Save\" on the \"File\" menu to save the changes you made.";
    // Where a centred text starts, counted from 0. The text has 59 characters, so (82 - 59) / 2 -
    // 1 = 10: ten blanks before it and eleven after it in the 80 columns.
    EXPECT_EQ(row.substr((82 - text.size()) / 2 - 1, text.size()), text);
    EXPECT_EQ(pc::virt::attrAt(1, 2), colors.activeColors[Frame]);
}

// A user with limited menus gets a blank second row in the frame's colour even though the menu is
// marked as changed.
TEST_F(RunCycle, LimitedMenusShowNoReminder) {
    start({"-1", "1"});
    try {
        startUp();
        menu.menuChanged = true;
        mainLoop();
    } catch (const pc::virt::ScriptEnd&) {
    }
    EXPECT_EQ(pc::virt::rowText(2), std::string(80, ' '));
    EXPECT_EQ(pc::virt::attrAt(40, 2), colors.activeColors[Frame]);
    EXPECT_EQ(pc::virt::rowText(1).substr(0, 26), "    File    Edit    Help  ");
}

TEST_F(RunCycle, ItemNotConfirmedKeepsTheMenu) {
    start();
    pc::virt::key(enter);
    pc::virt::key(esc);      // no to "Main 1?"
    pc::virt::key(0x5000);   // Down: the menu screen still answers
    runUntilScriptEnds();
    // Down moved from item 1 to item 2, so Esc closed only the question and the key after it
    // reached the menu again.
    EXPECT_EQ(menu.currentItem, 2);
    EXPECT_EQ(input.openMenu, MenuCode::none);
}

}  // namespace
