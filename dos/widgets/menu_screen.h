// The menu screen: top bar, frame, items on pages, paging bar, scroll bar,
// status line with clock and counter, and the highlight.
#pragma once
#include <cstdint>
#include "common/short_string.h"

namespace zel {

struct MenuScreen {
    bool pagingOn = false;
    std::uint8_t thumbRow = 6;
    bool thumbDragged = false;
    std::uint8_t hoveredButton = 0;
    std::int16_t drawnFirst = 0;
    std::int16_t drawnCurrent = 0;
    int drawnSpacing = -1;           // -1: never cleared
    std::uint8_t drawnThumbRow = 99;
    std::uint8_t drawnButton = 0;
    int topMenuCount = 4;
    const char* titles[4] = {"    File  ", "  Edit  ", "  Adapt  ", "  Help  "};
    int topBarHighlight = 0;
    bool hintShown = false;
    bool modalPrompt = false;
    int clockShown = -1;             // second of the day last shown, -1 none
};
extern MenuScreen screen;

int rowsPerColumn();      // 18 single spacing, 9 double
int itemsPerPage();       // 36 or 18
bool isExecutable(int item);

void drawTopBar(int highlight);
void setTopBarTitles();
void drawFrame();
void drawPage();
void updateHighlight();
void keepCurrentVisible();
void placeMouseOnCurrentItem();
void drawStatusLine();
void showClock();
void showEmptyMenu();
void repaintAfterRun();
// The whole screen for a freshly loaded menu.
void rebuildMenuScreen();
// The same without moving the pointer, for a change made from a pull-down menu.
void redrawMenuScreen();
// Row 2 under the top bar: the reminder to save, or blank.
void showMessageRow();

}  // namespace zel
