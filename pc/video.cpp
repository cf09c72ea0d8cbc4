// Text video memory and the video BIOS answers, shaped by the profile.
#include "pc/video.h"
#include <cstring>
#include "pc/backend_impl.h"
#include "pc/profile.h"

namespace pc::video {
namespace {
std::uint8_t vram[bytes];
int currentMode = 3;
int initialMode = 3;
bool blinking = true;
int cursorX = 0, cursorY = 0;

void clearCells() {
    for (int i = 0; i < bytes; i += 2) {
        vram[i] = 0x20;
        vram[i + 1] = 0x07;
    }
}
}  // namespace

std::uint8_t* memory() { return vram; }
int mode() { return currentMode; }
int startMode() { return initialMode; }

void setMode(int m) {
    currentMode = m;
    clearCells();
    cursorX = 0;
    cursorY = 0;
    blinking = true;   // a mode set reprograms the attribute controller
    detail::backend().modeSet();
}

bool egaInfoAnswers() {
    Display d = profile().display;
    return d == Display::ega || d == Display::vga;
}

int fontHeight() {
    switch (profile().display) {
    case Display::vga: return 16;
    case Display::cga: return 8;
    case Display::ega:
    case Display::mono: return 14;
    }
    return 16;
}

void setBlink(bool on) { blinking = on; }
bool blink() { return blinking; }

void setCursor(int column, int row) {
    cursorX = column;
    cursorY = row;
}
int cursorColumn() { return cursorX; }
int cursorRow() { return cursorY; }

}  // namespace pc::video

namespace pc::detail {
void resetVideo(int startMode) {
    video::initialMode = startMode;
    video::currentMode = startMode;
    video::clearCells();
    video::blinking = true;
    video::cursorX = 0;
    video::cursorY = 0;
}
}  // namespace pc::detail
