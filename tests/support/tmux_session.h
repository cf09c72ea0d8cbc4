// The real programs in a real terminal: a tmux server of its own, a copy of
// the program directory in a temporary folder and a private drive map.
#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <signal.h>
#include <unistd.h>
#include "tests/support/poll.h"

namespace tmuxtest {

namespace fs = std::filesystem;

inline std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string output(const std::string& command) {
    std::string text;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
        pclose(p);
    }
    return text;
}

inline std::string readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A process as /proc/PID/stat shows it.
struct ProcessInfo {
    int pid = 0, parent = 0, group = 0, session = 0;
    char state = 0;           // 'Z' a zombie, 'T' stopped
    std::string name;
};

inline std::vector<ProcessInfo> allProcesses() {
    std::vector<ProcessInfo> all;
    for (const auto& e : fs::directory_iterator("/proc")) {
        std::string n = e.path().filename().string();
        if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string stat = readAll(e.path() / "stat");
        std::size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        ProcessInfo p;
        p.pid = std::atoi(n.c_str());
        p.name = stat.substr(open + 1, close - open - 1);
        std::istringstream rest(stat.substr(close + 1));
        rest >> p.state >> p.parent >> p.group >> p.session;
        all.push_back(p);
    }
    return all;
}

// The process has ended: gone, or a zombie its parent has not yet reaped.
inline bool processEnded(int pid) {
    std::string stat = readAll("/proc/" + std::to_string(pid) + "/stat");
    return stat.empty() || stat.find(") Z") != std::string::npos;
}

// The processes below pid (pid and name).
inline std::vector<std::pair<int, std::string>> processesBelow(int pid) {
    std::map<int, std::vector<const ProcessInfo*>> children;
    std::vector<ProcessInfo> all = allProcesses();
    for (const ProcessInfo& p : all) children[p.parent].push_back(&p);
    std::vector<std::pair<int, std::string>> out;
    std::vector<int> todo{pid};
    while (!todo.empty()) {
        int p = todo.back();
        todo.pop_back();
        for (const ProcessInfo* c : children[p]) {
            out.emplace_back(c->pid, c->name);
            todo.push_back(c->pid);
        }
    }
    return out;
}

// Names of the processes below pid.
inline std::multiset<std::string> descendants(int pid) {
    std::multiset<std::string> out;
    for (const auto& [p, name] : processesBelow(pid)) out.insert(name);
    return out;
}

class Session : public ::testing::Test {
protected:
    fs::path root, programDir;
    std::string socket;

    // Copies (not links: each program takes its directory from its own file)
    // of the staged programs and of the tests' own menus (tests/fixtures/term,
    // not the starter menus that ship); C: is the temporary root, Z: the
    // host's / if asked.
    void makeProgramDir(const std::string& prefix, std::initializer_list<const char*> files, bool driveZ = false,
                        std::initializer_list<const char*> menus = {}) {
        if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        root = buf.data();
        programDir = root / "zel";
        fs::create_directories(programDir);
        fs::create_directories(root / "dosdevices");
        fs::create_directory_symlink(root, root / "dosdevices" / "c:");
        if (driveZ) fs::create_directory_symlink("/", root / "dosdevices" / "z:");
        for (const char* f : files) {
            ASSERT_TRUE(fs::exists(fs::path(ZEL_STAGE_DIR) / f)) << f;
            fs::copy_file(fs::path(ZEL_STAGE_DIR) / f, programDir / f);
        }
        for (const char* m : menus) {
            fs::path fixture = fs::path(ZEL_SOURCE_DIR) / "tests" / "fixtures" / "term" / m;
            ASSERT_TRUE(fs::exists(fixture)) << fixture;
            fs::copy_file(fixture, programDir / m);
        }
        socket = prefix + "-" + std::to_string(getpid()) + "-" + root.filename().string();
    }

    void TearDown() override {
        if (!socket.empty()) tmux("kill-server");
        if (!root.empty()) fs::remove_all(root);
    }

    int tmux(const std::string& args) {
        return std::system(("tmux -L " + socket + " -f /dev/null " + args + " >/dev/null 2>&1").c_str());
    }

    // The terminal closes: its server goes, so a new one can start.
    void closeTerminal() {
        int server = std::atoi(output("tmux -L " + socket + " display-message -p '#{pid}'").c_str());
        tmux("kill-server");
        if (server > 0) pollUntil([&] { return kill(server, 0) != 0; });
    }

    // A plain shell in a terminal of the given size, in the program directory.
    void startShell(const std::string& extraEnvironment = "", int columns = 80, int rows = 25) {
        std::string shell = "env -u ZEL -u PROMPT -u windir -u DOSPC LANG=C.UTF-8 SHELL=/bin/sh DOSDEVICES=" +
                            shellQuoted((root / "dosdevices").string()) + " " + extraEnvironment + " PS1='zel$ ' sh";
        ASSERT_EQ(tmux("new-session -d -s t -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
                       " -c " + shellQuoted(programDir.string()) + " " + shellQuoted(shell)),
                  0);
        ASSERT_TRUE(waitFor("zel$"));
    }

    void type(const std::string& line) {
        tmux("send-keys -t t -l " + shellQuoted(line));
        tmux("send-keys -t t Enter");
    }
    void keys(const std::string& names) { tmux("send-keys -t t " + names); }
    // A key the menu may drop, as it drops what comes while it is still busy:
    // sent again until its text shows.
    bool keysUntil(const std::string& names, const std::string& text) {
        for (int tries = 0; tries < 10; ++tries) {
            keys(names);
            if (waitFor(text, 3000)) return true;
        }
        return false;
    }
    // Text for the menu as a terminal pastes it: one piece. Keys sent as typed
    // may come in several writes, and the menu drops what arrives while it is
    // busy (it keeps no type-ahead), so a long answer typed could come cut.
    void paste(const std::string& text) {
        tmux("set-buffer -- " + shellQuoted(text));
        tmux("paste-buffer -p -t t");
    }
    // A mouse report as the terminal sends it (SGR, 1-based cell): a move there, then
    // a left press and release.
    void click(int column, int row) {
        const std::string at = std::to_string(column) + ";" + std::to_string(row);
        for (const std::string& event : {"\x1b[<35;" + at + "M", "\x1b[<0;" + at + "M", "\x1b[<0;" + at + "m"}) {
            tmux("send-keys -t t -l " + shellQuoted(event));
            // Apart, as a hand sends them: between a press and its release
            // there is no state on the screen to wait for.
            usleep(50000);
        }
    }

    std::string screen(bool escapes = false) {
        return output("tmux -L " + socket + " capture-pane -p " + std::string(escapes ? "-e " : "") + "-t t");
    }

    bool waitUntil(bool shown, const std::string& text, int timeoutMs) {
        return pollUntil([&] { return (screen().find(text) != std::string::npos) == shown; }, timeoutMs);
    }
    bool waitFor(const std::string& text, int timeoutMs = 10000) { return waitUntil(true, text, timeoutMs); }
    bool waitForGone(const std::string& text, int timeoutMs = 10000) { return waitUntil(false, text, timeoutMs); }

    std::string line(int row, bool escapes = false) {
        std::istringstream s(screen(escapes));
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

    // The pointer moved there, no button (SGR report, 1-based cell).
    void pointTo(int column, int row) {
        tmux("send-keys -t t -l " +
             shellQuoted("\x1b[<35;" + std::to_string(column) + ";" + std::to_string(row) + "M"));
    }

    // The look of each cell of a screen line: the colour and attribute
    // parameters in effect there, as one text ("" for the terminal's own).
    std::vector<std::string> cellStyles(int row) {
        std::istringstream s(screen(true));
        std::string l, fg, bg, other;
        std::vector<std::string> cells;
        for (int r = 1; r <= row && std::getline(s, l); ++r) {
            cells.clear();
            for (std::size_t i = 0; i < l.size();) {
                if (l[i] == '\x1b' && i + 1 < l.size() && l[i + 1] == '[') {
                    std::size_t end = l.find_first_not_of("0123456789;", i + 2);
                    if (end == std::string::npos) break;
                    if (l[end] == 'm') {
                        std::istringstream ps(l.substr(i + 2, end - i - 2));
                        std::string p;
                        std::vector<int> v;
                        while (std::getline(ps, p, ';')) v.push_back(p.empty() ? 0 : std::atoi(p.c_str()));
                        if (v.empty()) v.push_back(0);
                        for (std::size_t k = 0; k < v.size(); ++k) {
                            int n = v[k];
                            if (n == 0) fg = bg = other = "";
                            else if ((n == 38 || n == 48) && k + 2 < v.size()) {
                                (n == 38 ? fg : bg) = std::to_string(n) + ":" + std::to_string(v[k + 2]);
                                k += 2;
                            } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97) || n == 39) fg = std::to_string(n);
                            else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107) || n == 49) bg = std::to_string(n);
                            else other += std::to_string(n) + ",";
                        }
                    }
                    i = end + 1;
                    continue;
                }
                std::size_t len = 1;
                unsigned char c = static_cast<unsigned char>(l[i]);
                if (c >= 0xF0) len = 4;
                else if (c >= 0xE0) len = 3;
                else if (c >= 0xC0) len = 2;
                cells.push_back(fg + "/" + bg + "/" + other);
                i += len;
            }
        }
        return cells;
    }

    int panePid() { return std::atoi(output("tmux -L " + socket + " display-message -p -t t '#{pane_pid}'").c_str()); }
    std::multiset<std::string> processes() { return descendants(panePid()); }
    // The pid of a process of that name below the pane's shell (0: none).
    int pidOf(const std::string& name) {
        for (const auto& [p, n] : processesBelow(panePid()))
            if (n == name) return p;
        return 0;
    }
};

}  // namespace tmuxtest
