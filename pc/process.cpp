// The program's identity, the programs it runs and its end.
#include "pc/process.h"
#include "pc/host_text.h"
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include "pc/backend_impl.h"
#include "pc/child_wait.h"
#include "pc/dos.h"
#include "pc/env.h"
#include "pc/session_mark.h"

namespace pc::process {
namespace {
std::vector<std::string> arguments;
std::string executable;
// A machine without a terminal (the tests') runs as its loop would start it.
SessionPlace place = SessionPlace::startedByItsLoop;
std::string handOverProgram, handOverParameters;

// The command tail's words; quoted parts stay whole, quotes kept.
std::vector<std::string> words(std::string_view tail) {
    std::vector<std::string> out;
    std::string w;
    bool quoted = false, any = false;
    for (char c : tail) {
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (any) out.push_back(w);
            w.clear();
            any = false;
            continue;
        }
        w += c;
        any = true;
    }
    if (any) out.push_back(w);
    return out;
}
}  // namespace

const std::vector<std::string>& args() { return arguments; }
void writeStdout(const std::string& text) { detail::backend().writeStdout(text); }

// The child for a DOS program and its command tail; 0 or a DOS error.
int childOf(std::string_view program, std::string_view parameters, detail::Backend::Child& c) {
    std::string host = dos::hostPath(program);
    if (host.empty()) return dos::pathNotFound;
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) {
        std::size_t slash = host.find_last_of('/');
        std::string dir = slash == std::string::npos || slash == 0 ? "/" : host.substr(0, slash);
        return ::stat(dir.c_str(), &st) == 0 ? dos::fileNotFound : dos::pathNotFound;
    }
    if (S_ISDIR(st.st_mode)) return dos::accessDenied;
    c.dosProgram = dos::fullPath(program);
    c.parameters = std::string(parameters);
    c.hostProgram = host;
    c.hostDirectory = dos::hostPath(".");
    c.argv.push_back(host);
    for (std::string& w : words(parameters)) c.argv.push_back(text::hostTextOf(w));
    c.environment = env::forHost();
    return dos::ok;
}

int run(std::string_view program, std::string_view parameters, int& exitCode) {
    exitCode = 0;
    detail::Backend::Child c;
    if (int e = childOf(program, parameters, c); e != dos::ok) return e;
    return detail::backend().runChild(c, exitCode);
}

SessionPlace sessionPlace() { return place; }

void setHandOver(std::string_view program, std::string_view parameters) {
    handOverProgram = program;
    handOverParameters = parameters;
}

void exit(int code) {
    detail::Backend::Child c;
    if (code == 3 && place == SessionPlace::alone && !handOverProgram.empty() &&
        childOf(handOverProgram, handOverParameters, c) == dos::ok)
        detail::backend().handOver(c);
    detail::backend().exit(code);
    std::abort();   // a backend never comes back from exit
}

}  // namespace pc::process

namespace pc::detail {

void setProgram(const std::string& hostExecutable, const std::vector<std::string>& args) {
    process::executable = hostExecutable;
    process::arguments = args;
    process::place = process::SessionPlace::startedByItsLoop;
    process::handOverProgram.clear();
    process::handOverParameters.clear();
}

void startSession() {
    using namespace pc::session;
    std::string mark = env::get(markName);
    process::place = placeOf(mark.c_str());
    // Every child carries the mark of this session: the loop's, or ours.
    if (process::place == Place::startedByItsLoop) env::set(markName, markOf(::getppid(), false));
    else if (process::place == Place::alone) env::set(markName, markOf(::getpid(), false));
}

void Backend::handOver(const Child&) {
    exit(3);
    std::abort();   // a backend never comes back from exit
}
const std::string& hostExecutable() { return process::executable; }

int Backend::runChild(const Child& child, int& exitCode) { return spawnAndWait(child, exitCode); }

int spawnAndWait(const Backend::Child& child, int& exitCode) {
    const std::string& hostProgram = child.hostProgram;
    const std::string& hostDirectory = child.hostDirectory;
    const std::vector<std::string>& argv = child.argv;
    exitCode = 0;
    const std::vector<std::string>& environment = child.environment;
    std::vector<char*> cargv, cenv;
    for (const std::string& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    for (const std::string& e : environment) cenv.push_back(const_cast<char*>(e.c_str()));
    cenv.push_back(nullptr);

    // The exec error comes back through a pipe that closes on success.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return 8;
    // Like DOS, Ctrl-C and Ctrl-\ at the keyboard are for the child.
    struct sigaction ignore{}, oldInt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &oldInt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);
    pid_t parent = ::getpid();
    pid_t pid = ::fork();
    if (pid == 0) {
        // The item ends with the menu, however the menu ends: when the
        // session shares its caller's process group nobody may end the
        // group, so nothing else would.
        ::prctl(PR_SET_PDEATHSIG, SIGHUP);
        if (::getppid() != parent) ::_exit(128 + SIGHUP);   // the menu was gone before we asked
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGQUIT, SIG_DFL);
        ::close(report[0]);
        if (!hostDirectory.empty() && ::chdir(hostDirectory.c_str()) != 0) {}
        ::execve(hostProgram.c_str(), cargv.data(), cenv.data());
        int e = errno;
        ssize_t w = ::write(report[1], &e, sizeof e);
        (void)w;
        ::_exit(127);
    }
    ::close(report[1]);
    int result = dos::ok;
    if (pid < 0) {
        result = 8;
    } else {
        int e = 0;
        ssize_t got;
        do got = ::read(report[0], &e, sizeof e);
        while (got < 0 && errno == EINTR);
        int status = 0;
        waitForChild(pid, status);
        if (got == ssize_t(sizeof e)) {
            result = e == ENOENT ? dos::fileNotFound : e == ENOEXEC ? 11 : e == ENOMEM || e == E2BIG ? 8
                   : dos::accessDenied;
        } else if (WIFEXITED(status)) {
            exitCode = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            exitCode = 128 + WTERMSIG(status);
        }
    }
    ::close(report[0]);
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    return result;
}

}  // namespace pc::detail
