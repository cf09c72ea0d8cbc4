// The menu screen's keys and clicks: moving the highlight, turning the
// pages, the paging buttons and the scroll bar.
#pragma once

namespace zel {

// An item that can be highlighted and run.
bool executableItem(int i);

// A key read on the menu screen (the input's keyChar and commandCode).
void menuScreenKey();
// The pointer over the menu screen below the top bar (0-based screen cell).
void menuScreenMouse(int col, int row);

void moveUp();
void moveDown();
void moveLeft();
void moveRight();
void pageUp();
void pageDown();
void otherColumnItem();
void pressPagingButton(int k);
void applyPagingButton(int k);

}  // namespace zel
