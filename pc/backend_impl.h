// What a backend provides to the services (internal to pc/). The services
// themselves (video memory, keyboard buffer, mouse model, DOS files, the
// environment) are common; a backend only shows, waits, tells time and ends.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "pc/clock.h"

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
    virtual void writeStdout(const std::string& text) = 0;
    [[noreturn]] virtual void exit(int code) = 0;
    virtual void numLockChanged(bool on) { (void)on; }
};

void setBackend(Backend* b);
Backend& backend();

// Resets the common services for a fresh start (video, keyboard, mouse, memory).
void resetServices();
// Program identity, set by the backend at start.
void setProgram(const std::string& hostExecutable, const std::vector<std::string>& args);

}  // namespace pc::detail
