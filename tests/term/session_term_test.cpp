// One menu per session, in every way a second one could be started; the
// menu program started on its own; a drive map without the program folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <fstream>
#include <string>
#include "tests/support/tmux_session.h"

namespace {

using namespace tmuxtest;

class SessionTerminal : public Session {
protected:
    void SetUp() override { makeProgramDir("zelsession", {"zel", "ZEL2", "zelmenu", "zelcmd"}); }

    // No question before an item runs.
    void writeMenu(const std::string& name, const std::string& items) {
        std::ofstream(programDir / (name + ".ZEL"), std::ios::binary) << "\"05551017\r\n\r\n" << items;
    }
    void writeScript(const std::string& name, const std::string& text) {
        std::ofstream(programDir / name, std::ios::binary) << text;
        fs::permissions(programDir / name, fs::perms::owner_all, fs::perm_options::add);
    }
    bool menuShown(const std::string& text) { return waitFor("Highlight choice") && waitFor(text); }
    // zel started by a plain sh -c (no job control): it shares its caller's
    // process group, which nothing of the session may signal. The caller
    // says how zel ended and stays.
    void startWithoutJobControl() {
        std::string command = "env -u ZEL -u PROMPT -u windir -u DOSPC LANG=C.UTF-8 SHELL=/bin/sh DOSDEVICES=" +
                              shellQuoted((root / "dosdevices").string()) +
                              " sh -c './zel; echo \"zel-exit=$?\"; read x'";
        ASSERT_EQ(tmux("new-session -d -s t -x 80 -y 25 -c " + shellQuoted(programDir.string()) + " " +
                       shellQuoted(command)),
                  0);
    }
    int count(const std::string& name) { return int(processes().count(name)); }
    // Until the program in the pane has read everything typed.
    bool typedIsRead() {
        std::string tty = output("tmux -L " + socket + " display-message -p -t t '#{pane_tty}'");
        while (!tty.empty() && tty.back() == '\n') tty.pop_back();
        int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) return false;
        int waiting = -1;
        bool drained = pollUntil([&] { return ioctl(fd, FIONREAD, &waiting) == 0 && waiting == 0; });
        close(fd);
        return drained;
    }
};

// A second menu beneath the first: typed at a shell an item opened, started
// by an item's program, with PROMPT changed or gone, in every run mode; in a
// kiosk through $SHELL, which names zel there even when the account's shell
// is another, with less kept from opening one.
TEST_F(SessionTerminal, ASecondMenuBeneathTheFirstIsRefused) {
    writeScript("nest.sh", "#!/bin/sh\nclear\nn=$1\nshift\nunset PROMPT\n\"$@\"\necho \"nested-$n-exit=$?\"\nread x\n");
    writeScript("shell.sh",
                "#!/bin/sh\nclear\necho \"[$SHELL] [$LESSSECURE]\"\nPROMPT='$p$g' \"$SHELL\"\necho \"nested-6-exit=$?\"\nread x\n");
    writeMenu("MAINMENU",
              "1 zel in mode 1\r\n~nest.sh 1 ./zel\r\n\r\n"
              "2 zel in mode 2\r\n~~nest.sh 2 ./zel MAINMENU\r\n\r\n"
              "3 zelmenu in mode 2\r\n~~nest.sh 3 ./zelmenu 1 1\r\n\r\n"
              "4 zelmenu in mode 1\r\n~nest.sh 4 ./zelmenu -1 1\r\n\r\n"
              "5 ZEL2 in mode 1\r\n~nest.sh 5 ./ZEL2 1 1\r\n\r\n"
              "6 the kiosk's shell\r\n~~shell.sh\r\n\r\n");
    startShell();
    type("./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(menuShown("1 of 6")) << screen();
    for (int item = 1; item <= 5; ++item) {
        SCOPED_TRACE(item);
        keys(std::to_string(item));
        ASSERT_TRUE(waitFor(std::to_string(item) + " of 6")) << screen();
        keys("Enter");
        ASSERT_TRUE(waitFor("nested-" + std::to_string(item) + "-exit=0")) << screen();
        EXPECT_NE(screen().find("Menu already loaded!"), std::string::npos) << screen();
        EXPECT_LE(count("zelmenu"), 1) << "no second menu";
        keys("Enter");
        ASSERT_TRUE(menuShown(std::to_string(item) + " of 6")) << screen();
    }
    keys("F5");
    ASSERT_TRUE(waitFor("zel-exit=0")) << screen();

    type("clear; ./zel --kiosk; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(menuShown("1 of 6")) << screen();
    keys("6");
    keys("Enter");
    ASSERT_TRUE(waitFor("nested-6-exit=0")) << screen();
    EXPECT_NE(screen().find("[" + (programDir / "zel").string() + "] [1]"), std::string::npos) << screen();
    EXPECT_NE(screen().find("Menu already loaded!"), std::string::npos) << screen();
    EXPECT_EQ(count("zelmenu"), 1);
    keys("Enter");
    ASSERT_TRUE(menuShown("6 of 6")) << screen();
}

// zelmenu started on its own runs a mode-1 item as zel would, and comes
// back on the same item.
TEST_F(SessionTerminal, TheMenuProgramAloneRunsItsItems) {
    writeMenu("MAINMENU", "Alpha\r\n~echo alone-ran>alone.txt\r\n\r\nBeta\r\n~echo beta\r\n\r\n");
    startShell();
    type("./zelmenu -1 1; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(menuShown("1 of 2")) << screen();
    EXPECT_EQ(line(1).substr(0, 24), "    File    Edit    Help") << "limited menus";
    keys("Enter");
    pollUntil([&] { return fs::exists(programDir / "alone.txt"); });
    EXPECT_EQ(readAll(programDir / "alone.txt"), "alone-ran\n");
    ASSERT_TRUE(menuShown("1 of 2")) << screen();
    EXPECT_EQ(line(1).substr(0, 24), "    File    Edit    Help") << "still limited";
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

// A drive map without the program folder: nothing to load menus from or
// write the batch file to. zel says where it is and how to add a drive.
TEST_F(SessionTerminal, ADriveMapWithoutTheProgramFolderIsRefused) {
    fs::create_directories(root / "elsewhere");
    fs::create_directories(root / "only-c");
    fs::create_directory_symlink(root / "elsewhere", root / "only-c" / "c:");
    writeMenu("MAINMENU", "Alpha\r\n~echo alpha\r\n\r\n");
    startShell("DOSDEVICES=" + shellQuoted((root / "only-c").string()));
    type("clear; ./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("zel-exit=1")) << screen();
    std::string text = screen();
    // The screen wraps the message at 80 columns.
    std::string joined;
    for (char c : text)
        if (c != '\n') joined += c;
    EXPECT_NE(joined.find("ZEL: the program folder " + programDir.string() + " is on no drive of the drive map " +
                          (root / "only-c").string() + "."),
              std::string::npos)
        << text;
    EXPECT_NE(joined.find("ln -s " + programDir.string() + " " + (root / "only-c").string() + "/d:"),
              std::string::npos)
        << text;
    EXPECT_EQ(count("zelmenu"), 0);
    EXPECT_TRUE(fs::is_empty(root / "elsewhere")) << "nothing written onto C:";
}

}  // namespace

namespace {

using namespace tmuxtest;

// While the notice "ZEL needs 80 x 25" shows, keys do nothing; an item that
// ends in a terminal still too small brings the menu back to the notice, in
// a kiosk too, and the menu comes back whole when the terminal grows.
class SmallTerminal : public SessionTerminal, public ::testing::WithParamInterface<const char*> {};

TEST_P(SmallTerminal, KeysWaitAndAnItemEndingThereKeepsTheSession) {
    writeMenu("MAINMENU", "Alpha\r\n~echo alpha-ran>alpha.txt\r\n\r\n"
                          "Beta\r\n~sh wait.sh\r\n\r\n");
    writeScript("wait.sh", "#!/bin/sh\necho item-waits\nread x\n");
    startShell();
    type(std::string("./zel ") + GetParam() + "; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(menuShown("1 of 2")) << screen();
    tmux("resize-window -t t -x 70 -y 20");
    ASSERT_TRUE(waitFor("ZEL needs 80 x 25")) << screen();
    keys("B Enter Enter a F5");
    ASSERT_TRUE(typedIsRead());
    tmux("resize-window -t t -x 80 -y 25");
    ASSERT_TRUE(menuShown("1 of 2")) << screen();
    EXPECT_FALSE(fs::exists(programDir / "alpha.txt")) << "a key acted on a screen nobody saw";
    EXPECT_EQ(count("zelmenu"), 1);

    keys("Down Enter");
    ASSERT_TRUE(waitFor("item-waits")) << screen();
    tmux("resize-window -t t -x 70 -y 20");
    keys("Enter");
    ASSERT_TRUE(waitFor("ZEL needs 80 x 25")) << screen();
    EXPECT_EQ(screen().find("zel-exit"), std::string::npos) << screen();
    tmux("resize-window -t t -x 80 -y 25");
    ASSERT_TRUE(menuShown("2 of 2")) << screen();
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

INSTANTIATE_TEST_SUITE_P(Sessions, SmallTerminal, ::testing::Values("", "--kiosk"),
                         [](const auto& info) { return *info.param ? std::string("Kiosk") : std::string("Plain"); });

}  // namespace

namespace {

using namespace tmuxtest;

// Ctrl-C while a mode-1 batch file runs a builtin: the builtin stops, DOS's
// question comes, N goes on, Y skips to the line that brings the menu back.
TEST_F(SessionTerminal, CtrlCInABatchFileAsksAndTheMenuComesBack) {
    {
        std::ofstream big(programDir / "BIG.TXT", std::ios::binary);
        std::string line(70, 'x');
        for (int i = 0; i < 2000000; ++i) big << "line " << i << " " << line << "\r\n";
    }
    std::ofstream(programDir / "LOOP.BAT", std::ios::binary) << ":TOP\r\nECHO looping\r\nGOTO TOP\r\n";
    writeMenu("MAINMENU", "A loop\r\n~LOOP.BAT\r\n\r\nType big\r\n~TYPE BIG.TXT\r\n\r\n");
    startShell();
    type("./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(menuShown("1 of 2")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("looping")) << screen();
    keys("C-c");
    ASSERT_TRUE(waitFor("Terminate batch job (Y/N)?")) << screen();
    keys("n");
    ASSERT_TRUE(waitForGone("Terminate batch job")) << "the loop goes on: " << screen();
    keys("C-c");
    ASSERT_TRUE(waitFor("Terminate batch job (Y/N)?")) << screen();
    keys("y");
    ASSERT_TRUE(menuShown("1 of 2")) << screen();

    keys("Down Enter");
    ASSERT_TRUE(waitFor(std::string(70, 'x'))) << screen();
    keys("C-c");
    ASSERT_TRUE(waitFor("Terminate batch job (Y/N)?")) << screen();
    keys("Y");
    ASSERT_TRUE(menuShown("2 of 2")) << screen();
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

// Ending zel or its menu by a signal while an item runs ends the item too,
// so nothing of the session outlives the terminal; a menu whose loop was
// killed outright gives the terminal back at once.
TEST_F(SessionTerminal, AnEndedSessionTakesItsItemAlong) {
    writeMenu("MAINMENU", "1 No-ram\r\n~sleep 1001\r\n\r\n2 Piggyback\r\n~~sleep 1002\r\n\r\n");
    struct Case { const char* target; int signal; int item; };   // item 0: none runs
    for (const Case& c : {Case{"zel", SIGTERM, 1}, Case{"zel", SIGHUP, 2}, Case{"zel", SIGKILL, 1},
                          Case{"zel", SIGKILL, 2}, Case{"zelmenu", SIGKILL, 2}, Case{"zelmenu", SIGTERM, 2},
                          Case{"zel", SIGKILL, 0}}) {
        SCOPED_TRACE(std::string(c.target) + " " + std::to_string(c.signal) + " item " + std::to_string(c.item));
        startShell();
        type("./zel; echo \"zel\"\"-exit=$?\"");
        ASSERT_TRUE(menuShown("1 of 2")) << screen();
        int loop = pidOf("zel");   // named zelcmd while it runs a batch file
        int item = 0;
        if (c.item > 0) {
            keys(std::to_string(c.item));
            keys("Enter");
            pollUntil([&] { return (item = pidOf("sleep")) != 0; });
            ASSERT_GT(item, 0) << screen();
        }
        int target = std::string(c.target) == "zel" ? loop : pidOf(c.target);
        ASSERT_GT(target, 0);
        ASSERT_EQ(kill(target, c.signal), 0);
        // (What the shell prints as zel ends may land on the menu's screen
        // just before the menu leaves it: the modes tell.)
        ASSERT_TRUE(pollUntil([&] { return processEnded(loop); }));
        if (c.item == 0) {
            std::string m;
            pollUntil([&] {
                m = output("tmux -L " + socket + " display-message -p -t t 'alt=#{alternate_on} mouse=#{mouse_any_flag}'");
                return m == "alt=0 mouse=0\n" && pidOf("zelmenu") == 0;
            });
            EXPECT_EQ(m, "alt=0 mouse=0\n");
            EXPECT_EQ(pidOf("zelmenu"), 0) << "the menu ended with its loop";
        }
        closeTerminal();
        bool gone = item == 0 || pollUntil([&] { return processEnded(item); });
        EXPECT_TRUE(gone) << "the item outlived the session";
        if (!gone) kill(item, SIGKILL);
    }
}

// The same without job control: zel, its menu and the item all in the
// caller's process group. Whatever ends the loop or the menu, every process
// of the item ends too (the command processor of a mode-2 or mode-3 item and
// what it runs, a shell's pipeline included), and the caller is never
// signalled.
TEST_F(SessionTerminal, AnEndedSessionInItsCallersGroupTakesItsItemAlong) {
    writeMenu("MAINMENU", "1 No-ram\r\n~sleep 1001\r\n\r\n2 Piggyback\r\n~~sleep 1002\r\n\r\n"
                          "3 Swap\r\n~~~sleep 1003\r\n\r\n4 Pipeline\r\n~~sleep 1004 | cat\r\n\r\n"
                          "5 No-ram pipeline\r\n~sleep 1005 | cat\r\n\r\n");
    struct Case { const char* target; int signal; int item; };
    for (const Case& c : {Case{"zel", SIGKILL, 1}, Case{"zel", SIGTERM, 1}, Case{"zel", SIGHUP, 1},
                          Case{"zel", SIGKILL, 2}, Case{"zel", SIGTERM, 2}, Case{"zel", SIGHUP, 2},
                          Case{"zel", SIGKILL, 3}, Case{"zelmenu", SIGKILL, 2}, Case{"zelmenu", SIGKILL, 3},
                          Case{"zelmenu", SIGTERM, 2}, Case{"zel", SIGKILL, 4}, Case{"zelmenu", SIGKILL, 4},
                          Case{"zel", SIGHUP, 4}, Case{"zel", SIGTERM, 5}, Case{"zel", SIGHUP, 5}}) {
        SCOPED_TRACE(std::string(c.target) + " " + std::to_string(c.signal) + " item " + std::to_string(c.item));
        startWithoutJobControl();
        ASSERT_TRUE(menuShown("1 of 5")) << screen();
        int loop = pidOf("zel");
        ASSERT_GT(loop, 0);
        ASSERT_NE(getpgid(loop), loop) << "zel leads no group of its own here";
        keys(std::to_string(c.item));
        keys("Enter");
        ASSERT_TRUE(pollUntil([&] { return pidOf("sleep") != 0 && (c.item < 4 || pidOf("cat") != 0); })) << screen();
        std::vector<std::pair<int, std::string>> item = processesBelow(loop);
        int target = loop;
        for (const auto& [pid, name] : item)
            if (name == c.target) target = pid;
        if (std::string(c.target) == "zelmenu") {
            ASSERT_NE(target, loop);
        }
        ASSERT_EQ(kill(target, c.signal), 0);
        EXPECT_TRUE(waitFor("zel-exit=" + std::to_string(128 + c.signal))) << "the caller stays: " << screen();
        for (const auto& [pid, name] : item) {
            bool gone = pollUntil([&] { return processEnded(pid); });
            EXPECT_TRUE(gone) << name << " outlived the session";
            if (!gone) kill(pid, SIGKILL);
        }
        closeTerminal();
    }
}

}  // namespace
