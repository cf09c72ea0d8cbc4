#include "dos/widgets/input.h"
#include <algorithm>
#include "dos/services/console.h"
#include "dos/features/file_menu.h"
#include "dos/features/launcher.h"
#include "dos/model/menu_file.h"
#include "dos/app/startup.h"
#include "dos/model/settings.h"
#include "dos/widgets/choice_box.h"
#include "dos/features/idle.h"
#include "dos/widgets/line_editor.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/screen.h"
#include "pc/clock.h"
#include "pc/input.h"
#include "pc/keyboard.h"

InputState input;

namespace {

constexpr std::uint8_t keyEnter = 13;
constexpr std::uint8_t keyEsc = 27;
constexpr std::uint8_t keyBackspace = 8;
constexpr std::uint8_t keyRefresh = 1;
constexpr int moveLimit = 100;

// Extended keys as command codes (scan code - 58) that only the shortcut
// table knows.
constexpr int codeAltQ = 0x10 - 58, codeAltW = 0x11 - 58, codeAltE = 0x12 - 58;
constexpr int codeAltI = 0x17 - 58, codeAltA = 0x1E - 58, codeAltS = 0x1F - 58;
constexpr int codeAltF = 0x21 - 58, codeAltH = 0x23 - 58, codeAltM = 0x32 - 58;

bool executable(int i) { return i >= 1 && i <= menu.itemCount && isExecutable(i); }

int spacingS() { return settings.singleSpacing ? 1 : 0; }

// The item count rounded up to even: pages always start on odd items.
int evenTotal() { return menu.itemCount + (menu.itemCount & 1); }

int lastPageStart() { return evenTotal() - itemsPerPage() + 1; }

bool pageHasItemsAfter() { return menu.firstShownItem + itemsPerPage() - 1 < menu.itemCount; }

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

// Window-relative row and column (1-based) of the pointer in the output window.
int pointerWindowColumn() { return console.mouseColumn - console.windowLeft + 1; }
int pointerWindowRow() { return console.mouseRow - console.windowTop + 1; }

bool pointerOutsideWindow() {
    int col = console.mouseColumn, row = console.mouseRow;
    return col < console.windowLeft - 4 || col > console.windowRight + 4 ||
           row < console.windowTop - 2 || row > console.windowBottom + 2;
}

bool choosableLine(int line) {
    if (line < 1 || line > static_cast<int>(choice.choiceLetters.size())) return false;
    char c = choice.choiceLetters.at1(line);
    return c != '-' && c != ' ';
}

void setChoiceLine(int line) {
    if (choice.choiceLine == line) return;
    choice.choiceLine = static_cast<std::uint8_t>(line);
    drawChoiceHighlight();
}

// The colour keys of the custom colour editor on the highlighted row.
int colorKeyUnderPointer() {
    int line = choice.choiceLine;
    if (line < 1 || line > 10) return 0;
    if (pointerWindowRow() != choice.choiceRowOffset + line) return 0;
    int c = pointerWindowColumn();
    if (c == 18 || c == 19) return '1';
    if (c == 21 || c == 22) return '2';
    if (c == 26 || c == 27) return '3';
    if (c == 29 || c == 30) return '4';
    return 0;
}

// The scroll bar's thumb follows the pointer while a button is held.
void dragThumb(int row) {
    int s = spacingS();
    int first = ((row - 6) * (evenTotal() - 19 - 19 * s) + 1) / 13 + 1;
    if (first % 2 == 0) {
        if (first + 18 + 19 * s < menu.itemCount) ++first;
        else --first;
    }
    menu.firstShownItem = static_cast<std::int16_t>(first);
    screen.thumbDragged = true;
    screen.thumbRow = static_cast<std::uint8_t>(row + 1);
}

int pagingButtonAtColumn(int col) {
    if (col >= 3 && col <= 7) return 1;
    if (col >= 9 && col <= 16) return 2;
    if (col >= 18 && col <= 25) return 3;
    if (col >= 55 && col <= 61) return 4;
    if (col >= 63 && col <= 70) return 5;
    if (col >= 72 && col <= 76) return 6;
    return 0;
}

void menuScreenMouse(int col, int row) {
    if (col >= 2 && col <= 77) {
        if (row <= 2) {
            menu.currentItem = 0;
        } else if (row >= 21) {
            menu.currentItem = 0;
            int k = (screen.pagingOn && row == 22) ? pagingButtonAtColumn(col) : 0;
            if (k) pressPagingButton(k);
            else screen.hoveredButton = 0;
        } else {
            int k = row - 3;
            if (settings.acrossThenDown) {
                k = settings.singleSpacing ? 2 * k : 2 * (k / 2);
                if (col > 39) ++k;
            } else {
                if (col > 39) k += 18;
                if (!settings.singleSpacing) k /= 2;
            }
            int i = menu.firstShownItem + k;
            if (executable(i)) menu.currentItem = static_cast<std::int16_t>(i);
        }
    } else {
        menu.currentItem = 0;
        if (col == 79 && menu.itemCount > 0 && screen.pagingOn) {
            int k = 0;
            if (row >= 3 && row <= 5) k = row - 2;
            else if (row >= 19 && row <= 21) k = row - 15;
            if (k) {
                pressPagingButton(k);
            } else {
                screen.hoveredButton = 0;
                if (console.mouseButtons != 0 && row > 4 && row < 19 && itemsPerPage() < menu.itemCount)
                    dragThumb(row);
            }
        }
    }
    if (menu.firstShownItem != screen.drawnFirst) drawPage();
    if (menu.currentItem > menu.itemCount) menu.currentItem = 0;
    if (menu.currentItem != 0) screen.hoveredButton = 0;
    if ((menu.currentItem != screen.drawnCurrent || screen.hoveredButton != screen.drawnButton) &&
        menu.itemCount > 0)
        updateHighlight();
    if (input.keysSinceMouse < 20) showMouse();
}

// The item editor's map of clicks, in its text area's coordinates.
void itemEditorClick(int r, int c) {
    int& cursor = editor.fieldCursor;
    auto key = [](std::uint8_t k) { input.keyChar = k; };
    auto code = [](int k) { input.commandCode = k; };
    switch (r) {
    case 1:
        if (c <= 17) { cursor = 1; key(keyRefresh); }
        else if (c <= 49) { cursor = c - 17; key(keyRefresh); }
        else if (c >= 63 && c <= 70) { cursor = c - 30; key(keyRefresh); }
        else if (c >= 71 && c <= 76) { cursor = 40; key(keyRefresh); }
        break;
    case 3:
        cursor = c < 13 ? 41 : c > 70 ? 98 : c + 28;
        key(keyRefresh);
        break;
    case 4:
        cursor = c > 70 ? 168 : c < 1 ? 99 : c + 98;
        key(keyRefresh);
        break;
    case 11:
        if (c <= 20) key(keyEnter);
        else if (c == 22) code(cmdLeft);
        else if (c == 24) code(cmdUp);
        else if (c == 26) code(cmdDown);
        else if (c == 28) code(cmdRight);
        else if (c >= 30 && c <= 33) code(cmdHome);
        else if (c >= 35 && c <= 37) code(cmdEnd);
        else if (c >= 39 && c <= 41) code(cmdIns);
        else if (c >= 43 && c <= 45) code(cmdDel);
        else if (c >= 47 && c <= 48) key(keyBackspace);
        else if (c >= 50 && c <= 57) code(cmdCtrlEnd);
        else if (c >= 60) code(cmdIns);
        break;
    case 13: if (c < 35) key(keyEsc); else code(cmdF7); break;
    case 14: c < 35 ? code(cmdPgUp) : code(cmdF8); break;
    case 15: c < 35 ? code(cmdPgDn) : code(cmdF9); break;
    default: break;
    }
}

void viewerClick(int col) {
    int& code = input.commandCode;
    if (col == 21) code = cmdUp;
    else if (col == 23) code = cmdDown;
    else if (col >= 25 && col <= 28) code = cmdPgUp;
    else if (col >= 30 && col <= 33) code = cmdPgDn;
    else if (col >= 35 && col <= 38) code = cmdHome;
    else if (col >= 40 && col <= 42) code = cmdEnd;
    else if (col >= 50 && col <= 54) input.keyChar = keyEsc;
}

// A click below the top bar inside a field or the viewer means something
// other than Enter there.
void translateClick(int col, int row) {
    input.keyChar = 0;
    int windowRow = row - console.windowTop + 1;
    switch (input.lineEditorMode) {
    case LineEditorMode::itemEditor:
        itemEditorClick(windowRow, col - console.windowLeft + 1);
        return;
    case LineEditorMode::shortField:
        if (windowRow == 2) {
            int p = col - console.windowLeft - 16;
            editor.fieldCursor = p < 1 ? 1 : p > 8 ? 8 : p;
            input.keyChar = keyRefresh;
        } else if (input.openMenu == MenuCode::file && row > 7 && row < 22) {
            input.keyChar = static_cast<std::uint8_t>(pickWordUnderMouse());
        }
        return;
    case LineEditorMode::longField:
        if (windowRow == 3) {
            int p = col + 1 - console.windowLeft;
            editor.fieldCursor = p < 1 ? 1 : p > 40 ? 40 : p;
            input.keyChar = keyRefresh;
        }
        return;
    default:
        break;
    }
    if (input.inputContext == InputContext::viewer) {
        if (row == 21) viewerClick(col);
    }
}

// One mouse event. Returns true when the colour editor took a colour key,
// which ends the input at once.
bool mouseStep() {
    screen.thumbDragged = false;
    pollMouseButtons();
    // A quick click can bring its press and its release to one poll; the
    // press came first when the button is up again.
    const bool pressed = console.mousePressed;
    const bool released = console.mouseReleased;
    const bool pressFirst = pressed && released && console.mouseButtons == 0;
    if (input.keysSinceMouse == 20) showMouse();
    input.keysSinceMouse = 0;
    const int col = console.mouseColumn, row = console.mouseRow;
    bool outside = false;

    if (input.inputContext == InputContext::menuScreen && row >= 1) menuScreenMouse(col, row);

    if (input.keyChar != keyEnter) {
        if (row == 0) {
            if (col <= 9) input.commandCode = 1;
            else if (col <= 17) input.commandCode = 2;
            else if (col <= 26) input.commandCode = 3;
            else if (col <= 78) input.commandCode = program.fullMenus ? 4 : 3;
            else input.keyChar = keyEsc;
            // The current item stays: the pointer only passes over the bar on
            // its way to a title, and the screen still shows the highlight
            // that Edit's "Modify menu items" opens.
            if (input.inputContext == InputContext::choiceBox && choice.choiceLine != 0) setChoiceLine(0);
        } else if (input.inputContext != InputContext::menuScreen) {
            outside = pointerOutsideWindow();
            if (input.inputContext == InputContext::choiceBox && choice.choiceRowOffset >= 0) {
                if (outside) {
                    setChoiceLine(0);
                } else {
                    int line = pointerWindowRow() - choice.choiceRowOffset;
                    if (choosableLine(line)) setChoiceLine(line);
                }
                if (choice.colorEditorActive && released) {
                    int k = colorKeyUnderPointer();
                    if (k) {
                        input.keyChar = static_cast<std::uint8_t>(k);
                        return true;
                    }
                }
            }
        }
    }

    const bool buttonDown = console.mouseButtons != 0 || pressFirst;

    const int code = input.commandCode;
    if (code != screen.topBarHighlight && code <= screen.topMenuCount && windows.windowLevel == WindowLevel::none &&
        (input.openMenu == MenuCode::none || code > 0)) {
        drawTopBar(code);
        clickSound(4 * code);
    }
    if ((!buttonDown && input.openMenu == MenuCode::none) || input.commandCode == placeOf(input.openMenu))
        input.commandCode = 0;
    // The press of a quick click opened a menu: its release belongs to it.
    const bool releaseCounts = released && !(pressFirst && input.commandCode != 0);

    bool& seen = row == 0 ? input.pressSeenOnTopBar : input.pressSeenInArea;
    if (pressFirst) seen = true;
    if (releaseCounts && seen) {
        if (row == 0) {
            if (input.inputContext == InputContext::choiceBox) {
                input.keyChar = 0;
            } else {
                input.keyChar = keyEnter;
                placeMouse(col + 1, 3);
            }
        } else {
            input.keyChar = outside ? keyEsc : keyEnter;
        }
    }
    if (pressed && !pressFirst) seen = true;

    if (input.keyChar == keyEnter && row > 0 && (input.lineEditorMode != LineEditorMode::none || input.inputContext == InputContext::viewer))
        translateClick(col, row);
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


// False when no item starts with the letter: then nothing has moved.
bool firstLetterSearch() {
    const int n = menu.itemCount;
    if (n > 1) {
        char k = upperAscii(static_cast<char>(input.keyChar));
        if (!executable(screen.drawnCurrent)) menu.currentItem = 1;
        const int start = menu.currentItem;
        int i = start;
        for (int steps = 0; steps < n; ++steps) {
            i = i >= n ? 1 : i + 1;
            if (i == start) break;
            const auto& name = menu.itemNames[i];
            if (executable(i) && !name.empty() && upperAscii(name[0]) == k) break;
        }
        const auto& found = menu.itemNames[i];
        if (!executable(i) || found.empty() || upperAscii(found[0]) != k) return false;
        menu.currentItem = static_cast<std::int16_t>(i);
        if (i != screen.drawnCurrent) keepCurrentVisible();
        if (menu.currentItem == 0) menu.currentItem = menu.firstShownItem;
    } else {
        menu.currentItem = 1;
    }
    return true;
}

// The item of the page nearest to `from` that runs, looking the given way
// first; 0 when the page has none.
int executableOnPage(int from, bool forward) {
    const int first = menu.firstShownItem;
    const int last = std::min<int>(first + itemsPerPage() - 1, menu.itemCount);
    for (bool way : {forward, !forward})
        for (int i = from; i >= first && i <= last; i += way ? 1 : -1)
            if (executable(i)) return i;
    return 0;
}

// What a key does on the menu screen.
void menuScreenKey() {
    std::int16_t& cur = menu.currentItem;
    std::int16_t& first = menu.firstShownItem;
    const int n = menu.itemCount, perPage = itemsPerPage();
    const std::int16_t curBefore = cur, firstBefore = first;

    if (input.keyChar == ' ') {
        input.keyChar = 0;
        input.commandCode = settings.acrossThenDown ? cmdRight : cmdDown;
    }
    if (input.keyChar == 0) {
        switch (input.commandCode) {
        case cmdHome:
            cur = 1;
            first = 1;
            if (!executable(1)) settings.acrossThenDown ? moveRight() : moveDown();
            break;
        case cmdUp: if (cur == 0) cur = static_cast<std::int16_t>(n); else moveUp(); break;
        case cmdPgUp: pageUp(); break;
        case cmdLeft: if (cur == 0) cur = static_cast<std::int16_t>(n); else moveLeft(); break;
        case cmdRight: if (cur == 0) cur = first; else moveRight(); break;
        case cmdEnd:
            cur = static_cast<std::int16_t>(n);
            if (perPage < n) first = static_cast<std::int16_t>(lastPageStart());
            if (!executable(cur)) moveLeft();
            break;
        case cmdDown: if (cur == 0) cur = first; else moveDown(); break;
        case cmdPgDn: pageDown(); break;
        default: break;
        }
    } else if (input.keyChar == '-') {
        if (first > 2) first -= 2;
        if (cur == 0) cur = first;
        if (cur > first + perPage - 1) cur -= 2;
        updateHighlight();
    } else if (input.keyChar == '+') {
        if (first + perPage < evenTotal()) first += 2;
        if (cur == 0) cur = first;
        if (cur < first) cur += 2;
        updateHighlight();
    }

    if (cur < first || cur > first + perPage - 1) cur = first;
    if (cur > n) cur = static_cast<std::int16_t>(n);

    // A letter that matches nothing leaves the highlight and the page.
    if (input.keyChar != 0 && !firstLetterSearch() && input.keyChar != '-' && input.keyChar != '+') {
        cur = curBefore;
        first = firstBefore;
        return;
    }

    if (screen.hoveredButton != 0 || cur == 0) {
        cur = first;
        screen.hoveredButton = 0;
    }
    // A key that came to rest on a title (from no highlight, or a move that
    // stopped at the end of a paged menu) goes on to an item of the page
    // that runs: only those are ever highlighted.
    if (cur != 0 && !executable(cur)) {
        const int c = input.commandCode;
        cur = static_cast<std::int16_t>(executableOnPage(cur, !(c == cmdUp || c == cmdLeft || c == cmdPgUp)));
    }
    placeMouseOnCurrentItem();
    updateHighlight();
    if (input.commandCode >= 13 && input.commandCode <= 23) input.commandCode = 0;
}

// Restores the page after a move that found nothing.
struct MoveStart {
    std::int16_t item = menu.currentItem;
    std::int16_t first = menu.firstShownItem;
    void restore() const {
        menu.currentItem = item;
        menu.firstShownItem = first;
    }
};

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
            if (now - menu.lastKeyMs >= focusIdleMs) reloadIfChangedOnDisk();
            menu.lastKeyMs = now;
        }
        readKeyboard();
        if (input.keyDropped) return 0;
        if (input.inputContext == InputContext::menuScreen) menuScreenKey();
        if (input.keysSinceMouse < 20) ++input.keysSinceMouse;
    }

    if (input.inputContext == InputContext::menuScreen && input.keyChar == keyEnter) {
        if (menu.currentItem > 0 && executable(menu.currentItem)) {
            runItem();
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

void otherColumnItem() {
    const int rows = rowsPerColumn();
    int j = menu.currentItem - rows;
    if (j < menu.firstShownItem) j = menu.currentItem + rows;
    if (j >= 1 && j <= menu.itemCount && !menu.itemNames[j].empty())
        menu.currentItem = static_cast<std::int16_t>(j);
}

namespace {

// moveUp and moveLeft differ only in their step.
void moveBack(bool left) {
    const MoveStart start;
    const int perPage = itemsPerPage();
    int steps = 0;
    do {
        if (left && !settings.acrossThenDown) otherColumnItem();
        else menu.currentItem -= (left || !settings.acrossThenDown) ? 1 : 2;
        if (menu.currentItem < menu.firstShownItem) {
            if (screen.pagingOn) menu.firstShownItem -= 2;
            else menu.currentItem = static_cast<std::int16_t>(menu.currentItem + perPage);
        }
        ++steps;
    } while (!(menu.currentItem < 1 || menu.currentItem == start.item || executable(menu.currentItem) ||
               steps >= moveLimit));
    if (menu.currentItem < 1 || (steps >= moveLimit && !executable(menu.currentItem))) {
        menu.currentItem = start.item;
        menu.firstShownItem = 1;
    }
}

}  // namespace

void moveUp() { moveBack(false); }
void moveLeft() { moveBack(true); }

void moveDown() {
    const MoveStart start;
    const int n = menu.itemCount, perPage = itemsPerPage();
    const int a = settings.acrossThenDown ? 1 : 0;
    std::int16_t& cur = menu.currentItem;
    std::int16_t& first = menu.firstShownItem;
    int steps = 0;
    do {
        if (cur + 1 <= n - a) cur = static_cast<std::int16_t>(cur + a + 1);
        else if (!screen.pagingOn) cur = (cur & 1) ? 1 : 2;
        if (cur - first > perPage - 1 || (first > 1 && cur == first + perPage - 1 && cur == n - 1)) first += 2;
        ++steps;
    } while (!((screen.pagingOn && cur >= n - a) || executable(cur) || cur == start.item || steps >= moveLimit));
    if (cur > n || (steps >= moveLimit && !executable(cur))) start.restore();
}

void moveRight() {
    const MoveStart start;
    const int n = menu.itemCount, perPage = itemsPerPage();
    std::int16_t& cur = menu.currentItem;
    std::int16_t& first = menu.firstShownItem;
    int steps = 0;
    do {
        if (settings.acrossThenDown) {
            if (cur < n) ++cur;
            else if (!screen.pagingOn) cur = 1;
        } else {
            otherColumnItem();
        }
        if (cur - first > perPage - 1) first += 2;
        ++steps;
    } while (!(executable(cur) || (cur == n && screen.pagingOn) || cur == start.item || steps >= moveLimit));
    if (!executable(cur)) start.restore();
}

void pageUp() {
    std::int16_t& cur = menu.currentItem;
    std::int16_t& first = menu.firstShownItem;
    if (!screen.pagingOn) {
        cur = (cur == 0 || (cur & 1)) ? 1 : 2;
    } else if (first > 1) {
        if (first >= 38) {
            const int step = 16 + 18 * spacingS();
            first = static_cast<std::int16_t>(first - step);
            if (cur != 0) cur = static_cast<std::int16_t>(cur - step);
        } else {
            if (cur != 0) cur = static_cast<std::int16_t>(cur + 1 - first);
            first = 1;
        }
    }
    if (cur > 0 && !executable(cur)) moveDown();
}

void pageDown() {
    std::int16_t& cur = menu.currentItem;
    std::int16_t& first = menu.firstShownItem;
    const int s = spacingS();
    if (!screen.pagingOn) {
        cur = static_cast<std::int16_t>((cur == 0 || (cur & 1)) ? 17 + 18 * s : 18 + 18 * s);
    } else if (pageHasItemsAfter()) {
        const int last = lastPageStart();
        if (first + 34 > last) {
            if (cur != 0) cur = static_cast<std::int16_t>(cur + last - first);
            first = static_cast<std::int16_t>(last);
        } else {
            const int step = 16 + 18 * s;
            first = static_cast<std::int16_t>(first + step);
            if (cur != 0) cur = static_cast<std::int16_t>(cur + step);
        }
    }
    if (cur > 0 && !executable(cur)) moveUp();
}

void applyPagingButton(int k) {
    std::int16_t& first = menu.firstShownItem;
    switch (k) {
    case 1: if (first > 1) first -= 2; break;
    case 2: pageUp(); break;
    case 3: first = 1; break;
    case 4: if (screen.pagingOn) first = static_cast<std::int16_t>(lastPageStart()); break;
    case 5: pageDown(); break;
    case 6: if (first + itemsPerPage() < evenTotal()) first += 2; break;
    default: break;
    }
}

namespace {

// The paging button under the pointer, 0 for none.
int pagingButtonUnderPointer() {
    const int col = console.mouseColumn, row = console.mouseRow;
    if (!screen.pagingOn) return 0;
    if (row == 22 && col >= 2 && col <= 77) return pagingButtonAtColumn(col);
    if (col == 79 && row >= 3 && row <= 5) return row - 2;
    if (col == 79 && row >= 19 && row <= 21) return row - 15;
    return 0;
}

// Waits while the button is held, taking in the mouse as it goes, so that
// letting go ends the wait at once. Returns false when it was let go.
bool waitWhileHeld(int ms) {
    const std::uint64_t end = pc::clock::ticksMs() + static_cast<std::uint64_t>(ms);
    while (console.mouseButtons != 0) {
        const std::uint64_t now = pc::clock::ticksMs();
        if (now >= end) return true;
        const int left = static_cast<int>(end - now);
        // A waiting key would wake every wait at once: just sleep instead.
        if (pc::keyboard::keyAvailable()) pc::clock::delay(left);
        else pc::waitForInput(left);
    }
    return false;
}

}  // namespace

void pressPagingButton(int k) {
    screen.hoveredButton = static_cast<std::uint8_t>(k);
    if (console.mouseButtons == 0) return;
    // Held down, the button repeats: a first pause of 300 ms, then every
    // 100 ms, while it is held on the button and the page still moves.
    bool firstPress = console.mousePressed;
    for (;;) {
        const MoveStart before;
        applyPagingButton(k);
        if (k == 3 || k == 4) break;
        updateHighlight();
        if (input.keysSinceMouse < 20) showMouse();
        if (!waitWhileHeld(100)) break;
        if (firstPress && !waitWhileHeld(200)) break;
        firstPress = false;
        const bool moved = menu.firstShownItem != before.first || menu.currentItem != before.item;
        if (!moved || pagingButtonUnderPointer() != k) break;
    }
    pollMouseButtons();
    pollMouseButtons();
}

void sayGoodbye() {
    screen.modalPrompt = true;
    drawTopBar(0);
    if (menu.menuChanged) {
        // A save that did not happen keeps the menu, and the program.
        if (!offerToSave()) {
            screen.modalPrompt = false;
            return;
        }
    } else {
        showMessageLine("Goodbye from ZEL!");
    }
    restoreScreenAtExit();
    endProgram(0);
}
