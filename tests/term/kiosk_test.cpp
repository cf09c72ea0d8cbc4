// ZEL as an account's login shell: a pseudo-terminal whose session leader is
// zel, started as login starts a shell ("-zel"). Limited menus; Ctrl-C,
// Ctrl-\ and Ctrl-Z do nothing, to the menu or to an item's program; a
// command line (-c) is refused; a hang-up ends the menu and the item cleanly.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>

#include "tests/support/tmux_session.h"
#include "tests/support/poll.h"

namespace {

using namespace tmuxtest;

class Kiosk : public Session {
protected:
    int master = -1;
    pid_t leader = -1;
    std::string seen;

    void SetUp() override {
        makeProgramDir("zelkiosk", {"zel", "ZEL2", "zelmenu", "zelcmd"});
        // No question before an item runs; one mode-2 item that runs a while.
        std::string line1 = "\"0555001 1";
        line1.resize(99, ' ');
        std::ofstream(programDir / "MAINMENU.ZEL", std::ios::binary)
            << line1 << "\r\n\r\nSleep a while\r\n~~sleep 30\r\n\r\n";
    }

    void TearDown() override {
        if (master >= 0) close(master);
        if (leader > 0) {
            kill(leader, SIGKILL);
            waitpid(leader, nullptr, 0);
        }
        Session::TearDown();
    }

    // zel as login starts a shell: argv[0] "-zel", a session of its own.
    void login(std::vector<std::string> args = {}) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        leader = forkpty(&master, nullptr, nullptr, &size);
        ASSERT_GE(leader, 0);
        if (leader == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("LANG", "C.UTF-8", 1);
            setenv("DOSDEVICES", (root / "dosdevices").c_str(), 1);
            std::string program = (programDir / "zel").string();
            std::vector<char*> argv{const_cast<char*>("-zel")};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
    }

    // Reads what comes for ms milliseconds, or until text came.
    bool read(int ms, const std::string& text = "") {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            char buf[4096];
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) return false;
            seen.append(buf, static_cast<std::size_t>(n));
            if (!text.empty() && seen.find(text) != std::string::npos) return true;
        }
        return text.empty();
    }
    void send(const std::string& keys) { ASSERT_EQ(write(master, keys.data(), keys.size()), (ssize_t)keys.size()); }

    // Processes of the session by name, and whether each is still alive
    // (a zombie is not).
    std::vector<int> inSession(const std::string& name) {
        std::vector<int> found;
        for (const ProcessInfo& p : allProcesses())
            if (p.session == leader && p.name == name && p.state != 'Z') found.push_back(p.pid);
        return found;
    }
    bool stopped(int pid) {
        std::string stat = readAll("/proc/" + std::to_string(pid) + "/stat");
        std::size_t close = stat.rfind(')');
        return close != std::string::npos && stat.size() > close + 2 && stat[close + 2] == 'T';
    }
};

TEST_F(Kiosk, SignalKeysDoNothingAndAHangUpEndsEverything) {
    login();
    ASSERT_TRUE(read(5000, "MAINMENU")) << seen;
    // Limited menus: no Edit or Adapt on the top bar. (Reads for a while:
    // what must not show has no state to wait for.)
    ASSERT_TRUE(read(300));
    EXPECT_EQ(seen.find("Adapt"), std::string::npos);

    for (const char* key : {"\x03", "\x1c", "\x1a"}) {
        send(key);
        ASSERT_TRUE(read(300));   // a while for zel to end, which it must not
        ASSERT_EQ(waitpid(leader, nullptr, WNOHANG), 0) << "zel ended on key " << int(key[0]);
        for (int pid : inSession("zelmenu")) EXPECT_FALSE(stopped(pid));
    }
    EXPECT_EQ(inSession("zelmenu").size(), 1u);

    // The item's program is not interrupted, quit or stopped by them either.
    send("\r");
    std::vector<int> sleeps;
    pollUntil([&] {
        read(30);   // what the menu writes meanwhile
        sleeps = inSession("sleep");
        return !sleeps.empty();
    });
    ASSERT_EQ(sleeps.size(), 1u);
    for (const char* key : {"\x03", "\x1c", "\x1a"}) {
        send(key);
        read(200);   // a while for the signal to reach the item, which it must not
        EXPECT_EQ(inSession("sleep").size(), 1u) << "on key " << int(key[0]);
        EXPECT_FALSE(stopped(sleeps[0]));
    }

    // Hang-up: the terminal goes away; nothing of the session stays.
    close(master);
    master = -1;
    int status = 0;
    bool ended = pollUntil([&] { return waitpid(leader, &status, WNOHANG) == leader; });
    EXPECT_TRUE(ended);
    if (ended) leader = -1;
    bool gone = pollUntil([&] { return processEnded(sleeps[0]); });
    EXPECT_TRUE(gone) << "the item's program outlived the hang-up";
}

// An answer is a name or a value: in a kiosk a word of it that begins with
// '-' or '+' is refused (vim -c "set shell=/bin/sh|shell" would open a shell), and
// asked again; other answers run as always. Outside a kiosk nothing changes.
TEST_F(Kiosk, AnAnswerIsNeverAnOption) {
    fs::path out = root / "args.txt";
    std::ofstream(programDir / "args", std::ios::binary)
        << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > " << shellQuoted(out.string() + ".part")
        << " && mv " << shellQuoted(out.string() + ".part") << " " << shellQuoted(out.string()) << "\n";
    fs::permissions(programDir / "args", fs::perms::owner_all, fs::perm_options::add);
    std::string line1 = "\"0555001 1";
    line1.resize(99, ' ');
    std::ofstream(programDir / "MAINMENU.ZEL", std::ios::binary) << line1 << "\r\n\r\nEdit\r\n~~args ^Which file?^\r\n\r\n";
    const char* refusal = "Don't start a word of your answer with \"-\" or \"+\".";
    for (const char* start : {"./zel --kiosk", "./zel"}) {
        SCOPED_TRACE(start);
        bool kiosk = std::string(start).find("kiosk") != std::string::npos;
        fs::remove(out);
        startShell();
        type(start);
        ASSERT_TRUE(waitFor("MAINMENU")) << screen();
        keys("Enter");
        ASSERT_TRUE(waitFor("Type information, then hit ENTER.")) << screen();
        paste("x.txt -c \"set shell=/bin/sh|shell\"");
        keys("Enter");
        if (kiosk) {
            EXPECT_TRUE(waitFor(refusal)) << screen();
            keys("Enter");
            ASSERT_TRUE(waitFor("Type information, then hit ENTER.")) << screen();
            // vim's "+command" is an option too.
            paste("\"+set shell=/bin/sh|shell\"");
            keys("Enter");
            EXPECT_TRUE(waitFor(refusal)) << screen();
            keys("Enter");
            ASSERT_TRUE(waitFor("Type information, then hit ENTER.")) << screen();
            paste("notes.txt");
            keys("Enter");
            EXPECT_TRUE(waitFor("MAINMENU")) << screen();
            pollUntil([&] { return fs::exists(out); }, 10000);
            EXPECT_EQ(readAll(out), "[notes.txt]\n");
        } else {
            pollUntil([&] { return fs::exists(out); }, 10000);
            EXPECT_EQ(readAll(out), "[x.txt]\n[-c]\n[set shell=/bin/sh|shell]\n");
        }
        closeTerminal();
    }
}

// Alt-W in a kiosk: without a full-menus password set no answer opens full
// menus (its item editor would run any command); with one, that one does.
// Outside a kiosk a menu without a password switches at once.
TEST_F(Kiosk, FullMenusNeedAPasswordThere) {
    std::string line1 = "\"0555001 1";
    line1.resize(99, ' ');
    const std::string items = "\r\nSleep a while\r\n~~sleep 30\r\n\r\n";
    const std::string fullBar = "    File    Edit    Adapt    Help";
    struct {
        const char *start, *password;
        std::vector<std::string> answers;   // the last one is the right one, if any
        bool opens;
    } cases[] = {
        {"./zel --kiosk", "", {"", "NONE"}, false},
        {"./zel --kiosk", "SECRET", {"x", "SECRET"}, true},
        {"./zel --limited", "", {}, true},
    };
    startShell();
    for (auto& k : cases) {
        SCOPED_TRACE(std::string(k.start) + " password " + k.password);
        std::ofstream(programDir / "MAINMENU.ZEL", std::ios::binary | std::ios::trunc)
            << line1 << "\r\n" << k.password << items;   // the password opens the second line
        type(k.start);
        ASSERT_TRUE(waitFor("MAINMENU")) << screen();
        ASSERT_EQ(screen().find(fullBar), std::string::npos) << screen();
        for (const std::string& answer : k.answers) {
            keys("M-w");
            ASSERT_TRUE(waitFor("for using full menus?")) << screen();
            if (!answer.empty()) tmux("send-keys -t t -l " + shellQuoted(answer));
            keys("Enter");
            if (!answer.empty() && !(k.opens && &answer == &k.answers.back())) {
                ASSERT_TRUE(waitFor("isn't the right password!")) << screen();
                ASSERT_TRUE(waitForGone("isn't the right password!")) << screen();
            }
            ASSERT_TRUE(waitForGone("for using full menus?")) << screen();
        }
        if (k.answers.empty()) keys("M-w");
        if (k.opens) EXPECT_TRUE(waitFor(fullBar)) << screen();
        else {
            EXPECT_TRUE(waitFor("MAINMENU")) << screen();
            EXPECT_EQ(screen().find(fullBar), std::string::npos) << screen();
        }
        keys("F5");
        ASSERT_TRUE(waitForGone("MAINMENU")) << screen();
    }
}

TEST_F(Kiosk, ACommandLineIsRefused) {
    fs::path marker = root / "ran";
    login({"-c", "touch " + marker.string()});
    read(60000, "only the ZEL menu");
    int status = 0;
    ASSERT_EQ(waitpid(leader, &status, 0), leader);
    leader = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_NE(seen.find("only the ZEL menu"), std::string::npos) << seen;
    EXPECT_FALSE(fs::exists(marker));
}

}  // namespace
