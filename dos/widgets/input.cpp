#include "dos/widgets/input.h"
#include "dos/model/menu.h"
#include "dos/model/program.h"
#include "dos/model/settings.h"
#include "dos/services/console.h"
#include "dos/widgets/menu_navigation.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/screen.h"
#include "pc/clock.h"
#include "pc/input.h"
#include "pc/keyboard.h"
#include "pc/profile.h"

namespace zel {

InputState input;
IdleState idle;
InputRoutes inputRoutes;

namespace {

constexpr std::uint8_t keyEnter = 13;
constexpr std::uint8_t keyEsc = 27;

// Extended keys as command codes (scan code - 58) that only the shortcut
// table knows.
constexpr int codeAltQ = 0x10 - 58, codeAltW = 0x11 - 58, codeAltE = 0x12 - 58;
constexpr int codeAltI = 0x17 - 58, codeAltA = 0x1E - 58, codeAltS = 0x1F - 58;
constexpr int codeAltF = 0x21 - 58, codeAltH = 0x23 - 58, codeAltM = 0x32 - 58;

// The shortcut table: replaces the command code of an extended key.
void applyShortcut() {
    const bool full = program.fullMenus;
    const int help = screen.topMenuCount;
    int& code = input.commandCode;
    switch (code) {
    case cmdF1: code = help; input.pendingLetter = 'H'; break;
    case cmdF2:
        if (full) { code = help; input.pendingLetter = 'E'; } else code = 0;
        break;
    case cmdF3: case cmdF4: code = 0; break;
    case cmdF5: case codeAltQ: code = 1; input.pendingLetter = 'X'; break;
    case codeAltF: code = 1; break;
    case codeAltS: code = 1; input.pendingLetter = 'S'; break;
    case codeAltI: code = 1; input.pendingLetter = 'I'; break;
    case codeAltE: code = 2; break;
    case codeAltM:
        if (full) { code = 2; input.pendingLetter = 'M'; } else code = 0;
        break;
    case codeAltW: code = 2; input.pendingLetter = 'W'; break;
    case codeAltA: code = full ? 3 : 0; break;
    case codeAltH: code = help; break;
    default: break;
    }
}

}  // namespace

// Window-relative row and column (1-based) of the pointer in the output window.
int pointerWindowColumn() { return console.mouseColumn - console.windowLeft + 1; }
int pointerWindowRow() { return console.mouseRow - console.windowTop + 1; }

bool pointerOutsideWindow() {
    int col = console.mouseColumn, row = console.mouseRow;
    return col < console.windowLeft - 4 || col > console.windowRight + 4 ||
           row < console.windowTop - 2 || row > console.windowBottom + 2;
}

namespace {

// A click below the top bar inside a field or the viewer means something
// other than Enter there: the click map of what reads the input says what.
void translateClick(int col, int row) {
    input.keyChar = 0;
    InputRoutes::ClickMap map = nullptr;
    switch (input.lineEditorMode) {
    case LineEditorMode::itemEditor: map = inputRoutes.itemEditorClick; break;
    case LineEditorMode::shortField: map = inputRoutes.shortFieldClick; break;
    case LineEditorMode::longField: map = inputRoutes.longFieldClick; break;
    case LineEditorMode::none:
        if (input.inputContext == InputContext::viewer) map = inputRoutes.viewerClick;
        break;
    }
    if (map) map(col, row);
}

// What one poll of the mouse brought.
struct MouseEvent {
    bool pressed = false, released = false;
    // A quick click can bring its press and its release to one poll; the
    // press came first when the button is up again.
    bool pressFirst = false;
    int column = 0, row = 0;
};

MouseEvent pollMouseEvent() {
    pollMouseButtons();
    MouseEvent e;
    e.pressed = console.mousePressed;
    e.released = console.mouseReleased;
    e.pressFirst = e.pressed && e.released && console.mouseButtons == 0;
    e.column = console.mouseColumn;
    e.row = console.mouseRow;
    return e;
}

// The pointer on the top bar: the title under it is asked for.
void pointerOnTopBar(const MouseEvent& e) {
    const int col = e.column;
    if (col <= 9) input.commandCode = 1;
    else if (col <= 17) input.commandCode = 2;
    else if (col <= 26) input.commandCode = 3;
    else if (col <= 78) input.commandCode = program.fullMenus ? 4 : 3;
    else input.keyChar = keyEsc;
    // The current item stays: the pointer only passes over the bar on
    // its way to a title, and the screen still shows the highlight
    // that Edit's "Modify menu items" opens.
    if (input.inputContext == InputContext::choiceBox && inputRoutes.choiceBoxPointer)
        inputRoutes.choiceBoxPointer(e.column, e.row, e.released);
}

// The title asked for is highlighted as the pointer passes over the bar.
void highlightAskedTitle(const MouseEvent& e) {
    const bool buttonDown = console.mouseButtons != 0 || e.pressFirst;
    const int code = input.commandCode;
    if (code != screen.topBarHighlight && code <= screen.topMenuCount && windows.windowLevel == WindowLevel::none &&
        (input.openMenu == MenuCode::none || code > 0)) {
        drawTopBar(code);
        clickSound(4 * code);
    }
    if ((!buttonDown && input.openMenu == MenuCode::none) || input.commandCode == placeOf(input.openMenu))
        input.commandCode = 0;
}

// A release after a press in the same area (the top bar, or below it) is a
// click: Enter, or Esc outside the window.
void takeClick(const MouseEvent& e, bool outside) {
    // The press of a quick click opened a menu: its release belongs to it.
    const bool releaseCounts = e.released && !(e.pressFirst && input.commandCode != 0);
    bool& seen = e.row == 0 ? input.pressSeenOnTopBar : input.pressSeenInArea;
    if (e.pressFirst) seen = true;
    if (releaseCounts && seen) {
        if (e.row == 0) {
            if (input.inputContext == InputContext::choiceBox) {
                input.keyChar = 0;
            } else {
                input.keyChar = keyEnter;
                placeMouse(e.column + 1, 3);
            }
        } else {
            input.keyChar = outside ? keyEsc : keyEnter;
        }
    }
    if (e.pressed && !e.pressFirst) seen = true;
}

// One mouse event, by what the pointer is over: the menu screen, the top
// bar or a window. Returns true when the colour editor took a colour key,
// which ends the input at once.
bool mouseStep() {
    screen.thumbDragged = false;
    const MouseEvent e = pollMouseEvent();
    if (input.keysSinceMouse == 20) showMouse();
    input.keysSinceMouse = 0;
    bool outside = false;

    if (input.inputContext == InputContext::menuScreen && e.row >= 1) menuScreenMouse(e.column, e.row);
    if (input.keyChar != keyEnter) {
        if (e.row == 0) {
            pointerOnTopBar(e);
        } else if (input.inputContext != InputContext::menuScreen) {
            outside = pointerOutsideWindow();
            if (input.inputContext == InputContext::choiceBox && inputRoutes.choiceBoxPointer &&
                inputRoutes.choiceBoxPointer(e.column, e.row, e.released))
                return true;
        }
    }
    highlightAskedTitle(e);
    takeClick(e, outside);
    if (input.keyChar == keyEnter && e.row > 0 &&
        (input.lineEditorMode != LineEditorMode::none || input.inputContext == InputContext::viewer))
        translateClick(e.column, e.row);
    return false;
}

// The rest of a paste is dropped from here on.
void endPaste(bool tone) {
    input.pasteOver = input.keyPaste;
    if (tone) refuseKey();
}

// A pasted key outside a field, or after its paste ended, is dropped: a
// paste is text, never keys that choose, run or end anything. A line break
// ends the paste (it is no Enter).
bool pastedKeyDropped(std::uint16_t word) {
    if (input.keyPaste == 0) return false;
    if (input.keyPaste == input.pasteOver) return true;
    if (input.lineEditorMode == LineEditorMode::none) {
        endPaste(true);
        return true;
    }
    if ((word & 0xFF) == keyEnter) {
        endPaste(false);
        return true;
    }
    return false;
}

void readKeyboard() {
    input.fromKeyboard = true;
    std::uint16_t word = pc::keyboard::readKey();
    input.keyPaste = pc::keyboard::pasteOfLastKey();
    input.keyDropped = pastedKeyDropped(word);
    if (input.keyDropped) return;
    input.keyChar = static_cast<std::uint8_t>(word & 0xFF);
    if (input.keyChar == 0) {
        input.commandCode = (word >> 8) - 58;
        applyShortcut();
    }
}


constexpr std::uint64_t focusIdleMs = 60000;

std::uint8_t readEvent() {
    input.pendingLetter = 0;
    input.keyChar = 0;
    input.commandCode = 0;
    input.fromKeyboard = false;

    if (!console.mousePresent) {
        do {
            if (!idleStep()) return 0;
        } while (!pc::keyboard::keyAvailable());
    } else {
        if (input.keysSinceMouse < 20) showMouse();
        pollMouseButtons();
        console.mouseEventSeen = false;
        do {
            if (!idleStep()) {
                hideMouse();
                return 0;
            }
            if (console.mouseEventSeen) {
                console.mouseEventSeen = false;
                if (mouseStep()) {
                    hideMouse();
                    restartIdleClock();
                    return input.keyChar;
                }
            }
        } while (input.commandCode == 0 && input.keyChar == 0 && !pc::keyboard::keyAvailable());
        hideMouse();
    }

    if (pc::keyboard::keyAvailable()) {
        // The user is back after a while: another program may have saved
        // the menu meanwhile.
        if (input.inputContext == InputContext::menuScreen) {
            std::uint64_t now = pc::clock::ticksMs();
            if (now - menu.lastKeyMs >= focusIdleMs && inputRoutes.userIsBack) inputRoutes.userIsBack();
            menu.lastKeyMs = now;
        }
        readKeyboard();
        if (input.keyDropped) return 0;
        if (input.inputContext == InputContext::menuScreen) menuScreenKey();
        if (input.keysSinceMouse < 20) ++input.keysSinceMouse;
    }

    if (input.inputContext == InputContext::menuScreen && input.keyChar == keyEnter) {
        if (menu.currentItem > 0 && executableItem(menu.currentItem)) {
            if (inputRoutes.runHighlightedItem) inputRoutes.runHighlightedItem();
            input.inputContext = InputContext::menuScreen;
            placeMouseOnCurrentItem();
            restartIdleClock();
            return keyEnter;
        }
        if (screen.hoveredButton != 0) applyPagingButton(screen.hoveredButton);
    }
    if (menu.firstShownItem != screen.drawnFirst && windows.windowLevel == WindowLevel::none) drawPage();
    restartIdleClock();
    return input.keyChar;
}

}  // namespace

namespace {

// Idle time before the blanker starts, in units of 15 seconds (the
// profile's blankUnitSeconds), by the digit of blankerDelay; 255: never.
constexpr int blankerDelayUnits[10] = {255, 1, 2, 4, 8, 16, 28, 40, 60, 80};

int secondOfDay(const pc::clock::DateTime& t) { return (t.hour * 60 + t.minute) * 60 + t.second; }

// Milliseconds until the clock's next second begins.
int untilNextSecond(const pc::clock::DateTime& t) {
    int ms = (100 - t.hundredths) * 10;
    return ms < 10 ? 10 : ms;
}

}  // namespace

bool idleStep() {
    if (windows.windowLevel == WindowLevel::viewerInterrupted) return false;
    pc::clock::DateTime t = pc::clock::now();
    // Idle time counts from the first wait after an input, not from the
    // clock's next redraw, which may be almost a second later.
    if (idle.idleStart < 0) idle.idleStart = static_cast<std::int16_t>(t.minute * 60 + t.second);
    // The clock is redrawn when its second changed, so the status line costs
    // one write a second however often we wake for the mouse.
    if (idle.idlePolls > 200 || secondOfDay(t) != screen.clockShown) {
        showClock();
        idle.idlePolls = 0;
        checkBlanker();
        if (windows.windowLevel == WindowLevel::viewerInterrupted) return false;
        t = pc::clock::now();
    } else if (idle.idlePolls < 200) {
        ++idle.idlePolls;
    }
    // A key already waiting ends the caller's loop; no need to sleep first.
    if (!pc::keyboard::keyAvailable()) pc::waitForInput(untilNextSecond(t));
    return true;
}

void checkBlanker() {
    pc::clock::DateTime t = pc::clock::now();
    int now = t.minute * 60 + t.second;
    if (idle.idleStart < 0) idle.idleStart = static_cast<std::int16_t>(now);
    char digit = settings.blankerDelay;
    int units = digit >= '0' && digit <= '9' ? blankerDelayUnits[digit - '0'] : 255;
    if (units == 255) return;   // OFF
    if (pc::profile().blankUnitSeconds * units < (now - idle.idleStart + 3600) % 3600) {
        if (inputRoutes.blankScreen) inputRoutes.blankScreen();
    }
}

// Keys typed after the flush count as typed while the menu waits, also those
// the host hands over in one go with the key that ends the wait.
std::uint8_t readInput() {
    pc::keyboard::flush();
    std::uint8_t key;
    do {
        input.keyDropped = false;
        pc::keyboard::startWaiting();
        key = readEvent();
    } while (input.keyDropped);
    pc::keyboard::stopWaiting();
    return key;
}

bool pasteHasRoom() {
    if (input.keyPaste == 0 || input.keyPaste != input.pasteFull) return true;
    endPaste(true);
    return false;
}

void pasteFilledField() { input.pasteFull = input.keyPaste; }

void refuseKey() {
    if (input.keyPaste != 0 && input.keyPaste == input.pasteToned) return;
    input.pasteToned = input.keyPaste;
    refusedKeySound();
}

void nextRequestedMenu() {
    int m = input.commandCode;
    const int count = screen.topMenuCount;
    const int open = placeOf(input.openMenu);
    if (m == cmdLeft) m = open < 2 ? count : open - 1;
    else if (m == cmdRight) m = open >= count ? 1 : open + 1;
    input.requestedMenu = (m < 1 || m > count) ? MenuCode::none : menuAtPlace(m);
}

}  // namespace zel
