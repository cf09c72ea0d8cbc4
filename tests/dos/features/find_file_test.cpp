// The file finder over the fixture disks: every example of its F1 list, the
// count line, the columns and their cut at column 70.
#include <gtest/gtest.h>
#include <algorithm>
#include <ostream>
#include "dos/services/console.h"
#include "dos/features/find_file.h"
#include "dos/widgets/input.h"
#include "dos/widgets/screen.h"
#include "tests/dos/features/disk_tree.h"
#include "tests/support/program.h"

using namespace zel;
using namespace menulib;

namespace {

using namespace disktree;

// The dialog as it stood while waiting for the next pattern.
struct Shot {
    std::string screen;
    int left = 0, top = 0;   // screen column and row of window column 1, row 1
    // Window coordinates, as the dialog writes.
    std::string at(int column, int row, std::size_t n) const {
        // screenText gives 81 characters a row, 80 and a line end. Both the origin and the
        // argument count from 1, so 2 comes off each sum: with left 5 and top 3, window column 1,
        // row 1 is at 2 * 81 + 4.
        return screen.substr(std::size_t(top + row - 2) * 81 + std::size_t(left + column - 2), n);
    }
    std::string rowText(int row, int from = 1, int to = 72) const {
        std::string r = at(from, row, std::size_t(to - from + 1));
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
        // empty string.
        return r.erase(r.find_last_not_of(' ') + 1);
    }
    // Reads one list column from the 14 list rows, 5 to 18. Two blanks end an entry, so a
    // neighbour to the right is dropped while the single blank in "<DIR> C:\WIN" stays. Blank rows
    // are left out, so a short list gives a short vector.
    std::vector<std::string> column(int x) const {
        std::vector<std::string> r;
        for (int row = 5; row <= 18; ++row) {
            std::string t = rowText(row, x, 70);
            std::size_t cut = t.find("  ");
            if (cut != std::string::npos) t.erase(cut);
            if (!t.empty()) r.push_back(t);
        }
        return r;
    }
};

// Only queues the shot: s is filled when runMenuProgram reaches this point of the script. It is
// held by reference, so it must stay alive and in place until then.
void shoot(Shot& s) {
    pc::virt::call([&s] {
        s.screen = pc::virt::screenText();
        s.left = console.windowLeft + 1;
        s.top = console.windowTop + 1;
    });
}

// Types each pattern into the finder and shoots the dialog after each search.
std::vector<Shot> find(std::initializer_list<std::string> patterns) {
    // Sized at once, because shoot keeps references to the elements and growing the vector would
    // move them. Returning the vector keeps its buffer, so the references hold during the later
    // run.
    std::vector<Shot> shots(patterns.size());
    DiskTree::keys({altF, 'i'});
    std::size_t i = 0;
    for (const std::string& p : patterns) {
        pc::virt::key(0x4F00 + 0);   // End, then clear what the last search left
        pc::virt::key(0x7500);       // Ctrl-End
        pc::virt::key(0x4700);       // Home
        pc::virt::key(0x7500);
        pc::virt::text(p);
        pc::virt::key(enter);
        shoot(shots[i++]);
    }
    // Esc is queued after the last shot, so the dialog is still open in all of them.
    pc::virt::key(esc);
    return shots;
}

// listed is the first list column in screen order, empty when nothing is found; count is the whole
// text of row 3 from column 44.
struct FindCase {
    const char* what;
    const char* pattern;
    std::vector<std::string> listed;
    const char* count;
};

const FindCase findCases[] = {
    {"a name on every disk", "WP.EXE", {"C:\\WP\\WP.EXE"}, "1 file listed"},
    {"a wildcard on every disk, in walk order", "W*.*",
     {"C:\\WINHELP.EXE", "C:\\WIN\\WRITE.EXE", "C:\\WP\\WP.EXE"}, "3 files listed"},
    {"an extension on every disk", "*.COM", {"C:\\GAMES\\TETRIS.COM"}, "1 file listed"},
    {"an extension in one directory", "C:\\WIN\\*.EXE",
     {"C:\\WIN\\FAR.EXE", "C:\\WIN\\NEW64.EXE", "C:\\WIN\\ODD.EXE", "C:\\WIN\\WRITE.EXE"}, "4 files listed"},
    {"the subdirectories of a root", "C:\\",
     {"<DIR> C:\\GAMES", "<DIR> C:\\LINKDIR", "<DIR> C:\\lower", "<DIR> C:\\MENU", "<DIR> C:\\WIN", "<DIR> C:\\WP"},
     "6 directories listed"},
    {"the files of a root", "C:\\*.*", {"C:\\notes.txt", "C:\\ROOT.BAT", "C:\\WINHELP.EXE"}, "3 files listed"},
    {"the subdirectories of a directory", "C:\\WIN\\", {"<DIR> C:\\WIN\\SYSTEM"}, "1 directory listed"},
    {"a file of that name in the directory above: none", "C:\\WP", {}, "0 files listed"},
    {"a file of that name in the directory above", "c:\\Notes.TXT", {"C:\\notes.txt"}, "1 file listed"},
    {"a drive alone", "d:", {"<DIR> D:\\UTIL"}, "1 directory listed"},
    {"nothing anywhere", "NOSUCH.*", {}, "0 files listed"},
};

class FindFile : public DiskTree, public ::testing::WithParamInterface<FindCase> {};

// The search happens inside runMenuProgram, so the shot may be read only after it returns.
TEST_P(FindFile, ListsWhatThePatternAsks) {
    const FindCase& k = GetParam();
    std::vector<Shot> shots = find({k.pattern});
    ASSERT_EQ(runMenuProgram(), -1) << pc::virt::screenText();
    const Shot& s = shots[0];
    // Compares order as well as content: files of the root come before those of its
    // subdirectories.
    EXPECT_EQ(s.column(1), k.listed) << s.screen;
    EXPECT_EQ(s.rowText(3, 44), k.count) << s.screen;
    EXPECT_EQ(s.rowText(1), "Enter filename to find.  Wildcards are OK.  Hit \"F1\" for examples.");
}

INSTANTIATE_TEST_SUITE_P(Examples, FindFile, ::testing::ValuesIn(findCases));

// The second search must replace the first list entirely, so TETRIS.COM may not remain beside or
// below WP.EXE.
TEST_F(DiskTree, FindKeepsThePatternAndEscEnds) {
    std::vector<Shot> shots = find({"*.COM", "WP.EXE"});
    ASSERT_EQ(runMenuProgram(), -1);
    EXPECT_EQ(shots[1].column(1), (std::vector<std::string>{"C:\\WP\\WP.EXE"}));
    // The field offers the last pattern again.
    EXPECT_EQ(shots[1].rowText(3, 1, 40), "WP.EXE");
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
}

// The examples take the place of the list inside the finder's own window, so they are read in the
// same window coordinates. F1 is the main menu's key for Help too, hence the last check.
TEST_F(DiskTree, F1ShowsTheExamples) {
    Shot s;
    keys({altF, 'i', f1});
    shoot(s);
    pc::virt::key(esc);
    ASSERT_EQ(runMenuProgram(), -1);
    const std::vector<std::pair<int, const char*>> lines = {
        {6, "type \"WP.EXE\" to find WP.EXE on the disk"},
        {7, "type \"W*.*\" to find all files starting with \"W\""},
        {9, "type \"*.COM\" to list all COM-files on the disk"},
        {10, "type \"C:\\DOS\\*.COM\" to list all COM-files in \"C:\\DOS\""},
        {12, "type \"C:\\\" to list subdirectories under \"C:\\\""},
        {13, "type \"C:\\*.*\" to list files in \"C:\\\""},
        {15, "type \"C:\\DOS\\\" to list subdirectories under \"C:\\DOS\""},
        {16, "type \"C:\\DOS\" to see if C:\\ has a file called \"DOS\""},
        {18, "Hit ESC to exit."},
    };
    for (auto [row, text] : lines) EXPECT_EQ(s.rowText(row), text) << row << "\n" << s.screen;
    // These rows separate the groups of examples and must be blank, with nothing left from what
    // was drawn before.
    for (int row : {8, 11, 14, 17}) EXPECT_EQ(s.rowText(row), "") << row;
    EXPECT_EQ(s.rowText(3, 44), "");   // no count before a search
    EXPECT_NE(input.openMenu, MenuCode::help);   // Help did not open
}

// Columns as wide as their longest entry and 2 more; an entry is cut to end
// by column 70, and no column starts beyond it.
TEST_F(DiskTree, ColumnsAreCutAtSeventy) {
    std::vector<std::string> longNames;
    for (int i = 1; i <= 14; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%02d.TXT", i);
        writeBytes(c / "LONG" / name, "");
    }
    for (int i = 1; i <= 20; ++i) {
        // The second letter runs from B to U and keeps the names in order. With "C:\LONG\" in
        // front an entry is 8 + 66 = 74 characters, too long for any column.
        std::string name = "G" + std::string(1, char('A' + i)) + std::string(60, 'x') + ".TXT";
        longNames.push_back("C:\\LONG\\" + name);
        writeBytes(c / "LONG" / name, "");
    }
    std::vector<Shot> shots = find({"C:\\LONG\\*.*"});
    ASSERT_EQ(runMenuProgram(), -1);
    const Shot& s = shots[0];
    // Two columns of 14 rows make 28. The second reaches column 70, so a third has no place and
    // the other 6 files are only hinted at by "only first".
    EXPECT_EQ(s.rowText(3, 44), "only first 28 files listed") << s.screen;
    EXPECT_EQ(s.rowText(5, 1, 16), "C:\\LONG\\F01.TXT");
    // The first column is 15 wide: the second starts at 18 and is cut at 70.
    for (int row = 5; row <= 18; ++row) {
        // Columns 18 to 70 hold 70 - 18 + 1 = 53 characters of the entry. Reading on to 72 shows
        // that nothing runs past the cut.
        EXPECT_EQ(s.rowText(row, 18, 72), longNames[std::size_t(row - 5)].substr(0, 53)) << row;
        EXPECT_EQ(s.at(16, row, 2), "  ");
        EXPECT_EQ(s.at(71, row, 2), "  ");
    }
}

// The noun follows the kind of pattern, even when nothing is found, and only a count of 1 takes
// the singular.
TEST_F(DiskTree, CountLineWords) {
    writeBytes(c / "ONE" / "X.COM", "");
    fs::create_directories(c / "ONE" / "SUB");
    std::vector<Shot> shots = find({"C:\\ONE\\", "C:\\ONE\\*.COM", "C:\\WP\\", "C:\\WP\\*.BAT"});
    ASSERT_EQ(runMenuProgram(), -1);
    EXPECT_EQ(shots[0].rowText(3, 44), "1 directory listed");
    EXPECT_EQ(shots[1].rowText(3, 44), "1 file listed");
    EXPECT_EQ(shots[2].rowText(3, 44), "0 directories listed");
    EXPECT_EQ(shots[3].rowText(3, 44), "0 files listed");
}

}  // namespace

namespace {

// A link to a directory is listed as a directory even when its name ends in .exe, and a link to a
// file as a file.
TEST_F(DiskTree, FindSeesLinksAsWhatTheyLeadTo) {
    makeLinks();
    std::vector<Shot> shots = find({"*.BAT", "C:\\LINKS\\", "*.EXE"});
    ASSERT_EQ(runMenuProgram(), -1);
    EXPECT_EQ(shots[0].column(1), (std::vector<std::string>{"C:\\ROOT.BAT", "C:\\LINKS\\again.bat"}));
    EXPECT_EQ(shots[1].column(1), (std::vector<std::string>{"<DIR> C:\\LINKS\\folder.exe"}));
    std::vector<std::string> exes = shots[2].column(1);
    // The links must not bring the same path into the list a second time.
    EXPECT_EQ(std::count(exes.begin(), exes.end(), "C:\\WP\\WP.EXE"), 1);
    EXPECT_EQ(std::find(exes.begin(), exes.end(), "C:\\LINKS\\folder.exe"), exes.end());
}

}  // namespace
