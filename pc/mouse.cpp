// The INT 33h driver model. Host events arrive in text cells; the model keeps
// pixels (cell x 8) the way the driver reports them in text mode.
#include "pc/mouse.h"
#include <algorithm>
#include "pc/backend_impl.h"
#include "pc/profile.h"

namespace pc::mouse {
namespace {
struct Counter { int count = 0, x = 0, y = 0; };
struct Driver {
    int x = 320, y = 96;
    int buttons = 0;
    int minX = 0, maxX = 639, minY = 0, maxY = 199;
    int hideLevel = -1;          // 0: shown, like the driver's cursor flag
    Counter presses[2], releases[2];
    int ratioH = 8, ratioV = 16;
    Handler handler = nullptr;
    std::uint16_t mask = 0;
    bool atHost = false;         // see atHostPointer
};
Driver d;

int clampX(int x) { return std::clamp(x, d.minX, d.maxX); }
int clampY(int y) { return std::clamp(y, d.minY, d.maxY); }
}  // namespace

bool vectorInstalled() { return profile().mouse; }
bool handlerInstalled() { return d.handler != nullptr; }

int reset() {
    d = Driver{};
    return profile().mouse ? 2 : 0;
}

void show() {
    if (d.hideLevel < 0) ++d.hideLevel;
}
void hide() { --d.hideLevel; }
bool pointerShown() { return d.hideLevel == 0; }
bool atHostPointer() { return d.atHost; }

void position(int& x, int& y, int& buttons) {
    x = d.x;
    y = d.y;
    buttons = d.buttons;
}

void setPosition(int x, int y) {
    d.x = clampX(x);
    d.y = clampY(y);
    d.atHost = false;
}

static void take(Counter (&c)[2], int button, int& count, int& x, int& y) {
    if (button < 0 || button > 1) {
        count = 0;
        x = d.x;
        y = d.y;
        return;
    }
    count = c[button].count;
    x = c[button].x;
    y = c[button].y;
    c[button].count = 0;
}

void pressInfo(int button, int& count, int& x, int& y) { take(d.presses, button, count, x, y); }
void releaseInfo(int button, int& count, int& x, int& y) { take(d.releases, button, count, x, y); }

void setHorizontalRange(int min, int max) {
    d.minX = std::min(min, max);
    d.maxX = std::max(min, max);
    d.x = clampX(d.x);
}

void setVerticalRange(int min, int max) {
    d.minY = std::min(min, max);
    d.maxY = std::max(min, max);
    d.y = clampY(d.y);
}

// Host pointers report absolute cells, so the ratio changes nothing we can
// show; it is kept for the record.
void setRatio(int horizontal, int vertical) {
    if (horizontal > 0) d.ratioH = horizontal;
    if (vertical > 0) d.ratioV = vertical;
}

void exchangeHandler(Handler handler, std::uint16_t mask, Handler& oldHandler, std::uint16_t& oldMask) {
    oldHandler = d.handler;
    oldMask = d.mask;
    d.handler = handler;
    d.mask = mask;
}

void hostEvent(int column, int row, int buttons) {
    int x = clampX(column * 8), y = clampY(row * 8);
    std::uint16_t events = 0;
    if (x != d.x || y != d.y) events |= moved;
    d.x = x;
    d.y = y;
    d.atHost = true;
    static constexpr std::uint16_t pressBit[2] = {leftPressed, rightPressed};
    static constexpr std::uint16_t releaseBit[2] = {leftReleased, rightReleased};
    for (int b = 0; b < 2; ++b) {
        bool was = d.buttons & (1 << b), now = buttons & (1 << b);
        Counter* c = nullptr;
        if (now && !was) {
            events |= pressBit[b];
            c = &d.presses[b];
        } else if (was && !now) {
            events |= releaseBit[b];
            c = &d.releases[b];
        }
        if (c) {
            ++c->count;
            c->x = x;
            c->y = y;
        }
    }
    d.buttons = buttons & 3;
    std::uint16_t wanted = events & d.mask;
    if (d.handler && wanted) d.handler(wanted, std::uint16_t(d.buttons), std::int16_t(x), std::int16_t(y));
}

}  // namespace pc::mouse

namespace pc::detail {
void resetMouse() { mouse::d = mouse::Driver{}; }
}  // namespace pc::detail
