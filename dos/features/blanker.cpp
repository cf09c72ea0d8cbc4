#include "dos/features/blanker.h"
#include <string>
#include "dos/services/console.h"
#include "dos/model/settings.h"
#include "dos/widgets/input.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/screen.h"
#include "pc/clock.h"
#include "pc/input.h"
#include "pc/keyboard.h"
#include "pc/memory.h"
#include "pc/mouse.h"
#include "pc/video.h"

namespace zel {

using namespace menulib;

BlankerState blanker;

void resetBlankerState() { blanker = BlankerState{}; }

namespace {

constexpr int screenCells = 80 * 25;
constexpr int tickMs = 20;
constexpr int ticksPerCycle = 102;

int below(int n) { return n > 0 ? std::uniform_int_distribution<int>(0, n - 1)(blanker.random) : 0; }

void reseedFromClock() {
    pc::clock::DateTime t = pc::clock::now();
    // Mixed, so that the seeds of two cycles 2 s apart give unrelated figures.
    std::seed_seq seed{((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths};
    blanker.random.seed(seed);
}

void drawRun(int column, int row, char a, char b, std::uint8_t colour) {
    int length = 5 + below(20);
    char c = below(2) ? b : a;
    putTextAbsolute(column, row, std::string(static_cast<std::size_t>(length), c), colour);
}

// What ends the blanker. A terminal tells of Shift only with a key, so Shift
// alone counts only where the host reports it live.
bool userActed() {
    if (pc::keyboard::keyAvailable()) return true;
    if (pc::keyboard::shiftStateLive() && shiftPressed()) return true;
    if (!console.mousePresent) return false;
    if (console.mouseButtons != 0) return true;
    pollMouseButtons();   // a click too quick to be seen held
    return console.mousePressed;
}

// Sleeps out the rest of a tick in the PC layer; input wakes it early.
void waitTick() {
    const std::uint64_t end = pc::clock::ticksMs() + tickMs;
    for (;;) {
        const std::uint64_t now = pc::clock::ticksMs();
        if (now >= end || userActed()) return;
        pc::waitForInput(static_cast<int>(end - now));
    }
}

}  // namespace

void blankerTick() {
    if (blanker.blankTick == 0) {
        reseedFromClock();
        // Dark, not cleared: the characters stay and come back with their colours.
        setCellAttributes(screenCells, 1, 1, 0);
        if (settings.blankerStyle == '7') blanker.style = 2 + below(5);
    }
    const std::uint8_t colour = settings.colorScheme == '0' ? 0x07 : static_cast<std::uint8_t>(2 + below(14));
    const int row = 1 + below(25);
    const int tick = blanker.blankTick;
    switch (blanker.style) {
    case 2:
        if (tick == 0) {
            std::string_view text = settings.blankerMessage.view();
            putTextAbsolute(1 + below(79 - static_cast<int>(text.size())), row, text, colour);
        }
        break;
    case 3: {
        int column = 1 + below(79);
        putTextAbsolute(column, row, std::string(1, below(2) ? '\xFA' : '\xF9'), colour);
        break;
    }
    case 4:
        if (tick % 2 == 0) {
            int column = 1 + below(79);
            putTextAbsolute(column, row, std::string(1, below(2) ? '\x02' : '\x01'), colour);
        }
        break;
    case 5:
        if (tick % 5 == 0) drawRun(1 + below(55), row, '\xDB', '\xDC', colour);
        break;
    case 6:
        if (tick % 3 == 0) drawRun(1 + below(55), row, '\xC4', '\xCD', colour);
        break;
    default: break;   // 1 Blank
    }
    blanker.blankTick = static_cast<std::uint16_t>(tick + 1 < ticksPerCycle ? tick + 1 : 0);
}

void runBlanker() {
    auto* saved = static_cast<std::uint8_t*>(pc::memory::allocate(2 * screenCells));
    // Without a copy the screen could not come back: it stays as it is.
    if (saved == nullptr) {
        restartIdleClock();
        return;
    }
    const int cursorColumn = pc::video::cursorColumn(), cursorRow = pc::video::cursorRow();
    int mouseX = 0, mouseY = 0, buttons = 0;
    if (console.mousePresent) pc::mouse::position(mouseX, mouseY, buttons);
    hideMouse();
    saveCells(0, saved, screenCells);
    parkCursor();
    pollMouseButtons();   // presses from before the blank are not for it

    blanker.blankTick = 0;
    blanker.style = settings.blankerStyle - '0';
    do {
        blankerTick();
        waitTick();
    } while (!userActed());

    restartIdleClock();
    restoreCells(saved, 0, screenCells);
    pc::memory::release(saved, 2 * screenCells);
    if (console.mousePresent) {
        pc::mouse::setPosition(mouseX, mouseY);
        console.mouseColumn = static_cast<std::uint8_t>(mouseX / 8);
        console.mouseRow = static_cast<std::uint8_t>(mouseY / 8);
        if (input.keysSinceMouse < 20) showMouse();
    }
    pc::video::setCursor(cursorColumn, cursorRow);   // off the screen stays hidden

    // The key or button that woke the screen does nothing else.
    while (pc::keyboard::keyAvailable()) pc::keyboard::readKey();
    pc::keyboard::startWaiting();   // the menu still waits for a key of its own
    pollMouseButtons();
    console.mouseEventSeen = false;
    input.pressSeenInArea = false;

    if (windows.windowLevel == WindowLevel::viewerShowing) windows.windowLevel = WindowLevel::viewerInterrupted;
}

}  // namespace zel
