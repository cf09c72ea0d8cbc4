// What a backend provides to the services (internal to pc/). The services
// themselves (video memory, keyboard buffer, mouse model, DOS files, the
// environment) are common; a backend only shows, waits, tells time and ends.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "pc/clock.h"
#include "pc/profile.h"

namespace pc::detail {

struct Backend {
    virtual ~Backend() = default;
    virtual void present() = 0;                    // show changed cells and the cursor
    virtual bool wait(int timeoutMs) = 0;          // feed input in; true when some is waiting
    virtual void poll() = 0;                       // feed what has arrived, no sleep
    virtual clock::DateTime now() = 0;
    virtual std::uint64_t ticksMs() = 0;
    virtual void sleepMs(int ms) = 0;
    virtual void tone(int hz) = 0;                 // 0: off
    virtual bool audible() { return true; }        // tones can be heard
    virtual void toneLasts() {}                    // see speaker::lasting
    virtual void writeStdout(const std::string& text) = 0;
    [[noreturn]] virtual void exit(int code) = 0;
    virtual void numLockChanged(bool on) { (void)on; }
    // The program set a video mode: the moment a terminal is taken over.
    virtual void modeSet() {}
    // Shift, Ctrl and Alt bits as held right now, or -1 when the host
    // cannot tell (then the flags come with each key).
    virtual int liveShiftState() { return -1; }
    // A host errno every new file of a write meets instead of being made (0:
    // none). Only the virtual machine sets one: the tests' full disk.
    virtual int writeFault() { return 0; }
    // Runs a host program beneath this one; a DOS error code, exitCode the
    // child's. The common path forks and waits; a backend adds what it needs.
    struct Child {
        std::string dosProgram, parameters;   // as the program asked
        std::string hostProgram, hostDirectory;
        std::vector<std::string> argv;
        std::vector<std::string> environment;   // host form (env::forHost)
    };
    virtual int runChild(const Child& child, int& exitCode);
    // Replaces this program by the child, the terminal given back first;
    // a backend that cannot ends with exit code 3.
    [[noreturn]] virtual void handOver(const Child& child);
};

// Starts a host program and waits for it (fork, exec, wait): a DOS error code.
int spawnAndWait(const Backend::Child& child, int& exitCode);

void setBackend(Backend* b);
Backend& backend();

// Resets the common services for a fresh start (video, keyboard, mouse, memory).
// Program identity, set by the backend at start.
void setProgram(const std::string& hostExecutable, const std::vector<std::string>& args);

// Everything a backend hands over when it starts the machine.
struct MachineStart {
    Profile profile;
    std::string hostExecutable;
    std::vector<std::string> args;
    std::vector<std::string> environment;   // host "NAME=value"
    std::string hostCwd;                    // current directory at start
    int startMode = 3;
    bool numLockOn = true;
};
void startMachine(const MachineStart& m);

// Internal parts of the services, reset or fed by startMachine and backends.
void resetVideo(int startMode);
void resetKeyboard(bool numLockOn);
void resetMouse();
void resetMemory();
void resetEms();
void resetSpeaker();
// A key with the shift flags that came with it (shift, ctrl, alt bits).
// waiting: the key arrived while the program waited for input (so it is part
// of what the user typed or pasted then), not while it was busy; a flush of
// typed-ahead keys keeps such keys. paste: the number of the paste the key
// came in, 0 for a typed key (see keyboard::pasteOfLastKey).
void pushKeyWithFlags(std::uint16_t key, std::uint8_t flags, bool waiting = false, std::uint16_t paste = 0);
// The BIOS buffer is full: a backend keeps further typing for later.
bool keyboardFull();
// DOS side: drive map from the environment in force, current drive and
// directory from the host's current directory.
void startDos(const std::string& hostCwd);
void startEnvironment(const std::vector<std::string>& hostEnvironment);
void finishEnvironment();   // PATH, COMSPEC, PROMPT once the drive map is known
const std::string& hostExecutable();
// The real program's place among menu sessions, from the environment's mark
// (pc/session_mark.h); the mark it leaves for its children.
void startSession();

}  // namespace pc::detail
