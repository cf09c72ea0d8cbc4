// Creating a menu from the hard disks, and pruning the items that lead nowhere.
#include <gtest/gtest.h>
#include <algorithm>
#include <ostream>
#include "dos/services/menu_file.h"
#include "dos/features/auto_menu.h"
#include "dos/widgets/input.h"
#include "dos/widgets/screen.h"
#include "tests/dos/features/disk_tree.h"
#include "tests/support/program.h"

using namespace zel;
using namespace menulib;

namespace {

using namespace disktree;

// The created menus below open with a heading, this line, goToMain and dosPrompt, the "4 fixed"
// items that later counts refer to. This one has an empty command. Its single leading space sorts
// it after the heading, which starts with two, and before "1.".
const Item title = {" ===============================", ""};
const Item goToMain = {"1.  Go to MAINMENU", "MAINMENU.ZEL"};
// This item takes its place among the programs by name, without regard to case: "Doom" comes
// before "DOS prompt" because 'o' sorts before 's', and "Far" follows.
const Item dosPrompt = {"DOS prompt", "dos"};

// One run of the creation dialogue: what is on the disk, which keys are pressed, and the whole
// menu that must result.
struct CreateCase {
    const char* what;
    // The letter pressed at the first question. It selects the programs and also the wording of
    // the heading item.
    std::uint16_t kind;
    // Puts a WIN.COM in the program's directory before the run. That adds "Windows" and "Quit
    // Windows" to the menu, and when DOS programs are asked for, WIN.COM itself turns up in the
    // walk as "Win".
    bool winCom;
    // Answers are used up in the order the walk meets the programs, not in menu order. With n,
    // Esc, n, d the questions are about .EXE, ROOT.BAT, WINHELP.EXE and TETRIS.COM, so Root is in,
    // Winhelp is out, and 'd' takes Tetris and all that follows.
    std::vector<std::uint16_t> answers;   // to the include questions, in order
    // The complete menu in its final order; a missing, extra or misplaced item fails the case.
    std::vector<Item> items;
};

// Windows programs carry the "~~~~" prefix and DOS programs do not, so the commands also show how
// a file was classified. ODD.EXE lies in C:\WIN yet counts as a DOS program, which is why it is in
// the 'd' menu and absent from the 'w' ones.
const CreateCase createCases[] = {
    {"all programs, don't ask after the first", 'a', false, {'d'},
     {{"  My Windows and DOS programs", ""}, title, goToMain,
      {"Doom", "C:\\GAMES\\DOOM\\DOOM.EXE"}, dosPrompt,
      {"Far", "~~~~C:\\WIN\\FAR.EXE"}, {"New64", "~~~~C:\\WIN\\NEW64.EXE"}, {"Odd", "C:\\WIN\\ODD.EXE"},
      {"Root", "C:\\ROOT.BAT"}, {"Tetris", "C:\\GAMES\\TETRIS.COM"}, {"tool", "C:\\lower\\tool.exe"},
      {"Winhelp", "~~~~C:\\WINHELP.EXE"}, {"Wp", "C:\\WP\\WP.EXE"}, {"Write", "~~~~C:\\WIN\\WRITE.EXE"},
      {"Zip", "D:\\UTIL\\ZIP.EXE"}}},
    {"DOS programs, WIN.COM on the path", 'd', true, {'d'},
     {{"  My DOS programs", ""}, title, goToMain,
      {"Doom", "C:\\GAMES\\DOOM\\DOOM.EXE"}, dosPrompt, {"Odd", "C:\\WIN\\ODD.EXE"},
      {"Quit Windows", "quit"}, {"Root", "C:\\ROOT.BAT"}, {"Tetris", "C:\\GAMES\\TETRIS.COM"},
      {"tool", "C:\\lower\\tool.exe"}, {"Win", "C:\\MENU\\WIN.COM"}, {"Windows", "win"},
      {"Wp", "C:\\WP\\WP.EXE"}, {"Zip", "D:\\UTIL\\ZIP.EXE"}}},
    {"Windows programs", 'w', false, {'d'},
     {{"  My Windows programs", ""}, title, goToMain, dosPrompt,
      {"Far", "~~~~C:\\WIN\\FAR.EXE"}, {"New64", "~~~~C:\\WIN\\NEW64.EXE"},
      {"Winhelp", "~~~~C:\\WINHELP.EXE"}, {"Write", "~~~~C:\\WIN\\WRITE.EXE"}}},
    {"Windows programs, WIN.COM on the path", 'w', true, {'d'},
     {{"  My Windows programs", ""}, title, goToMain, dosPrompt,
      {"Far", "~~~~C:\\WIN\\FAR.EXE"}, {"New64", "~~~~C:\\WIN\\NEW64.EXE"}, {"Quit Windows", "quit"},
      {"Windows", "win"}, {"Winhelp", "~~~~C:\\WINHELP.EXE"}, {"Write", "~~~~C:\\WIN\\WRITE.EXE"}}},
    // Esc takes the program in; N leaves it out.
    {"answers N, Esc, N, then don't ask", 'a', false, {'n', esc, 'n', 'd'},
     {{"  My Windows and DOS programs", ""}, title, goToMain,
      {"Doom", "C:\\GAMES\\DOOM\\DOOM.EXE"}, dosPrompt,
      {"Far", "~~~~C:\\WIN\\FAR.EXE"}, {"New64", "~~~~C:\\WIN\\NEW64.EXE"}, {"Odd", "C:\\WIN\\ODD.EXE"},
      {"Root", "C:\\ROOT.BAT"}, {"Tetris", "C:\\GAMES\\TETRIS.COM"}, {"tool", "C:\\lower\\tool.exe"},
      {"Wp", "C:\\WP\\WP.EXE"}, {"Write", "~~~~C:\\WIN\\WRITE.EXE"}, {"Zip", "D:\\UTIL\\ZIP.EXE"}}},
};

// The heading of the include question on screen, when the program asks it.
void noteIncludeHeading(std::vector<std::string>& asked) {
    // The lambda is queued in the key script and runs later, inside runMenuProgram, so the vector
    // passed in must outlive that run. Queue it before the key that answers the question, or the
    // box will be gone when the row is read.
    pc::virt::call([&] {
        // The box is 40 columns wide from column 20, so its inside is columns 21 to 58: string
        // index 20, 38 characters.
        std::string heading = pc::virt::rowText(10).substr(20, 38);
        // A row of blanks gives npos here, which erases the whole string; the next line then
        // erases from position 0 of an empty string, and an empty heading is noted.
        heading.erase(0, heading.find_first_not_of(' '));
        heading.erase(heading.find_last_not_of(' ') + 1);
        asked.push_back(heading);
    });
}

// DiskTree is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class CreateMenu : public DiskTree, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(CreateMenu, ItemsNamesCommandsAndOrder) {
    const CreateCase& k = GetParam();
    // The file has to exist before the run, since the program looks for it while it builds the
    // menu.
    if (k.winCom) writeBytes(machine->programDir / "WIN.COM", "stub");
    keys({altF, 'c', k.kind});
    for (auto a : k.answers) pc::virt::key(a);
    // A failed run stops the test here and prints the last screen, because the menu checks below
    // would mean nothing after it.
    ASSERT_EQ(runMenuProgram(), -1) << pc::virt::screenText();
    EXPECT_EQ(menuItems(), k.items);
    // A created menu belongs to no file yet: it is untitled and marked as changed, with the last
    // item current and no window left open.
    EXPECT_EQ(menu.menuName.str(), "untitled");
    EXPECT_TRUE(menu.menuChanged);
    EXPECT_EQ(menu.currentItem, menu.itemCount);
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CreateMenu, ::testing::ValuesIn(createCases));

// The question names each program as the walk meets it: a directory's own
// programs, then the whole tree of its first subdirectory, then the next.
TEST_F(DiskTree, AsksInDepthFirstDirectoryOrder) {
    // Filled during the run by the queued calls, and so declared before them.
    std::vector<std::string> asked;
    keys({altF, 'c', 'a'});
    // One question for each program in the tree; answering 'y' rather than 'd' keeps the questions
    // coming to the end.
    for (int i = 0; i < 12; ++i) {
        noteIncludeHeading(asked);
        pc::virt::key('y');
    }
    ASSERT_EQ(runMenuProgram(), -1) << pc::virt::screenText();
    EXPECT_EQ(asked, (std::vector<std::string>{".EXE", "ROOT.BAT", "WINHELP.EXE", "TETRIS.COM", "DOOM.EXE",
                                               "tool.exe", "FAR.EXE", "NEW64.EXE", "ODD.EXE", "WRITE.EXE",
                                               "WP.EXE", "ZIP.EXE"}));
    EXPECT_EQ(menu.itemCount, 15);   // 4 fixed, 11 named programs; the nameless one is dropped
}

// Takes a picture of the screen at each of the two questions and compares the text by position, so
// that a shifted box fails even when its words are right.
TEST_F(DiskTree, QuestionLayouts) {
    std::string kindBox, includeBox;
    keys({altF, 'c'});
    pc::virt::call([&] { kindBox = pc::virt::screenText(); });
    pc::virt::key('a');
    pc::virt::call([&] { includeBox = pc::virt::screenText(); });
    keys({'d'});
    ASSERT_EQ(runMenuProgram(), -1);
    auto lines = [](const std::string& screen, int from, int to) {
        std::string r;
        // A screen row takes 81 characters in the text, 80 cells and a line break, and rows count
        // from 1: row 10 starts at 9 * 81 = 729.
        for (int row = from; row <= to; ++row) r += screen.substr(std::size_t(row - 1) * 81, 80) + "\n";
        return r;
    };
    // Columns count from 1 as well: column 16 of row 12 is at 11 * 81 + 15 = 906.
    auto at = [](const std::string& screen, int column, int row, std::size_t n) {
        return screen.substr(std::size_t(row - 1) * 81 + std::size_t(column - 1), n);
    };
    // The 53 x 8 box: frame from column 13, row 9; the 40 x 8 box: from column 20, row 9.
    EXPECT_NE(lines(kindBox, 10, 10).find("Which programs should I include in the menu?"), std::string::npos);
    for (auto [row, text] : {std::pair{12, "D  DOS programs only"}, {13, "W  Windows programs only"},
                             {14, "A  All programs"}, {15, "P  Programs of this computer"},
                             {16, "C  Cancel request to create menu"}})
        EXPECT_EQ(at(kindBox, 16, row, std::string(text).size()), text) << row;
    // Four characters in the 38 inside the frame leave 17 blanks on the left, and 21 + 17 is
    // column 38.
    EXPECT_EQ(at(includeBox, 38, 10, 4), ".EXE");   // the heading, centred
    EXPECT_EQ(at(includeBox, 23, 12, 16), "Include in menu?");
    for (auto [row, text] : {std::pair{14, "Y  YES"}, {15, "N  NO"}, {16, "D  Don't ask me -- include them all"}})
        EXPECT_EQ(at(includeBox, 23, row, std::string(text).size()), text) << row;
    // Index 27 is column 28, which centres the 25 characters in 80 columns. Text that is absent
    // gives npos and fails too.
    EXPECT_EQ(lines(includeBox, 2, 2).find("Searching hard disk . . ."), 27u);
}

TEST_F(DiskTree, CancelLeavesTheMenuAlone) {
    machine->writeFile("MAINMENU.ZEL", "\"15551017\r\n\r\nOne\r\nECHO 1\r\n\r\n");
    // Both ways of cancelling are queued and tried one after the other in a single run, so the
    // menu must survive the first for the second to be tested.
    for (std::uint16_t cancel : {std::uint16_t('c'), esc}) {
        keys({altF, 'c', cancel});
    }
    ASSERT_EQ(runMenuProgram(), -1);
    EXPECT_EQ(menu.menuName.str(), "MAINMENU");
    EXPECT_EQ(menuItems(), (std::vector<Item>{{"One", "ECHO 1"}}));
    EXPECT_FALSE(menu.menuChanged);
}

// Esc while the disk is searched stops the walk; what was found stays.
TEST_F(DiskTree, EscStopsTheWalkKeepingWhatItFound) {
    // After the kind, 'n' leaves out .EXE and 'y' takes ROOT.BAT; the 'y' below takes WINHELP.EXE.
    keys({altF, 'c', 'a', 'n', 'y'});
    pc::virt::advance(200);
    pc::virt::key('y');
    // Esc has to arrive while the walk is working. Pressed at a question it would count as an
    // answer and take the program in. TETRIS.COM comes next in the walk and is missing from the
    // menu, which shows that the walk stopped.
    pc::virt::keyWhileBusy(esc);
    ASSERT_EQ(runMenuProgram(), -1) << pc::virt::screenText();
    EXPECT_EQ(menuItems(), (std::vector<Item>{{"  My Windows and DOS programs", ""}, title, goToMain, dosPrompt,
                                             {"Root", "C:\\ROOT.BAT"}, {"Winhelp", "~~~~C:\\WINHELP.EXE"}}));
}

TEST_F(DiskTree, MoreThanFiveHundredPrograms) {
    fs::remove(c / ".EXE");   // it would take a place and then be dropped for its empty name
    // 520 files pass the limit of 500 by themselves, whatever else the tree holds.
    for (int i = 1; i <= 520; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "P%03d.BAT", i);
        writeBytes(c / "MANY" / name, "REM\r\n");
    }
    std::string message;
    // The first 'd' chooses DOS programs, the second answers the first question with "don't ask
    // me".
    keys({altF, 'c', 'd', 'd'});
    pc::virt::call([&] { message = pc::virt::screenText(); });
    pc::virt::key('x');
    ASSERT_EQ(runMenuProgram(), -1) << pc::virt::screenText();
    for (const char* line : {"Error in running ZEL!", "You exceeded the limit of 500 programs -- and so I",
                             "didn't include some of your programs.  Try running",
                             "\"Create menu automatically\" again, but in the mode",
                             "where you can say which items to include.", "Click mouse or hit key to continue."})
        EXPECT_NE(message.find(line), std::string::npos) << line << "\n" << message;
    // The 500 is the item count of the whole menu.
    EXPECT_EQ(menu.itemCount, 500);
    EXPECT_EQ(menu.currentItem, 500);
}

// ---- pruning -------------------------------------------------------------

std::string menuOf(const std::vector<Item>& items) {
    // The menu file has a header line and a blank line, then a name, a command line and a blank
    // line for each item. An item without commands keeps its empty command line, or the next name
    // would be read in its place.
    std::string s = "\"15551017\r\n\r\n";
    for (auto& [name, commands] : items) s += name + "\r\n" + commands + "\r\n\r\n";
    return s;
}

TEST_F(DiskTree, PruneMarksWhatIsMissing) {
    // Items on A: are left alone even when their file is missing, but the check follows changes of
    // drive and directory: "Later hard" moves from A: to C: and is looked up there, while "Path"
    // is found through its CD to \WIN.
    machine->writeFile("MAINMENU.ZEL", menuOf({
        {"Good", "C:\\WP\\WP.EXE"},
        {"Gone prog", "C:\\WP\\NOPE.EXE"},
        {"Gone dir", "CD \\NODIR~WP.EXE"},
        {"Floppy", "A:\\GONE.EXE"},
        {"No drive", "Q:\\X.EXE"},
        {"\\Marked", "C:\\NOPE.EXE"},
        {"Title", ""},
        {"Dos", "~~DOS"},
        {"Later hard", "A:~C:~NOPE.EXE"},
        {"Floppy dir", "A:~CD \\NODIR~GONE.EXE"},
        {"Zip", "~~~~D:\\UTIL\\ZIP.EXE"},
        {"Path", "C:~CD \\WIN~ODD.EXE"},
    }));
    std::string said[2];
    for (std::string& message : said) {   // twice: a marked item is not marked again
        // The 'x' queued below closes the report, so that the second Alt-F P reaches the menu.
        keys({altF, 'p'});
        pc::virt::call([&] { message = pc::virt::screenText(); });
        pc::virt::key('x');
    }
    ASSERT_EQ(runMenuProgram(), -1) << pc::virt::screenText();
    // The first run marks four items, Gone prog, Gone dir, No drive and Later hard. "\Marked" had
    // its backslash already and is counted with them, so both runs report five.
    for (const std::string& message : said)
        EXPECT_NE(message.find("I marked 5 bad items."), std::string::npos) << message;
    // Marking sorts the menu. The backslash comes after the capital letters in ASCII, which
    // gathers the marked items at the end.
    EXPECT_EQ(menuItems(), (std::vector<Item>{
                               {"Dos", "~~DOS"}, {"Floppy", "A:\\GONE.EXE"}, {"Floppy dir", "A:~CD \\NODIR~GONE.EXE"},
                               {"Good", "C:\\WP\\WP.EXE"}, {"Path", "C:~CD \\WIN~ODD.EXE"}, {"Title", ""},
                               {"Zip", "~~~~D:\\UTIL\\ZIP.EXE"}, {"\\Gone dir", "CD \\NODIR~WP.EXE"},
                               {"\\Gone prog", "C:\\WP\\NOPE.EXE"}, {"\\Later hard", "A:~C:~NOPE.EXE"},
                               {"\\Marked", "C:\\NOPE.EXE"}, {"\\No drive", "Q:\\X.EXE"}}));
    // Seven items are good, so the first marked one is number 8.
    EXPECT_EQ(menu.currentItem, 8);   // the first of the marked run at the end
    EXPECT_TRUE(menu.menuChanged);
}

// Prune tells the truth: quoted paths, host paths and bare names are looked
// for the way a run looks for them (the host's PATH included); the
// processor's own words and shell syntax need no program.
TEST_F(DiskTree, PruneChecksEveryKindOfCommand) {
    fs::path bin = machine->root / "bin";
    writeBytes(bin / "mytool", "#!/bin/sh\n");
    // The execute permission is what makes this file a program for the host; plain.txt beside it
    // has none and must be marked.
    fs::permissions(bin / "mytool", fs::perms::owner_all);
    writeBytes(bin / "plain.txt", "not a program\n");
    writeBytes(machine->root / "my dir" / "run.sh", "#!/bin/sh\n");
    fs::permissions(machine->root / "my dir" / "run.sh", fs::perms::owner_all);
    writeBytes(c / "my dir" / "y.sh", "echo y\n");
    fs::permissions(c / "my dir" / "y.sh", fs::perms::owner_all);
    // The case "C:\my dir\go" names this file without its extension and in small letters, and must
    // still find it.
    writeBytes(c / "my dir" / "GO.BAT", "REM\r\n");
    // The test's own bin comes first on the PATH, for mytool; the system directories stay on it so
    // that sh can be found.
    restart({"PATH=" + bin.string() + ":/usr/bin:/bin"});
    const std::string b = bin.string(), runSh = (machine->root / "my dir" / "run.sh").string();
    // A command line as it stands in the menu file, and whether pruning must mark its item.
    struct Case {
        std::string commands;
        bool bad;
    };
    // Each command line must be unique, because the results are matched to the cases by it.
    const Case cases[] = {
        {"\"C:\\my dir\\y.sh\" a", false},
        {"\"C:\\my dir\\go\"", false},
        {"\"C:\\my dir\\gone.sh\" a", true},
        {"\"C:\\no dir\\y.sh\"", true},
        {b + "/mytool --help", false},
        {"~~" + b + "/mytool", false},
        {b + "/gone --help", true},
        {b + "/plain.txt", true},          // not a program the host runs
        {"~~/nonexistent/x/run", true},
        {"\"" + runSh + "\" a b", false},
        {"\"" + b + "/no such\" a", true},
        {"mytool -v", false},              // along the host's PATH
        {"MYTOOL", false},                 // names without regard to case, as the processor finds them
        {"nosuchprog -v", true},
        {"sh -c true", false},
        {"ECHO hello~PAUSE", false},
        {"for i in 1 2; do echo $i; done", false},
        {"export A=1", false},
        {"X=1 mytool", false},
        {"$EDITOR notes.txt", false},
        {"(cd /tmp && ls)", false},
        {"grep \"^Find?^\" notes.txt", false},
        {"MAINMENU.ZEL", false},
        {"GONE.ZEL", true},
        {"~~~~notepad", false},            // Windows finds its own programs
        {"C:\\WP\\WP.EXE~nosuchprog", true},
        // What an answer names is known only when the item runs.
        {"CD ^Which folder?^~pwd", false},
        {"^Which program?^ -v", false},
        {"D:~CD ^Folder?^~nosuchprog", false},
        {"nosuchprog~CD ^Folder?^", true},   // checked up to the question
        {"DOS", false},
    };
    std::vector<Item> items;
    // Starting at 100 keeps the numbers at three digits, Item100 to Item130, so that sorting by
    // name keeps the order of the table.
    for (std::size_t i = 0; i < std::size(cases); ++i) items.push_back({"Item" + std::to_string(100 + i), cases[i].commands});
    // Writing the cases under this name also provides the file that the MAINMENU.ZEL case needs to
    // find.
    machine->writeFile("MAINMENU.ZEL", menuOf(items));
    std::string message;
    keys({altF, 'p'});
    pc::virt::call([&] { message = pc::virt::screenText(); });
    pc::virt::key('x');
    ASSERT_EQ(runMenuProgram(), -1) << pc::virt::screenText();
    int bad = 0;
    for (const Case& k : cases) {
        // The expected total is counted from the table, which has ten bad cases now, so a new case
        // needs no change in the message check.
        bad += k.bad;
        bool marked = false;
        // Pruning sorts the menu and puts a backslash before marked names, so an item is looked up
        // by its commands, which stay as they were.
        for (const Item& item : menuItems())
            if (item.second == k.commands) marked = item.first.starts_with('\\');
        EXPECT_EQ(marked, k.bad) << k.commands;
    }
    EXPECT_NE(message.find("I marked " + std::to_string(bad) + " bad items."), std::string::npos) << message;
}

TEST_F(DiskTree, PruneWithNothingMissingChangesNothing) {
    machine->writeFile("MAINMENU.ZEL", menuOf({{"Zip", "D:\\UTIL\\ZIP.EXE"}, {"Good", "C:\\WP\\WP.EXE"}}));
    std::string message;
    keys({altF, 'p'});
    pc::virt::call([&] { message = pc::virt::screenText(); });
    pc::virt::key('x');
    ASSERT_EQ(runMenuProgram(), -1);
    EXPECT_NE(message.find("All the items seem OK!"), std::string::npos) << message;
    // Zip still stands before Good: without a bad item the menu is not even sorted.
    EXPECT_EQ(menuItems(), (std::vector<Item>{{"Zip", "D:\\UTIL\\ZIP.EXE"}, {"Good", "C:\\WP\\WP.EXE"}}));
    EXPECT_FALSE(menu.menuChanged);
}

TEST_F(DiskTree, PruneShowsEachVerdictOnRowTwo) {
    machine->writeFile("MAINMENU.ZEL", menuOf({{"Good", "C:\\WP\\WP.EXE"}, {"Bad", "C:\\NOPE.EXE"}}));
    // The 'x' closes the report that follows the checks.
    keys({altF, 'p', 'x'});
    ASSERT_EQ(runMenuProgram(), -1);
    // The last verdict stays until the screen is drawn again; the sort note follows it.
    EXPECT_EQ(menuItems(), (std::vector<Item>{{"Good", "C:\\WP\\WP.EXE"}, {"\\Bad", "C:\\NOPE.EXE"}}));
    // The marked item sorts behind Good and becomes the current one.
    EXPECT_EQ(menu.currentItem, 2);
}

}  // namespace

namespace {

// The directories pending at once take far more than a DOS-sized store.
TEST_F(DiskTree, AWideTreeIsWalkedWhole) {
    // The 300 directory names have 20 characters each, 6000 in all. The 300 programs stay under
    // the limit of 500 items, so no message waits for a key.
    for (int i = 1; i <= 300; ++i) {
        char dir[40], name[16];
        std::snprintf(dir, sizeof dir, "DIRECTORY_NUMBER_%03d", i);
        std::snprintf(name, sizeof name, "P%03d.BAT", i);
        writeBytes(c / "WIDE" / dir / name, "REM\r\n");
    }
    keys({altF, 'c', 'd', 'd'});
    ASSERT_EQ(runMenuProgram(), -1);
    std::vector<Item> items = menuItems();
    int wide = 0;
    for (auto& [name, commands] : items)
        if (commands.starts_with("C:\\WIDE\\")) {
            char expect[64];
            std::snprintf(expect, sizeof expect, "C:\\WIDE\\DIRECTORY_NUMBER_%03d\\P%03d.BAT", wide + 1, wide + 1);
            // The zero-padded numbers sort by name in counting order, so the n-th of these items
            // must come from directory n. One skipped directory shifts all that follow and fails
            // here.
            EXPECT_EQ(commands, expect);
            ++wide;
        }
    EXPECT_EQ(wide, 300);
}

// A drive that is the host's whole file system is walked to its end.
struct WholeHost : DiskTree {
    // The link makes the root of the host's file system drive Z:, and the restart comes after it
    // so that the program starts with the new drive in place. C: and D: are then reachable a
    // second time through Z:.
    WholeHost() {
        fs::create_directory_symlink("/", machine->root / "dosdevices" / "z:");
        restart();
    }
};

TEST_F(WholeHost, CreationWalksToTheEnd) {
    keys({altF, 'c', 'w', 'd'});
    pc::virt::key('x');   // the limit message, if the host has that many
    ASSERT_EQ(runMenuProgram(), -1) << pc::virt::screenText();
    std::vector<Item> items = menuItems();
    // What the host itself holds is unknown, so the test asks for one program it knows to be in
    // the fixture rather than for the whole menu.
    EXPECT_NE(std::find(items.begin(), items.end(), Item{"Far", "~~~~C:\\WIN\\FAR.EXE"}), items.end());
    // C:'s folder is walked as C: only, not again through Z:.
    std::string cOnZ = "~~~~Z:" + c.string();
    // The command a second visit would give: a C: folder at /tmp/t/c would show up as
    // ~~~~Z:\tmp\t\c.
    for (char& ch : cOnZ) ch = ch == '/' ? '\\' : ch;
    for (auto& [name, commands] : items) EXPECT_FALSE(commands.starts_with(cOnZ)) << commands;
}

TEST_F(WholeHost, FindWalksToTheEnd) {
    std::string s;
    keys({altF, 'i'});
    // A name that no file is expected to have, so the search has to go through all the drives
    // before it can report its count.
    pc::virt::text("ZELNONE.XYZ");
    pc::virt::key(enter);
    pc::virt::call([&] { s = pc::virt::rowText(7); });
    pc::virt::key(esc);
    ASSERT_EQ(runMenuProgram(), -1) << pc::virt::screenText();
    EXPECT_NE(s.find("0 files listed"), std::string::npos) << s;
}

}  // namespace

namespace {

// Links: to a program it is a program, to a folder neither a program nor a
// way in, to nothing it is not there.
TEST_F(DiskTree, LinksInTheTree) {
    // The links are made for this test alone, so the expected menus of the other tests do not
    // include them.
    makeLinks();
    keys({altF, 'c', 'd', 'd'});
    ASSERT_EQ(runMenuProgram(), -1);
    std::vector<Item> items = menuItems();
    EXPECT_NE(std::find(items.begin(), items.end(), Item{"again", "C:\\LINKS\\again.bat"}), items.end());
    // Exactly one command may name WP.EXE, the one with its own path; a second would mean that the
    // walk went in through a link.
    int wp = 0;
    for (auto& [name, commands] : items) {
        EXPECT_EQ(commands.find("folder"), std::string::npos) << commands;
        EXPECT_EQ(commands.find("gone"), std::string::npos) << commands;
        wp += commands.find("WP.EXE") != std::string::npos;
    }
    EXPECT_EQ(wp, 1);
}

}  // namespace

namespace {

// Created items must run: a blank is quoted, '~' and '^' cannot be carried
// and are left out with a line in the report, as is a path too long for an
// item; neither is asked about. A malformed header is a DOS program.
TEST_F(DiskTree, CreatedItemsRunOrAreReported) {
    // Clears the tree down to ROOT.BAT, so that the number of questions below depends on the files
    // written here.
    fs::remove_all(c / "GAMES");
    fs::remove_all(c / "WIN");
    fs::remove_all(c / "lower");
    fs::remove_all(c / "WP");
    fs::remove(c / ".EXE");
    fs::remove(c / "WINHELP.EXE");
    fs::remove_all(d / "UTIL");
    writeBytes(c / "My Tools" / "RUN.BAT", "@ECHO OFF\r\n");
    writeBytes(c / "A~B" / "X.EXE", disktree::program(64));
    writeBytes(c / "Q^R" / "Y.BAT", "REM\r\n");
    // The directory name has 131 characters, which makes the path 3 + 131 + 1 + 8 = 143 characters
    // long.
    writeBytes(c / ("L" + std::string(130, 'o')) / "LONG.BAT", "REM\r\n");
    // In an .EXE header the four bytes at 0x3C give the offset of the newer header. This one
    // points far beyond the 512 bytes of the file, so no Windows header can be read there and the
    // item must come without "~~~~".
    writeBytes(c / "BAD" / "BAD.EXE", disktree::program(512, {{0x3C, little32(0xFFFFFFFC)}}));
    restart();
    std::vector<std::string> asked;
    std::string report;
    keys({altF, 'c', 'a'});
    // Three questions for six programs: the other three are left out unasked. A question about one
    // of them would take a 'y' meant for another program and change the list of headings.
    for (int i = 0; i < 3; ++i) {
        noteIncludeHeading(asked);
        pc::virt::key('y');
    }
    pc::virt::call([&] { report = pc::virt::screenText(); });
    pc::virt::key('x');
    ASSERT_EQ(runMenuProgram(), -1) << pc::virt::screenText();
    // Sorted so that the comparison does not depend on the order of the walk.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"BAD.EXE", "ROOT.BAT", "RUN.BAT"}));
    std::vector<Item> items = menuItems();
    EXPECT_NE(std::find(items.begin(), items.end(), Item{"Run", "\"C:\\My Tools\\RUN.BAT\""}), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), Item{"Bad", "C:\\BAD\\BAD.EXE"}), items.end());
    EXPECT_EQ(items.size(), 7u);   // 4 fixed, 3 programs
    // Of the long path just the end is looked for, since 143 characters do not fit on an 80-column
    // row.
    for (const char* line : {"Programs left out of the menu", "C:\\A~B\\X.EXE  (~ or ^ in its path)",
                             "C:\\Q^R\\Y.BAT  (~ or ^ in its path)", "\\LONG.BAT  (too long for an item)"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
}

}  // namespace

namespace {

// "Programs of this computer": the host's desktop entries, the user's over
// the system's, asked about one by one as the disk's programs are.
TEST_F(DiskTree, ProgramsOfThisComputer) {
    // Two data directories, the user's and the system's, each with the applications folder where
    // desktop entries are kept.
    fs::path user = machine->root / "home" / "share" / "applications", sys = machine->root / "sys" / "applications";
    auto entry = [](const std::string& name, const std::string& exec, const std::string& more = "") {
        return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + more;
    };
    writeBytes(sys / "editor.desktop", entry("Text Editor", "gedit %U"));
    writeBytes(sys / "top.desktop", entry("System Monitor", "top", "Terminal=true\n"));
    writeBytes(sys / "calc.desktop", entry("Calculator", "calc"));
    // The user's entry has the same file name and takes the place of the system's. As it is marked
    // NoDisplay, Calculator is neither asked about nor put in the menu.
    writeBytes(user / "calc.desktop", entry("Calculator", "calc", "NoDisplay=true\n"));
    writeBytes(sys / "files.desktop", entry("Files", "files"));
    writeBytes(user / "files.desktop", entry("My Files", "files --home"));
    // The name starts with a check mark in UTF-8, which the menu can't show. The program is left
    // out without a question and counted in the report.
    writeBytes(sys / "mark.desktop", entry("\xE2\x9C\x93 Mark", "mark"));
    // All three variables are set here so that the host's own programs and desktop do not affect
    // the result.
    restart({"XDG_DATA_HOME=" + (machine->root / "home" / "share").string(),
             "XDG_DATA_DIRS=" + (machine->root / "sys").string(), "XDG_CURRENT_DESKTOP=XFCE"});
    std::vector<std::string> asked;
    std::string report;
    keys({altF, 'c', 'p'});
    // 'y' takes Text Editor, 'n' leaves out My Files, and 'd' at the last question takes System
    // Monitor.
    for (std::uint16_t answer : {std::uint16_t('y'), std::uint16_t('n'), std::uint16_t('d')}) {
        noteIncludeHeading(asked);
        pc::virt::key(answer);
    }
    pc::virt::call([&] { report = pc::virt::screenText(); });
    pc::virt::key('x');
    ASSERT_EQ(runMenuProgram(), -1) << pc::virt::screenText();
    EXPECT_EQ(asked, (std::vector<std::string>{"Text Editor", "My Files", "System Monitor"}));
    // The %U of the Exec line is dropped, as there is no file to pass. A program without
    // Terminal=true is started in the background with its input and output tied to /dev/null,
    // while top keeps the terminal and runs as it is.
    EXPECT_EQ(menuItems(), (std::vector<Item>{{"  Programs of this computer", ""}, title, goToMain, dosPrompt,
                                             {"System Monitor", "~~top"},
                                             {"Text Editor", "~~gedit </dev/null >/dev/null 2>&1 &"}}));
    EXPECT_NE(report.find("1 program whose name the menu can't show"), std::string::npos) << report;
}

}  // namespace
