#include "cmd/host_process.h"
#include "pc/child_wait.h"
#include "common/text.h"
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace zelcmd {

using namespace menulib;


namespace {

volatile sig_atomic_t breakSeen = 0;
void onBreak(int) { breakSeen = 1; }
bool endWithUs = false;

std::vector<char*> cArgs(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// Tries the program; a text file without "#!" runs through /bin/sh as a
// POSIX shell would. Returns the exit code to use when nothing started.
int tryExec(const std::vector<std::string>& argv) {
    std::vector<char*> args = cArgs(argv);
    execv(args[0], args.data());
    int err = errno;
    if (err == ENOEXEC) {
        std::vector<std::string> viaShell{"/bin/sh"};
        viaShell.insert(viaShell.end(), argv.begin(), argv.end());
        std::vector<char*> shArgs = cArgs(viaShell);
        execv("/bin/sh", shArgs.data());
    }
    std::fprintf(stderr, "%s: %s\n", argv[0].c_str(), std::strerror(err));
    return startFailureCode(err);
}

// Our children now, as /proc lists them; what a signal handler may call.
int childrenNow(pid_t* out, int most) {
    char path[64] = "/proc/self/task/";
    std::size_t at = std::strlen(path);
    char digits[16];
    int n = 0;
    for (long id = getpid(); id > 0 || n == 0; id /= 10) digits[n++] = char('0' + id % 10);
    while (n > 0) path[at++] = digits[--n];
    std::memcpy(path + at, "/children", sizeof "/children");
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[4096];
    ssize_t got = 0, r;
    while (got < ssize_t(sizeof text) && (r = read(fd, text + got, sizeof text - std::size_t(got))) > 0) got += r;
    close(fd);
    int count = 0;
    long value = -1;
    for (ssize_t i = 0; i <= got && count < most; ++i) {
        if (i < got && text[i] >= '0' && text[i] <= '9') {
            value = (value < 0 ? 0 : value * 10) + (text[i] - '0');
        } else if (value >= 0) {
            out[count++] = pid_t(value);
            value = -1;
        }
    }
    return count;
}

}  // namespace

// A stopped child is continued to take the signal. A program that stays has
// chosen to: after a second without change we stop waiting for it.
void endAllBelowUs(int sig) {
    constexpr int most = 256;
    pid_t told[most];
    int toldCount = 0;
    for (int quiet = 0; quiet < 100;) {
        pid_t now[most];
        int n = childrenNow(now, most);
        if (n == 0) break;
        bool fresh = false;
        for (int i = 0; i < n; ++i) {
            bool seen = false;
            for (int k = 0; k < toldCount && !seen; ++k) seen = told[k] == now[i];
            if (seen) continue;
            kill(now[i], sig);
            kill(now[i], SIGCONT);
            if (toldCount < most) told[toldCount++] = now[i];
            fresh = true;
        }
        int status = 0;
        pid_t r = waitpid(-1, &status, WNOHANG);
        if (r < 0 && errno == ECHILD) break;
        if (r > 0 || fresh) {
            quiet = 0;
            continue;
        }
        ++quiet;
        struct timespec tick{0, 10 * 1000 * 1000};
        nanosleep(&tick, nullptr);
    }
}

namespace {

void onEndAll(int sig) {
    endAllBelowUs(sig);
    signal(sig, SIG_DFL);
    raise(sig);   // delivered as we return: the exit status tells the signal
}

}  // namespace

pid_t startChild(const std::vector<std::string>& argv, const sigset_t& toDefault, int& err) {
    // Everything the child touches is made here: it runs in this program's
    // memory until its exec.
    std::vector<char*> args = cArgs(argv);
    std::vector<std::string> viaShell{"/bin/sh"};
    viaShell.insert(viaShell.end(), argv.begin(), argv.end());
    std::vector<char*> shArgs = cArgs(viaShell);
    struct sigaction byDefault{};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigset_t all, before;
    sigfillset(&all);
    // No handler of ours may run in the child before its exec.
    sigprocmask(SIG_BLOCK, &all, &before);
    volatile int childErr = 0;
    pid_t parent = getpid();
    pid_t pid = vfork();
    if (pid == 0) {
        if (endWithUs) {
            prctl(PR_SET_PDEATHSIG, SIGHUP);
            if (getppid() != parent) _exit(128 + SIGHUP);   // we were killed before it was asked
        }
        for (int s = 1; s < NSIG; ++s)
            if (sigismember(&toDefault, s) == 1) sigaction(s, &byDefault, nullptr);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        execve(args[0], args.data(), environ);
        int e = errno;
        if (e == ENOEXEC) execve(shArgs[0], shArgs.data(), environ);
        childErr = e;
        _exit(127);
    }
    err = pid < 0 ? errno : childErr;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (pid > 0 && err != 0) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (pid > 0 && err == 0) return pid;
    std::fprintf(stderr, "%s: %s\n", argv[0].c_str(), std::strerror(err));
    return -1;
}

int startFailureCode(int err) { return err == ENOENT ? 127 : 126; }

std::string programPath(const char* argv0) {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string self;
    if (n > 0) {
        self.assign(buf, static_cast<std::size_t>(n));
    } else if (argv0 != nullptr) {
        std::string found = argv0;
        if (std::strchr(argv0, '/') == nullptr) findOnHostPath(argv0, found);
        if (realpath(found.c_str(), buf) != nullptr) self = buf;
    }
    return self;
}

std::string programDirectory(const char* argv0) {
    std::string self = programPath(argv0);
    std::size_t slash = self.rfind('/');
    if (slash == std::string::npos) return "./";
    return self.substr(0, slash + 1);
}

int runAndWait(const std::vector<std::string>& argv, bool restoreTerminal) {
    std::fflush(stdout);
    std::fflush(stderr);
    termios saved;
    bool haveTerminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    struct sigaction ignore {}, oldInt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    // The child gets Ctrl-C and Ctrl-\ as we had them.
    sigset_t toDefault;
    sigemptyset(&toDefault);
    if (oldInt.sa_handler != SIG_IGN) sigaddset(&toDefault, SIGINT);
    if (oldQuit.sa_handler != SIG_IGN) sigaddset(&toDefault, SIGQUIT);
    for (int caught : {SIGTERM, SIGHUP}) {   // a handler of ours must not run in the child
        struct sigaction now{};
        if (sigaction(caught, nullptr, &now) == 0 && now.sa_handler != SIG_IGN && now.sa_handler != SIG_DFL)
            sigaddset(&toDefault, caught);
    }
    int err = 0;
    pid_t pid = startChild(argv, toDefault, err);
    int status = 0;
    if (pid > 0) pc::waitForChild(pid, status);
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    if (pid < 0) return startFailureCode(err);
    if (haveTerminal && (restoreTerminal || WIFSIGNALED(status))) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    // Ctrl-C reached the program rather than us, and ended it.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGINT && oldInt.sa_handler == onBreak) breakSeen = 1;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

void replaceProcess(const std::vector<std::string>& argv) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(tryExec(argv));
}

bool pauseForKey(const char* message) {
    termios saved;
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) return false;
    // Before the message, so a key hit as soon as it shows is not echoed.
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    std::fputs(message, stdout);
    std::fflush(stdout);
    char key[32];   // a whole escape sequence arrives in one read
    while (read(STDIN_FILENO, key, sizeof key) < 0 && errno == EINTR) {
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fputs("\n", stdout);
    return true;
}

bool askYesNo(const char* question) {
    termios saved;
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) return true;
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    std::fputs(question, stdout);
    std::fflush(stdout);
    char answer = 0;
    for (;;) {
        char key[32];
        ssize_t n = read(STDIN_FILENO, key, sizeof key);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            answer = 'Y';   // the terminal went away: nobody is there to go on for
            break;
        }
        char c = key[n - 1];
        if (c == 'y' || c == 'Y' || c == 'n' || c == 'N') {
            answer = c;
            break;
        }
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::printf("%c\n", answer);
    std::fflush(stdout);
    return answer == 'y' || answer == 'Y';
}

void catchUserBreak() {
    struct sigaction now{};
    if (sigaction(SIGINT, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) return;   // as we were told
    struct sigaction sa{};
    sa.sa_handler = onBreak;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
}

bool userBreak() { return breakSeen != 0; }
void clearUserBreak() { breakSeen = 0; }
void childrenEndWithUs() { endWithUs = true; }

void adoptWhatChildrenLeave() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

void reapAdopted() {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

void endAllBelowUsOnSignals() {
    adoptWhatChildrenLeave();
    struct sigaction sa{};
    sa.sa_handler = onEndAll;
    sigfillset(&sa.sa_mask);
    for (int s : {SIGTERM, SIGHUP}) sigaction(s, &sa, nullptr);
}

bool findOnHostPath(const std::string& name, std::string& found) {
    const char* env = std::getenv("PATH");
    for (std::string dir : splitAt(env != nullptr ? env : "", ':')) {
        if (dir.empty()) dir = ".";
        std::string candidate = dir + "/" + name;
        struct stat st;
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0) {
            found = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace zelcmd
