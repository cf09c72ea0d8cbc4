// Running items through zel in a real terminal: a tmux server of its own,
// a copy of the program directory and a drive map with C: and Z: (= /).
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string output(const std::string& command) {
    std::string text;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
        pclose(p);
    }
    return text;
}

std::string readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Names of the processes below pid, read from /proc.
std::multiset<std::string> descendants(int pid) {
    std::map<int, std::vector<int>> children;
    std::map<int, std::string> names;
    for (const auto& e : fs::directory_iterator("/proc")) {
        std::string n = e.path().filename().string();
        if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string stat = readAll(e.path() / "stat");
        std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        int ppid = 0;
        char state = 0;
        std::istringstream rest(stat.substr(close + 1));
        rest >> state >> ppid;
        int p = std::atoi(n.c_str());
        children[ppid].push_back(p);
        names[p] = stat.substr(stat.find('(') + 1, close - stat.find('(') - 1);
    }
    std::multiset<std::string> out;
    std::vector<int> todo{pid};
    while (!todo.empty()) {
        int p = todo.back();
        todo.pop_back();
        for (int c : children[p]) {
            out.insert(names[c]);
            todo.push_back(c);
        }
    }
    return out;
}

class LaunchTerminal : public ::testing::Test {
protected:
    fs::path root, programDir;
    std::string socket;

    void SetUp() override {
        if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
        char pattern[] = "/tmp/zellaunch-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        programDir = root / "zel";
        fs::create_directories(programDir);
        fs::create_directories(root / "dosdevices");
        fs::create_directory_symlink(root, root / "dosdevices" / "c:");
        fs::create_directory_symlink("/", root / "dosdevices" / "z:");
        // Copies, not links: each program takes its directory from its own file.
        for (const char* f : {"zel", "ZEL2", "zelmenu", "zelcmd", "WIN.COM", "MAINMENU.ZEL", "TOOLS.ZEL"}) {
            ASSERT_TRUE(fs::exists(fs::path(ZEL_STAGE_DIR) / f)) << f;
            fs::copy_file(fs::path(ZEL_STAGE_DIR) / f, programDir / f);
        }
        socket = "zellaunch-" + std::to_string(getpid()) + "-" + root.filename().string();
    }

    void TearDown() override {
        if (!socket.empty()) tmux("kill-server");
        if (!root.empty()) fs::remove_all(root);
    }

    int tmux(const std::string& args) {
        return std::system(("tmux -L " + socket + " -f /dev/null " + args + " >/dev/null 2>&1").c_str());
    }

    void startShell(const std::string& extra = "") {
        std::string shell = "env -u ZEL -u PROMPT -u windir -u DOSPC LANG=C.UTF-8 SHELL=/bin/sh DOSDEVICES=" +
                            shellQuoted((root / "dosdevices").string()) + " " + extra + " PS1='zel$ ' sh";
        ASSERT_EQ(tmux("new-session -d -s t -x 80 -y 25 -c " + shellQuoted(programDir.string()) + " " +
                       shellQuoted(shell)),
                  0);
        ASSERT_TRUE(waitFor("zel$"));
    }

    void type(const std::string& line) {
        tmux("send-keys -t t -l " + shellQuoted(line));
        tmux("send-keys -t t Enter");
    }
    void keys(const std::string& names) { tmux("send-keys -t t " + names); }

    std::string screen(bool escapes = false) {
        return output("tmux -L " + socket + " capture-pane -p " + std::string(escapes ? "-e " : "") + "-t t");
    }

    bool waitFor(const std::string& text, int timeoutMs = 10000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            if (screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    bool waitForGone(const std::string& text, int timeoutMs = 10000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            if (screen().find(text) == std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::string line(int row) {
        std::istringstream s(screen());
        std::string l;
        for (int r = 1; r <= row && std::getline(s, l); ++r) {}
        return l;
    }

    // The last colour sequence before a text on its screen line.
    std::string colourBefore(const std::string& text) {
        std::string s = screen(true);
        std::size_t at = s.find(text);
        if (at == std::string::npos) return {};
        std::size_t lineStart = s.rfind('\n', at);
        lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
        std::size_t esc = s.rfind("\x1b[", at);
        if (esc == std::string::npos || esc < lineStart) return {};
        return s.substr(esc, s.find('m', esc) - esc + 1);
    }

    std::multiset<std::string> processes() {
        std::string pid = output("tmux -L " + socket + " display-message -p -t t '#{pane_pid}'");
        return descendants(std::atoi(pid.c_str()));
    }

    void writeMenu(const std::string& name, const std::string& items) {
        std::ofstream(programDir / (name + ".ZEL"), std::ios::binary) << "\"05551017\r\n\r\n" << items;
    }

    bool menuShown(const std::string& text) { return waitFor("    File    Edit") && waitFor(text); }
};

TEST_F(LaunchTerminal, Mode1ItemRunsAndTheMenuComesBackOnItsItemAndPage) {
    std::string items;
    for (int i = 1; i <= 40; ++i) {
        std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        items += "Item " + n + "\r\necho ran-item-" + n + "~PAUSE\r\n\r\n";
    }
    writeMenu("MAINMENU", items);
    startShell();
    type("./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(menuShown(" 1 of 40")) << screen();
    keys("End");
    ASSERT_TRUE(waitFor("40 of 40")) << screen();
    keys("Up Up");
    ASSERT_TRUE(waitFor("38 of 40")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("ran-item-38")) << screen();
    ASSERT_TRUE(waitFor("Press any key to continue")) << screen();
    EXPECT_EQ(processes().count("zelmenu"), 0u) << "the menu program ended for the batch file";
    keys("x");
    ASSERT_TRUE(menuShown("38 of 40")) << screen();
    ASSERT_TRUE(waitFor("Item 40")) << screen();
    EXPECT_NE(line(4).find("Item 05"), std::string::npos) << "the page of the last item: " << screen();
    EXPECT_NE(colourBefore("Item 38"), colourBefore("Item 37"));
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

TEST_F(LaunchTerminal, LinkLoadsTheOtherMenuAndBack) {
    startShell();
    type("./zel");
    ASSERT_TRUE(menuShown("MAINMENU")) << screen();
    keys("M");   // More tools
    ASSERT_TRUE(waitFor("7 of 8")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("More tools?")) << screen();
    keys("y");
    ASSERT_TRUE(waitFor("=== More tools ===")) << screen();
    EXPECT_NE(line(25).find("TOOLS"), std::string::npos) << line(25);
    keys("B Enter");
    ASSERT_TRUE(waitFor("Back to the main menu?")) << screen();
    keys("y");
    ASSERT_TRUE(waitFor("=== Welcome to ZEL ===")) << screen();
    EXPECT_NE(line(25).find("MAINMENU"), std::string::npos) << line(25);
}

TEST_F(LaunchTerminal, DosPromptOpensTheShellWhereTheMenuIsRefusedAndExitReturns) {
    startShell();
    type("./zel");
    ASSERT_TRUE(menuShown("MAINMENU")) << screen();
    keys("Down Down");   // Disk space, DOS prompt
    ASSERT_TRUE(waitFor("4 of 8")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("DOS prompt?")) << screen();
    keys("y");
    ASSERT_TRUE(waitFor("Type EXIT to return to menu.")) << screen();
    ASSERT_TRUE(waitFor("zel$")) << screen();
    type((programDir / "zel").string() + "; echo \"inner\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("Menu already loaded!  inner-exit=0")) << screen();
    type("exit");
    ASSERT_TRUE(menuShown("4 of 8")) << screen();
    ASSERT_TRUE(waitFor("Who is logged in")) << screen();
    EXPECT_NE(colourBefore("DOS prompt"), colourBefore("Disk space"));
}

TEST_F(LaunchTerminal, Mode2RunsTheChildBeneathTheMenuAndRepaints) {
    startShell();
    type("./zel TOOLS");
    ASSERT_TRUE(menuShown("TOOLS")) << screen();
    keys("T");
    ASSERT_TRUE(waitFor("4 of 5")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("Today's date (Piggyback)?")) << screen();
    keys("y");
    ASSERT_TRUE(waitFor("Press any key to continue")) << screen();
    EXPECT_EQ(screen().find("Highlight choice"), std::string::npos) << "the child has the terminal: " << screen();
    std::multiset<std::string> p = processes();
    EXPECT_EQ(p.count("zelmenu"), 1u) << "the menu stays beneath the child";
    EXPECT_EQ(p.count("zelcmd"), 1u);
    std::string batch = readAll(programDir / "ZEL$.BAT");
    EXPECT_NE(batch.find("\r\nEXIT\r\nZEL2 4 1 TOOLS\r\n"), std::string::npos) << batch;
    keys("x");
    ASSERT_TRUE(menuShown("4 of 5")) << screen();
    ASSERT_TRUE(waitFor("Your user and groups")) << screen();
    EXPECT_EQ(line(1).substr(0, 10), "    File  ");
    EXPECT_EQ(line(3).rfind("┌──", 0), 0u) << line(3);
    EXPECT_NE(line(7).find("Today's date (Piggyback)"), std::string::npos) << screen();
    EXPECT_NE(colourBefore("Today's date"), colourBefore("Your user"));
    keys("Down");   // the menu answers keys again
    EXPECT_TRUE(waitFor("5 of 5")) << screen();
}

struct SwapCase { const char* what; const char* dospc; bool beneath; };
std::ostream& operator<<(std::ostream& o, const SwapCase& c) { return o << c.what; }

class LaunchTerminalSwap : public LaunchTerminal, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(LaunchTerminalSwap, Mode3SwapsOrFallsBackToTheBatchFile) {
    writeMenu("SWAP", "Swap date\r\n~~~CD\\~date~PAUSE\r\n\r\nSwap plain\r\n~~~echo plain-run~PAUSE\r\n\r\n");
    startShell(GetParam().dospc);
    type("./zel SWAP");
    ASSERT_TRUE(menuShown("SWAP")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("Press any key to continue")) << screen();
    EXPECT_EQ(processes().count("zelmenu"), GetParam().beneath ? 1u : 0u);
    std::string batch = readAll(programDir / "ZEL$.BAT");
    if (GetParam().beneath) {
        EXPECT_NE(batch.find("\r\nEXIT\r\n"), std::string::npos) << batch;
    } else {
        // Fit for the outer loop: it starts where the launcher had gone, no EXIT.
        EXPECT_EQ(batch.find("EXIT"), std::string::npos) << batch;
        EXPECT_NE(batch.find("CLS\r\nC:\r\nCD\\\r\n"), std::string::npos) << batch;
    }
    keys("x");
    ASSERT_TRUE(menuShown("SWAP")) << screen();
    EXPECT_NE(line(25).find("1 of 2"), std::string::npos) << line(25);
    keys("Down Enter");
    ASSERT_TRUE(waitFor("plain-run")) << screen();
    keys("x");
    EXPECT_TRUE(menuShown("2 of 2")) << screen();
}

INSTANTIATE_TEST_SUITE_P(Ems, LaunchTerminalSwap,
                         ::testing::Values(SwapCase{"WithEms", "", true}, SwapCase{"WithoutEms", "DOSPC=ems=0", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LaunchTerminal, Mode4IsRefusedInsideWindowsAndWithoutZelw) {
    writeMenu("WIN", "Windows\r\nWIN\r\n\r\n");
    startShell("windir=C:\\\\WINDOWS");
    type("./zel WIN");
    ASSERT_TRUE(menuShown("WIN")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("Hit \"Alt-Tab\" to switch to Windows -- which is now running!")) << screen();
    keys("x F5");
    ASSERT_TRUE(waitFor("zel$")) << screen();
    type("unset windir; ./zel WIN");
    ASSERT_TRUE(menuShown("WIN")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("To run this, I need ZELW.EXE (ZEL for Windows).")) << screen();
    EXPECT_FALSE(fs::exists(programDir / "ZEL$.BAT"));
}

}  // namespace
