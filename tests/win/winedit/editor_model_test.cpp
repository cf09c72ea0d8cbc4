#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>
#include "pc/host_save.h"
#include "tests/win/support/fake_host.h"
#include "wincommon/common_unit.h"
#include "winedit/editor_model.h"

using namespace wincommon;
using namespace menulib;
using namespace zelwedit;

namespace {

namespace fs = std::filesystem;

struct Editor : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        resetEditor();
        ASSERT_TRUE(allocateItems());
        editor.settingsLine.resize(editorSettingsLength, ' ');
        dir = fs::temp_directory_path() / ("zelwedit-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        resetEditor();
        fs::remove_all(dir);
    }
    std::string path(const char* name) { return (dir / name).string(); }
    // Save As: the user agreed to replace whatever file has that name.
    SaveResult saveAs(const char* name) {
        editor.menuName = name;
        pc::PosixSaveHost host(path(name));
        return writeMenuFile(host, nullptr, nullptr, false);
    }
    // Save: under the rule's check against the file loaded.
    SaveResult save(ConflictAsk ask = nullptr, void* context = nullptr) {
        pc::PosixSaveHost host(path(editor.menuName.str().c_str()));
        return writeMenuFile(host, ask, context);
    }
    void write(const char* name, const std::string& bytes) { std::ofstream(path(name), std::ios::binary) << bytes; }
    std::string read(const char* name) {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void items(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            editor.items->names[i + 1] = names[i];
            editor.items->commands[i + 1] = "CMD" + std::to_string(i + 1);
        }
        editor.itemCount = static_cast<int>(names.size());
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int i = 1; i <= editor.itemCount; ++i) out.push_back(editor.items->names[i].str());
        return out;
    }
    bool store(const char* name, const char* commands = "", const char* password = "") {
        ItemFields f;
        f.name = name;
        f.commands = commands;
        f.password = password;
        return storeFields(f);
    }
};

TEST_F(Editor, LoadPadsTheSettingsLineCutsLongLinesAndDropsTrailingBlankItems) {
    std::string longName(40, 'N'), longCommands(140, 'C');
    write("M.ZEL", "\"0" + std::string(36, ' ') + "2ABCD\r\nsecret    msg\r\n" + longName + "\r\n" + longCommands +
                       "\r\npassword9\r\n  \r\n\r\n\r\nLast\r\nX\r\n\r\n   \r\n\r\n\r\n\r\n\r\n\r\n");
    unit.textColor = unit.backgroundColor = 0;
    ASSERT_TRUE(readMenuFile(path("M.ZEL")));
    EXPECT_EQ(editor.settingsLine.size(), 100u);
    EXPECT_EQ(editor.secondLine, "secret    msg");
    EXPECT_EQ(unit.textColor, 2);        // 'C' at 42
    EXPECT_EQ(unit.backgroundColor, 3);  // 'D' at 43
    ASSERT_EQ(editor.itemCount, 3);      // a blank name inside stays, trailing ones go
    EXPECT_EQ(editor.items->names[1], std::string(32, 'N'));
    EXPECT_EQ(editor.items->commands[1], std::string(128, 'C'));
    EXPECT_EQ(editor.items->passwords[1], "password");
    EXPECT_EQ(editor.items->names[3], "Last");
    EXPECT_FALSE(editor.menuChanged);
}

TEST_F(Editor, MissingFileGivesAnEmptyMenuAndKeepsBothLines) {
    editor.secondLine = "keep";
    items({"A", "B"});
    EXPECT_FALSE(readMenuFile(path("NONE.ZEL")));
    EXPECT_EQ(editor.secondLine, "keep");
    EXPECT_EQ(unit.textColor, defaultColorIndex);
}

TEST_F(Editor, OlderFileIsSortedAtOnceAndCountsAsChanged) {
    write("OLD.ZEL", "\x01" "1\r\n\r\nZeta\r\nz\r\n\r\nalpha\r\na\r\n\r\n\r\n\r\n\r\nBeta\r\nb\r\n\r\n");
    ASSERT_TRUE(readMenuFile(path("OLD.ZEL")));
    EXPECT_TRUE(editor.menuChanged);
    EXPECT_EQ(names(), (std::vector<std::string>{"alpha", "Beta", "Zeta"}));
}

TEST_F(Editor, SortMatchesTheItemOrderDropsUnnamedItemsAndCurrentFollowsItsItem) {
    std::mt19937 random(7);
    const char* pool[] = {"  Title", " ====", "1.  Go", "apple", "Apple", "b", "\\bad", "Zed", "", "zz", "Caf\xE9",
                          "~x", "{", "a"};
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> ns;
        int n = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < n; ++i) ns.push_back(pool[random() % std::size(pool)]);
        items(ns);
        editor.currentItem = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
        std::string followed = editor.items->names[editor.currentItem].str() + "|" +
                               editor.items->commands[editor.currentItem].str();
        sortItems();
        std::vector<std::string> want;
        for (const auto& s : ns)
            if (!s.empty()) want.push_back(s);
        std::sort(want.begin(), want.end(), [](const std::string& a, const std::string& b) { return itemNameLess(a, b); });
        std::vector<std::string> got = names();
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(compareItemNames(got[i], want[i]), 0) << got[i];
        if (followed[0] != '|') {
            EXPECT_EQ(editor.items->names[editor.currentItem].str() + "|" + editor.items->commands[editor.currentItem].str(),
                      followed);
        } else if (editor.currentItem > editor.itemCount) {
            ADD_FAILURE() << "current item outside the menu";
        }
    }
}

// An older menu is sorted before its blank names at the end are dropped: an
// item that runs something keeps a name, and saving and loading keeps all.
TEST_F(Editor, BlankNamesLeftLastBySortingSurviveTheNextLoad) {
    struct Case { const char* what; std::string items; std::vector<std::string> want; };
    const Case cases[] = {
        {"before a blank title", "  \r\n\r\n\r\n \r\nWP\r\n\r\n", {"WP"}},
        {"two that run", "  \r\n~~ B\r\n\r\n \r\nA\r\n\r\n", {" ", "B"}},
        {"titles only", " \r\n\r\npw\r\n  \r\n\r\n\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("OLD.ZEL", "\x01" + std::string(99, ' ') + "\r\n\r\n" + c.items);
        ASSERT_TRUE(readMenuFile(path("OLD.ZEL")));
        EXPECT_EQ(names(), c.want);
        sortItems();
        ASSERT_TRUE(saveAs("NEW.ZEL").saved());
        ASSERT_TRUE(readMenuFile(path("NEW.ZEL")));
        EXPECT_EQ(names(), c.want);
    }
}

TEST_F(Editor, SaveWritesTheLinesSortedWithCrLfAndTheMarkAndPaddedSettings) {
    editor.settingsLine = std::string(80, ' ');
    editor.settingsLine[0] = '\x01';
    editor.secondLine = "pw";
    items({"Beta", "", "alpha"});
    editor.items->passwords[1] = "x";
    editor.settingsLine.resize(editorSettingsLength, ' ');
    sortItems();
    ASSERT_TRUE(saveAs("S.ZEL").saved());
    EXPECT_EQ(read("S.ZEL"), "\"" + std::string(99, ' ') + "\r\npw\r\nalpha\r\nCMD3\r\n\r\nBeta\r\nCMD1\r\nx\r\n");
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

TEST_F(Editor, FailedSaveLeavesTheOldFileWhole) {
    write("KEEP.ZEL", "old bytes\r\n");
    ASSERT_TRUE(readMenuFile(path("KEEP.ZEL")));
    editor.menuName = "KEEP.ZEL";
    items({"New"});
    // What another user plants at the old fixed name is never written through.
    write("VICTIM", "theirs");
    fs::create_symlink(path("VICTIM"), path("KEEP.$$$"));
    EXPECT_TRUE(save().saved());
    EXPECT_EQ(read("VICTIM"), "theirs");
    EXPECT_NE(read("KEEP.ZEL"), "old bytes\r\n");
    // A read-only menu is never replaced.
    std::string saved = read("KEEP.ZEL");
    fs::permissions(path("KEEP.ZEL"), fs::perms::owner_read);
    items({"Other"});
    SaveResult r = save();
    EXPECT_EQ(r.error, SaveError::readOnlyMenu);
    EXPECT_EQ(read("KEEP.ZEL"), saved);
    EXPECT_EQ(fs::status(path("KEEP.ZEL")).permissions() & fs::perms::all, fs::perms::owner_read);
    // No folder: nothing saved, nothing left.
    EXPECT_FALSE(saveAs("NODIR/X.ZEL").saved());
}

// The editor asks when another program saved the menu since it loaded it,
// and then saves only what the user chose.
ConflictAnswer answerReplace(void* asked) {
    ++*static_cast<int*>(asked);
    return ConflictAnswer::replace;
}

TEST_F(Editor, ASaveOverAnotherProgramsSaveAsksFirst) {
    write("M.ZEL", "\"" + std::string(99, ' ') + "\r\n\r\nOld\r\nX\r\n\r\n");
    ASSERT_TRUE(readMenuFile(path("M.ZEL")));
    editor.menuName = "M.ZEL";
    int asked = 0;
    EXPECT_TRUE(save(answerReplace, &asked).saved());
    EXPECT_EQ(asked, 0) << "the file is the one loaded";
    write("M.ZEL", "theirs\r\n");
    EXPECT_EQ(save().outcome, SaveOutcome::cancelled);
    EXPECT_EQ(read("M.ZEL"), "theirs\r\n");
    EXPECT_TRUE(save(answerReplace, &asked).saved());
    EXPECT_EQ(asked, 1);
    EXPECT_NE(read("M.ZEL").find("Old"), std::string::npos);
}

TEST_F(Editor, StoringTakesOnlyChangesAndAnUntouchedNewItemIsNeverAdded) {
    items({"One"});
    editor.currentItem = 1;
    EXPECT_FALSE(store("One   ", "CMD1 "));
    EXPECT_FALSE(editor.menuChanged);
    editor.currentItem = 2;
    EXPECT_FALSE(store(""));
    EXPECT_EQ(editor.itemCount, 1);
    EXPECT_TRUE(store("", "", "pw"));    // a deleted item with a password: stored, dropped by the next sort
    EXPECT_EQ(editor.itemCount, 2);
    EXPECT_TRUE(editor.menuChanged);
    sortItems();
    EXPECT_EQ(editor.itemCount, 1);
}

TEST_F(Editor, NoFieldPutsALineBreakIntoTheFile) {
    items({"One"});
    editor.currentItem = 2;
    // Pasted lines in Commands are steps; elsewhere a break is a blank.
    ASSERT_TRUE(store("Two\r\nlines", "date~PAUSE\r\nPAUSE\r\n\r\nEXIT\n", "p\rw"));
    EXPECT_EQ(editor.items->names[2].str(), "Two lines");
    EXPECT_EQ(editor.items->commands[2].str(), "date~PAUSE~PAUSE~EXIT~");
    EXPECT_EQ(editor.items->passwords[2].str(), "p w");
    ASSERT_TRUE(saveAs("M.ZEL").saved());
    EXPECT_EQ(read("M.ZEL"), editor.settingsLine.str() + "\r\n\r\nOne\r\nCMD1\r\n\r\nTwo lines\r\ndate~PAUSE~PAUSE~EXIT~\r\np w\r\n");
    // The writer's own guard: a break that got past the fields writes nothing.
    editor.items->commands[1] = "DIR\r\nPAUSE";
    EXPECT_FALSE(saveAs("M.ZEL").saved());
    EXPECT_EQ(read("M.ZEL").find("DIR\r\n"), std::string::npos);
    editor.secondLine = "pw\n";
    editor.items->commands[1] = "DIR";
    EXPECT_FALSE(saveAs("M.ZEL").saved());
}

TEST_F(Editor, RequestsWhileBusyWaitAndANewMenuSupersedesWhatCameBefore) {
    EXPECT_FALSE(editor.ready);    // start-up is busy
    EXPECT_TRUE(leaveBusy());
    {
        BusyScope outer;
        {
            BusyScope box;
            EXPECT_FALSE(editor.ready);
        }
        EXPECT_FALSE(editor.ready);    // the operation around the box goes on
        queueRequest({ShellRequestKind::showItem, "", 3});
        queueRequest({ShellRequestKind::openMenu, "TOOLS", 0});
        queueRequest({ShellRequestKind::showItem, "", 2});
        editor.closePending = true;
    }
    EXPECT_TRUE(editor.ready);
    EXPECT_TRUE(workPending());
    ShellRequest r;
    ASSERT_TRUE(takeRequest(r));
    EXPECT_EQ(r.kind, ShellRequestKind::openMenu);
    EXPECT_EQ(r.menu, "TOOLS");
    ASSERT_TRUE(takeRequest(r));
    EXPECT_EQ(r.item, 2);
    EXPECT_FALSE(takeRequest(r));
    EXPECT_TRUE(workPending());    // the close, last
}

TEST_F(Editor, PagingWrapsAndNeverStepsOntoTheNewItem) {
    items({"A", "B", "C"});
    struct { int from; void (*move)(); int to; } cases[] = {
        {3, moveNext, 1}, {4, moveNext, 1}, {1, moveNext, 2}, {1, movePrevious, 3},
        {2, movePrevious, 1}, {3, moveAfterDelete, 4}, {4, moveAfterDelete, 4},
    };
    for (auto& c : cases) {
        editor.currentItem = c.from;
        c.move();
        EXPECT_EQ(editor.currentItem, c.to) << c.from;
    }
}

TEST_F(Editor, FullMenuHasNoNewItem) {
    std::vector<std::string> ns(maxMenuItems, "Item");
    items(ns);
    editor.currentItem = 500;
    EXPECT_FALSE(moveToNewItem());
    EXPECT_EQ(editor.currentItem, 500);
    EXPECT_EQ(editor.itemCount, 500);
    items({"A"});
    EXPECT_TRUE(moveToNewItem());
    EXPECT_EQ(editor.currentItem, 2);
}

TEST_F(Editor, LetterJumpWrapsAndStaysWhenNothingElseMatches) {
    items({"apple", "Banana", "\\bad", "avocado", "\\worse"});
    editor.currentItem = 1;
    EXPECT_EQ(itemStartingWith('A'), 4);
    editor.currentItem = 4;
    EXPECT_EQ(itemStartingWith('A'), 1);
    EXPECT_EQ(itemStartingWith('\\'), 5);
    editor.currentItem = 2;
    EXPECT_EQ(itemStartingWith('B'), 0);
    EXPECT_EQ(itemStartingWith('Q'), 0);
}

TEST_F(Editor, MenuNameFromTheCommandLine) {
    struct { const char* arg; const char* name; } cases[] = {
        {"mainmenu.zel", "MAINMENU.ZEL"}, {"GAMES", "GAMES.ZEL"}, {"C:\\X\\GAMES.ZEL", "GAMES.ZEL"},
        {"..\\UP.ZEL", "UP.ZEL"}, {"", "MAINMENU.ZEL"}, {"ABCDEFGHIJKLMN.ZEL", "ABCDEFGH.ZEL"},
        // The shell's own rule for the same name: one rule in both.
        {"\"MY MENU\"", "MYMENU.ZEL"}, {"NUL", "MAINMENU.ZEL"},
    };
    for (auto& c : cases) EXPECT_EQ(menuFileFromArgument(c.arg).str(), c.name) << c.arg;
    editor.menuName = "GAMES.ZEL";
    EXPECT_EQ(menuTitle(), "GAMES");
}

TEST_F(Editor, EditPasswordRules) {
    struct { const char* line2; const char* answer; bool changed; const char* after; } cases[] = {
        {"", "new", true, "NEW       "},
        {"OLD       message", "o l d", false, "OLD       message"},
        {"OLD       message", "none", true, "          message"},
        {"", "NONE", false, ""},
        {"OLD", "", false, "OLD"},
        {"OLD       message", "abc", true, "ABC       message"},
    };
    for (auto& c : cases) {
        editor.secondLine = c.line2;
        editor.menuChanged = false;
        EXPECT_EQ(setEditPassword(c.answer), c.changed) << c.line2 << "/" << c.answer;
        EXPECT_EQ(editor.secondLine, c.after) << c.answer;
        EXPECT_EQ(editor.menuChanged, c.changed);
    }
    editor.secondLine = "Se cret  x";
    EXPECT_TRUE(passwordMatches("SECRET"));
    EXPECT_TRUE(passwordMatches("s e c r e t"));
    EXPECT_FALSE(passwordMatches("SECRETX"));
}

TEST_F(Editor, ShellSettingsAndSaveAsRefusals) {
    EXPECT_EQ(afterRunSetting(), '0');
    EXPECT_FALSE(editor.menuChanged);   // a blank read as '0' is no change
    EXPECT_TRUE(setPromptBeforeRun(false));
    EXPECT_EQ(settingAtPos(posPromptBeforeRun), '0');
    EXPECT_FALSE(setPromptBeforeRun(false));
    EXPECT_TRUE(setPromptBeforeRun(true));
    EXPECT_EQ(settingAtPos(posPromptBeforeRun), '1');
    setAfterRun('2');
    EXPECT_EQ(afterRunSetting(), '2');
    EXPECT_EQ(saveAsRefusal("GAMES"), "");
    EXPECT_EQ(saveAsRefusal("A.B"), "\"A.B\" contains a \".\"!");
    EXPECT_EQ(saveAsRefusal("C:X\\Y"), "\"C:X\\Y\" contains a \":\"!");
    // The terminal menu's rule: no folder, no wildcard, no device; blanks go.
    EXPECT_EQ(saveAsRefusal("sub/x"), "\"SUB/X\" contains a \"/\"!");
    EXPECT_EQ(saveAsRefusal("a*"), "\"A*\" contains a \"*\"!");
    EXPECT_EQ(saveAsRefusal("nul"), "\"NUL\" is the name of a device!");
    EXPECT_EQ(saveAsRefusal("my menu"), "");
}

TEST_F(Editor, PruneMarksBadItemsOnceAndNeverFloppyOnes) {
    fakehost::reset();
    fakehost::addFile("C:\\MENU\\ZELW.EXE");
    fakehost::addFile("C:\\WP\\WP.EXE");
    fakehost::setCurrent("C:\\MENU");
    unit.homeDir = "C:\\MENU\\";
    items({"Word", "Gone", "Floppy", "Pause", "Nodir", "", "Link", "Asked", "Asked2", "Before"});
    editor.items->commands[1] = "C:\\WP\\WP.EXE";
    editor.items->commands[2] = "C:\\GONE\\X.EXE";
    editor.items->commands[3] = "A:\\SETUP.EXE";
    editor.items->commands[4] = "PAUSE";
    editor.items->commands[5] = "CD \\NOWHERE~PAUSE";
    editor.items->commands[6] = "MISSING.EXE";
    editor.items->commands[7] = "GAMES.ZEL";
    // What an answer names is known only when the item runs.
    editor.items->commands[8] = "CD ^Which folder?^~PAUSE";
    editor.items->commands[9] = "^Which program?^";
    editor.items->commands[10] = "C:\\GONE\\X.EXE~CD ^Folder?^";   // checked up to the question
    PruneResult r = markBadItems();
    EXPECT_EQ(r.marked, 3);
    EXPECT_EQ(r.first, 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"Word", "\\Gone", "Floppy", "Pause", "\\Nodir", "", "Link", "Asked",
                                                 "Asked2", "\\Before"}));
    EXPECT_EQ(fakehost::current(), "C:\\MENU");
    EXPECT_EQ(markBadItems().marked, 0);
    EXPECT_EQ(pruneMessage(0), "All the items seem OK!");
    EXPECT_EQ(pruneMessage(1), "I marked 1 bad item.");
    EXPECT_EQ(pruneMessage(2).substr(0, 36), "I marked 2 bad items.  Keep hitting ");
}

// An item that starts a host program under Wine is checked by that program
// (and the terminal it runs in) through Z:, not by START.EXE.
TEST_F(Editor, PruneChecksHostProgramsThroughZ) {
    fakehost::reset();
    fakehost::addFile("C:\\MENU\\ZELW.EXE");
    fakehost::addFile("C:\\WINDOWS\\SYSTEM32\\START.EXE");
    fakehost::addFile("Z:\\USR\\BIN\\GEDIT");
    fakehost::addFile("Z:\\USR\\BIN\\XTERM");
    fakehost::addFile("Z:\\OPT\\MY APP\\RUN");
    fakehost::setPath("C:\\WINDOWS\\SYSTEM32");
    fakehost::setCurrent("C:\\MENU");
    unit.homeDir = "C:\\MENU\\";
    items({"Gedit", "Gone", "App", "Htop", "Shell"});
    editor.items->commands[1] = "start /unix /usr/bin/gedit --new";
    editor.items->commands[2] = "start /unix /usr/bin/gone";
    editor.items->commands[3] = "start /unix \"/opt/My App/run\" \"a b\"";
    editor.items->commands[4] = "start /unix /usr/bin/xterm -e /usr/bin/htop";
    editor.items->commands[5] = "start cmd.exe";
    EXPECT_EQ(markBadItems().marked, 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"Gedit", "\\Gone", "App", "\\Htop", "Shell"}));
    EXPECT_EQ(fakehost::current(), "C:\\MENU");
}

}  // namespace

// Saving a sorted menu with no edit changes no byte, whatever names are
// equal (a quicksort swapped them at every save).
TEST_F(Editor, SavingAnUnchangedMenuWithEqualNamesKeepsEveryByte) {
    std::string bytes = "\"1" + std::string(98, ' ') + "\r\npw        message\r\n";
    const char* names[] = {"  Title", "Apple", "apple", "APPLE", "Apple", "Tools", "word", "Word", "WORD",
                           "word", "Word", "Zed", "zed"};
    int n = 0;
    for (const char* name : names) bytes += std::string(name) + "\r\nRUN" + std::to_string(++n) + "\r\n\r\n";
    write("SAME.ZEL", bytes);
    ASSERT_TRUE(readMenuFile(path("SAME.ZEL")));
    editor.currentItem = 8;
    sortItems();
    EXPECT_EQ(editor.currentItem, 8);
    ASSERT_TRUE(saveAs("SAME.ZEL").saved());
    EXPECT_EQ(read("SAME.ZEL"), bytes);
}

// The shell, the terminal menu and this editor read one menu of more than
// 500 items alike: 500 kept, the rest counted.
TEST_F(Editor, AMenuOfMoreThan500ItemsSaysHowManyWereLeftOut) {
    std::string bytes = "\"1" + std::string(98, ' ') + "\r\n\r\n";
    for (int i = 1; i <= 503; ++i) bytes += "Item " + std::to_string(1000 + i) + "\r\nRUN\r\n\r\n";
    write("BIG.ZEL", bytes);
    ASSERT_TRUE(readMenuFile(path("BIG.ZEL")));
    EXPECT_EQ(editor.itemCount, 500);
    EXPECT_EQ(editor.leftOutItems, 3);
    write("BIG.ZEL", "\"1\r\n\r\nA\r\n\r\n\r\n");
    ASSERT_TRUE(readMenuFile(path("BIG.ZEL")));
    EXPECT_EQ(editor.leftOutItems, 0);
}

// The Open box lists the menus the programs can open, each opening the file
// it names: not "MY MENU.ZEL" (that name opens MYMENU.ZEL), no name the rule
// refuses or cuts.
TEST_F(Editor, TheOpenListHoldsOnlyNamesThatOpenTheirOwnFile) {
    struct { const char* file; bool listed; } cases[] = {
        {"MYMENU.ZEL", true},  {"mymenu.zel", true},     {"MY MENU.ZEL", false}, {"MEN\x9A.ZEL", false},
        {"MENU\xC3\x9C.ZEL", false}, {"TOOLONGNAME.ZEL", false}, {"ABCDEFGH.ZEL", true}, {"NUL.ZEL", false},
        {"A.B.ZEL", false},    {"GAMES.TXT", false},     {".ZEL", false},        {"WAY$.ZEL", true},
    };
    for (auto& c : cases) EXPECT_EQ(listedInOpen(c.file), c.listed) << c.file;
}

// A request from the shell past the end shows the "(new)" slot: an item typed
// there is stored as item count + 1, never into a slot the save drops.
TEST_F(Editor, AShellRequestPastTheEndShowsTheNewSlot) {
    items({"A", "B", "C"});
    EXPECT_EQ(requestedSlot(2), 2);
    EXPECT_EQ(requestedSlot(4), 4);
    EXPECT_EQ(requestedSlot(10), 4);
    EXPECT_EQ(requestedSlot(500), 4);
    editor.currentItem = requestedSlot(10);
    EXPECT_TRUE(store("Typed", "RUN"));
    EXPECT_EQ(editor.itemCount, 4);
    EXPECT_EQ(editor.items->names[4], "Typed");
    std::vector<std::string> full(500, "X");
    items(full);
    EXPECT_EQ(requestedSlot(500), 500);
}

TEST_F(Editor, OnlyASaveOverTheLongFileIsASaveThatShortensIt) {
    std::string bytes = "\"1" + std::string(98, ' ') + "\r\n\r\n";
    for (int i = 1; i <= 501; ++i) bytes += "Item " + std::to_string(1000 + i) + "\r\nRUN\r\n\r\n";
    write("BIG.ZEL", bytes);
    editor.menuName = "BIG.ZEL";
    ASSERT_TRUE(readMenuFile(path("BIG.ZEL")));
    EXPECT_TRUE(saveShortensFile());
    editor.menuName = "OTHER.ZEL";
    EXPECT_FALSE(saveShortensFile());
}
