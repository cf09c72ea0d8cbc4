// Runs one full-screen program in an 80 x 25 pseudo-terminal and measures it
// from outside: time to the first complete frame, bytes sent for one key,
// CPU while idle, peak resident memory. Prints one line of name=value pairs.
//
//   ptyrun [options] -- command [args...]
//     --quiet-ms N    output silent this long ends a frame (50)
//     --key STR       key to send after the first frame ("\e[B"); "" sends none;
//                     arrows go as ESC O x when the program asked for application cursor keys
//     --sync-ms N     before the key, wait this long for a spontaneous redraw
//                     (a clock) and send the key right after it (1200)
//     --idle S        seconds of idle measurement after the key (0: none)
//     --settle-ms N   before the idle measurement, let the program run this long
//                     (output read and dropped): time for a screen blanker to start
//     --quit STR      key that ends the program ("\e")
//     --wake STR      key sent first, 300 ms before the quit key (a blanked
//                     screen swallows the key that wakes it)
//     --cwd DIR       working folder of the program
//     --locale NAME   LANG and LC_ALL of the program (C.UTF-8)
//     --dump FILE     raw bytes of the first frame, for a look at what was drawn
//     --trace FILE    all output, each phase after a line "=== phase"
//
// Round trips (instead of the one key): the program is an outer loop that ends
// and starts the full-screen program again for each key, as zel does in mode 1.
//     --cycles N      send the key N times, each time timing the key to the end of
//                     the next complete first frame of a new instance (see roundTrip)
//     --count-at L    after these cycles (comma list) count the processes of the
//                     pty's session and below this harness (0,1,10,100,1000)
//     --child CMD     time fork + exec + wait of CMD alone (a program on PATH, no
//                     arguments), before and after the cycles: the child's own time
//     --child-reps N  runs of CMD before and after the cycles (100 each)
//
// Keys and quit strings take \e, \xHH, \r, \n and \t.
#include <pty.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

struct Options {
    int quietMs = 50;
    std::string key = "\x1b[B";
    int syncMs = 1200;
    int idleSeconds = 0;
    int settleMs = 0;
    std::string quit = "\x1b";
    std::string wake;
    std::string cwd;
    std::string locale = "C.UTF-8";
    std::string dump;
    std::string trace;
    int cycles = 0;
    std::vector<int> countAt{0, 1, 10, 100, 1000};
    std::string childCommand;
    int childReps = 100;
    std::vector<char*> command;
};

struct Burst {
    long bytes = 0;
    long long firstUs = -1;  // time of the first byte, from the fork
    long long lastUs = -1;   // time of the last byte before the quiet period
};

int master = -1;
pid_t child = -1;
bool childGone = false;
long long startUs = 0;
std::string firstFrame;
FILE* traceFile = nullptr;
bool cursorKeysApplication = false;  // DECCKM, as the program last set it
std::string tail;                     // end of the output so far, for sequences cut between reads

// Follows DECCKM the way a terminal does, so keys are sent as the program asked for them.
void watchModes(const char* data, size_t n) {
    tail.append(data, n);
    for (size_t at = 0; (at = tail.find("\x1b[?", at)) != std::string::npos; ++at) {
        size_t end = tail.find_first_not_of("0123456789;", at + 3);
        if (end == std::string::npos) break;
        char final = tail[end];
        if (final != 'h' && final != 'l') continue;
        std::string params = ";" + tail.substr(at + 3, end - at - 3) + ";";
        if (params.find(";1;") != std::string::npos) cursorKeysApplication = final == 'h';
    }
    if (tail.size() > 32) tail.erase(0, tail.size() - 32);
}

// ESC [ A..D becomes ESC O A..D in application cursor mode, as a terminal sends it.
std::string asTerminalSends(const std::string& keys) {
    std::string out = keys;
    for (size_t i = 0; i + 2 < out.size(); ++i)
        if (cursorKeysApplication && out[i] == '\x1b' && out[i + 1] == '[' && out[i + 2] >= 'A' && out[i + 2] <= 'D')
            out[i + 1] = 'O';
    return out;
}

long long nowUs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

void tracePhase(const char* name) {
    if (traceFile) std::fprintf(traceFile, "\n=== %s at %.3f ms\n", name, (nowUs() - startUs) / 1000.0);
}

std::string unescape(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p != '\\' || !p[1]) {
            out += *p;
            continue;
        }
        ++p;
        switch (*p) {
        case 'e': out += '\x1b'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'x': {
            int value = 0, digits = 0;
            while (digits < 2 && std::isxdigit(static_cast<unsigned char>(p[1]))) {
                char c = *++p;
                value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c | 0x20) - 'a' + 10);
                ++digits;
            }
            out += static_cast<char>(value);
            break;
        }
        default: out += *p; break;
        }
    }
    return out;
}

bool parseOptions(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (arg == "--quiet-ms") options.quietMs = std::atoi(value);
        else if (arg == "--key") options.key = unescape(value);
        else if (arg == "--sync-ms") options.syncMs = std::atoi(value);
        else if (arg == "--idle") options.idleSeconds = std::atoi(value);
        else if (arg == "--settle-ms") options.settleMs = std::atoi(value);
        else if (arg == "--quit") options.quit = unescape(value);
        else if (arg == "--wake") options.wake = unescape(value);
        else if (arg == "--cwd") options.cwd = value;
        else if (arg == "--locale") options.locale = value;
        else if (arg == "--dump") options.dump = value;
        else if (arg == "--trace") options.trace = value;
        else if (arg == "--cycles") options.cycles = std::atoi(value);
        else if (arg == "--count-at") {
            options.countAt.clear();
            for (const char* p = value; *p;) {
                options.countAt.push_back(std::atoi(p));
                while (*p && *p != ',') ++p;
                if (*p == ',') ++p;
            }
        }
        else if (arg == "--child") options.childCommand = value;
        else if (arg == "--child-reps") options.childReps = std::atoi(value);
        else return false;
    }
    for (; i < argc; ++i) options.command.push_back(argv[i]);
    options.command.push_back(nullptr);
    return options.command.size() > 1 && options.quietMs > 0;
}

// Reads what is there now into the burst; false once the program has closed the terminal.
bool readSome(Burst& burst, bool keep) {
    char buffer[65536];
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) {
        long long t = nowUs() - startUs;
        if (burst.firstUs < 0) burst.firstUs = t;
        burst.lastUs = t;
        burst.bytes += n;
        watchModes(buffer, static_cast<size_t>(n));
        if (keep) firstFrame.append(buffer, static_cast<size_t>(n));
        if (traceFile) std::fwrite(buffer, 1, static_cast<size_t>(n), traceFile);
        return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    childGone = true;  // EIO: the slave side is closed
    return false;
}

// Waits up to firstWaitMs for output, then reads until it has been quiet for quietMs.
Burst readBurst(int firstWaitMs, int quietMs, bool keep = false) {
    Burst burst;
    long long deadline = nowUs() + firstWaitMs * 1000LL;
    while (!childGone) {
        int wait;
        if (burst.firstUs < 0) {
            long long left = deadline - nowUs();
            if (left <= 0) break;
            wait = static_cast<int>((left + 999) / 1000);
        } else {
            long long left = (startUs + burst.lastUs + quietMs * 1000LL) - nowUs();
            if (left <= 0) break;
            wait = static_cast<int>((left + 999) / 1000);
        }
        pollfd pfd{master, POLLIN, 0};
        int ready = poll(&pfd, 1, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;  // the deadline check above ends the loop
        if (!readSome(burst, keep)) break;
    }
    return burst;
}

// Reads and counts everything for the given time, however it comes.
long readFor(long long ms) {
    Burst burst;
    long long deadline = nowUs() + ms * 1000;
    while (!childGone) {
        long long left = deadline - nowUs();
        if (left <= 0) break;
        pollfd pfd{master, POLLIN, 0};
        int ready = poll(&pfd, 1, static_cast<int>((left + 999) / 1000));
        if (ready > 0 && !readSome(burst, false)) break;
    }
    return burst.bytes;
}

bool sendKeys(const std::string& keys) {
    size_t done = 0;
    while (done < keys.size()) {
        ssize_t n = write(master, keys.data() + done, keys.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// utime + stime in clock ticks, all threads.
long long cpuTicks() {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", child);
    FILE* file = std::fopen(path, "r");
    if (!file) return -1;
    char text[4096];
    size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[n] = 0;
    // The command name may hold blanks and parentheses: count fields after the last ')'.
    const char* p = std::strrchr(text, ')');
    if (!p) return -1;
    unsigned long long utime = 0, stime = 0;
    if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
        return -1;
    return static_cast<long long>(utime + stime);
}

// Time on a CPU in nanoseconds, summed over the threads; finer than the ticks above.
long long cpuNanoseconds() {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/task", child);
    DIR* dir = opendir(path);
    if (!dir) return -1;
    long long total = 0;
    bool any = false;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::string file = std::string(path) + "/" + entry->d_name + "/schedstat";
        FILE* f = std::fopen(file.c_str(), "r");
        if (!f) continue;
        long long ns = 0;
        if (std::fscanf(f, "%lld", &ns) == 1) {
            total += ns;
            any = true;
        }
        std::fclose(f);
    }
    closedir(dir);
    return any ? total : -1;
}

long peakResidentKb() {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", child);
    FILE* file = std::fopen(path, "r");
    if (!file) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, file))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(file);
    return kb;
}

bool reapWithin(int ms, int& status) {
    long long deadline = nowUs() + ms * 1000LL;
    for (;;) {
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) return true;
        if (done < 0) return true;
        if (nowUs() >= deadline) return false;
        // Keep the terminal drained so the program can write its goodbye.
        pollfd pfd{master, POLLIN, 0};
        if (!childGone && poll(&pfd, 1, 10) > 0) {
            Burst ignored;
            readSome(ignored, false);
        } else if (childGone) {
            usleep(10000);
        }
    }
}

// ---- Round trips ----

long long realtimeUs() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

// Reads what comes (trace and modes kept up) for the given time.
void drainFor(long long us) {
    long long deadline = nowUs() + us;
    while (!childGone) {
        long long left = deadline - nowUs();
        if (left <= 0) break;
        pollfd pfd{master, POLLIN, 0};
        int ready = poll(&pfd, 1, static_cast<int>((left + 999) / 1000));
        if (ready > 0) {
            Burst ignored;
            if (!readSome(ignored, false)) break;
        }
    }
}

// The program redraws its clock just after the wall clock's second changes.
// Waits (reading) until at least guard past a change of second, with room for
// a window of budget before the next one.
void waitForRoomInSecond(long long guardUs, long long budgetUs) {
    for (;;) {
        long long into = realtimeUs() % 1000000;
        long long wait = 0;
        if (into < guardUs) wait = guardUs - into;
        else if (into > 1000000 - budgetUs) wait = 1000000 - into + guardUs;
        if (wait <= 0 || childGone) return;
        drainFor(wait);
    }
}

struct Trip {
    long long us = -1;       // key to the last byte of the new first frame; -1: none came
    long bytes = 0;          // bytes of that frame
    bool crossedSecond = false;
};

// One round trip. The end of a trip is the end of the next instance's first frame:
// after the key, the first "\e[?1049h" (a new instance taking the alternate screen;
// the old one has left it by then) starts the frame, and the frame ends with the
// last byte before quietMs of silence. Neither the old instance's goodbye nor the
// child's run can end it early, since silence only counts once the new instance
// has started drawing. A program with a clock redraws it on its own, but only when
// the wall clock's second changes, and a new instance has drawn its clock as part
// of its first frame: a window from the key to the end of the silence that holds
// no change of second cannot hold a clock redraw. Keys go only where such a window
// fits (waitForRoomInSecond); a trip whose window still held one is marked and left
// out of the times.
Trip roundTrip(const std::string& key, int quietMs) {
    static const std::string enter = "\x1b[?1049h";
    Trip trip;
    std::string scan;
    bool entered = false;
    long long lastUs = -1;
    long long r0 = realtimeUs();
    long long t0 = nowUs();
    if (!sendKeys(asTerminalSends(key))) return trip;
    long long deadline = t0 + 5000000;
    while (!childGone) {
        long long now = nowUs();
        long long until = entered ? lastUs + quietMs * 1000LL : deadline;
        if (now >= until) break;
        pollfd pfd{master, POLLIN, 0};
        int ready = poll(&pfd, 1, static_cast<int>((until - now + 999) / 1000));
        if (ready <= 0) continue;
        char buffer[65536];
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            childGone = true;
            break;
        }
        long long t = nowUs();
        watchModes(buffer, static_cast<size_t>(n));
        if (traceFile) std::fwrite(buffer, 1, static_cast<size_t>(n), traceFile);
        if (!entered) {
            scan.append(buffer, static_cast<size_t>(n));
            size_t at = scan.find(enter);
            if (at == std::string::npos) {
                if (scan.size() > enter.size()) scan.erase(0, scan.size() - enter.size());
                continue;
            }
            entered = true;
            trip.bytes = static_cast<long>(scan.size() - at);
        } else {
            trip.bytes += n;
        }
        lastUs = t;
    }
    if (!entered) return trip;
    trip.us = lastUs - t0;
    trip.crossedSecond = r0 / 1000000 != realtimeUs() / 1000000;
    return trip;
}

struct ProcessCount {
    int inSession = 0;   // the pty's session (the child leads it)
    int below = 0;       // descendants of this harness, however they left the session
};

ProcessCount countProcesses() {
    ProcessCount count;
    std::map<int, int> parentOf;
    DIR* dir = opendir("/proc");
    if (!dir) return count;
    while (dirent* entry = readdir(dir)) {
        if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0]))) continue;
        std::string path = std::string("/proc/") + entry->d_name + "/stat";
        FILE* f = std::fopen(path.c_str(), "r");
        if (!f) continue;
        char text[1024];
        size_t n = std::fread(text, 1, sizeof text - 1, f);
        std::fclose(f);
        text[n] = 0;
        const char* p = std::strrchr(text, ')');
        int parent = 0, session = 0;
        if (!p || std::sscanf(p + 2, "%*c %d %*d %d", &parent, &session) != 2) continue;
        int pid = std::atoi(entry->d_name);
        parentOf[pid] = parent;
        if (session == child) ++count.inSession;
    }
    closedir(dir);
    int self = getpid();
    for (auto [pid, parent] : parentOf) {
        for (int p = parent, steps = 0; p > 1 && steps < 4096; ++steps) {
            if (p == self) {
                ++count.below;
                break;
            }
            auto up = parentOf.find(p);
            if (up == parentOf.end()) break;
            p = up->second;
        }
    }
    return count;
}

// fork + exec + wait of the program alone, in microseconds; -1 when it did not run.
long long timeChild(const std::string& program) {
    long long t0 = nowUs();
    pid_t pid = fork();
    if (pid == 0) {
        execlp(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    long long t1 = nowUs();
    return WIFEXITED(status) && WEXITSTATUS(status) != 127 ? t1 - t0 : -1;
}

long long percentile(std::vector<long long> values, double at) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    size_t i = static_cast<size_t>(at * (values.size() - 1) + 0.5);
    return values[std::min(i, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: ptyrun [--quiet-ms N] [--key STR] [--sync-ms N] [--idle S] "
                             "[--settle-ms N] [--quit STR] [--wake STR] [--cwd DIR] [--locale NAME] [--dump FILE] [--trace FILE] "
                             "[--cycles N] [--count-at LIST] [--child CMD] [--child-reps N] -- command [args...]\n");
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);

    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    startUs = nowUs();
    child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) {
        std::perror("forkpty");
        return 1;
    }
    if (child == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", options.locale.c_str(), 1);
        setenv("LC_ALL", options.locale.c_str(), 1);
        unsetenv("COLUMNS");
        unsetenv("LINES");
        if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
        execvp(options.command[0], options.command.data());
        _exit(127);
    }

    if (!options.trace.empty()) traceFile = std::fopen(options.trace.c_str(), "wb");
    tracePhase("start");
    Burst frame = readBurst(5000, options.quietMs, true);
    if (!options.dump.empty()) {
        if (FILE* f = std::fopen(options.dump.c_str(), "wb")) {
            std::fwrite(firstFrame.data(), 1, firstFrame.size(), f);
            std::fclose(f);
        }
    }

    bool keyApplication = false;
    long syncBytes = -1, keyBytes = -1, idleBytes = -1;
    long long idleTicks = -1, idleNs = -1;
    double idleSeconds = 0;
    std::string tripFields;
    if (options.cycles > 0) {
        std::vector<long long> childUs;
        auto timeChildren = [&] {
            for (int i = 0; !options.childCommand.empty() && i < options.childReps; ++i)
                if (long long us = timeChild(options.childCommand); us >= 0) childUs.push_back(us);
        };
        timeChildren();
        std::vector<long long> tripUs, tripBytes;
        std::string counts, below;
        int done = 0, crossed = 0;
        auto countNow = [&](int cycle) {
            if (std::find(options.countAt.begin(), options.countAt.end(), cycle) == options.countAt.end()) return;
            ProcessCount c = countProcesses();
            counts += (counts.empty() ? "" : ",") + std::to_string(cycle) + ":" + std::to_string(c.inSession);
            below += (below.empty() ? "" : ",") + std::to_string(cycle) + ":" + std::to_string(c.below);
        };
        countNow(0);
        // Room for a trip: its silence and a generous allowance for the trip itself.
        long long guardUs = 30000, budgetUs = options.quietMs * 1000LL + 150000;
        tracePhase("round trips");
        for (int cycle = 1; cycle <= options.cycles && !childGone; ++cycle) {
            waitForRoomInSecond(guardUs, budgetUs);
            Trip trip = roundTrip(options.key, options.quietMs);
            if (trip.us < 0) break;
            ++done;
            if (trip.crossedSecond) {
                ++crossed;
            } else {
                tripUs.push_back(trip.us);
                tripBytes.push_back(trip.bytes);
            }
            countNow(cycle);
        }
        timeChildren();
        char text[512];
        std::snprintf(text, sizeof text,
                      " cycles=%d trips_done=%d trips_timed=%zu trips_crossed_second=%d trip_us=%lld trip_p10_us=%lld "
                      "trip_p90_us=%lld trip_min_us=%lld trip_frame_bytes=%lld child_us=%lld child_min_us=%lld child_runs=%zu",
                      options.cycles, done, tripUs.size(), crossed, percentile(tripUs, 0.5), percentile(tripUs, 0.1),
                      percentile(tripUs, 0.9), percentile(tripUs, 0), percentile(tripBytes, 0.5),
                      percentile(childUs, 0.5), percentile(childUs, 0), childUs.size());
        tripFields = text;
        tripFields += " procs=" + (counts.empty() ? std::string("-") : counts);
        tripFields += " procs_below=" + (below.empty() ? std::string("-") : below);
    } else if (!options.key.empty() && !childGone) {
        // A program with a clock redraws on its own; start right after such a redraw
        // so the next one does not fall into the count.
        tracePhase("waiting for a redraw of its own");
        Burst sync = readBurst(options.syncMs, options.quietMs);
        syncBytes = sync.bytes;
        keyApplication = cursorKeysApplication;
        tracePhase("key");
        if (!childGone && sendKeys(asTerminalSends(options.key))) {
            Burst answer = readBurst(1000, options.quietMs);
            keyBytes = answer.bytes;
        }
    }
    if (options.settleMs > 0 && !childGone) {
        tracePhase("settle");
        readFor(options.settleMs);
    }
    if (options.idleSeconds > 0 && !childGone) {
        tracePhase("idle");
        long long ticks0 = cpuTicks(), ns0 = cpuNanoseconds(), t0 = nowUs();
        idleBytes = readFor(options.idleSeconds * 1000LL);
        long long ticks1 = cpuTicks(), ns1 = cpuNanoseconds(), t1 = nowUs();
        idleSeconds = (t1 - t0) / 1e6;
        if (ticks0 >= 0 && ticks1 >= 0) idleTicks = ticks1 - ticks0;
        if (ns0 >= 0 && ns1 >= 0) idleNs = ns1 - ns0;
    }
    long hwmKb = childGone ? -1 : peakResidentKb();
    bool aliveAtEnd = !childGone && waitpid(child, nullptr, WNOHANG) == 0;

    // End it: its own quit key first, then signals.
    tracePhase("end");
    int status = 0;
    const char* ended = "self";
    if (aliveAtEnd) {
        ended = "quit";
        if (!options.wake.empty() && sendKeys(options.wake)) readFor(300);
        sendKeys(options.quit);
        if (!reapWithin(2000, status)) {
            ended = "term";
            kill(child, SIGTERM);
            if (!reapWithin(1000, status)) {
                ended = "kill";
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
            }
        }
    } else {
        reapWithin(1000, status) || (kill(child, SIGKILL), waitpid(child, &status, 0));
    }
    int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

    long ticksPerSecond = sysconf(_SC_CLK_TCK);
    double cpuPercent = idleTicks >= 0 && idleSeconds > 0 ? 100.0 * idleTicks / ticksPerSecond / idleSeconds : -1;
    double cpuPercentFine = idleNs >= 0 && idleSeconds > 0 ? 100.0 * idleNs / 1e9 / idleSeconds : -1;
    std::printf("ckm=%d first_byte_us=%lld frame_us=%lld frame_bytes=%ld sync_bytes=%ld key_bytes=%ld "
                "idle_s=%.3f idle_bytes=%ld idle_ticks=%lld idle_cpu_pct=%.4f idle_cpu_fine_pct=%.5f "
                "hwm_kb=%ld alive=%d ended=%s exit=%d%s\n",
                keyApplication ? 1 : 0, frame.firstUs, frame.lastUs, frame.bytes, syncBytes, keyBytes, idleSeconds, idleBytes,
                idleTicks, cpuPercent, cpuPercentFine, hwmKb, aliveAtEnd ? 1 : 0, ended, exitCode, tripFields.c_str());
    if (traceFile) std::fclose(traceFile);
    close(master);
    return 0;
}
