// CLS through terminfo, so any terminal is cleared the way it wants.
#include <cstdio>
#include <term.h>
#include <unistd.h>
#include "cmd/processor.h"

namespace zelcmd {

void clearScreen() {
    std::fflush(stdout);
    if (!isatty(STDOUT_FILENO)) return;   // no escape codes into files and pipes
    static int ready = -1;
    if (ready < 0) {
        int err = 0;
        ready = setupterm(nullptr, STDOUT_FILENO, &err) == 0 ? 1 : 0;   // 0: OK
    }
    const char* clear = ready == 1 ? tigetstr("clear") : nullptr;
    if (clear != nullptr && clear != reinterpret_cast<const char*>(-1)) putp(clear);
    else std::fputs("\033[H\033[2J", stdout);
    std::fflush(stdout);
}

}  // namespace zelcmd
