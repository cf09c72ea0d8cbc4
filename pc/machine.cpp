// The backend in force and the start of a fresh machine.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include "pc/backend_impl.h"
#include "pc/machine.h"
#include "pc/profile.h"

namespace pc::detail {
namespace {

// Until a backend starts (unit tests of code that never waits): no screen,
// no input, the host's clock.
struct NoBackend final : Backend {
    void present() override {}
    bool wait(int) override { return false; }
    void poll() override {}
    clock::DateTime now() override {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
    }
    std::uint64_t ticksMs() override {
        using namespace std::chrono;
        return std::uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void sleepMs(int) override {}
    void tone(int) override {}
    void writeStdout(const std::string& text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
    [[noreturn]] void exit(int code) override {
        std::fflush(stdout);
        std::exit(code);
    }
};

NoBackend none;
Backend* current = &none;

}  // namespace

void setBackend(Backend* b) { current = b ? b : &none; }
Backend& backend() { return *current; }

namespace {

// Every record of the services, put back as a fresh machine has it: the
// one list both a start and a reset use.
void resetRecords(int startMode, bool numLockOn) {
    resetVideo(startMode);
    resetKeyboard(numLockOn);
    resetMouse();
    resetMemory();
    resetEms();
    resetSpeaker();
}

}  // namespace

void startMachine(const MachineStart& m) {
    setProfile(m.profile);
    resetRecords(m.startMode, m.numLockOn);
    setProgram(m.hostExecutable, m.args);
    startEnvironment(m.environment);
    startDos(m.hostCwd);
    finishEnvironment();
}

}  // namespace pc::detail

namespace pc {
void resetServices() { detail::resetRecords(3, true); }
}  // namespace pc
