#include "cmd/terminal_keeper.h"
#include "cmd/host_process.h"
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace zelcmd {

namespace {

constexpr const char* handedOn = "ZELTERMINAL";   // the state in hexadecimal

volatile sig_atomic_t endSignal = 0;
volatile sig_atomic_t stopAsked = 0;

void onEnd(int s) { endSignal = s; }
void onStop(int) { stopAsked = 1; }

std::string hexOf(const termios& t) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&t);
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < sizeof t; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

bool fromHex(const char* text, termios& t) {
    if (text == nullptr || std::strlen(text) != 2 * sizeof t) return false;
    unsigned char* p = reinterpret_cast<unsigned char*>(&t);
    for (std::size_t i = 0; i < sizeof t; ++i) {
        unsigned v = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[2 * i + k];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (d < 0) return false;
            v = v * 16 + unsigned(d);
        }
        p[i] = static_cast<unsigned char>(v);
    }
    return true;
}

bool sameState(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b);
}

// The session's items end with it: the rest of our process group, when the
// group is ours (a shell's job, a login session), stopped members too.
// False when the group is our caller's.
bool endOurGroup(int sig) {
    if (getpgrp() != getpid()) return false;
    struct sigaction ignore{}, old{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(sig, &ignore, &old);
    kill(0, sig);
    kill(0, SIGCONT);
    sigaction(sig, &old, nullptr);
    return true;
}

termios keptForSignals;
volatile sig_atomic_t keptValid = 0;

void onSessionEnd(int sig) {
    if (!endOurGroup(sig)) endAllBelowUs(sig);
    if (keptValid) tcsetattr(STDIN_FILENO, TCSANOW, &keptForSignals);
    signal(sig, SIG_DFL);
    raise(sig);   // delivered as we return: the exit status tells the signal
}

void handle(int sig, void (*handler)(int)) {
    struct sigaction sa{};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
}

}  // namespace

TerminalKeeper keepTerminal(bool first) {
    TerminalKeeper k;
    if (!isatty(STDIN_FILENO)) return k;
    if (!first && fromHex(std::getenv(handedOn), k.state)) {
        k.valid = true;
        return k;
    }
    k.valid = tcgetattr(STDIN_FILENO, &k.state) == 0;
    if (k.valid) setenv(handedOn, hexOf(k.state).c_str(), 1);
    return k;
}

void signalKeysOff(TerminalKeeper& k) {
    if (!k.valid) return;
    for (int c : {VINTR, VQUIT, VSUSP}) k.state.c_cc[c] = _POSIX_VDISABLE;
    setenv(handedOn, hexOf(k.state).c_str(), 1);
}

void restoreTerminal(const TerminalKeeper& k) {
    if (!k.valid) return;
    // As it should be already (the menu gave it back): no wait for the output to drain.
    termios now;
    if (tcgetattr(STDIN_FILENO, &now) == 0 && sameState(now, k.state)) return;
    // Put back in the background, the terminal would stop us for it.
    struct sigaction ignore{}, old{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGTTOU, &ignore, &old);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &k.state);
    sigaction(SIGTTOU, &old, nullptr);
}

void resetScreen() {
    if (!isatty(STDOUT_FILENO)) return;
    // Mouse reporting off (every mode the menu may use), colours reset,
    // cursor on, out of the alternate screen.
    static const char text[] = "\033[?1003l\033[?1006l\033[?1002l\033[?1000l\033[0m\033[?25h\033[?1049l";
    std::fflush(stdout);
    ssize_t w = write(STDOUT_FILENO, text, sizeof text - 1);
    (void)w;
}

void endSessionOnSignals(const TerminalKeeper& k) {
    keptValid = 0;
    keptForSignals = k.state;
    keptValid = k.valid ? 1 : 0;
    handle(SIGTERM, onSessionEnd);
    handle(SIGHUP, onSessionEnd);
}

int runMenu(const std::vector<std::string>& argv, const TerminalKeeper& k, int& signal) {
    signal = 0;
    std::fflush(stdout);
    std::fflush(stderr);
    struct sigaction ignore{}, oldInt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    endSignal = 0;
    stopAsked = 0;
    handle(SIGTERM, onEnd);
    handle(SIGHUP, onEnd);
    handle(SIGTSTP, onStop);
    // The signals caught here start with their default action in the menu;
    // Ctrl-C and Ctrl-\ reach it as they reached us.
    sigset_t toDefault;
    sigemptyset(&toDefault);
    for (int s : {SIGTERM, SIGHUP, SIGTSTP}) sigaddset(&toDefault, s);
    if (oldInt.sa_handler != SIG_IGN) sigaddset(&toDefault, SIGINT);
    if (oldQuit.sa_handler != SIG_IGN) sigaddset(&toDefault, SIGQUIT);
    int err = 0;
    pid_t pid = startChild(argv, toDefault, err);
    int status = 0;
    int told = 0;   // the end signal this process got
    while (pid > 0) {
        if (endSignal != 0) {
            kill(pid, endSignal);
            told = endSignal;
            endSignal = 0;
        }
        if (stopAsked) {   // a stop meant for the menu program
            kill(pid, SIGTSTP);
            stopAsked = 0;
        }
        pid_t r = waitpid(pid, &status, WUNTRACED);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) break;
        if (!WIFSTOPPED(status)) break;
        // The menu gave the terminal back before it stopped (when it could):
        // the shell gets it in the state it had, and we stop along.
        restoreTerminal(k);
        handle(SIGTSTP, SIG_DFL);
        raise(SIGTSTP);
        // A Ctrl-Z reaches us and the menu together: the request it left is
        // spent, and passing it on now would stop the menu again at once.
        stopAsked = 0;
        handle(SIGTSTP, onStop);
        kill(pid, SIGCONT);
    }
    if (endSignal != 0) told = endSignal;
    if (pid > 0 && (told != 0 || WIFSIGNALED(status))) endOurGroup(told != 0 ? told : SIGHUP);
    for (int s : {SIGTERM, SIGHUP, SIGTSTP}) handle(s, SIG_DFL);
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    if (pid < 0) return startFailureCode(err);
    if (WIFSIGNALED(status)) {
        signal = WTERMSIG(status);
        return 128 + signal;
    }
    return WEXITSTATUS(status);
}

}  // namespace zelcmd
