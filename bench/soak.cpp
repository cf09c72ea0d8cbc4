// Soak: the menu through zel in an 80 x 25 pseudo-terminal for many run
// cycles, mixing mode 1, 2 and 3 items, a link to another menu and back, the
// DOS prompt and children killed by a signal. At checkpoints it counts the
// processes of the session, their open descriptors and resident memory; at
// the end it quits the menu and compares the terminal's settings with those
// it started with. Prints one line of name=value pairs.
//
//   soak [--cycles N] [--cwd DIR] -- command [args...]
//
// The program folder holds the menus SOAKA (items A..G, see bench/run) and
// ZMENU (one item B back to SOAKA); the command is zel SOAKA.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

namespace {

int master = -1;
pid_t child = -1;
bool childEnded = false;
int childStatus = 0;

// Orphans come to us (a subreaper), as they would to an init that reaps.
void reap() {
    int status = 0;
    for (pid_t p; (p = waitpid(-1, &status, WNOHANG)) > 0;)
        if (p == child) {
            childEnded = true;
            childStatus = status;
        }
}

long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void send(const std::string& keys) {
    ssize_t ignored = write(master, keys.data(), keys.size());
    (void)ignored;
}

// Reads until marker has come and then nothing for quietMs; false after limitMs.
bool waitFor(const std::string& marker, int quietMs, int limitMs) {
    std::string seen;
    long long end = nowMs() + limitMs;
    bool found = false;
    for (;;) {
        long long left = end - nowMs();
        if (left <= 0) return false;
        pollfd p{master, POLLIN, 0};
        int r = poll(&p, 1, found ? quietMs : static_cast<int>(left));
        reap();
        if (r == 0 && found) return true;
        if (r <= 0) continue;
        char buf[8192];
        ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) return false;
        seen.append(buf, static_cast<std::size_t>(n));
        if (!found && seen.find(marker) != std::string::npos) found = true;
        if (seen.size() > 65536) seen.erase(0, seen.size() - 4096);
    }
}

struct Census {
    int processes = 0, descriptors = 0;
    long residentKb = 0;
};

// The processes of the pty's session: how many, their descriptors, their memory.
Census census() {
    Census c;
    DIR* dir = opendir("/proc");
    if (!dir) return c;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
        std::string base = std::string("/proc/") + e->d_name;
        FILE* f = std::fopen((base + "/stat").c_str(), "r");
        if (!f) continue;
        char text[1024];
        std::size_t n = std::fread(text, 1, sizeof text - 1, f);
        std::fclose(f);
        text[n] = 0;
        const char* p = std::strrchr(text, ')');
        int session = 0;
        if (!p || std::sscanf(p + 2, "%*c %*d %*d %d", &session) != 1 || session != child) continue;
        ++c.processes;
        if (DIR* fds = opendir((base + "/fd").c_str())) {
            while (dirent* d = readdir(fds))
                if (d->d_name[0] != '.') ++c.descriptors;
            closedir(fds);
        }
        if (FILE* s = std::fopen((base + "/status").c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, s))
                if (std::strncmp(line, "VmRSS:", 6) == 0) c.residentKb += std::atol(line + 6);
            std::fclose(s);
        }
    }
    closedir(dir);
    return c;
}

bool sameTerminal(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    int cycles = 10000;
    std::string cwd;
    int i = 1;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cycles") == 0 && i + 1 < argc) cycles = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--cwd") == 0 && i + 1 < argc) cwd = argv[++i];
        else if (std::strcmp(argv[i], "--") == 0) { ++i; break; }
    }
    if (i >= argc) {
        std::fprintf(stderr, "usage: soak [--cycles N] [--cwd DIR] -- command [args...]\n");
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    int slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        std::perror("openpty");
        return 1;
    }
    termios before{};
    tcgetattr(slave, &before);
    child = fork();
    if (child == 0) {
        close(master);
        login_tty(slave);
        setenv("TERM", "xterm-256color", 1);
        setenv("SHELL", "/bin/sh", 1);
        setenv("PS1", "$ ", 1);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        execvp(argv[i], argv + i);
        _exit(127);
    }
    if (!waitFor("SOAKA", 30, 5000)) {
        std::fprintf(stderr, "soak: the menu did not come up\n");
        kill(child, SIGKILL);
        return 1;
    }

    std::string points;
    auto checkpoint = [&](int cycle) {
        Census c = census();
        char text[96];
        std::snprintf(text, sizeof text, "%s%d:%d/%d/%ld", points.empty() ? "" : ",", cycle, c.processes,
                      c.descriptors, c.residentKb);
        points += text;
    };
    checkpoint(0);
    int misses = 0;
    long long start = nowMs();
    const char letters[] = "ABCDEFG";
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        char item = letters[(cycle - 1) % 7];
        bool ok = true;
        send(std::string(1, item) + "\r");
        if (item == 'D') {
            ok = waitFor("ZMENU", 5, 3000);
            send("B\r");
            ok = waitFor("SOAKA", 5, 3000) && ok;
        } else if (item == 'E') {
            ok = waitFor("$ ", 5, 3000);
            send("exit\r");
            ok = waitFor("SOAKA", 5, 3000) && ok;
        } else {
            ok = waitFor("SOAKA", 5, 3000);
        }
        if (!ok) {
            ++misses;
            if (std::getenv("SOAK_DEBUG")) std::fprintf(stderr, "cycle %d: item %c did not come back in time\n", cycle, item);
            send("\x0c");    // Ctrl-L: draw it all again
            waitFor("SOAKA", 5, 2000);
        }
        if (cycle == 1 || cycle == 10 || cycle % 1000 == 0 || cycle == cycles) checkpoint(cycle);
    }
    long long elapsed = nowMs() - start;

    send("\x1b[15~");    // F5 quits
    for (int waited = 0; waited < 5000 && !childEnded; waited += 10) waitFor("\x01never", 10, 10);
    if (!childEnded) {
        kill(child, SIGKILL);
        waitpid(child, &childStatus, 0);
    }
    int status = childStatus;
    bool ended = childEnded;
    termios after{};
    tcgetattr(slave, &after);
    std::printf("cycles=%d misses=%d ms_per_cycle=%.2f checkpoints=%s exit=%d terminal_restored=%s\n", cycles, misses,
                cycles > 0 ? static_cast<double>(elapsed) / cycles : 0.0, points.c_str(),
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                ended && sameTerminal(before, after) ? "yes" : "no");
    return 0;
}
