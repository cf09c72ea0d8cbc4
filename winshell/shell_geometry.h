// The shell window's sizes, worked out from the screen metrics. Integer
// division throughout.
#pragma once

namespace zelw {

struct ScreenMetrics {
    int W = 0, H = 0;   // screen width and height
    int F = 0;          // twice the sizing frame's width
    int C = 0;          // caption height + F
    int M = 0;          // menu bar height
};

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// Big: a tall column of width B in the middle of the screen, never wider
// than the screen.
Box bigBox(const ScreenMetrics& m, int B);
// Titlebar: only the caption of width T, at the bottom right, its right and
// lower borders off the screen, its buttons on it.
Box titlebarBox(const ScreenMetrics& m, int T);
// T from the width of 28 "=" in the system font.
int titlebarWidthFrom(const ScreenMetrics& m, int equalsWidth);
// B from the widest name (0 for none), the menu bar text and the scroll bar.
int bigWidthFrom(const ScreenMetrics& m, int widestName, int menuBarWidth, int T, int thumbWidth);
// The window stands exactly where Big put it for a width of oldB.
bool isBigPlacement(const ScreenMetrics& m, const Box& window, int oldB);
// The window made B wide around its old centre, kept on the screen.
Box recentred(const ScreenMetrics& m, const Box& window, int B);
// The editor stands where it puts itself, at the top of the screen: the
// shell then keeps to the column below it.
inline bool editorAtTop(int editorTop) { return editorTop < 5; }
// Right below an editor window whose bottom edge is editorBottom.
Box belowEditor(const ScreenMetrics& m, int editorBottom, int B);
// Heights under which the list is not showing.
inline bool listFits(const ScreenMetrics& m, int windowHeight) { return windowHeight >= m.C + 3; }

}  // namespace zelw
