/*
 * Writes text and attributes straight into video memory, and drives the cursor, the mouse and Num
 * Lock, with the shared state in console. Window-relative writes pass through windowStart, which
 * clips them to the output window, while block saves and restores are clipped only to video
 * memory. The mouse calls depend on mousePresent, which startMouse sets and resetMouse clears; the
 * event handler records what the driver reports for others to read. The last two functions bring
 * the mouse into line with the menu's setting.
 */
#include "dos/services/console.h"
#include <algorithm>
#include <cstring>
#include "dos/model/menu.h"
#include "dos/model/settings.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace zel {

ConsoleState console;

namespace {

constexpr int screenColumns = pc::video::columns;
constexpr int screenRows = pc::video::rows;

// Stores count cells of one row from a 0-based cell; callers have clipped.
void storeCells(int column0, int row0, std::string_view text, int count, std::uint8_t attr) {
    // A cell is two bytes, character then attribute. With 80 columns, column 4 of row 2 starts at
    // (2 * 80 + 4) * 2 = 328.
    std::uint8_t* cell = pc::video::memory() + (row0 * screenColumns + column0) * 2;
    for (int i = 0; i < count; ++i) {
        cell[2 * i] = static_cast<std::uint8_t>(text[i]);
        cell[2 * i + 1] = attr;
    }
}

void fillRow(int column0, int row0, int count, char ch, std::uint8_t attr) {
    std::uint8_t* cell = pc::video::memory() + (row0 * screenColumns + column0) * 2;
    for (int i = 0; i < count; ++i) {
        cell[2 * i] = static_cast<std::uint8_t>(ch);
        cell[2 * i + 1] = attr;
    }
}

// Window-relative start; false when it lies right of or below the window.
// x and y below 1 would wrap past 255 on the PC, which also writes nothing.
bool windowStart(int x, int y, int& column0, int& row0, int& room) {
    if (x < 1 || y < 1) return false;
    column0 = x - 1 + console.windowLeft;
    row0 = y - 1 + console.windowTop;
    // In a window of zero width the right edge is one less than the left, so every start fails
    // here.
    if (column0 > console.windowRight || row0 > console.windowBottom) return false;
    // Cells left up to and including the right edge: column0 77 with windowRight 79 leaves 3.
    room = console.windowRight - column0 + 1;
    return true;
}

// Byte range [offset, offset + cells * 2) cut to video memory.
bool clipToMemory(int& offset, int& cells, int& skipped) {
    skipped = 0;
    if (cells <= 0) return false;
    if (offset < 0) {
        // Rounds up so that an odd negative offset does not stay below zero. Offset -4 with 5
        // cells becomes offset 0 with 3 cells and skipped 2, which tells callers how far to move
        // on in their own buffer.
        int before = (-offset + 1) / 2;
        skipped = before;
        offset += before * 2;
        cells -= before;
    }
    // An offset at or past the end leaves no room, so cells drops to zero or less and the result
    // is false.
    int room = (pc::video::bytes - offset) / 2;
    if (cells > room) cells = room;
    return cells > 0;
}

void mouseEventHandler(std::uint16_t eventMask, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    // The driver reports pixels and a cell is 8 wide and high, so x = 100 is column 12. Negative
    // positions count as 0, as they would wrap in the byte.
    console.mouseColumn = static_cast<std::uint8_t>(std::max<int>(0, x) / 8);
    console.mouseRow = static_cast<std::uint8_t>(std::max<int>(0, y) / 8);
    console.mouseButtons = static_cast<std::uint8_t>(buttons);
    console.mouseEvent = static_cast<std::uint8_t>(eventMask);
    console.mouseEventSeen = true;
}

}  // namespace

// Display

void detectColorDisplay() {
    // Assumes a CGA first; an answer to the EGA query then overrides both the class and the slow
    // screen setting.
    console.videoSegment = 0xB800;
    console.displayClass = 2;
    settings.slowScreen = true;   // a CGA shows snow unless it waits for the retrace
    if (pc::video::egaInfoAnswers()) {
        console.displayClass = 1;
        settings.slowScreen = false;
    }
}

bool hasEgaVga() {
    if (!pc::video::egaInfoAnswers()) return false;
    int height = pc::video::fontHeight();
    // The font height counts as well as the card: with an 8-line font the result is false even on
    // a VGA.
    return height == 14 || height == 16;
}

// With blinking off, attribute bit 7 selects a bright background instead.
void disableBlink() { pc::video::setBlink(false); }

// The position is 0-based, so on an 80 x 25 screen this lies outside and the cursor disappears.
void parkCursor() { pc::video::setCursor(80, 26); }

// Writing. With no retrace to wait for, slowScreen changes nothing here.

void putText(int x, int y, std::string_view text, std::uint8_t attr) {
    int column0, row0, room;
    if (!windowStart(x, y, column0, row0, room)) return;
    // Text past the window's right edge is cut off, not wrapped, and the hardware cursor does not
    // move.
    int count = std::min<int>(static_cast<int>(text.size()), room);
    storeCells(column0, row0, text, count, attr);
}

// Ignores the output window and cuts at the screen's edge: from x = 78 at most 3 characters are
// stored.
void putTextAbsolute(int x, int y, std::string_view text, std::uint8_t attr) {
    if (x < 1 || x > screenColumns || y < 1 || y > screenRows) return;
    int count = std::min<int>(static_cast<int>(text.size()), screenColumns - (x - 1));
    storeCells(x - 1, y - 1, text, count, attr);
}

void fillCells(int x, int y, int count, char ch, std::uint8_t attr) {
    int column0, row0, room;
    if (count <= 0 || !windowStart(x, y, column0, row0, room)) return;
    fillRow(column0, row0, std::min(count, room), ch, attr);
}

// Takes the row before the column, unlike the other writers. The characters stay, and a count that
// passes the end of a row runs on into the next, up to the end of video memory.
void setCellAttributes(int count, int row, int column, std::uint8_t attr) {
    int offset = ((row - 1) * screenColumns + (column - 1)) * 2;
    int skipped;
    if (!clipToMemory(offset, count, skipped)) return;
    std::uint8_t* cell = pc::video::memory() + offset;
    for (int i = 0; i < count; ++i) cell[2 * i + 1] = attr;
}

// The buffer needs count * 2 bytes. Cells clipped off the front keep their place in it but are not
// written, so restoreCells with the same offset and count puts each cell back where it came from.
void saveCells(int screenOffset, std::uint8_t* buffer, int count) {
    int skipped;
    if (!clipToMemory(screenOffset, count, skipped)) return;
    std::memcpy(buffer + skipped * 2, pc::video::memory() + screenOffset, static_cast<std::size_t>(count) * 2);
}

void restoreCells(const std::uint8_t* buffer, int screenOffset, int count) {
    int skipped;
    if (!clipToMemory(screenOffset, count, skipped)) return;
    std::memcpy(pc::video::memory() + screenOffset, buffer + skipped * 2, static_cast<std::size_t>(count) * 2);
}

// Run-time library console

void setOutputWindow(int x1, int y1, int x2, int y2) {
    // Invalid corners leave the window as it was; a window of zero width or
    // height is kept, and nothing can be written into it.
    if (x1 < 1 || y1 < 1 || x1 > screenColumns || y1 > screenRows) return;
    if (x2 > screenColumns || y2 > screenRows) return;
    // x2 = x1 - 1 passes as zero width: corners 5 and 4 are stored as 4 and 3. Requiring at least
    // 1 keeps the stored value from wrapping below zero.
    if (x2 < x1 - 1 || y2 < y1 - 1 || x2 < 1 || y2 < 1) return;
    console.windowLeft = static_cast<std::uint8_t>(x1 - 1);
    console.windowTop = static_cast<std::uint8_t>(y1 - 1);
    console.windowRight = static_cast<std::uint8_t>(x2 - 1);
    console.windowBottom = static_cast<std::uint8_t>(y2 - 1);
}

void clearOutputWindow(std::uint8_t attr) {
    int width = console.windowRight - console.windowLeft + 1;
    for (int row0 = console.windowTop; row0 <= console.windowBottom; ++row0)
        if (width > 0) fillRow(console.windowLeft, row0, width, ' ', attr);
    // Moves the cursor to the window's top left; in a window of zero size gotoWindowXY leaves it
    // where it was.
    gotoWindowXY(1, 1);
}

void gotoWindowXY(int x, int y) {
    if (x < 1 || y < 1) return;
    int column0 = console.windowLeft + x - 1, row0 = console.windowTop + y - 1;
    if (column0 > console.windowRight || row0 > console.windowBottom) return;
    pc::video::setCursor(column0, row0);
}

void setTextMode(int mode) {
    pc::video::setMode(mode);
    // Whatever window was set before, output starts again on the full screen.
    setOutputWindow(1, 1, screenColumns, screenRows);
}

int startVideoMode() { return pc::video::startMode(); }

// Mouse

void startMouse() {
    if (!pc::mouse::vectorInstalled()) return;
    pc::mouse::reset();
    // Must be set before installMouseHandler, which returns at once without it.
    console.mousePresent = true;
    console.mouseShown = false;
    installMouseHandler();
}

void installMouseHandler() {
    if (!console.mousePresent) return;
    pc::mouse::Handler previous = nullptr;
    std::uint16_t previousMask = 0;
    pc::mouse::exchangeHandler(mouseEventHandler, 0x1F, previous, previousMask);
    // Installing twice must not lose the driver's own handler.
    if (previous != mouseEventHandler) {
        console.savedMouseHandler = previous;
        console.savedMouseMask = previousMask;
    }
}

void restoreMouseHandler() {
    // Called after resetMouse too (which clears mousePresent): the driver
    // must still get its previous handler back.
    if (!pc::mouse::vectorInstalled()) return;
    pc::mouse::Handler ours = nullptr;
    std::uint16_t oursMask = 0;
    // The handler taken out is dropped. If no other handler was ever recorded, null with mask 0
    // goes in.
    pc::mouse::exchangeHandler(console.savedMouseHandler, console.savedMouseMask, ours, oursMask);
}

void resetMouse() {
    if (!console.mousePresent) return;
    pc::mouse::reset();
    console.mousePresent = false;
    console.mouseShown = false;
}

void hideMouse() {
    // The mouse driver counts hide calls against show calls, so a repeated hide would need as many
    // shows to undo. The flag lets through one of each in turn.
    if (!console.mousePresent || !console.mouseShown) return;
    pc::mouse::hide();
    console.mouseShown = false;
}

void showMouse() {
    if (!console.mousePresent || console.mouseShown) return;
    pc::mouse::show();
    console.mouseShown = true;
}

void setMouseRatio(int n) {
    if (!console.mousePresent) return;
    // The second ratio is three times the first: mouse speed '5' passes 15 and 45.
    pc::mouse::setRatio(n, 3 * n);
}

void placeMouse(int column, int row) {
    if (!console.mousePresent) return;
    // The position is recorded at once, without waiting for an event. Column 10 is stored as 9 and
    // sent to the driver as pixel 72.
    console.mouseColumn = static_cast<std::uint8_t>(column - 1);
    console.mouseRow = static_cast<std::uint8_t>(row - 1);
    pc::mouse::setPosition((column - 1) * 8, (row - 1) * 8);
}

void limitMouseRows() {
    if (!console.mousePresent) return;
    // Pixel 191 lies in 0-based row 23, so the pointer does not reach row 24, the bottom line of a
    // 25-line screen.
    pc::mouse::setVerticalRange(7, 191);
}

void pollMouseButtons() {
    // Cleared even without a mouse, so results of an earlier poll never linger. The driver's
    // counts start again once read, so a caller has to use the flags before polling again.
    console.mouseReleased = false;
    console.mousePressed = false;
    if (!console.mousePresent) return;
    int count, x, y;
    for (int button = 0; button < 2; ++button) {
        pc::mouse::releaseInfo(button, count, x, y);
        if (count > 0) console.mouseReleased = true;
    }
    for (int button = 0; button < 2; ++button) {
        pc::mouse::pressInfo(button, count, x, y);
        if (count > 0) console.mousePressed = true;
    }
}

// Keyboard

bool shiftPressed() {
    return (pc::keyboard::shiftFlags() & (pc::keyboard::rightShift | pc::keyboard::leftShift)) != 0;
}

bool ctrlPressed() { return (pc::keyboard::shiftFlags() & pc::keyboard::ctrl) != 0; }

void switchNumLock() {
    std::uint8_t flags = pc::keyboard::shiftFlags();
    bool on = (flags & pc::keyboard::numLock) != 0;
    bool wanted;
    // The first call records the state and turns Num Lock off; later calls bring back the recorded
    // state and do not toggle. If it was on, the first call switches it off, the second on, and a
    // third changes nothing.
    if (console.numLockState == 0) {
        console.numLockState = on ? 1 : 2;
        wanted = false;
    } else {
        wanted = console.numLockState == 1;
    }
    // The exclusive or flips just the Num Lock bit and leaves the other flags as they were read.
    if (on != wanted) pc::keyboard::setShiftFlags(flags ^ pc::keyboard::numLock);
}

// String helpers

std::string repeated(char c, int n) { return std::string(n > 0 ? n : 0, c); }

// blanks(5) gives 4 blanks. For 1 or less the result is empty, where a negative length would turn
// into a huge unsigned one.
std::string blanks(int n) { return std::string(n > 1 ? n - 1 : 0, ' '); }

void applyMouseSetting() {
    if (settings.mouseSpeed != '0' && !menu.mouseInUse) {
        startMouse();
        // Set even when no driver was found, so later calls do not try to start it again;
        // mousePresent guards the calls that follow.
        menu.mouseInUse = true;
    } else if (settings.mouseSpeed == '0' && menu.mouseInUse) {
        resetMouse();
        restoreMouseHandler();
        menu.mouseInUse = false;
    }
    // The range check keeps the index inside the table, so an unexpected character leaves the
    // ratio alone.
    if (menu.mouseInUse && settings.mouseSpeed >= '1' && settings.mouseSpeed <= '9')
        setMouseRatio(mouseRatioTable[settings.mouseSpeed - '0']);
    if (console.mousePresent) limitMouseRows();
}

void applyMouseSpeed(char digit) {
    if (digit == '0') {
        // Only a driver that was in use is a change; without one the
        // handler was never really there.
        if (console.mousePresent) {
            resetMouse();
            restoreMouseHandler();
            menu.menuChanged = true;
        }
        menu.mouseInUse = false;
        settings.mouseSpeed = '0';
        return;
    }
    // Any other character changes neither the setting nor the mouse.
    if (digit < '1' || digit > '9') return;
    if (!menu.mouseInUse) {
        startMouse();
        menu.mouseInUse = true;
    }
    // Compared before the new digit is stored, or a change would never be noticed.
    if (digit != settings.mouseSpeed) menu.menuChanged = true;
    settings.mouseSpeed = digit;
    setMouseRatio(mouseRatioTable[digit - '0']);
    if (console.mousePresent) limitMouseRows();
}

}  // namespace zel
