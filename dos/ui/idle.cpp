#include "dos/ui/idle.h"
#include "dos/tools/settings.h"
#include "dos/ui/menu_screen.h"
#include "dos/ui/screen.h"
#include "pc/clock.h"
#include "pc/input.h"
#include "pc/keyboard.h"

std::uint8_t idlePolls = 222;
std::int16_t idleStart = -1;

namespace {

// Idle time before the blanker starts, in units of 15 seconds, by the
// digit of blankerDelay; 255 units are longer than the hour we measure in.
constexpr int blankerDelayUnits[10] = {255, 1, 2, 4, 8, 16, 28, 40, 60, 80};

int secondOfDay(const pc::clock::DateTime& t) { return (t.hour * 60 + t.minute) * 60 + t.second; }

// Milliseconds until the clock's next second begins.
int untilNextSecond(const pc::clock::DateTime& t) {
    int ms = (100 - t.hundredths) * 10;
    return ms < 10 ? 10 : ms;
}

}  // namespace

bool idleStep() {
    if (windows.windowLevel == 100) return false;
    pc::clock::DateTime t = pc::clock::now();
    // The clock is redrawn when its second changed, so the status line costs
    // one write a second however often we wake for the mouse.
    if (idlePolls > 200 || secondOfDay(t) != screen.clockShown) {
        showClock();
        idlePolls = 0;
        checkBlanker();
        if (windows.windowLevel == 100) return false;
        t = pc::clock::now();
    } else if (idlePolls < 200) {
        ++idlePolls;
    }
    // A key already waiting ends the caller's loop; no need to sleep first.
    if (!pc::keyboard::keyAvailable()) pc::waitForInput(untilNextSecond(t));
    return true;
}

void restartIdleClock() { idleStart = -1; }

void checkBlanker() {
    pc::clock::DateTime t = pc::clock::now();
    int now = t.minute * 60 + t.second;
    if (idleStart < 0) idleStart = static_cast<std::int16_t>(now);
    char digit = settings.blankerDelay;
    int units = digit >= '0' && digit <= '9' ? blankerDelayUnits[digit - '0'] : 255;
    if (15 * units < (now - idleStart + 3600) % 3600) runBlanker();
}

// Not built yet: the screen stays as it is.
void runBlanker() {}
