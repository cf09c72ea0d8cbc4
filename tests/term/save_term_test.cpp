// Saving in real terminals: two menu programs on one menu, and saves that
// the host refuses (a read-only or a full program folder).
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include "tests/support/tmux_session.h"

namespace {

using namespace tmuxtest;

// Changes a menu in one or two terminals, saves it, and checks both the messages and the file on
// disk. The rule under test is that no save silently overwrites another program's change, and that
// a refused save leaves the file as it was and the menu still marked as changed. Terminal t is
// driven by the inherited helpers; those that take a pane name also reach terminal u. An added
// item serves as the unsaved change, and the hint to use "Save" shows that it is still unsaved.
std::string menuText(const std::string& items) {
    std::string s = "\"05551017  70072(076)(/(/7)(+7,6)011";
    s.resize(99, ' ');
    return s + "\r\n" + std::string(10, ' ') + "Click mouse or hit key to continue.     \r\n" + items;
}

class SaveTerminal : public Session {
protected:
    // Both run modes are needed: Alpha, without tildes, goes through the batch file, while Quick,
    // with two, runs beneath a menu that stays loaded.
    void SetUp() override {
        makeProgramDir("zelsave", {"zel", "ZEL2", "zelmenu", "zelcmd"});
        std::ofstream(programDir / "MAINMENU.ZEL", std::ios::binary)
            << menuText("Alpha\r\nECHO alpha\r\n\r\nQuick\r\n~~true\r\n\r\n");
    }
    std::string menuFile() { return readAll(programDir / "MAINMENU.ZEL"); }

    // A second terminal on the same server: session u.
    void startSecond() {
        // Variables inherited from outside are removed first, then this shell gets the tag U where
        // the first terminal has T.
        std::string shell = "env -u ZEL -u PROMPT -u windir -u DOSPC LANG=C.UTF-8 SHELL=/bin/sh DOSDEVICES=" +
                            shellQuoted((root / "dosdevices").string()) + " ZEL=U PS1='zel$ ' sh";
        // The command already holds quoted parts and is quoted once more, so that tmux receives it
        // as one argument.
        ASSERT_EQ(tmux("new-session -d -s u -x 80 -y 25 -c " + shellQuoted(programDir.string()) + " " +
                       shellQuoted(shell)),
                  0);
        ASSERT_TRUE(waitForIn("u", "zel$"));
    }
    std::string screenOf(const std::string& pane) {
        return output("tmux -L " + socket + " capture-pane -p -t " + pane);
    }
    bool waitForIn(const std::string& pane, const std::string& text, int timeoutMs = 10000) {
        // Every try captures the screen anew. Rows are parted by line breaks, so a text that wraps
        // onto the next row is not found.
        return pollUntil([&] { return screenOf(pane).find(text) != std::string::npos; }, timeoutMs);
    }
    void keysTo(const std::string& pane, const std::string& names) { tmux("send-keys -t " + pane + " " + names); }
    // A new item by the item editor; the menu then holds a change.
    void addItem(const std::string& pane, const std::string& name) {
        keysTo(pane, "M-m");
        ASSERT_TRUE(waitForIn(pane, "EDIT KEYS:")) << screenOf(pane);
        keysTo(pane, "F7");
        ASSERT_TRUE(waitForIn(pane, "(new item)")) << screenOf(pane);
        keysTo(pane, "-l " + shellQuoted(name));
        // The whole name must have arrived before Escape is sent, or the editor could be left with
        // half of it.
        ASSERT_TRUE(waitForIn(pane, "NAME: " + name)) << screenOf(pane);
        keysTo(pane, "Escape");   // out of the item editor, into the Edit menu
        ASSERT_TRUE(waitForIn(pane, "Modify menu items")) << screenOf(pane);
        // The wait before this second Escape matters: two sent back to back could be read as one
        // key.
        keysTo(pane, "Escape");
        ASSERT_TRUE(waitForIn(pane, "Use \"Save\" on the \"File\" menu")) << screenOf(pane);
    }
};

TEST_F(SaveTerminal, TwoMenuProgramsOnOneMenuLoseNoEdit) {
    startShell("ZEL=T");
    startSecond();
    type("./zel");
    keysTo("u", "-l ./zel");
    keysTo("u", "Enter");
    // Both programs must have loaded the same file before either changes it; otherwise the second
    // would simply start from the first one's save.
    ASSERT_TRUE(waitFor("Alpha") && waitForIn("u", "Alpha")) << screenOf("u");

    addItem("t", "From T");
    addItem("u", "From U");
    keys("M-s");
    ASSERT_TRUE(waitForGone("Use \"Save\"")) << screen();
    // The first save has to be on disk before the second program saves, or there would be no
    // conflict to find.
    ASSERT_NE(menuFile().find("From T"), std::string::npos);

    // The second's save finds the file changed by the first: it asks.
    keysTo("u", "M-s");
    ASSERT_TRUE(waitForIn("u", "Another program changed this menu on disk!")) << screenOf("u");
    EXPECT_NE(screenOf("u").find("Load the other one (this menu's changes are lost)"), std::string::npos);
    keysTo("u", "l");
    ASSERT_TRUE(waitForIn("u", "From T")) << screenOf("u");
    EXPECT_EQ(screenOf("u").find("From U"), std::string::npos) << "its own change is gone, as it said";
    EXPECT_EQ(menuFile().find("From U"), std::string::npos);

    // Its next edit goes onto the first one's menu: nothing of either is lost.
    addItem("u", "From U");
    keysTo("u", "M-s");
    // The result is not used: if the time runs out, the checks on the text read next fail and
    // report it.
    pollUntil([&] { return menuFile().find("From U") != std::string::npos; });
    std::string both = menuFile();
    EXPECT_NE(both.find("From T"), std::string::npos);
    EXPECT_NE(both.find("From U"), std::string::npos);
    EXPECT_EQ(screenOf("u").find("Another program"), std::string::npos) << "the file was the one it loaded";

    // The first holds no changes: back from an item it shows the new menu.
    EXPECT_EQ(screen().find("From U"), std::string::npos);
    keys("q");   // Quick, a mode-2 item
    keys("Enter");
    ASSERT_TRUE(waitFor("From U")) << screen();
    EXPECT_NE(screen().find("Quick"), std::string::npos);
}

// As root every permission is granted: the folder is made read-only by a
// mount, or full, where this machine lets the test mount.
struct Refusal { const char* what; const char* reason; };

// The folder is made unwritable before the menu program starts. A case whose mount fails is
// skipped, not failed.
class RefusedSave : public SaveTerminal, public ::testing::WithParamInterface<Refusal> {
protected:
    // True only while a mount of this test lies over the program folder; it decides both the skip
    // and the unmounting at the end.
    bool mounted = false;
    void SetUp() override {
        SaveTerminal::SetUp();
        // A skip in the base class only returns from that function, so this one has to stop by
        // itself before it touches the folder.
        if (IsSkipped()) return;
        std::string dir = shellQuoted(programDir.string());
        if (std::string(GetParam().what) == "ReadOnlyFolder") {
            // Binding the folder onto itself makes it a mount of its own, so that the next step
            // can turn it read-only without touching the rest of the file system. If that step
            // fails the bind is undone and the test is skipped.
            mounted = std::system(("mount --bind " + dir + " " + dir + " 2>/dev/null").c_str()) == 0;
            if (mounted && std::system(("mount -o remount,ro,bind " + dir + " 2>/dev/null").c_str()) != 0) unmount();
        } else {
            fs::path copy = root / "copy";
            // A tmpfs hides what lies beneath its mount point, so the real folder is moved aside
            // and its files are copied into the new, empty one.
            fs::rename(programDir, copy);
            fs::create_directory(programDir);
            mounted = std::system(("mount -t tmpfs -o size=64m tmpfs " + dir + " 2>/dev/null").c_str()) == 0;
            if (mounted) {
                for (const auto& e : fs::directory_iterator(copy)) fs::copy(e.path(), programDir / e.path().filename());
                // Must come after the copying, which needs the room. Without a count dd writes
                // until the 64 MB are used up and then ends with an error, so its result is
                // ignored.
                std::system(("dd if=/dev/zero of=" + dir + "/FILLER bs=64k 2>/dev/null").c_str());
            }
        }
        if (!mounted) GTEST_SKIP() << "this machine does not let the test mount";
    }
    void unmount() {
        // With -l the mount is detached even if a process still uses the folder.
        std::system(("umount -l " + shellQuoted(programDir.string()) + " 2>/dev/null").c_str());
        mounted = false;
    }
    void TearDown() override {
        // The order counts: the programs using the folder end first, then the mount goes, and the
        // base class finds the plain folder. This also runs after a skip, when there may be no
        // server to stop.
        if (!socket.empty()) tmux("kill-server");
        socket.clear();
        if (mounted) unmount();
        SaveTerminal::TearDown();
    }
};

TEST_P(RefusedSave, SaysWhyAndKeepsTheMenuChanged) {
    const std::string old = menuFile();
    startShell();
    type("./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("Alpha")) << screen();

    // A mode-1 item needs the batch file.
    keys("Enter");
    // Both refusals share the fixed words; the reason after them must match the cause, read-only
    // or full.
    ASSERT_TRUE(waitFor(std::string("File writing error!  ") + GetParam().reason)) << screen();
    keys("Space");
    ASSERT_TRUE(waitForGone("File writing error!")) << screen();

    addItem("t", "New one");
    keys("M-s");
    ASSERT_TRUE(waitFor(std::string("Save didn't work!  ") + GetParam().reason)) << screen();
    keys("Space");
    ASSERT_TRUE(waitForGone("Save didn't work!")) << screen();
    EXPECT_NE(screen().find("Use \"Save\" on the \"File\" menu"), std::string::npos) << "still changed: " << screen();

    // Quitting asks again; Yes fails again and the menu stays; No quits.
    keys("F5");
    ASSERT_TRUE(waitFor("Do you want to save changes to the menu?")) << screen();
    keys("y");
    ASSERT_TRUE(waitFor("Save didn't work!")) << screen();
    keys("Space");
    ASSERT_TRUE(waitFor("New one")) << screen();
    keys("F5");
    ASSERT_TRUE(waitFor("Do you want to save changes to the menu?")) << screen();
    keys("n");
    ASSERT_TRUE(waitFor("zel-exit=0")) << screen();
    // Compared with the text read before zel started: a save that emptied the file first and then
    // failed would show here, after two failed tries.
    EXPECT_EQ(menuFile(), old);
}

// The name ReadOnlyFolder is also what SetUp compares with; any other name takes the branch that
// fills the folder.
INSTANTIATE_TEST_SUITE_P(Folders, RefusedSave,
                         ::testing::Values(Refusal{"ReadOnlyFolder", "The disk is read-only."},
                                           Refusal{"FullFolder", "The disk is full."}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SaveTerminal, AReadOnlyMenuIsRefused) {
    // Root could write the file in spite of this mode, so the refusal has to come from the program
    // looking at the permission bits.
    fs::permissions(programDir / "MAINMENU.ZEL", fs::perms::owner_read | fs::perms::group_read);
    const std::string old = menuFile();
    startShell();
    type("./zel");
    ASSERT_TRUE(waitFor("Alpha")) << screen();
    addItem("t", "New one");
    keys("M-s");
    ASSERT_TRUE(waitFor("MAINMENU.ZEL is read-only: I didn't save the menu.")) << screen();
    keys("Space");
    ASSERT_TRUE(waitForGone("read-only")) << screen();
    EXPECT_EQ(menuFile(), old);
    // A save that put a new file in place of the old one could keep the text and still lose the
    // mode, so the mode is checked as well.
    EXPECT_EQ(fs::status(programDir / "MAINMENU.ZEL").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(SaveTerminal, CreateAnsweredNoThenCancelKeepsTheEditedMenu) {
    startShell();
    type("./zel");
    ASSERT_TRUE(waitFor("Alpha")) << screen();
    addItem("t", "Edited");
    keys("M-f");
    keys("c");
    ASSERT_TRUE(waitFor("Do you want to save changes to the menu?")) << screen();
    keys("n");
    ASSERT_TRUE(waitFor("Which programs should I include in the menu?")) << screen();
    // No has only declined the save. Until a new menu is really made the old one with its change
    // must stay, so leaving here brings it back.
    keys("Escape");
    ASSERT_TRUE(waitForGone("Which programs")) << screen();
    EXPECT_NE(screen().find("Edited"), std::string::npos);
    EXPECT_NE(screen().find("Use \"Save\" on the \"File\" menu"), std::string::npos) << screen();
    keys("F5");
    // The question on quitting proves that the change still counts as unsaved, not just that its
    // item is on the screen.
    EXPECT_TRUE(waitFor("Do you want to save changes to the menu?")) << screen();
}

}  // namespace
