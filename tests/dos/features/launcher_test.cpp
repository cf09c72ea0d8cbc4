// Running items: the batch file, runs beneath the menu, the keywords,
// questions, passwords, the confirmation and every refusal.
#include <gtest/gtest.h>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>
#include "common/literal_words.h"
#include "dos/services/launch_plan.h"
#include "dos/services/menu_file.h"
#include "dos/app/startup.h"
#include "dos/model/settings.h"
#include "dos/widgets/input.h"
#include "dos/widgets/screen.h"
#include "pc/dos.h"
#include "pc/env.h"
#include "pc/virtual.h"
#include "tests/support/machine.h"
#include "tests/support/program.h"

using namespace zel;
using namespace menulib;

namespace fs = std::filesystem;

namespace {

// GoogleTest prints a parameter through operator<< when it finds one, so the case's own name
// appears in a failure instead of a dump of bytes. The constraint limits the template to types
// whose what converts to a std::string. The structs below share this unnamed namespace, so
// argument-dependent lookup finds the operator for them.
template <class T>
    requires requires(const T& t) { std::string(t.what); }
std::ostream& operator<<(std::ostream& o, const T& t) {
    return o << t.what;
}

// Key words as the BIOS gives them: the scan code in the high byte and the character in the low
// byte. Enter is scan code 1C with character 0D; F1 has no character, so its low byte is 0.
constexpr std::uint16_t enter = 0x1C0D, esc = 0x011B, f1 = 0x3B00;

bool onScreen(const std::string& text) { return pc::virt::screenText().find(text) != std::string::npos; }

// Splits at CR LF and marks a last line that lacks one, so a comparison also checks the line ends.
// "A\r\nB" gives "A" and "B<no CR LF>", while "A\r\n" gives just "A", with no empty line after it.
// A lone LF stays inside its line and makes the comparison fail.
std::vector<std::string> linesOf(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < file.size()) {
        std::size_t end = file.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(file.substr(at) + "<no CR LF>");
            break;
        }
        lines.push_back(file.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Drive 0 asks for the current drive. The directory comes back without drive or leading backslash,
// so both are put in front: drive number 2 and "MENU" become "C:\MENU".
std::string currentDirectory() {
    std::string dir;
    pc::dos::currentDirectory(0, dir);
    return std::string(1, char('A' + pc::dos::currentDrive())) + ":\\" + dir;
}

// Creates the folders above the file first, so a test can name a path in a folder that doesn't
// exist yet. An existing file is truncated, and binary mode keeps CR LF as given.
void touch(const fs::path& p, const std::string& bytes = "") {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// The machine of the examples: the program in C:\MENU (with its command
// processor), WP.EXE and BACKUP.BAT in C:\WP, WIN.COM in C:\WINDOWS, both
// on PATH, and a folder C:\DATA. Item 5 of MAINMENU is "Word".
class Launch : public ::testing::Test {
protected:
    // Read once, when start() builds the machine from it. A test that wants other arguments,
    // variables or hardware has to change it before calling start().
    pc::virt::Setup setup;
    std::unique_ptr<TestMachine> machine;
    std::string settingsLine = "\"05551017";   // no confirmation, default mode 1
    std::string itemName = "Word";
    std::string itemPassword;
    // Set before start(), which leaves ZELW.EXE out when this is false.
    bool withZelw = true;

    // The first argument comes back in the last line of the batch files, as in "ZEL2 5 1
    // MAINMENU", so the expected lines depend on it. PATH has to stay the first variable, because
    // LaunchFailure::play() replaces element 0 to take C:\WINDOWS off the path.
    Launch() {
        setup.args = {"5", "1"};
        setup.environment = {"PATH=C:\\WP;C:\\WINDOWS"};
    }

    // Builds the machine and then its files; the menu program itself does not run until
    // runMenuProgram(). Keys are queued between the two calls. Settings line, item name, password
    // and ZELW.EXE are read here, so changes to those members after this call have no effect.
    void start(const std::string& commands) {
        machine = std::make_unique<TestMachine>(setup);
        std::string menu = settingsLine + "\r\n\r\n";
        // Each item takes three lines: name, commands and password. The empty third line means no
        // password. Item 5 has to follow exactly four such items, because the tests look for its
        // highlight in row 8 and for "MAINMENU 5" in the batch file.
        for (int i = 1; i <= 4; ++i) menu += "Item " + std::to_string(i) + "\r\nECHO " + std::to_string(i) + "\r\n\r\n";
        menu += itemName + "\r\n" + commands + "\r\n" + itemPassword + "\r\n";
        menu += "Item 6\r\nECHO 6\r\n\r\n";
        machine->writeFile("MAINMENU.ZEL", menu);
        // The command processor can be an empty file: child runs are recorded for the tests to
        // inspect. Its presence still matters, since tests that remove it expect the start to
        // fail.
        machine->writeFile("zelcmd", "");
        if (withZelw) machine->writeFile("ZELW.EXE", "");
        touch(machine->driveC / "WP" / "WP.EXE");
        touch(machine->driveC / "WP" / "BACKUP.BAT");
        touch(machine->driveC / "WINDOWS" / "WIN.COM");
        fs::create_directories(machine->driveC / "DATA");
    }

    // Reads through linesOf(), so a batch file whose last line isn't ended by CR LF differs from
    // the expected lines. The default name holds as long as the ZEL variable is unset.
    std::vector<std::string> batch(const std::string& name = "ZEL$.BAT") { return linesOf(machine->readFile(name)); }
    bool batchExists(const std::string& name = "ZEL$.BAT") { return machine->exists(name); }
};

// ---- the examples, in every form ------------------------------------------

struct Example {
    const char* what;
    const char* commands;
    bool confirm;                      // mode 4 always asks
    std::vector<std::string> lines;    // the batch file; none when empty
    const char* child;                 // run beneath the menu; "" none ("{COMSPEC}" the processor)
    const char* childParameters;
};

// One environment in which every Example is repeated. A field that changes the batch file needs
// its counterpart in filled(), or the expected lines no longer match.
struct Form {
    const char* what;
    std::uint8_t dosMajor, dosMinor;
    const char* zel;       // "" unset
    bool limited;
};

// Turns the marks of an expected line into the text for one form. Each mark is replaced until none
// is left, so a replacement must not contain its own mark, or the loop would not end.
std::string filled(std::string line, const Form& f) {
    auto put = [&](const std::string& mark, const std::string& text) {
        for (std::size_t at; (at = line.find(mark)) != std::string::npos;) line.replace(at, mark.size(), text);
    };
    // From DOS 3.30 on, a batch file can use "@" and CALL. Version 5.0 passes by its major number,
    // 3.30 by its minor number, and 3.20 fails both tests, so it gets "ECHO OFF>NUL" and "COMMAND
    // /C ".
    bool dos330 = f.dosMajor > 3 || f.dosMinor >= 30;
    put("{ECHO}", dos330 ? "@ECHO OFF" : "ECHO OFF>NUL");
    put("{CALL}", dos330 ? "CALL " : "COMMAND /C ");
    put("{ZEL2}", f.limited ? "ZEL2 -5" : "ZEL2 5");
    // The tag loses its blanks and becomes upper case in the file name: ZEL=" a b" gives
    // ZEL$AB.BAT.
    put("{BAT}", *f.zel ? "ZEL$AB.BAT" : "ZEL$.BAT");
    // Taken from the machine's environment at the moment of the call, so filled() is used after
    // start().
    put("{COMSPEC}", pc::env::get("COMSPEC"));
    return line;
}

// Combine pairs the 7 examples with the 5 forms, which makes 35 tests.
class LaunchExample : public Launch, public ::testing::WithParamInterface<std::tuple<Example, Form>> {};

// The result code tells the two outcomes apart. Code 3 means that the menu program ended and left
// its batch file to the outer loop; -1 means that the scripted keys ran out while the menu was
// waiting again after a run beneath it.
TEST_P(LaunchExample, WritesExactlyItsBatchFileOrRunsItsProgram) {
    const auto& [e, f] = GetParam();
    setup.profile.dosMajor = f.dosMajor;
    setup.profile.dosMinor = f.dosMinor;
    if (*f.zel) setup.environment.push_back(std::string("ZEL=") + f.zel);
    if (f.limited) setup.args = {"-5", "1"};
    start(e.commands);
    pc::virt::key(enter);
    // Without this key a Windows item would stop at its confirmation, and the result would be -1
    // instead of 3.
    if (e.confirm) pc::virt::text("Y");
    int code = runMenuProgram();
    std::string file = filled("{BAT}", f);
    // No expected lines stands for a direct start of a program, for which the test requires that
    // no batch file was written.
    if (e.lines.empty()) {
        EXPECT_FALSE(batchExists(file));
    } else {
        std::vector<std::string> expected;
        for (const std::string& l : e.lines) expected.push_back(filled(l, f));
        EXPECT_EQ(batch(file), expected);
    }
    if (*e.child) {
        EXPECT_EQ(code, -1) << "the menu is back, waiting";
        // ASSERT, not EXPECT: the next lines index the first run, which must exist.
        ASSERT_EQ(pc::virt::childRuns().size(), 1u);
        EXPECT_EQ(pc::virt::childRuns()[0].program, filled(e.child, f));
        EXPECT_EQ(pc::virt::childRuns()[0].parameters, filled(e.childParameters, f));
        EXPECT_EQ(currentDirectory(), "C:\\MENU");
        EXPECT_EQ(pc::virt::attrAt(6, 8), colors.activeColors[NormalHighlight]) << "item 5 highlighted again";
        EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    } else {
        EXPECT_EQ(code, 3);
        EXPECT_TRUE(pc::virt::childRuns().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, LaunchExample,
    ::testing::Combine(
        ::testing::Values(
            Example{"WpInMode1", "WP", false,
                    {"{ECHO}", "CLS", "C:", "CD\\WP", "WP.EXE", "C:", "CD\\MENU", "SET ZELITEM=MAINMENU 5 Word", "{ZEL2} 1 MAINMENU"}, "", ""},
            Example{"WpInMode2", "~~WP", false, {}, "C:\\WP\\WP.EXE", ""},
            Example{"PathArgumentInMode2", "~~WP C:\\DATA\\X.DOC", false, {}, "C:\\WP\\WP.EXE", "C:\\DATA\\X.DOC"},
            Example{"EscapedBlankInMode2", "~~WP A\\ B", false,
                    {"{ECHO}", "CLS", "WP.EXE A\\ B", "C:", "CD\\MENU", "EXIT", "{ZEL2} 1 MAINMENU"}, "{COMSPEC}", " /C C:\\MENU\\{BAT}"},
            Example{"EchoInMode2", "~~CD\\DATA~ECHO Hello~PAUSE", false,
                    {"{ECHO}", "CLS", "ECHO Hello", "PAUSE", "C:", "CD\\MENU", "EXIT", "{ZEL2} 1 MAINMENU"},
                    "{COMSPEC}", " /C C:\\MENU\\{BAT}"},
            Example{"WordInMode4", "~~~~WP", true,
                    {"{ECHO}", "CLS", "ECHO Loading Windows and ZEL for Windows and \"Word\" . . .",
                     "WIN.COM C:\\MENU\\ZELW.EXE MAINMENU 5 !", "C:", "CD\\MENU", "SET ZELITEM=MAINMENU 5 Word", "{ZEL2} 1 MAINMENU"},
                    "", ""},
            Example{"BatchProgram", "BACKUP", false,
                    {"{ECHO}", "CLS", "C:", "CD\\WP", "{CALL}BACKUP.BAT", "C:", "CD\\MENU", "SET ZELITEM=MAINMENU 5 Word", "{ZEL2} 1 MAINMENU"}, "",
                    ""}),
        ::testing::Values(Form{"Dos5", 5, 0, "", false}, Form{"Dos320", 3, 20, "", false},
                          Form{"Dos330", 3, 30, "", false}, Form{"Tagged", 5, 0, " a b", false},
                          Form{"Limited", 5, 0, "", true})),
    [](const auto& info) {
        // Gives names such as WpInMode1_Dos5. GoogleTest accepts letters, digits and underscores
        // here and needs each name to be unique, which limits what can be written in the what
        // fields.
        return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).what;
    });

// ---- refusals and failures ---------------------------------------------------

struct Failure {
    const char* what;
    const char* commands;
    const char* password;
    std::vector<std::string> typed;   // after Enter on the item; "\n" Enter, "\x1b" Esc, "<F1>" F1
    const char* message;              // "" when nothing is shown
    const char* environment;          // one more variable, or ""
    bool noZelw;
    bool noWinCom;
};

class LaunchFailure : public Launch, public ::testing::WithParamInterface<Failure> {
protected:
    // Plays one row. The members and the environment are set before start(), which reads them; the
    // stale batch file comes after it, because the machine must exist. With dismiss set, Esc
    // closes the message so that the state of the menu behind it can be checked; otherwise the
    // script ends with the message still on the screen.
    void play(bool dismiss) {
        const Failure& f = GetParam();
        itemPassword = f.password;
        withZelw = !f.noZelw;
        if (*f.environment) setup.environment.push_back(f.environment);
        // WIN.COM stays on the disk in C:\WINDOWS; just the way to it along PATH is gone.
        if (f.noWinCom) setup.environment[0] = "PATH=C:\\WP";
        start(f.commands);
        machine->writeFile("ZEL$.BAT", "STALE\r\n");
        pc::virt::key(enter);
        for (const std::string& t : f.typed) {
            // Whole elements are compared, so "\n", "\x1b" and "<F1>" must stand alone in the
            // list. Joined to other text they would go to text() as typed characters.
            if (t == "\n") pc::virt::key(enter);
            else if (t == "\x1b") pc::virt::key(esc);
            else if (t == "<F1>") pc::virt::key(f1);
            else pc::virt::text(t);
        }
        // Rows without a message get no extra Esc, since there is no message window to take it and
        // the key would reach the menu.
        if (dismiss && *f.message) pc::virt::key(esc);
        // A refusal must not end the program. Code 3 here would send the outer loop to a batch
        // file, and the one lying there is the stale one.
        EXPECT_EQ(runMenuProgram(), -1);
    }
};

TEST_P(LaunchFailure, ShowsItsMessage) {
    play(false);
    const Failure& f = GetParam();
    if (*f.message) {
        EXPECT_TRUE(onScreen(f.message)) << pc::virt::screenText();
        EXPECT_TRUE(onScreen("A message from ZEL"));
    }
    EXPECT_TRUE(pc::virt::childRuns().empty());
}

// Checks that a refusal undoes what came before it: windows closed, the same menu and item, the
// highlight back and the directory restored, even for items that change drive or directory before
// they fail.
TEST_P(LaunchFailure, LeavesTheMenuAsItWas) {
    play(true);
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    EXPECT_NE(input.openMenu, MenuCode::itemReady);
    EXPECT_EQ(menu.currentItem, 5);
    EXPECT_EQ(menu.menuName.str(), "MAINMENU");
    EXPECT_EQ(currentDirectory(), "C:\\MENU");
    EXPECT_TRUE(pc::virt::childRuns().empty());
    EXPECT_EQ(pc::virt::attrAt(6, 8), colors.activeColors[NormalHighlight]);
    EXPECT_FALSE(onScreen("A message from ZEL"));
    // Nothing ran, so the outer loop was not asked to run anything either.
    if (batchExists()) {
        // Both outcomes pass: the stale file is gone, or it is untouched. A batch file newly
        // written for the refused item fails.
        EXPECT_EQ(machine->readFile("ZEL$.BAT"), "STALE\r\n");
    }
}

// Messages show the command as the launcher reads it. "CD \NOWHERE" is reported as "CD\NOWHERE",
// without its blank, and "C:\WP\NOPE.EXE /X" as "NOPE.EXE /X", without its directory. Changes of
// drive and directory alone, as in "~~C:~CD\DATA", don't count as doing anything. Leaving a
// password or question with Esc, or entering an empty password, returns to the menu silently.
INSTANTIATE_TEST_SUITE_P(
    Table, LaunchFailure,
    ::testing::Values(
        Failure{"WrongPassword", "WP", "Secret", {"abc", "\n"}, "*** isn't the right password!", "", false, false},
        // One mask character for each character typed, blanks too.
        Failure{"WrongPasswordWithABlank", "WP", "Secret", {" a c", "\n"}, "**** isn't the right password!", "",
                false, false},
        Failure{"NoPasswordTyped", "WP", "Secret", {"\n"}, "", "", false, false},
        Failure{"EscAtPassword", "WP", "Secret", {"se", "\x1b"}, "", "", false, false},
        Failure{"EscAtQuestion", "ECHO ^Name?^", "", {"Ann", "\x1b"}, "", "", false, false},
        // F1 leaves the question for Help, whose document is not in this program directory.
        Failure{"F1AtQuestion", "ECHO ^Name?^", "", {"Ann", "<F1>"}, "I can't find file ZEL.DOC!", "", false, false},
        Failure{"Quit", "quit", "", {}, "You can't quit Windows from here.", "", false, false},
        Failure{"WinInsideWindows", "WIN", "", {}, "Hit \"Alt-Tab\" to switch to Windows -- which is now running!",
                "windir=C:\\WINDOWS", false, false},
        Failure{"Mode4InsideWindows", "~~~~WP", "", {}, "Hit \"Alt-Tab\" to switch to Windows -- which is now running!",
                "windir=C:\\WINDOWS", false, false},
        Failure{"WinComNotOnPath", "WIN /3", "", {}, "I can't find your Windows directory on your path!", "", false,
                true},
        Failure{"ZelwMissing", "win.com", "", {}, "To run this, I need ZELW.EXE (ZEL for Windows).", "", true, false},
        Failure{"DriveMissing", "~~Q:~WP", "", {}, "I can't find drive \"Q:\"!", "", false, false},
        Failure{"DirectoryMissing", "~~CD \\NOWHERE~WP", "", {}, "I can't find directory \"CD\\NOWHERE\"!", "", false,
                false},
        Failure{"FileMissing", "~~~C:\\WP\\NOPE.EXE /X", "", {}, "I can't find file \"NOPE.EXE /X\"!", "", false,
                false},
        Failure{"NothingToRun", "~~C:~CD\\DATA", "", {}, "This item doesn't do anything!", "", false, false}),
    [](const auto& info) { return std::string(info.param.what); });

// The script ends while the message is up, so the directory seen here is the one in force at that
// moment. LaunchFailure covers the return to C:\MENU once a message is closed.
TEST_F(Launch, MissingFileIsNamedAfterTheDirectoryChangesWereMade) {
    start("~~CD\\DATA~GAME.EXE");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), -1);
    EXPECT_TRUE(onScreen("I can't find file \"GAME.EXE\"!"));
    EXPECT_EQ(currentDirectory(), "C:\\DATA") << "changed before the message, back after it";
}

// After the Esc the script is empty, so the program stops in the window that is open then. Finding
// the question there shows that the answer was refused and asked for again, not that the item was
// cancelled.
TEST_F(Launch, AnswerWithACaretIsAskedAgain) {
    start("ECHO ^Name?^");
    pc::virt::key(enter);
    pc::virt::text("a^b");
    pc::virt::key(enter);
    pc::virt::key(esc);   // the message
    EXPECT_EQ(runMenuProgram(), -1);
    EXPECT_TRUE(onScreen("Name?"));
    EXPECT_TRUE(onScreen("Type information, then hit ENTER."));
    EXPECT_FALSE(batchExists());
}

// The same keys as in the test before, without the Esc, so the script ends on the message itself.
TEST_F(Launch, TheCaretMessageIsShown) {
    start("ECHO ^Name?^");
    pc::virt::key(enter);
    pc::virt::text("a^b");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), -1);
    EXPECT_TRUE(onScreen("Don't type \"^\" in your answer."));
}

// The stale file is written before failWrites() is switched on. It has to disappear even though
// nothing can replace it, and the result must be -1: code 3 would tell the outer loop to run a
// file that isn't there.
TEST_F(Launch, BatchFileThatCannotBeWrittenRunsNothingAndLeavesNone) {
    start("WP");
    machine->writeFile("ZEL$.BAT", "STALE\r\n");
    pc::virt::failWrites(EACCES);   // the file written first cannot be made; the message says why
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), -1);
    EXPECT_TRUE(onScreen("File writing error!  Permission denied."));
    EXPECT_FALSE(batchExists()) << "no batch file of an earlier run is left for the outer loop";
    EXPECT_NE(input.openMenu, MenuCode::itemReady);
    EXPECT_EQ(currentDirectory(), "C:\\MENU");
}

// ---- the keywords -------------------------------------------------------------

TEST_F(Launch, DosPromptOpensTheCommandProcessorUnderItsOwnPrompt) {
    setup.environment.push_back("PROMPT=$p$g");
    start("dos");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), 3);
    EXPECT_EQ(batch(), (std::vector<std::string>{"@ECHO OFF", "CLS", "CD\\",
                                                 "PROMPT Type EXIT to return to menu.$_$p$g", "C:\\MENU\\ZELCMD",
                                                 "PROMPT $p$g", "REM", "C:", "CD\\MENU", "SET ZELITEM=MAINMENU 5 Word", "ZEL2 5 1 MAINMENU"}));
}

TEST_F(Launch, DosPromptInMode4RunsInMode1) {
    start("~~~~DOS");
    pc::virt::key(enter);   // no Windows confirmation
    EXPECT_EQ(runMenuProgram(), 3);
    EXPECT_EQ(batch()[2], "CD\\");
}

// Two differences from mode 1: there is no "CD\" at the start, and EXIT replaces SET ZELITEM.
// PROMPT isn't set on this machine, so "$P$G" is used and restored.
TEST_F(Launch, DosPromptInMode2RunsTheRestThroughTheBatchFile) {
    start("~~DOS");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), -1);
    EXPECT_EQ(batch(), (std::vector<std::string>{"@ECHO OFF", "CLS", "PROMPT Type EXIT to return to menu.$_$P$G",
                                                 "C:\\MENU\\ZELCMD", "PROMPT $P$G", "REM", "C:", "CD\\MENU", "EXIT",
                                                 "ZEL2 5 1 MAINMENU"}));
    ASSERT_EQ(pc::virt::childRuns().size(), 1u);
    EXPECT_EQ(pc::virt::childRuns()[0].parameters, " /C C:\\MENU\\ZEL$.BAT");
}

// A command that names a menu file, and the menu that must be loaded for it.
struct LinkCase { const char* what; const char* commands; const char* menu; };

class LaunchLink : public Launch, public ::testing::WithParamInterface<LinkCase> {};

// Nothing is run and no batch file is written: the program stays up and changes its menu. The
// highlight is expected in row 4, the row of item 1, although item 5 was chosen in the old menu.
TEST_P(LaunchLink, LoadsTheMenuAtItsFirstItem) {
    settingsLine = "\"15551017";   // the link is confirmed too
    start(GetParam().commands);
    machine->writeFile("GAMES.ZEL", "\"05551017\r\n\r\nGame 1\r\nECHO g1\r\n\r\nGame 2\r\nECHO g2\r\n\r\n");
    machine->writeFile("AB.ZEL", "\"05551017\r\n\r\nAb 1\r\nECHO a\r\n\r\n");
    pc::virt::key(enter);
    pc::virt::text("Y");
    EXPECT_EQ(runMenuProgram(), -1);
    EXPECT_EQ(menu.menuName.str(), GetParam().menu);
    EXPECT_EQ(menu.currentItem, 1);
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    EXPECT_FALSE(batchExists());
    EXPECT_TRUE(pc::virt::childRuns().empty());
    EXPECT_EQ(pc::virt::attrAt(6, 4), colors.activeColors[NormalHighlight]);
}

// The name before ".ZEL" decides. "AB.ZEL.TXT" loads AB although more follows, and "C:\X\AB.ZEL"
// loads the AB.ZEL of the program directory although the machine has no C:\X. Case and leading
// tildes make no difference.
INSTANTIATE_TEST_SUITE_P(Links, LaunchLink,
                         ::testing::Values(LinkCase{"Plain", "GAMES.ZEL", "GAMES"},
                                           LinkCase{"LowerCaseInMode2", "~~games.zel", "GAMES"},
                                           LinkCase{"WithMore", "AB.ZEL.TXT", "AB"},
                                           LinkCase{"DirectoryIgnored", "C:\\X\\AB.ZEL", "AB"}),
                         [](const auto& info) { return std::string(info.param.what); });

// A DOS file name has at most eight characters before the dot and LONGNAMES has nine, so the text
// goes into the batch file as an ordinary command.
TEST_F(Launch, NameOfNineCharactersIsNotALink) {
    start("LONGNAMES.ZEL");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), 3);
    EXPECT_EQ(batch()[2], "LONGNAMES.ZEL");
}

// windows says whether the item asks the Windows confirmation; line must be somewhere in the batch
// file.
struct WindowsCase { const char* what; const char* commands; bool windows; std::string line; };

class LaunchWindows : public Launch, public ::testing::WithParamInterface<WindowsCase> {};

// "Y" is queued just for the Windows rows. A row wrongly taken for Windows would stop at the
// confirmation and return -1, so the code 3 check covers both directions.
TEST_P(LaunchWindows, IsAWindowsItemOrNot) {
    start(GetParam().commands);
    pc::virt::key(enter);
    if (GetParam().windows) pc::virt::text("Y");
    EXPECT_EQ(runMenuProgram(), 3);
    std::vector<std::string> lines = batch();
    EXPECT_NE(std::find(lines.begin(), lines.end(), GetParam().line), lines.end()) << ::testing::PrintToString(lines);
}

// WINWORD begins with WIN but is a different word and stays as written. Five tildes act like four.
// "~~~~" alone still starts Windows with ZELW.EXE, unlike a mode 2 item without a program, which
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Windows, LaunchWindows,
    ::testing::Values(WindowsCase{"WinWord", "WINWORD", false, "WINWORD"},
                      WindowsCase{"WinWithSwitch", "WIN /3", true, "WIN.COM /3"},
                      WindowsCase{"WinCom", "win.com", true, "WIN.COM"},
                      WindowsCase{"FiveTildes", "~~~~~WP", true, "WIN.COM C:\\MENU\\ZELW.EXE MAINMENU 5 !"},
                      WindowsCase{"FourTildesAlone", "~~~~", true, "WIN.COM C:\\MENU\\ZELW.EXE MAINMENU 5 !"}),
    [](const auto& info) { return std::string(info.param.what); });

// A host program named like a command of the processor (echo in /usr/bin)
// never runs for it: the Windows item's ECHO line must not leave the program
// directory, where WIN.COM may be the only one.
TEST_F(Launch, WindowsBatchFileIgnoresHostProgramsNamedLikeProcessorCommands) {
    start("~~~~WP");
    // C:\WP is on PATH, so a search that accepted this file for ECHO would put a change to C:\WP
    // into the batch file. The full comparison below would show it.
    touch(machine->driveC / "WP" / "echo");
    pc::virt::key(enter);
    pc::virt::text("Y");
    EXPECT_EQ(runMenuProgram(), 3);
    EXPECT_EQ(batch(), (std::vector<std::string>{"@ECHO OFF", "CLS",
                                                 "ECHO Loading Windows and ZEL for Windows and \"Word\" . . .",
                                                 "WIN.COM C:\\MENU\\ZELW.EXE MAINMENU 5 !", "C:", "CD\\MENU",
                                                 "SET ZELITEM=MAINMENU 5 Word", "ZEL2 5 1 MAINMENU"}));
}

// The codes are the corners of a double-line frame in the PC character set: 0xC9 top left, 0xBB
// top right, 0xC8 bottom left. On 80 columns a width of 32 starts at column (80 - 32) / 2 = 24,
// and the opposite edge is at 24 + 32 = 56. Rows follow the same way: 10 + 7 = 17.
TEST_F(Launch, WindowsConfirmationSaysWindowsWillStart) {
    start("WIN");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), -1);
    // 23 + 9 wide and 7 high, centred.
    EXPECT_EQ(std::uint8_t(pc::virt::charAt(24, 10)), 0xC9);
    EXPECT_EQ(std::uint8_t(pc::virt::charAt(56, 10)), 0xBB);
    EXPECT_EQ(std::uint8_t(pc::virt::charAt(24, 17)), 0xC8);
    EXPECT_TRUE(onScreen("Word?"));
    EXPECT_TRUE(onScreen("YES -- execute"));
    EXPECT_TRUE(onScreen("NO -- cancel"));
    // The 29 characters start at column 25, just inside the frame, and include the blank on each
    // side of the sentence.
    EXPECT_EQ(pc::virt::rowText(16).substr(25, 29), " I'll need to start Windows. ") << pc::virt::screenText();
}

// ---- questions, passwords and the confirmation ------------------------------------

TEST_F(Launch, AnswerReplacesTheQuestion) {
    start("ECHO ^Your name?^~PAUSE");
    pc::virt::key(enter);
    pc::virt::text("Ann");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), 3);
    EXPECT_EQ(batch()[2], "ECHO " + literalWord("Ann"));
    EXPECT_EQ(batch()[3], "PAUSE");
    EXPECT_EQ(menu.rememberedAnswer.str(), "Ann");
}

// The script ends with the window open. A width of 45 starts at column (80 - 45) / 2 = 17; the
// question and the hint begin two columns further in, at 19, and the four letters of "Word" are
// centred from column 37.
TEST_F(Launch, QuestionWindowShowsTheItemAndTheQuestion) {
    start("ECHO ^Your name?^");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), -1);
    // (40 + 5) wide, 8 high: frame from column 17, row 9.
    EXPECT_EQ(std::uint8_t(pc::virt::charAt(17, 9)), 0xC9);
    EXPECT_EQ(pc::virt::rowText(10).find("Word"), 37u);
    EXPECT_EQ(pc::virt::rowText(14).substr(19, 10), "Your name?");
    EXPECT_EQ(pc::virt::rowText(16).substr(19, 33), "Type information, then hit ENTER.");
}

// The first run answers "one" and "two". In the second run Enter alone accepts the offered "one",
// and "three" is typed for the second question, which shows that "two" was not offered. Mode 2
// makes this possible, because the menu returns after each run; the batch file read here is that
// of the second run.
TEST_F(Launch, OnlyTheFirstAnswerIsRememberedAndOfferedAgain) {
    start("~~ECHO ^First?^ ^Second?^");
    pc::virt::key(enter);
    pc::virt::text("one");
    pc::virt::key(enter);
    pc::virt::text("two");
    pc::virt::key(enter);
    pc::virt::key(enter);   // the same item again: the first answer is offered
    pc::virt::key(enter);
    pc::virt::text("three");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), -1);
    EXPECT_EQ(batch()[2], "ECHO " + literalWord("one") + " " + literalWord("three"));
    EXPECT_EQ(pc::virt::childRuns().size(), 2u);
    EXPECT_EQ(menu.rememberedAnswer.str(), "one");
    EXPECT_EQ(menu.rememberedAnswerItem, 5);
}

// With no partner the caret starts no question, but it is still dropped: "a^b" becomes "ab".
TEST_F(Launch, QuestionWithoutItsClosingCaretIsNotAsked) {
    start("ECHO a^b");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), 3);
    EXPECT_EQ(batch()[2], "ECHO ab");
}

TEST_F(Launch, FourTildesAskNoQuestions) {
    start("~~~~^q^");
    pc::virt::key(enter);
    pc::virt::text("Y");   // the Windows confirmation, not a question
    EXPECT_EQ(runMenuProgram(), 3);
    EXPECT_EQ(batch()[3], "WIN.COM C:\\MENU\\ZELW.EXE MAINMENU 5 !");
}

TEST_F(Launch, PasswordIsComparedWithoutBlanksAndCase) {
    itemPassword = "Secret";
    start("WP");
    pc::virt::key(enter);
    pc::virt::text("se cret");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), 3);
    EXPECT_EQ(batch()[4], "WP.EXE");
}

// No Enter follows the text, so the window is still open when the script ends and the mask can be
// read. The plain letters must not appear anywhere on the screen.
TEST_F(Launch, PasswordIsAskedInItsWindowAndMasked) {
    itemPassword = "Secret";
    start("WP");
    pc::virt::key(enter);
    pc::virt::text("abc");
    EXPECT_EQ(runMenuProgram(), -1);
    EXPECT_TRUE(onScreen("PASSWORD:"));
    EXPECT_TRUE(onScreen("***"));
    EXPECT_FALSE(onScreen("abc"));
    EXPECT_EQ(std::uint8_t(pc::virt::charAt(17, 11)), 0xC9);   // 45 x 5, centred
}

// The width is 13 + 9 = 22, so the frame runs from column (80 - 22) / 2 = 29 to 29 + 22 = 51, and
// from row 11 to 11 + 5 = 16. The last check separates this box from the Windows one, which has an
// additional sentence and is therefore larger.
TEST_F(Launch, ConfirmationBoxAsksForTheItem) {
    settingsLine = "\"15551017";
    start("WP");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), -1);
    // At least 13 + 9 wide, 5 high, centred: columns 29-51, rows 11-16.
    EXPECT_EQ(std::uint8_t(pc::virt::charAt(29, 11)), 0xC9);
    EXPECT_EQ(std::uint8_t(pc::virt::charAt(51, 11)), 0xBB);
    EXPECT_EQ(std::uint8_t(pc::virt::charAt(29, 16)), 0xC8);
    EXPECT_TRUE(onScreen("Word?"));
    EXPECT_EQ(pc::virt::rowText(14).substr(31, 17), "Y  YES -- execute");
    EXPECT_EQ(pc::virt::rowText(15).substr(31, 15), "N  NO -- cancel");
    EXPECT_FALSE(onScreen("I'll need to start Windows."));
}

// Keys given to the confirmation box, and whether the item runs after them.
struct Answer { const char* what; std::vector<std::uint16_t> keys; bool runs; };

class LaunchConfirmation : public Launch, public ::testing::WithParamInterface<Answer> {};

// A refused item gives -1, no batch file and closed windows; an accepted one gives 3 and a batch
// file. WP is a mode 1 item, so running it ends the program.
TEST_P(LaunchConfirmation, OnlyYesRuns) {
    settingsLine = "\"15551017";
    start("WP");
    pc::virt::key(enter);
    for (std::uint16_t k : GetParam().keys) pc::virt::key(k);
    EXPECT_EQ(runMenuProgram(), GetParam().runs ? 3 : -1);
    EXPECT_EQ(batchExists(), GetParam().runs);
    if (!GetParam().runs) {
        EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    }
}

// The letters are lower case: 0x79 is "y" and 0x6E is "n". Enter alone runs the item because the
// box opens on YES; Down (0x5000) followed by Enter picks NO.
INSTANTIATE_TEST_SUITE_P(Answers, LaunchConfirmation,
                         ::testing::Values(Answer{"Y", {0x1579}, true}, Answer{"Enter", {enter}, true},
                                           Answer{"N", {0x316E}, false}, Answer{"Esc", {esc}, false},
                                           Answer{"DownEnter", {0x5000, enter}, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Start-up and main loop are called separately here, because menuChanged has to be set after the
// menu is loaded and before the first key is read. The handlers turn the end of the script into -1
// and an exit into its code. Getting -1 shows that the save question came up before the item could
// run.
TEST_F(Launch, UnsavedChangesAreOfferedFirst) {
    start("WP");
    pc::virt::key(enter);
    EXPECT_EQ([] {
        try {
            startUp();
            menu.menuChanged = true;
            mainLoop();
        } catch (const pc::virt::ScriptEnd&) {
            return -1;
        } catch (const pc::virt::ProgramExit& e) {
            return e.code;
        }
    }(), -1);
    EXPECT_TRUE(onScreen("Do you want to save changes to the menu?"));
}

// ---- runs beneath the menu ---------------------------------------------------------

TEST_F(Launch, LastProgramFoundAlongPathRunsWithItsParameters) {
    start("~~WP/X");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), -1);
    ASSERT_EQ(pc::virt::childRuns().size(), 1u);
    EXPECT_EQ(pc::virt::childRuns()[0].program, "C:\\WP\\WP.EXE");
    EXPECT_EQ(pc::virt::childRuns()[0].parameters, "/X");
}

// Without a change of directory the program is still started: by its full
// path, since a start beneath the menu does not search PATH.
TEST_F(Launch, ProgramLeftInPlaceIsStartedByItsFullPath) {
    // The blank as third character makes prepareFirstCommand() leave "WP /X" alone, so the
    // launcher stays in C:\MENU. The result must equal that of "WP/X" all the same.
    start("~~WP /X");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), -1);
    ASSERT_EQ(pc::virt::childRuns().size(), 1u);
    EXPECT_EQ(pc::virt::childRuns()[0].program, "C:\\WP\\WP.EXE");
    EXPECT_EQ(pc::virt::childRuns()[0].parameters, "/X");
    EXPECT_FALSE(onScreen("Error in running"));
}

// DOS can't start a .BAT file as a program, so the processor gets it after "/C". The bare name is
// enough, because the launcher has gone to the directory of BACKUP.BAT first.
TEST_F(Launch, BatchProgramBeneathTheMenuRunsThroughTheProcessor) {
    start("~~BACKUP now");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), -1);
    ASSERT_EQ(pc::virt::childRuns().size(), 1u);
    EXPECT_EQ(pc::virt::childRuns()[0].program, pc::env::get("COMSPEC"));
    EXPECT_EQ(pc::virt::childRuns()[0].parameters, " /C BACKUP.BAT now");
}

// BACKUP needs the processor, so removing zelcmd makes the start itself fail. The file is removed
// after start(), which creates it.
TEST_F(Launch, ChildThatCannotStartIsReportedAndTheMenuComesBack) {
    start("~~BACKUP");
    fs::remove(machine->programDir / "zelcmd");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), -1);
    EXPECT_TRUE(onScreen("Error in running Word")) << pc::virt::screenText();
}

// Repeats the whole cycle of run and return. A directory not restored, or a window left open,
// would show in the later runs or in the final Down, which has to reach item 6.
TEST_F(Launch, ManyRunsBeneathTheMenuComeBackEachTime) {
    start("~~WP");
    for (int i = 0; i < 20; ++i) pc::virt::key(enter);
    pc::virt::key(0x5000);   // Down still moves the highlight afterwards
    EXPECT_EQ(runMenuProgram(), -1);
    EXPECT_EQ(pc::virt::childRuns().size(), 20u);
    EXPECT_EQ(menu.currentItem, 6);
    EXPECT_EQ(currentDirectory(), "C:\\MENU");
}

// ---- mode 3 --------------------------------------------------------------------------

TEST_F(Launch, Mode3SwapsAndRunsBeneathTheMenu) {
    start("~~~WP");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), -1);
    ASSERT_EQ(pc::virt::childRuns().size(), 1u);
    EXPECT_EQ(pc::virt::childRuns()[0].program, "C:\\WP\\WP.EXE");
    EXPECT_EQ(menu.itemNames[5].str(), "Word");
    EXPECT_EQ(menu.itemCommands[5].str(), "~~~WP") << "the image came back";
    EXPECT_EQ(pc::virt::attrAt(6, 8), colors.activeColors[NormalHighlight]);
    EXPECT_FALSE(onScreen("Error in running"));
}

// emsKB is the expanded memory of the machine; lines is the batch file expected when it isn't
// enough for the swap.
struct Fallback { const char* what; const char* commands; std::uint32_t emsKB; std::vector<std::string> lines; };

class LaunchMode3Fallback : public Launch, public ::testing::WithParamInterface<Fallback> {};

// The run goes to the outer loop: its batch file starts where the launcher
// had gone and has no EXIT, which would end the outer loop.
TEST_P(LaunchMode3Fallback, EndsWithCode3AndABatchFileForTheOuterLoop) {
    setup.profile.emsKB = GetParam().emsKB;
    start(GetParam().commands);
    machine->writeFile("ZEL$.BAT", "STALE\r\n");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), 3);
    EXPECT_TRUE(pc::virt::childRuns().empty());
    EXPECT_EQ(batch(), GetParam().lines);
    EXPECT_EQ(currentDirectory(), "C:\\MENU");
}

// "~~~WP" had taken the launcher to C:\WP, so the file begins with "C:" and "CD\WP". "~~~WP /X"
// left it in C:\MENU, hence "CD\MENU" before the program as well as after it. In this table 64 KB
// is handled like no expanded memory at all. BACKUP.BAT is run with CALL, since control would
// otherwise not return to the lines that restart the menu.
INSTANTIATE_TEST_SUITE_P(
    Mode3, LaunchMode3Fallback,
    ::testing::Values(
        Fallback{"BatchWithoutEms", "~~~CD\\DATA~ECHO Hello~PAUSE", 0,
                 {"@ECHO OFF", "CLS", "C:", "CD\\DATA", "ECHO Hello", "PAUSE", "C:", "CD\\MENU", "SET ZELITEM=MAINMENU 5 Word", "ZEL2 5 1 MAINMENU"}},
        Fallback{"DirectWithoutEms", "~~~WP /X", 0,
                 {"@ECHO OFF", "CLS", "C:", "CD\\MENU", "WP.EXE /X", "C:", "CD\\MENU", "SET ZELITEM=MAINMENU 5 Word", "ZEL2 5 1 MAINMENU"}},
        Fallback{"DirectInItsDirectoryWithoutEms", "~~~WP", 0,
                 {"@ECHO OFF", "CLS", "C:", "CD\\WP", "WP.EXE", "C:", "CD\\MENU", "SET ZELITEM=MAINMENU 5 Word", "ZEL2 5 1 MAINMENU"}},
        Fallback{"DirectWithTooLittleEms", "~~~WP", 64,
                 {"@ECHO OFF", "CLS", "C:", "CD\\WP", "WP.EXE", "C:", "CD\\MENU", "SET ZELITEM=MAINMENU 5 Word", "ZEL2 5 1 MAINMENU"}},
        Fallback{"BatchProgramWithoutEms", "~~~BACKUP", 0,
                 {"@ECHO OFF", "CLS", "C:", "CD\\WP", "CALL BACKUP.BAT", "C:", "CD\\MENU", "SET ZELITEM=MAINMENU 5 Word", "ZEL2 5 1 MAINMENU"}}),
    [](const auto& info) { return std::string(info.param.what); });

// The fallback depends on its batch file. When that can't be written, the program has to stay in
// the menu with -1, because code 3 would leave the outer loop nothing to run.
TEST_F(Launch, Mode3FallbackThatCannotBeWrittenStaysInTheMenu) {
    setup.profile.emsKB = 0;
    start("~~~WP");
    pc::virt::failWrites(EROFS);
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), -1);
    EXPECT_TRUE(onScreen("File writing error!  The disk is read-only."));
    EXPECT_FALSE(batchExists());
}

// A direct start that the swap reached but that failed is reported like
// one in mode 2; no batch file runs in its place (a stale one is gone at
// start-up, and none is written).
TEST_F(Launch, Mode3DirectStartThatFailsIsReported) {
    start("~~~BACKUP");
    fs::remove(machine->programDir / "zelcmd");
    machine->writeFile("ZEL$.BAT", "STALE\r\n");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), -1);
    EXPECT_TRUE(onScreen("Error in running Word")) << pc::virt::screenText();
    EXPECT_FALSE(batchExists());
}

// Unlike a direct start, a failed start of the processor is not reported: the commands still fit
// in a batch file, so they go to the outer loop. The file has to take that loop's form, with SET
// ZELITEM and without EXIT.
TEST_F(Launch, Mode3BatchThatCannotStartGoesToTheOuterLoop) {
    start("~~~ECHO Hello");
    fs::remove(machine->programDir / "zelcmd");
    pc::virt::key(enter);
    EXPECT_EQ(runMenuProgram(), 3);
    EXPECT_EQ(batch(), (std::vector<std::string>{"@ECHO OFF", "CLS", "C:", "CD\\MENU", "ECHO Hello", "C:", "CD\\MENU",
                                                 "SET ZELITEM=MAINMENU 5 Word", "ZEL2 5 1 MAINMENU"}));
}

// ---- the helpers ---------------------------------------------------------------------

struct Strip { const char* what; const char* in; const char* out; };

class StripRemarks : public ::testing::TestWithParam<Strip> {};

// The string is changed in place, so the test works on a copy of the table's text.
TEST_P(StripRemarks, DropsRemarkCommands) {
    std::string c = GetParam().in;
    stripRemarks(c);
    EXPECT_EQ(c, GetParam().out);
}

// REM counts as a remark when the word ends there: "REMARK" and "REMX" stay. A remark goes
// together with the tilde after it, so "DIR~Rem x~PAUSE" becomes "DIR~PAUSE"; at the end there is
// none, and "DIR~REM" keeps its own tilde as "DIR~". Leading tildes stay because they carry the
// mode, and the empty command in "A~~B" stays too.
INSTANTIATE_TEST_SUITE_P(
    Table, StripRemarks,
    ::testing::Values(Strip{"Remark", "REMARK", "REMARK"}, Strip{"RemAlone", "rem", ""},
                      Strip{"RemWithText", "REM hello there", ""}, Strip{"RemThenDir", "REM~DIR", "DIR"},
                      Strip{"RemInTheMiddle", "DIR~Rem x~PAUSE", "DIR~PAUSE"},
                      Strip{"RemAtTheEnd", "DIR~REM", "DIR~"}, Strip{"LeadingBlanks", "  REM x~  DIR", "DIR"},
                      Strip{"ModeKept", "~~REM x~WP", "~~WP"}, Strip{"OnlyTildes", "~~~~", "~~~~"},
                      Strip{"TildesAndOneCharacter", "~~~X", "~~~X"}, Strip{"Empty", "", ""},
                      Strip{"RemxKept", "DIR~REMX~Y", "DIR~REMX~Y"}, Strip{"TwoRemarks", "rem~REM a~X", "X"},
                      Strip{"EmptyCommandKept", "A~~B", "A~~B"}),
    [](const auto& info) { return std::string(info.param.what); });

// The helpers work on the machine of the examples, from C:\MENU.
class LauncherHelpers : public Launch {
protected:
    // GoogleTest calls this before each test body, so the files and PATH are ready. The menu
    // program isn't run in these tests; the helpers are called directly.
    void SetUp() override { start("WP"); }
};

struct Prepare { const char* what; const char* in; const char* out; bool resolved; };

class PrepareFirstCommand : public LauncherHelpers, public ::testing::WithParamInterface<Prepare> {};

// The flag is first set to the opposite of the expected value. A call that forgot to write it, in
// either direction, would therefore fail.
TEST_P(PrepareFirstCommand, MakesTheProgramsDirectoryCurrent) {
    std::string c = GetParam().in;
    launch.firstCommandResolved = !GetParam().resolved;
    prepareFirstCommand(c);
    EXPECT_EQ(c, GetParam().out);
    EXPECT_EQ(launch.firstCommandResolved, GetParam().resolved);
}

// A found program is split into drive, directory and name: "WP" becomes "C:~CD \WP~WP.EXE". Parts
// not given are not added, so "\WP\WP.EXE" gets no drive and "C:WP.EXE" no CD. A command that
// starts with CD or a drive alone is left as it is, as is a name that isn't found. Quotes move to
// the part that has blanks: "\MY DIR" keeps them and PROG.EXE loses them. The bytes 02 and 03
// enclose text typed by the user, which is not resolved.
INSTANTIATE_TEST_SUITE_P(
    Table, PrepareFirstCommand,
    ::testing::Values(Prepare{"FoundAlongPath", "WP", "C:~CD \\WP~WP.EXE", true},
                      Prepare{"LowerCase", "wp", "C:~CD \\WP~WP.EXE", true},
                      Prepare{"WithSwitch", "WP/X", "C:~CD \\WP~WP.EXE/X", true},
                      Prepare{"ThirdCharacterBlank", "WP /X", "WP /X", false},
                      Prepare{"FullPath", "C:\\WP\\WP.EXE /X", "C:~CD \\WP~WP.EXE /X", true},
                      Prepare{"Root", "C:\\WP.EXE", "C:~CD\\~WP.EXE", true},
                      Prepare{"NoDrive", "\\WP\\WP.EXE", "CD \\WP~WP.EXE", true},
                      Prepare{"NoDriveRoot", "\\WP.EXE", "CD\\~WP.EXE", true},
                      Prepare{"DriveOnly", "C:WP.EXE", "C:~WP.EXE", true},
                      Prepare{"DriveThenTilde", "C:~WP", "C:~WP", false},
                      Prepare{"CdFirst", "CD\\DATA~ECHO", "CD\\DATA~ECHO", false},
                      Prepare{"CdBlank", "cd data~ECHO", "cd data~ECHO", false},
                      Prepare{"NotFound", "ECHO Hello", "ECHO Hello", false},
                      Prepare{"Trimmed", "~~ WP ~~", "C:~CD \\WP~WP.EXE", true},
                      Prepare{"BatchFile", "BACKUP~X", "C:~CD \\WP~BACKUP.BAT~X", true},
                      Prepare{"ShortCommand", "AB", "AB", false},
                      Prepare{"QuotedPathWithBlanks", "\"C:\\MY DIR\\PROG.EXE\" a b", "C:~CD \"\\MY DIR\"~PROG.EXE a b", true},
                      Prepare{"QuotedNameWithBlanks", "\"\\WP\\MY PROG.EXE\"", "CD \\WP~\"MY PROG.EXE\"", true},
                      Prepare{"QuotedHostPath", "\"/tmp/my dir/prog.sh\" a", "\"/tmp/my dir/prog.sh\" a", false},
                      Prepare{"TypedProgramName", "\x02WP\x03 x", "\x02WP\x03 x", false}),
    [](const auto& info) { return std::string(info.param.what); });

// cls is the number classifySegment() returns and out the command as it leaves it. resolvedBefore
// is the value of launch.firstCommandResolved at the call, which can change the result for the
// same text.
struct Classify { const char* what; const char* in; int cls; const char* out; bool resolvedBefore; };

class ClassifySegment : public LauncherHelpers, public ::testing::WithParamInterface<Classify> {};

TEST_P(ClassifySegment, SaysWhatTheCommandIs) {
    std::string s = GetParam().in;
    launch.firstCommandResolved = GetParam().resolvedBefore;
    EXPECT_EQ(classifySegment(s), GetParam().cls);
    EXPECT_EQ(s, GetParam().out);
}

// The rows give 255 for an empty command, 2 for a drive, 3 for a directory change, 1 for a
// program, 0 for one left to the processor and 9 for a program not found. A bare unknown name such
// as ECHO is left to the processor, but an extension, a directory or the resolved flag turns it
// into 9. Some literals are split after \x02 because a following "a" or "c" would be read as
// another hexadecimal digit.
INSTANTIATE_TEST_SUITE_P(
    Table, ClassifySegment,
    ::testing::Values(Classify{"Empty", "", 255, "", false}, Classify{"Blanks", "   ", 255, "", false},
                      Classify{"Tildes", "~~", 255, "", false}, Classify{"Drive", "C:", 2, "C:", false},
                      Classify{"DriveWithBlanks", " c: ", 2, "c:", false},
                      Classify{"Cd", "CD \\WP", 3, "CD\\WP", false}, Classify{"CdBlanks", "cd\\ w p", 3, "cd\\wp", false},
                      Classify{"Label", ":label", 0, ":label", false},
                      Classify{"AlongPath", "WP /X", 1, "WP.EXE /X", false},
                      Classify{"AsWritten", "wp", 1, "wp.EXE", false},
                      Classify{"TrailingTildes", "WP~~", 1, "WP.EXE", false},
                      Classify{"ShellCommand", "ECHO Hello", 0, "ECHO Hello", false},
                      Classify{"ExplicitMissing", "NOPE.EXE", 9, "NOPE.EXE", false},
                      Classify{"ResolvedMissing", "ECHO", 9, "ECHO", true},
                      Classify{"InItsDirectory", "C:\\WP\\WP", 1, "C:\\WP\\WP.EXE", false},
                      Classify{"NotInItsDirectory", "C:\\WP\\NOPE", 9, "C:\\WP\\NOPE", false},
                      Classify{"RootDirectoryNoDrive", "\\WP\\WP.EXE x", 1, "\\WP\\WP.EXE x", false},
                      Classify{"Batch", "BACKUP", 1, "BACKUP.BAT", false},
                      Classify{"InCurrentDirectory", "zelcmd /C x", 1, "zelcmd /C x", false},
                      Classify{"CdQuotedKeepsItsBlanks", "CD \"\\MY DIR\"", 3, "CD\"\\MY DIR\"", false},
                      // What the user typed is the command processor's to read.
                      Classify{"TypedWords", "WP \x02" "a;b\x03 \x02" "c\x03", 0, "WP \x02" "a;b\x03 \x02" "c\x03", true},
                      Classify{"TypedDirectory", "CD \x02x y\x03", 0, "CD \x02x y\x03", false},
                      Classify{"QuotedPath", "\"C:\\MY DIR\\P\" x", 0, "\"C:\\MY DIR\\P\" x", false}),
    [](const auto& info) { return std::string(info.param.what); });

// classifySegment() clears the flag when it uses it, so the flag affects the first command of an
// item and not those after it. The same "ECHO" gives 9 and then 0.
TEST_F(LauncherHelpers, ResolvedFirstCommandCountsOnce) {
    launch.firstCommandResolved = true;
    std::string s = "ECHO";
    EXPECT_EQ(classifySegment(s), 9);
    EXPECT_FALSE(launch.firstCommandResolved);
    EXPECT_EQ(classifySegment(s), 0);
}

// The extensionless WP wins until it is removed, then WP.EXE is found. A copy in the current
// directory comes before PATH and is returned without a directory. Empty and nonexistent PATH
// entries, as in "C:\NONE;;C:\WP", are passed over, and an empty name finds nothing.
TEST_F(LauncherHelpers, SearchTriesTheNameAsWrittenFirstAndTheCurrentDirectoryFirst) {
    touch(machine->driveC / "WP" / "WP");
    EXPECT_EQ(searchProgram("WP", "C:\\WP"), "C:\\WP\\WP");
    fs::remove(machine->driveC / "WP" / "WP");
    EXPECT_EQ(searchProgram("WP", "C:\\WP"), "C:\\WP\\WP.EXE");
    machine->writeFile("WP.EXE", "");
    EXPECT_EQ(searchProgram("WP", "C:\\WP"), "WP.EXE");
    EXPECT_EQ(searchProgram("BACKUP", "C:\\NONE;;C:\\WP"), "C:\\WP\\BACKUP.BAT");
    EXPECT_EQ(searchProgram("DATA", "C:\\"), "") << "a directory is not a program";
    EXPECT_EQ(searchProgram("", "C:\\WP"), "");
}

// Three files on PATH are named like processor commands, in mixed case. Both helpers must leave
// such a command unchanged, so it reaches the processor. Writing the directory, as in "C:\WP\ECHO
// hi", asks for the file itself and makes it a program.
TEST_F(LauncherHelpers, ProcessorCommandsAreNotFoundAsHostProgramsUnlessNamedByPath) {
    for (const char* name : {"ECHO", "pause", "Set"}) touch(machine->driveC / "WP" / name);
    for (const char* command : {"echo hi", "PAUSE", "SET X=1"}) {
        std::string c = command;
        prepareFirstCommand(c);
        EXPECT_EQ(c, command);
        EXPECT_FALSE(launch.firstCommandResolved) << command;
        EXPECT_EQ(classifySegment(c), segmentShellCommand) << command;
        EXPECT_EQ(c, command);
    }
    std::string byPath = "C:\\WP\\ECHO hi";
    EXPECT_EQ(classifySegment(byPath), segmentProgram);
}

}  // namespace
