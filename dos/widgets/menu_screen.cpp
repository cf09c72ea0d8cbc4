/*
 * Draws the text-mode menu screen: top bar, frame, two columns of items, paging bar, scroll bar
 * and status line. It reads the menu's current item and page start, and notes in the shared screen
 * object what was last drawn, so that updateHighlight repaints only what differs. drawFrame
 * decides whether the menu is paged and clears those notes, so it has to come before drawPage,
 * which fills the item places, and updateHighlight, which puts the highlight and counter on top.
 * Coordinates here count from 1.
 */
#include "dos/widgets/menu_screen.h"
#include <algorithm>
#include <string>
#include "common/cp437.h"
#include "dos/services/console.h"
#include "dos/services/menu_file.h"
#include "dos/model/program.h"
#include "dos/model/settings.h"
#include "dos/widgets/input_state.h"
#include "dos/widgets/screen.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/process.h"

namespace zel {

using namespace menulib;

MenuScreen screen;

namespace {

// Line-drawing characters of the PC character set.
constexpr char vertical = static_cast<char>(0xB3);
constexpr char horizontal = static_cast<char>(0xC4);
constexpr char topLeft = static_cast<char>(0xDA);
constexpr char topRight = static_cast<char>(0xBF);
constexpr char shade = static_cast<char>(0xB0);
constexpr char thumb = static_cast<char>(0xFE);
constexpr char arrowUp = static_cast<char>(0x18);
constexpr char arrowDown = static_cast<char>(0x19);
constexpr char triangleUp = static_cast<char>(0x1E);
constexpr char triangleDown = static_cast<char>(0x1F);

// The bars are kept readable here and turned into the PC's bytes once.
const std::string (&helpBar())[3] {
    static const std::string rows[3] = {
        cp437FromUtf8("│ ┌──────────────────────────────────────────────────────────────────────────┐ │"),
        cp437FromUtf8("└─┤   Highlight choice (hit arrow keys or first letter).   Then hit ENTER.   ├─┘"),
        cp437FromUtf8("  └──────────────────────────────────────────────────────────────────────────┘  "),
    };
    return rows;
}

// The cells of the middle row have to match buttonFirst and buttonLast, which colour them. The
// wide cell also holds the "<<" and ">>" marks that drawPage writes at columns 29 and 52.
const std::string (&pagingBar())[3] {
    static const std::string rows[3] = {
        cp437FromUtf8("│ ┌─────┬────────┬────────┬───────────────────────────┬───────┬────────┬─────┐ │"),
        cp437FromUtf8("└─┤  -  │  PgUp  │  Home  │    keys for more items    │  End  │  PgDn  │  +  ├─┘"),
        cp437FromUtf8("  └─────┴────────┴────────┴───────────────────────────┴───────┴────────┴─────┘  "),
    };
    return rows;
}

// Columns of the paging buttons 1-6 on row 23.
constexpr int buttonFirst[7] = {0, 4, 10, 19, 56, 64, 73};
constexpr int buttonLast[7] = {0, 8, 17, 26, 62, 71, 77};

std::uint8_t color(ColorElement e) { return colors.activeColors[e]; }

void put(int x, int y, std::string_view text, ColorElement e) { putTextAbsolute(x, y, text, color(e)); }
void putChar(int x, int y, char c, ColorElement e) { putTextAbsolute(x, y, std::string_view(&c, 1), color(e)); }

int spacingFlag() { return settings.singleSpacing ? 1 : 0; }

// itemCount rounded up to even: pages start on odd items.
int evenCount() { return menu.itemCount + (menu.itemCount % 2 != 0 ? 1 : 0); }

// Can lie past the last item on a short page, so callers that read items limit it to the item
// count.
int lastOnPage() { return menu.firstShownItem + itemsPerPage() - 1; }

struct Place { int x, row; };

// Name column and screen row of item i relative to the page.
Place placeOf(int i) {
    // In across order the item's own parity picks the column, which is right only while the page
    // starts on an odd item.
    int d = i - menu.firstShownItem;
    int x = 44, r;
    if (settings.acrossThenDown) {
        if (i % 2 != 0) x = 6;
        r = d / 2;
    } else if (d > rowsPerColumn() - 1) {
        // Example, double-spaced in down order from item 1: item 12 has d = 11, past the 9 rows of
        // the left column, so r = 2 and it stands at column 44, row 8.
        r = d - rowsPerColumn();
    } else {
        x = 6;
        r = d;
    }
    return {x, settings.singleSpacing ? r + 4 : 2 * r + 4};
}

bool onPage(int i) { return i >= menu.firstShownItem && i <= lastOnPage(); }

// Recolours an item's strip without rewriting its text. An item off the page is skipped, since
// placeOf would give it a row outside the list.
void paintStrip(int i, std::uint8_t attr) {
    if (!onPage(i)) return;
    Place p = placeOf(i);
    setCellAttributes(38, p.row, p.x - 3, attr);
}

std::string rightAligned(int n, int width) {
    std::string s = numberText(n);
    // A number wider than the field is kept whole, not cut.
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
    return s;
}

std::string twoDigits(int n) { return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }

// "12 of 100" with the current item, else the page's range "1 to 36".
void showCounter() {
    int from, to;
    const char* word;
    if (menu.currentItem != 0) {
        from = menu.currentItem;
        word = " of ";
        to = menu.itemCount;
    } else {
        from = menu.firstShownItem;
        word = " to ";
        to = std::min(lastOnPage(), static_cast<int>(menu.itemCount));
    }
    // The trailing blanks wipe the end of a longer counter drawn before.
    put(46, 25, rightAligned(from, 3) + word + numberText(to) + "  ", BottomBar);
}

void normalisePage() {
    // The order counts: an empty menu ends with start 0, and a menu that has items again gets back
    // to 1.
    if (menu.firstShownItem == 0) menu.firstShownItem = 1;
    if (menu.itemCount == 0) menu.firstShownItem = 0;
    if (menu.currentItem > menu.itemCount) menu.currentItem = menu.itemCount;
    if (menu.currentItem < 0) menu.currentItem = 0;
}

void paintButton(int k, ColorElement e) {
    // Keeps the button number inside the tables.
    if (k < 1 || k > 6) return;
    setCellAttributes(buttonLast[k] - buttonFirst[k] + 1, 23, buttonFirst[k], color(e));
}

std::string timeText(const pc::clock::DateTime& t) {
    // Hours 0 and 12 both give remainder 0 and show as 12, the first am and the second pm; 13
    // shows as 1 pm.
    int hour = t.hour % 12;
    if (hour == 0) hour = 12;
    return rightAligned(hour, 2) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second) +
           (t.hour < 12 ? " am" : " pm");
}

std::string dateText(const pc::clock::DateTime& t) {
    static const char* const days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::string year = std::to_string(t.year);
    if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
    // The clamps keep the table lookups in range whatever the clock returns; months count from 1
    // and weekdays from 0.
    return std::string(days[std::clamp(t.dayOfWeek, 0, 6)]) + " " + months[std::clamp(t.month, 1, 12) - 1] +
           " " + rightAligned(t.day, 2) + ", " + year;
}

}  // namespace

// The list has 18 screen rows, 4 to 21. Double spacing uses every other one, which leaves 9 items
// to a column.
int rowsPerColumn() { return settings.singleSpacing ? 18 : 9; }
int itemsPerPage() { return 2 * rowsPerColumn(); }

bool isExecutable(int item) {
    // An item without a command is a title: it is shown but cannot be highlighted. The range and
    // the array itself are tested before the item is read.
    return item >= 1 && item <= menu.itemCount && item <= maxItems && menu.itemCommands &&
           !menu.itemCommands[item].empty();
}

void drawTopBar(int highlight) {
    if (highlight != 0) {
        input.pressSeenInArea = true;
        input.pressSeenOnTopBar = false;
    }
    int x = 1;
    // Each title begins where the one before it ended, so the widths of the titles set the layout
    // of the bar.
    for (int k = 1; k <= screen.topMenuCount && k <= 4; ++k) {
        std::string_view title = screen.titles[k - 1];
        put(x, 1, title, k == highlight ? TopBarHighlight : TopBar);
        x += static_cast<int>(title.size());
    }
    put(x, 1, std::string(12, ' '), TopBar);
    x += 12;
    if (!screen.modalPrompt) {
        // The ESC hint needs an open menu and hintShown still false; each call sets hintShown at
        // its end, so the next redraw goes back to the usual hint.
        std::string_view hint = highlight != 0 && !screen.hintShown ? "<-- Hit ESC to leave menu"
                                : program.fullMenus                  ? "<-- Hit ALT + first letter"
                                                                     : "Hit \"F1\" key for Help, or \"F5\" to quit";
        put(x, 1, hint, TopBar);
        x += static_cast<int>(hint.size());
    }
    // Blanks out to column 80 remove the rest of a longer hint; the test keeps the count above
    // zero.
    if (x <= 80) put(x, 1, std::string(81 - x, ' '), TopBar);
    screen.hintShown = true;
    screen.topBarHighlight = highlight;
}

void setTopBarTitles() {
    if (program.fullMenus) {
        screen.titles[2] = "  Adapt  ";
        screen.topMenuCount = 4;
    } else {
        screen.titles[2] = "  Help  ";
        screen.topMenuCount = 3;
    }
}

void drawFrame() {
    // Settled before anything is drawn, because the bar, the right edge and later drawPage depend
    // on it.
    screen.pagingOn = itemsPerPage() < menu.itemCount;
    const std::string(&bar)[3] = screen.pagingOn ? pagingBar() : helpBar();
    for (int r = 0; r < 3; ++r) put(1, 22 + r, bar[r], Frame);
    put(1, 3, topLeft + std::string(78, horizontal) + topRight, Frame);
    for (int row = 4; row <= 21; ++row) {
        putChar(1, row, vertical, Frame);
        putChar(80, row, screen.pagingOn ? shade : vertical, Frame);
    }
    setCellAttributes(80, 2, 1, color(Frame));
    // The scroll bar, its marks and the button highlight are gone now: the
    // next update draws the page again.
    screen.drawnThumbRow = 99;
    screen.drawnButton = 0;
    screen.drawnFirst = 0;
}

void drawPage() {
    // Double spacing leaves every other row undrawn, so a change of spacing must wipe the whole
    // list or old names would remain between the new ones.
    if (spacingFlag() != screen.drawnSpacing) {
        for (int row = 4; row <= 21; ++row) put(2, row, std::string(78, ' '), Normal);
        screen.drawnSpacing = spacingFlag();
    }
    normalisePage();
    if (menu.currentItem != 0 && menu.currentItem < menu.firstShownItem) menu.currentItem = menu.firstShownItem;
    if (menu.itemCount == 0) {
        showEmptyMenu();
        menu.firstShownItem = 0;
        screen.drawnFirst = 0;
        return;
    }

    int first = menu.firstShownItem;
    int last = std::min(lastOnPage(), static_cast<int>(menu.itemCount));
    itemTone(first);
    for (int i = first; i <= last; ++i) {
        ColorElement e = i == menu.currentItem && isExecutable(i) ? NormalHighlight : Normal;
        std::string_view name = menu.itemNames[i].view();
        // Three blanks, the name and its padding make 38 cells, the width paintStrip colours. The
        // padding relies on names of at most 35 characters.
        std::string strip = "   " + std::string(name) + std::string(35 - name.size(), ' ');
        Place p = placeOf(i);
        put(p.x - 3, p.row, strip, e);
    }
    // Blanks the unused places of a short page, which may still show items of the page before.
    for (int i = last + 1; i <= lastOnPage(); ++i) {
        Place p = placeOf(i);
        put(p.x - 3, p.row, std::string(38, ' '), Normal);
    }

    if (screen.pagingOn) {
        if (first > 1) {
            putChar(80, 4, arrowUp, Frame);
            putChar(80, 5, triangleUp, Frame);
            put(29, 23, "<<", Frame);
        } else {
            putChar(80, 4, vertical, Frame);
            putChar(80, 5, vertical, Frame);
            put(29, 23, "  ", Frame);
        }
        if (lastOnPage() < menu.itemCount) {
            putChar(80, 21, triangleDown, Frame);
            putChar(80, 22, arrowDown, Frame);
            put(52, 23, ">>", Frame);
        } else {
            putChar(80, 21, vertical, Frame);
            putChar(80, 22, vertical, Frame);
            put(52, 23, "  ", Frame);
        }
    }
    if (menu.currentItem == 0 || screen.hoveredButton != 0) showCounter();
    screen.drawnFirst = menu.firstShownItem;
    // With no drawn highlight noted, the next updateHighlight paints the current item's strip
    // afresh.
    screen.drawnCurrent = 0;

    if (itemsPerPage() > menu.itemCount) {
        screen.thumbRow = 13;
    } else if (first == 1) {
        // The end rows 6 and 20 are kept for the first and last page, so the thumb at an end means
        // there is nothing further that way.
        screen.thumbRow = 6;
    } else if (lastOnPage() >= menu.itemCount) {
        screen.thumbRow = 20;
    } else if (!screen.thumbDragged) {
        int span = evenCount() - 19 - 19 * spacingFlag();
        // With 100 single-spaced items the span is 62, and start 31 gives 389 / 62 + 7 = 13.
        // Dragging to row 13 gives start 29, for which this yields 12; that is why a dragged thumb
        // keeps its own row.
        int row = span > 0 ? ((first - 1) * 13 - 1) / span + 7 : 6;
        screen.thumbRow = static_cast<std::uint8_t>(std::clamp(row, 6, 20));
    }
    if (screen.pagingOn && screen.thumbRow != screen.drawnThumbRow) {
        putChar(80, screen.thumbRow, thumb, Frame);
        // Covers the old thumb with shading. The 99 set by drawFrame is no row of the bar, so
        // after a new frame there is nothing to cover.
        if (screen.drawnThumbRow < 21) putChar(80, screen.drawnThumbRow, shade, Frame);
        screen.drawnThumbRow = screen.thumbRow;
    }
    screen.thumbDragged = false;
}

void updateHighlight() {
    normalisePage();
    restartIdleClock();
    hideMouse();
    // The item count or spacing may have changed since the frame was drawn. A menu that now fits
    // on one page has to start at item 1, as it can no longer be scrolled.
    if ((itemsPerPage() < menu.itemCount) != screen.pagingOn) {
        if (menu.itemCount > 0 && !(itemsPerPage() < menu.itemCount)) menu.firstShownItem = 1;
        drawFrame();
    }
    if (menu.itemCount == 0) {
        showEmptyMenu();
        return;
    }
    // Pulls back a page that runs past the end: with 45 items and 36 to a page the start becomes
    // 10, then 11 to stay odd. The last place may stay empty.
    if (screen.pagingOn && lastOnPage() > menu.itemCount) {
        int first = menu.itemCount - itemsPerPage() + 1;
        if (first % 2 == 0) ++first;
        menu.firstShownItem = static_cast<std::int16_t>(first);
    }
    if (menu.firstShownItem != screen.drawnFirst) {
        drawPage();
        // drawPage has already called itemTone, so sounds are muted while the highlight is
        // painted.
        draw.soundsMuted = true;
    }
    // The page is drawn in Normal, whatever a closed dialog left in draw.textAttr.
    if (screen.drawnCurrent != 0 && screen.drawnCurrent != menu.currentItem)
        paintStrip(screen.drawnCurrent, color(Normal));
    // A title gets no highlight strip even when it is the current item.
    if (menu.currentItem != 0 && menu.currentItem != screen.drawnCurrent && isExecutable(menu.currentItem)) {
        paintStrip(menu.currentItem, color(NormalHighlight));
        itemTone(menu.currentItem);
    }
    draw.soundsMuted = false;
    // The old button goes back to the frame colour before the new one is lit, so at most one shows
    // as chosen.
    if (screen.drawnButton != 0 && screen.drawnButton != screen.hoveredButton) paintButton(screen.drawnButton, Frame);
    if (screen.hoveredButton != 0 && screen.hoveredButton != screen.drawnButton)
        paintButton(screen.hoveredButton, FrameHighlight);
    showCounter();
    // Noted last, once the old strip and button have been restored from the former values.
    screen.drawnCurrent = menu.currentItem;
    screen.drawnButton = screen.hoveredButton;
}

void keepCurrentVisible() {
    if (menu.currentItem > menu.itemCount) menu.currentItem = menu.itemCount;
    int current = menu.currentItem;
    if (current < menu.firstShownItem || current > lastOnPage()) {
        // Start of the last page. In a menu that fits on one page it can be below 1, which the
        // check at the end corrects.
        int c = evenCount() - itemsPerPage() + 1;
        int first;
        if (c <= current && current <= c + itemsPerPage() - 1) {
            first = c;
        } else {
            // Leaves some items above the current one: single-spaced, item 50 of 100 gives 50 - 4
            // - 5 = 41. Near the top the result can be negative, as with item 2, where -7 becomes
            // 1.
            first = (current / 2) * 2 - 4 - 5 * spacingFlag();
            if (first % 2 == 0) ++first;
        }
        menu.firstShownItem = static_cast<std::int16_t>(first);
    }
    if (menu.firstShownItem < 0) menu.firstShownItem = 1;
}

// The item has to be on the page already, because placeOf does not check; the columns 22 and 60
// are near the middle of the two strips.
void placeMouseOnCurrentItem() {
    if (menu.currentItem == 0) return;
    Place p = placeOf(menu.currentItem);
    placeMouse(p.x == 6 ? 22 : 60, p.row);
}

void drawStatusLine() {
    // This wipes the clock and counter as well, which is why redrawMenuScreen draws both after it.
    put(1, 25, std::string(80, ' '), BottomBar);
    // Centres the name on column 31: eight characters start at column 27.
    put(31 - static_cast<int>(menu.menuName.size()) / 2, 25, menu.menuName.view(), BottomBar);
    put(39, 25, program.userTag.view(), BottomBar);
}

void showClock() {
    pc::clock::DateTime t = pc::clock::now();
    put(65, 25, timeText(t), BottomBar);
    put(4, 25, dateText(t), BottomBar);
    // Kept as seconds since midnight, so 1:02:03 is 3723.
    screen.clockShown = (t.hour * 60 + t.minute) * 60 + t.second;
}

void showEmptyMenu() {
    for (int row = 4; row <= 21; ++row) put(3, row, std::string(76, ' '), Normal);
    put(6, 4, "The menu is empty.", Normal);
    put(44, 4, "Use \"Edit\" to add items.", Normal);
    // Without items there is nothing to count, so the counter's place is blanked.
    put(46, 25, std::string(10, ' '), BottomBar);
}

// The program that ran may have left the screen and mouse in another state, so the mode, mouse
// handler, windows and colours are set up again before anything is drawn.
void repaintAfterRun() {
    // The interrupt vectors and the retrace setting need nothing here: the
    // child ran in the PC layer, which leaves both as they were.
    if (console.displayClass != 0) {
        setTextMode(3);
        if (console.displayClass == 1) disableBlink();
    }
    if (console.mousePresent) {
        installMouseHandler();
        limitMouseRows();
    }
    windows.windowLevel = WindowLevel::none;
    loadActiveColors();
    draw.textAttr = color(Normal);
    // In this case the program ends with code 3 instead of repainting; the directory and screen
    // are restored first because exit does not return.
    if (program.swapResult != 0 && program.batchWritten) {
        returnToProgramDirectory();
        restoreScreenAtExit();
        pc::process::exit(3);
    }
    resetFullScreen();
    clearWindow();
    // Holds through drawPage and the highlight, so coming back makes no item tones;
    // updateHighlight clears the mute when it finishes.
    draw.soundsMuted = true;
    drawFrame();
    drawPage();
    updateHighlight();
    drawTopBar(screen.topBarHighlight);
    drawStatusLine();
    showClock();
    draw.textAttr = color(Normal);
    input.openMenu = MenuCode::none;
    // Drops keys still waiting from the run, so that they do not act on the menu.
    pc::keyboard::flush();
    draw.soundsMuted = false;
}

void rebuildMenuScreen() {
    redrawMenuScreen();
    // Comes after the redraw, which may move the page and with it the item's row.
    placeMouseOnCurrentItem();
}

void redrawMenuScreen() {
    windows.windowLevel = WindowLevel::none;
    draw.textAttr = color(Normal);
    resetFullScreen();
    clearWindow();
    drawFrame();
    drawStatusLine();
    // Has to come before drawPage, so that the page drawn is the one that holds the current item.
    // Without a highlight, a menu with items goes back to its first page.
    keepCurrentVisible();
    drawPage();
    showClock();
    updateHighlight();
}

void showMessageRow() {
    // The reminder needs both unsaved changes and full menus; otherwise row 2 is blanked in the
    // frame colour, which also removes an earlier reminder.
    if (menu.menuChanged && program.fullMenus)
        showMessageLine("Use \"Save\" on the \"File\" menu to save the changes you made.");
    else
        putTextAbsolute(1, 2, std::string(80, ' '), colors.activeColors[Frame]);
}

}  // namespace zel
