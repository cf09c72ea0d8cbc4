/*
 * Turns keys and pointer positions on the menu screen into a new highlighted item and page. The
 * handlers change menu.currentItem, where 0 means no highlight, and menu.firstShownItem, which
 * stays odd so that item pairs keep their columns, then have updateHighlight or drawPage bring the
 * screen into line. Moves step until they meet an item that runs, scrolling two items at a time
 * when the menu is paged and wrapping within the page when it is not. The drawn values kept in
 * screen tell the mouse code whether a redraw is due.
 */
#include "dos/widgets/menu_navigation.h"
#include <algorithm>
#include <cstdint>
#include "common/text.h"
#include "dos/model/menu.h"
#include "dos/model/settings.h"
#include "dos/services/console.h"
#include "dos/widgets/input_state.h"
#include "dos/widgets/menu_screen.h"
#include "pc/clock.h"
#include "pc/input.h"
#include "pc/keyboard.h"

namespace zel {

using namespace menulib;

// The range test lets callers pass 0 or a position past the end after stepping off the menu; both
// give false.
bool executableItem(int i) { return i >= 1 && i <= menu.itemCount && isExecutable(i); }

namespace {

// Bounds the search loops, which could otherwise run on in a menu where nothing can be run.
constexpr int moveLimit = 100;

int spacingS() { return settings.singleSpacing ? 1 : 0; }

// The item count rounded up to even: pages always start on odd items.
int evenTotal() { return menu.itemCount + (menu.itemCount & 1); }

// With 45 items and 36 to a page this is 46 - 36 + 1 = 11, an odd start. For a menu that fits on
// one page the result can fall below 1, so callers check for paging first.
int lastPageStart() { return evenTotal() - itemsPerPage() + 1; }

bool pageHasItemsAfter() { return menu.firstShownItem + itemsPerPage() - 1 < menu.itemCount; }

// The scroll bar's thumb follows the pointer while a button is held.
void dragThumb(int row) {
    int s = spacingS();
    // Maps pointer rows 6 to 18 onto the possible page starts. With 100 single-spaced items, row 6
    // gives 1 / 13 + 1 = 1 and row 18 gives 745 / 13 + 1 = 58, which the next step makes odd.
    int first = ((row - 6) * (evenTotal() - 19 - 19 * s) + 1) / 13 + 1;
    if (first % 2 == 0) {
        // An even start goes up by one while the page still ends before the last item, otherwise
        // down: 58 becomes 59 in a menu of 100.
        if (first + 18 + 19 * s < menu.itemCount) ++first;
        else --first;
    }
    menu.firstShownItem = static_cast<std::int16_t>(first);
    // Tells drawPage to leave the thumb under the pointer instead of working out its row from the
    // first item.
    screen.thumbDragged = true;
    screen.thumbRow = static_cast<std::uint8_t>(row + 1);
}

// Columns count from 0 here, one less than in the buttonFirst and buttonLast tables that paint the
// same buttons; the two must change together.
int pagingButtonAtColumn(int col) {
    if (col >= 3 && col <= 7) return 1;
    if (col >= 9 && col <= 16) return 2;
    if (col >= 18 && col <= 25) return 3;
    if (col >= 55 && col <= 61) return 4;
    if (col >= 63 && col <= 70) return 5;
    if (col >= 72 && col <= 76) return 6;
    return 0;
}

}  // namespace

void menuScreenMouse(int col, int row) {
    if (col >= 2 && col <= 77) {
        if (row <= 2) {
            menu.currentItem = 0;
        } else if (row >= 21) {
            menu.currentItem = 0;
            // Buttons sit on row 22 only, and only in a paged menu; elsewhere in the bottom bar
            // the button highlight is cleared.
            int k = (screen.pagingOn && row == 22) ? pagingButtonAtColumn(col) : 0;
            if (k) pressPagingButton(k);
            else screen.hoveredButton = 0;
        } else {
            int k = row - 3;
            if (settings.acrossThenDown) {
                // Across order puts two items on each line, and double spacing uses two screen
                // rows per line, so the blank row counts for the item above it.
                k = settings.singleSpacing ? 2 * k : 2 * (k / 2);
                if (col > 39) ++k;
            } else {
                // The right column starts 18 screen rows further on. Double-spaced, row 8 on the
                // right gives (5 + 18) / 2 = 11, the third item of that column.
                if (col > 39) k += 18;
                if (!settings.singleSpacing) k /= 2;
            }
            int i = menu.firstShownItem + k;
            // Pointing at a title or an empty place leaves the former highlight alone.
            if (executableItem(i)) menu.currentItem = static_cast<std::int16_t>(i);
        }
    } else {
        menu.currentItem = 0;
        if (col == 79 && menu.itemCount > 0 && screen.pagingOn) {
            int k = 0;
            // The three cells at each end of the scroll bar act as buttons 1 to 3 and 4 to 6.
            if (row >= 3 && row <= 5) k = row - 2;
            else if (row >= 19 && row <= 21) k = row - 15;
            if (k) {
                pressPagingButton(k);
            } else {
                screen.hoveredButton = 0;
                // Only rows 6 to 18 get this far, since the end cells were taken as buttons above.
                if (console.mouseButtons != 0 && row > 4 && row < 19 && itemsPerPage() < menu.itemCount)
                    dragThumb(row);
            }
        }
    }
    if (menu.firstShownItem != screen.drawnFirst) drawPage();
    if (menu.currentItem > menu.itemCount) menu.currentItem = 0;
    // An item and a paging button are not highlighted together; the item wins.
    if (menu.currentItem != 0) screen.hoveredButton = 0;
    if ((menu.currentItem != screen.drawnCurrent || screen.hoveredButton != screen.drawnButton) &&
        menu.itemCount > 0)
        updateHighlight();
    if (input.keysSinceMouse < 20) showMouse();
}

namespace {

// False when no item starts with the letter: then nothing has moved.
bool firstLetterSearch() {
    const int n = menu.itemCount;
    if (n > 1) {
        char k = upperAscii(static_cast<char>(input.keyChar));
        // Without a highlighted item that runs, the search starts from item 1.
        if (!executableItem(screen.drawnCurrent)) menu.currentItem = 1;
        const int start = menu.currentItem;
        int i = start;
        for (int steps = 0; steps < n; ++steps) {
            // Starts after the current item and wraps, so pressing a letter again goes to its next
            // match. The starting item is tried last, which lets a sole match find itself.
            i = i >= n ? 1 : i + 1;
            if (i == start) break;
            const auto& name = menu.itemNames[i];
            if (executableItem(i) && !name.empty() && upperAscii(name[0]) == k) break;
        }
        const auto& found = menu.itemNames[i];
        if (!executableItem(i) || found.empty() || upperAscii(found[0]) != k) return false;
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
    // Both directions start at the same item and stop at the page edges: from 5 going back it
    // tries 5, 4, 3 and so on, then 5, 6, 7. The last page can be short, so the end is held to the
    // item count.
    const int first = menu.firstShownItem;
    const int last = std::min<int>(first + itemsPerPage() - 1, menu.itemCount);
    for (bool way : {forward, !forward})
        for (int i = from; i >= first && i <= last; i += way ? 1 : -1)
            if (executableItem(i)) return i;
    return 0;
}

}  // namespace

// What a key does on the menu screen.
void menuScreenKey() {
    std::int16_t& cur = menu.currentItem;
    std::int16_t& first = menu.firstShownItem;
    const int n = menu.itemCount, perPage = itemsPerPage();
    const std::int16_t curBefore = cur, firstBefore = first;

    // The space bar steps through the items in reading order, whichever way they are laid out.
    if (input.keyChar == ' ') {
        input.keyChar = 0;
        input.commandCode = settings.acrossThenDown ? cmdRight : cmdDown;
    }
    if (input.keyChar == 0) {
        switch (input.commandCode) {
        case cmdHome:
            cur = 1;
            first = 1;
            if (!executableItem(1)) settings.acrossThenDown ? moveRight() : moveDown();
            break;
        // From no highlight this starts at the last item; if that is not on the page, the range
        // check below moves it to the first shown.
        case cmdUp: if (cur == 0) cur = static_cast<std::int16_t>(n); else moveUp(); break;
        case cmdPgUp: pageUp(); break;
        case cmdLeft: if (cur == 0) cur = static_cast<std::int16_t>(n); else moveLeft(); break;
        case cmdRight: if (cur == 0) cur = first; else moveRight(); break;
        case cmdEnd:
            cur = static_cast<std::int16_t>(n);
            // The page start is only computed when the menu is longer than a page, where it cannot
            // fall below 1.
            if (perPage < n) first = static_cast<std::int16_t>(lastPageStart());
            if (!executableItem(cur)) moveLeft();
            break;
        case cmdDown: if (cur == 0) cur = first; else moveDown(); break;
        case cmdPgDn: pageDown(); break;
        default: break;
        }
    } else if (input.keyChar == '-') {
        if (first > 2) first -= 2;
        if (cur == 0) cur = first;
        // The highlight stays on its item while the page scrolls, and moves only when its row has
        // left the page.
        if (cur > first + perPage - 1) cur -= 2;
        updateHighlight();
    } else if (input.keyChar == '+') {
        // With 45 items and 36 to a page, a start of 9 may go to 11, as 45 < 46, and there it
        // stops.
        if (first + perPage < evenTotal()) first += 2;
        if (cur == 0) cur = first;
        if (cur < first) cur += 2;
        updateHighlight();
    }

    // The moves can leave the highlight off the page, and placing the mouse and painting below
    // need it on the page.
    if (cur < first || cur > first + perPage - 1) cur = first;
    if (cur > n) cur = static_cast<std::int16_t>(n);

    // A letter that matches nothing leaves the highlight and the page.
    if (input.keyChar != 0 && !firstLetterSearch() && input.keyChar != '-' && input.keyChar != '+') {
        // The search may have moved the highlight to item 1 and the range check may have shifted
        // it, so both saved values go back. For '-' and '+' a failed search keeps the scroll.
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
    if (cur != 0 && !executableItem(cur)) {
        const int c = input.commandCode;
        cur = static_cast<std::int16_t>(executableOnPage(cur, !(c == cmdUp || c == cmdLeft || c == cmdPgUp)));
    }
    // Needs the final item and page, so it follows the corrections above.
    placeMouseOnCurrentItem();
    updateHighlight();
    if (input.commandCode >= 13 && input.commandCode <= 23) input.commandCode = 0;
}

namespace {

// Restores the page after a move that found nothing.
struct MoveStart {
    // The values are taken when the object is made, so it has to be created before the move
    // begins.
    std::int16_t item = menu.currentItem;
    std::int16_t first = menu.firstShownItem;
    void restore() const {
        menu.currentItem = item;
        menu.firstShownItem = first;
    }
};

}  // namespace

// Steps to the same row of the other column. With 18 rows and page start 11, item 15 tries -3,
// which is before the page, and so takes 33; from 33 it returns to 15. An empty name or a place
// past the end leaves the highlight where it is.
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
        // In down order, Left only switches columns; a second switch comes back to the start and
        // ends the loop.
        if (left && !settings.acrossThenDown) otherColumnItem();
        else menu.currentItem -= (left || !settings.acrossThenDown) ? 1 : 2;
        if (menu.currentItem < menu.firstShownItem) {
            // Unpaged, passing the top lands at the bottom of the page: from item 1 in across
            // order, -1 + 36 = 35. Places past the last item do not run, so the loop keeps going
            // up from there.
            if (screen.pagingOn) menu.firstShownItem -= 2;
            else menu.currentItem = static_cast<std::int16_t>(menu.currentItem + perPage);
        }
        ++steps;
    } while (!(menu.currentItem < 1 || menu.currentItem == start.item || executableItem(menu.currentItem) ||
               steps >= moveLimit));
    // On failure the old item comes back, but the page goes to the top of the menu rather than to
    // where it was.
    if (menu.currentItem < 1 || (steps >= moveLimit && !executableItem(menu.currentItem))) {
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
        // In across order a step down is two items, and the test leaves room for both: with 10
        // items, 8 goes to 10 but 9 has nothing below it.
        if (cur + 1 <= n - a) cur = static_cast<std::int16_t>(cur + a + 1);
        else if (!screen.pagingOn) cur = (cur & 1) ? 1 : 2;
        // The second test scrolls one row early when a single item is left below the page: 18 to a
        // page, start 3 and item 20 of 21 moves the start to 5, showing item 21.
        if (cur - first > perPage - 1 || (first > 1 && cur == first + perPage - 1 && cur == n - 1)) first += 2;
        ++steps;
    } while (!((screen.pagingOn && cur >= n - a) || executableItem(cur) || cur == start.item || steps >= moveLimit));
    // A paged move can stop at the end on a title; menuScreenKey then looks for an item on the
    // page that runs.
    if (cur > n || (steps >= moveLimit && !executableItem(cur))) start.restore();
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
            // In down order this toggles between the columns, and coming back to the starting item
            // ends the loop.
            otherColumnItem();
        }
        if (cur - first > perPage - 1) first += 2;
        ++steps;
    } while (!(executableItem(cur) || (cur == n && screen.pagingOn) || cur == start.item || steps >= moveLimit));
    if (!executableItem(cur)) start.restore();
}

void pageUp() {
    std::int16_t& cur = menu.currentItem;
    std::int16_t& first = menu.firstShownItem;
    if (!screen.pagingOn) {
        // An unpaged menu has no page to turn, so the highlight goes to the top row, keeping odd
        // and even apart.
        cur = (cur == 0 || (cur & 1)) ? 1 : 2;
    } else if (first > 1) {
        if (first >= 38) {
            // The step is two items less than a page, so one pair stays in view. Single-spaced,
            // start 45 with item 50 becomes start 11 with item 16. From 38 up, even the step of 34
            // leaves the start above 1.
            const int step = 16 + 18 * spacingS();
            first = static_cast<std::int16_t>(first - step);
            if (cur != 0) cur = static_cast<std::int16_t>(cur - step);
        } else {
            // Keeps the highlight's place on the page while the page goes to the top: start 11
            // with item 15 becomes item 5.
            if (cur != 0) cur = static_cast<std::int16_t>(cur + 1 - first);
            first = 1;
        }
    }
    if (cur > 0 && !executableItem(cur)) moveDown();
}

void pageDown() {
    std::int16_t& cur = menu.currentItem;
    std::int16_t& first = menu.firstShownItem;
    const int s = spacingS();
    if (!screen.pagingOn) {
        // Aims at the page's last two places, 35 and 36 when single-spaced. In a shorter menu they
        // lie past the end, and moveUp below walks back to an item that runs.
        cur = static_cast<std::int16_t>((cur == 0 || (cur & 1)) ? 17 + 18 * s : 18 + 18 * s);
    } else if (pageHasItemsAfter()) {
        const int last = lastPageStart();
        // Near the end the page stops at the last start: with 100 single-spaced items that is 65,
        // so start 33 moves by 32 instead of 34, and the highlight with it.
        if (first + 34 > last) {
            if (cur != 0) cur = static_cast<std::int16_t>(cur + last - first);
            first = static_cast<std::int16_t>(last);
        } else {
            const int step = 16 + 18 * s;
            first = static_cast<std::int16_t>(first + step);
            if (cur != 0) cur = static_cast<std::int16_t>(cur + step);
        }
    }
    if (cur > 0 && !executableItem(cur)) moveUp();
}

// Changes the page but draws nothing; the caller has to redraw.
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
    // The areas match those in menuScreenMouse, so that holding a button repeats exactly where
    // pressing it works.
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
    // The deadline is fixed on entry, so waking early for other input does not lengthen the wait.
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
    // With no mouse button down this is only hovering: the button is marked for the next
    // updateHighlight and nothing moves.
    if (console.mouseButtons == 0) return;
    // Held down, the button repeats: a first pause of 300 ms, then every
    // 100 ms, while it is held on the button and the page still moves.
    bool firstPress = console.mousePressed;
    for (;;) {
        const MoveStart before;
        applyPagingButton(k);
        // Home and End arrive in one go, so they do not repeat; menuScreenMouse sees the changed
        // page start and draws it.
        if (k == 3 || k == 4) break;
        updateHighlight();
        if (input.keysSinceMouse < 20) showMouse();
        if (!waitWhileHeld(100)) break;
        if (firstPress && !waitWhileHeld(200)) break;
        firstPress = false;
        // Compared with the state at the start of this pass, so the repeat ends once the menu has
        // reached its end.
        const bool moved = menu.firstShownItem != before.first || menu.currentItem != before.item;
        if (!moved || pagingButtonUnderPointer() != k) break;
    }
    pollMouseButtons();
    pollMouseButtons();
}

}  // namespace zel
