// The virtual machine: a script in, observations out, time that passes
// only when the program waits or delays.
#include "pc/virtual.h"
#include <unistd.h>
#include <ctime>
#include <deque>
#include "pc/backend_impl.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/video.h"

namespace pc::virt {
namespace {

enum class Kind { key, mouse, advance, shift, call, busyKey, pasteKey };
struct Event {
    Kind kind;
    int a = 0, b = 0, c = 0;
    std::function<void()> f;
};

struct Machine final : detail::Backend {
    std::deque<Event> script;
    std::uint64_t elapsed = 0;
    std::time_t base = 0;
    std::vector<std::pair<int, int>> toneLog;
    int toneHz = 0;
    std::uint64_t toneStart = 0;
    std::string out;
    int scriptColumn = 40, scriptRow = 12, scriptButtons = 0;
    int heldShift = -1;   // live once the script moved a shift key
    std::uint16_t pastes = 0;

    void present() override {}
    // Keys typed while the program works arrive as soon as it looks.
    void poll() override {
        while (!script.empty() && script.front().kind == Kind::busyKey) {
            keyboard::pushKey(std::uint16_t(script.front().a));
            script.pop_front();
        }
    }

    bool wait(int) override {
        for (;;) {
            if (script.empty()) throw ScriptEnd{};
            Event e = script.front();
            script.pop_front();
            switch (e.kind) {
            case Kind::shift: {
                // b: the shift bit; 0 stands for the left Shift key.
                std::uint8_t bit = e.b ? std::uint8_t(e.b) : keyboard::leftShift;
                std::uint8_t f = keyboard::shiftFlags() & ~bit;
                f = e.a ? f | bit : f;
                keyboard::setShiftFlags(f);
                heldShift = f & (keyboard::leftShift | keyboard::rightShift | keyboard::ctrl | keyboard::alt);
                continue;
            }
            case Kind::call: e.f(); continue;
            case Kind::key:
            case Kind::busyKey: keyboard::pushKey(std::uint16_t(e.a)); return true;
            case Kind::pasteKey: detail::pushKeyWithFlags(std::uint16_t(e.a), 0, true, std::uint16_t(e.b)); return true;
            case Kind::mouse: mouse::hostEvent(e.a, e.b, e.c); return true;
            case Kind::advance: elapsed += std::uint64_t(e.a); return false;
            }
        }
    }

    clock::DateTime now() override {
        std::time_t t = base + std::time_t(elapsed / 1000);
        std::tm tm{};
        gmtime_r(&t, &tm);
        return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, int(elapsed % 1000 / 10)};
    }
    std::uint64_t ticksMs() override { return elapsed; }
    int liveShiftState() override { return heldShift; }
    int faultErrno = 0;
    int writeFault() override { return faultErrno; }
    void sleepMs(int ms) override { elapsed += std::uint64_t(ms); }

    void tone(int hz) override {
        if (toneHz) toneLog.emplace_back(toneHz, int(elapsed - toneStart));
        toneHz = hz;
        toneStart = elapsed;
    }
    void writeStdout(const std::string& text) override { out += text; }
    std::vector<ChildRun> runs;
    int childCode = 0;
    int runChild(const Child& c, int& exitCode) override {
        runs.push_back({c.dosProgram, c.parameters, c.environment});
        exitCode = childCode;
        return 0;
    }
    [[noreturn]] void exit(int code) override {
        if (toneHz) tone(0);
        throw ProgramExit{code};
    }
};

Machine machine;

void add(Kind k, int a = 0, int b = 0, int c = 0) { machine.script.push_back({k, a, b, c, {}}); }

const std::uint8_t* cell(int column, int row) {
    static const std::uint8_t blank[2] = {0x20, 0x07};
    if (column < 1 || column > video::columns || row < 1 || row > video::rows) return blank;
    return video::memory() + ((row - 1) * video::columns + (column - 1)) * 2;
}

}  // namespace

void start(const Setup& s) {
    machine.script.clear();
    machine.elapsed = 0;
    machine.toneLog.clear();
    machine.toneHz = 0;
    machine.out.clear();
    machine.runs.clear();
    machine.childCode = 0;
    machine.scriptColumn = 40;
    machine.scriptRow = 12;
    machine.scriptButtons = 0;
    machine.heldShift = -1;
    machine.pastes = 0;
    machine.faultErrno = 0;
    std::tm tm{};
    tm.tm_year = s.year - 1900;
    tm.tm_mon = s.month - 1;
    tm.tm_mday = s.day;
    tm.tm_hour = s.hour;
    tm.tm_min = s.minute;
    tm.tm_sec = s.second;
    machine.base = timegm(&tm);
    detail::setBackend(&machine);

    detail::MachineStart m;
    m.profile = s.profile;
    m.hostExecutable = s.programPath;
    m.args = s.args;
    m.environment = s.environment;
    if (s.currentDirectory.empty()) {
        char buf[4096];
        if (::getcwd(buf, sizeof buf)) m.hostCwd = buf;
    } else {
        m.hostCwd = s.currentDirectory;
    }
    m.startMode = s.profile.display == Display::mono ? 7 : s.startMode;
    m.numLockOn = s.numLockOn;
    detail::startMachine(m);
}

void key(std::uint16_t biosKey) { add(Kind::key, biosKey); }
void keyWhileBusy(std::uint16_t biosKey) { add(Kind::busyKey, biosKey); }

void text(const std::string& chars) {
    for (unsigned char ch : chars) add(Kind::key, keyboard::keyForChar(ch));
}

void paste(const std::string& chars) {
    const int number = ++machine.pastes;
    for (unsigned char ch : chars) add(Kind::pasteKey, keyboard::keyForChar(ch == '\n' ? '\r' : ch), number);
}

void mouseMove(int column, int row) {
    machine.scriptColumn = column;
    machine.scriptRow = row;
    add(Kind::mouse, column, row, machine.scriptButtons);
}

void mouseButtons(int buttons) {
    machine.scriptButtons = buttons & 3;
    add(Kind::mouse, machine.scriptColumn, machine.scriptRow, machine.scriptButtons);
}

void click(int column, int row) {
    mouseMove(column, row);
    mouseButtons(machine.scriptButtons | 1);
    mouseButtons(machine.scriptButtons & ~1);
}

void advance(int ms) { add(Kind::advance, ms < 0 ? 0 : ms); }
void shift(bool held) { add(Kind::shift, held ? 1 : 0); }
void call(std::function<void()> f) {
    Event e{Kind::call, 0, 0, 0, {}};
    e.f = std::move(f);
    machine.script.push_back(std::move(e));
}
void ctrl(bool held) { add(Kind::shift, held ? 1 : 0, keyboard::ctrl); }
std::size_t pending() { return machine.script.size(); }

char charAt(int column, int row) { return char(cell(column, row)[0]); }
std::uint8_t attrAt(int column, int row) { return cell(column, row)[1]; }

std::string rowText(int row) {
    std::string r;
    for (int c = 1; c <= video::columns; ++c) r += charAt(c, row);
    return r;
}

std::string screenText() {
    std::string r;
    for (int row = 1; row <= video::rows; ++row) {
        if (row > 1) r += '\n';
        r += rowText(row);
    }
    return r;
}

std::vector<std::pair<int, int>>& tones() { return machine.toneLog; }
std::string& stdoutText() { return machine.out; }
std::vector<ChildRun>& childRuns() { return machine.runs; }
void failWrites(int hostErrno) { machine.faultErrno = hostErrno; }

void childExitCode(int code) { machine.childCode = code; }
int cursorColumn() { return video::cursorColumn(); }
int cursorRow() { return video::cursorRow(); }
std::uint64_t nowMs() { return machine.elapsed; }

}  // namespace pc::virt
