// The real zelmenu in a real terminal: a tmux server of its own, a copy of
// the program directory in a temporary folder and a private drive map.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

class Terminal : public ::testing::Test {
protected:
    fs::path root, programDir;
    std::string socket;

    void SetUp() override {
        if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
        char pattern[] = "/tmp/zelterm-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        programDir = root / "zel";
        fs::create_directories(programDir);
        fs::create_directories(root / "dosdevices");
        fs::create_directory_symlink(root, root / "dosdevices" / "c:");
        // A copy, not a link: the program takes its directory from its own file.
        fs::copy_file(ZEL_STAGE_DIR "/zelmenu", programDir / "zelmenu");
        fs::copy_file(ZEL_STAGE_DIR "/MAINMENU.ZEL", programDir / "MAINMENU.ZEL");
        socket = "zelterm-" + std::to_string(getpid()) + "-" + root.filename().string();
    }

    void TearDown() override {
        if (!socket.empty()) tmux("kill-server");
        if (!root.empty()) fs::remove_all(root);
    }

    int tmux(const std::string& args) {
        return std::system(("tmux -L " + socket + " -f /dev/null " + args + " >/dev/null 2>&1").c_str());
    }

    // A plain shell in a terminal of the given size, in the program directory.
    void startShell(int columns = 80, int rows = 25) {
        std::string shell = "env -u ZEL -u PROMPT -u windir LANG=C.UTF-8 DOSDEVICES=" +
                            shellQuoted((root / "dosdevices").string()) + " PS1='zel$ ' sh";
        ASSERT_EQ(tmux("new-session -d -s t -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
                       " -c " + shellQuoted(programDir.string()) + " " + shellQuoted(shell)),
                  0);
        ASSERT_TRUE(waitFor("zel$"));
    }

    void type(const std::string& line) { tmux("send-keys -t t -l " + shellQuoted(line)); tmux("send-keys -t t Enter"); }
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

    std::string line(int row, bool escapes = false) {
        std::string s = screen(escapes);
        std::size_t start = 0;
        for (int r = 1; r < row && start != std::string::npos; ++r) {
            start = s.find('\n', start);
            if (start != std::string::npos) ++start;
        }
        if (start == std::string::npos) return {};
        return s.substr(start, s.find('\n', start) - start);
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

    bool startMenu() {
        type("./zelmenu 1 1; echo \"zel\"\"-exit=$?\"");
        return waitFor("MAINMENU") && waitFor("Welcome to ZEL");
    }
};

TEST_F(Terminal, ShowsTheStarterMenu) {
    startShell();
    ASSERT_TRUE(startMenu()) << screen();
    EXPECT_EQ(line(1).substr(0, 10), "    File  ");
    EXPECT_NE(line(1).find("Edit"), std::string::npos);
    EXPECT_EQ(line(3).rfind("┌──", 0), 0u) << line(3);
    EXPECT_EQ(line(10).rfind("│", 0), 0u) << line(10);
    EXPECT_NE(line(23).find("Highlight choice"), std::string::npos) << screen();
    EXPECT_NE(line(25).find("MAINMENU"), std::string::npos) << line(25);
    EXPECT_NE(line(5).find("Date and time"), std::string::npos) << screen();
}

TEST_F(Terminal, DownMovesTheHighlight) {
    startShell();
    ASSERT_TRUE(startMenu()) << screen();
    std::string highlight = colourBefore("Date and time");
    std::string normal = colourBefore("Disk space");
    ASSERT_FALSE(highlight.empty());
    ASSERT_NE(highlight, normal);
    keys("Down");
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((colourBefore("Disk space") != highlight || line(25).find("3 of") == std::string::npos) &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(colourBefore("Disk space"), highlight);
    EXPECT_EQ(colourBefore("Date and time"), normal);
    EXPECT_NE(line(25).find("3 of"), std::string::npos) << line(25);
}

TEST_F(Terminal, F5EndsAndGivesTheTerminalBack) {
    startShell();
    ASSERT_TRUE(startMenu()) << screen();
    keys("F5");
    ASSERT_TRUE(waitFor("zel-exit=0")) << screen();
    type("echo \"tty:$(stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon -e echo -e -echo | sort | tr '\\n' ,)\"");
    ASSERT_TRUE(waitFor("tty:echo,icanon,")) << screen();
    type("echo still-$((40 + 2))");
    EXPECT_TRUE(waitFor("still-42")) << screen();
}

TEST_F(Terminal, RefusesToStartWithoutParameters) {
    startShell();
    type("./zelmenu; echo \"zel\"\"-exit=$?\"");
    // Printed plainly, without a line end, then the shell goes on.
    EXPECT_TRUE(waitFor("To start the ZEL menu, type \"ZEL\" and hit ENTER.zel-exit=0")) << screen();
}

TEST_F(Terminal, TooSmallATerminalIsToldSo) {
    startShell(72, 20);
    type("./zelmenu 1 1; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("zel-exit=")) << screen();
    std::string s = screen();
    EXPECT_EQ(s.find("zel-exit=0"), std::string::npos) << s;
    EXPECT_NE(s.find("80"), std::string::npos) << s;
    EXPECT_NE(s.find("25"), std::string::npos) << s;
}

}  // namespace
