#include "dos/ui/menu_screen.h"

MenuScreen screen;

int rowsPerColumn() { return 18; }
int itemsPerPage() { return 36; }
bool isExecutable(int) { return false; }
void drawTopBar(int) {}
void setTopBarTitles() {}
void drawFrame() {}
void drawPage() {}
void updateHighlight() {}
void keepCurrentVisible() {}
void placeMouseOnCurrentItem() {}
void drawStatusLine() {}
void showClock() {}
void showEmptyMenu() {}
void repaintAfterRun() {}
void rebuildMenuScreen() {}
