// What the menu program asks of the terminal, read as the bytes it writes to
// a pseudo-terminal: bracketed paste, xterm's meta modes (set while the menu
// runs and put back at the end), and the bell for a tone.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include "tests/support/tmux_session.h"

namespace {

using namespace tmuxtest;

constexpr const char* pasteOn = "\x1b[?2004h";
constexpr const char* pasteOff = "\x1b[?2004l";
constexpr const char* metaOn = "\x1b[?1036;1039s\x1b[?1036;1039h";
constexpr const char* metaBack = "\x1b[?1036;1039r";
constexpr const char* f5 = "\x1b[15~";
constexpr const char* down = "\x1b[B";

class TerminalModes : public Session {
protected:
    int master = -1;
    pid_t child = -1;
    std::string seen;

    void SetUp() override { makeProgramDir("zelmodes", {"zelmenu"}); }

    void TearDown() override {
        if (master >= 0) close(master);
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        Session::TearDown();
    }

    // A menu of three items with the given sound setting ('0' to '9').
    void writeMenu(char sound) {
        std::string line1 = "\"05551017  70072(076)(/(/7)(+7,6)011";
        line1[2] = sound;
        line1.resize(99, ' ');
        std::ofstream(programDir / "MAINMENU.ZEL", std::ios::binary)
            << line1 << "\r\n\r\nAlpha\r\necho a\r\n\r\nBeta\r\necho b\r\n\r\nGamma\r\necho c\r\n\r\n";
    }

    void start(const std::string& term) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        child = forkpty(&master, nullptr, nullptr, &size);
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("TERM", term.c_str(), 1);
            setenv("LANG", "C.UTF-8", 1);
            setenv("DOSDEVICES", (root / "dosdevices").c_str(), 1);
            unsetenv("DOSPC");
            unsetenv("ZEL");
            if (chdir(programDir.c_str()) != 0) _exit(126);
            execl((programDir / "zelmenu").c_str(), "zelmenu", "1", "1", static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // Reads until text came (true), the program ended or 10 s passed.
    bool readUntil(const std::string& text, std::size_t from = 0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            if (seen.find(text, from) != std::string::npos) return true;
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char buf[4096];
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) return false;
            seen.append(buf, static_cast<std::size_t>(n));
        }
        return seen.find(text, from) != std::string::npos;
    }
    void send(const std::string& keys) { ASSERT_EQ(write(master, keys.data(), keys.size()), (ssize_t)keys.size()); }
    int exitCode() {
        int status = 0;
        waitpid(child, &status, 0);
        child = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(TerminalModes, PasteAndMetaModesWhileTheMenuRuns) {
    struct Case {
        const char* term;
        bool meta;
    };
    for (const Case& c : {Case{"xterm-256color", true}, Case{"xterm", true}, Case{"screen", false}}) {
        SCOPED_TRACE(c.term);
        writeMenu('0');
        seen.clear();
        start(c.term);
        ASSERT_TRUE(readUntil("Gamma")) << seen;
        const std::size_t frame = seen.find("Gamma");
        EXPECT_LT(seen.find(pasteOn), frame);
        if (c.meta) {
            EXPECT_LT(seen.find(metaOn), frame);
        } else {
            EXPECT_EQ(seen.find("1036"), std::string::npos);
        }
        send(f5);
        // The terminal's own screen back: the last thing written.
        ASSERT_TRUE(readUntil("\x1b[?1049l", frame)) << seen;
        EXPECT_EQ(exitCode(), 0);
        EXPECT_NE(seen.find(pasteOff, frame), std::string::npos);
        if (c.meta) {
            EXPECT_NE(seen.find(metaBack, frame), std::string::npos);
        }
        close(master);
        master = -1;
    }
}

// A tone rings the terminal's bell once, however long it lasts; with the
// sound off, or only the bare click of the lowest setting, nothing rings.
TEST_F(TerminalModes, AToneIsOneBell) {
    for (char sound : {'9', '5', '1', '0'}) {
        SCOPED_TRACE(sound);
        writeMenu(sound);
        seen.clear();
        start("xterm-256color");
        ASSERT_TRUE(readUntil("1 of 3")) << seen;
        const std::size_t before = seen.size();
        send(down);
        // Beta drawn again, highlighted: the tone came before.
        ASSERT_TRUE(readUntil("Beta", before)) << seen;
        const long bells = std::count(seen.begin() + static_cast<long>(before), seen.end(), '\a');
        EXPECT_EQ(bells, sound > '1' ? 1 : 0);
        send(f5);
        ASSERT_TRUE(readUntil("\x1b[?1049l", before)) << seen;
        EXPECT_EQ(exitCode(), 0);
        close(master);
        master = -1;
    }
}

}  // namespace
