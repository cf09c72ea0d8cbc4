#include "winshell/shell_geometry.h"

namespace zelw {

Box bigBox(const ScreenMetrics& m, int B) {
    // A long name or a large font must not push the window off the left.
    if (B > m.W) B = m.W;
    Box b;
    b.left = (m.W - B) / 2;
    b.top = m.H / 20;
    b.right = b.left + B;
    b.bottom = b.top + (19 * m.H) / 20;
    return b;
}

Box titlebarBox(const ScreenMetrics& m, int T) {
    Box b;
    // Only the right sizing border is off the screen: the caption's
    // buttons stay where the user can reach them.
    b.left = m.W - T + m.F / 2;
    b.top = m.H + 1 + m.F / 2 - m.C;
    b.right = b.left + T;
    b.bottom = b.top + m.C - 1;
    return b;
}

int titlebarWidthFrom(const ScreenMetrics& m, int equalsWidth) { return equalsWidth + 2 * m.C - m.F; }

int bigWidthFrom(const ScreenMetrics& m, int widestName, int menuBarWidth, int T, int thumbWidth) {
    int B = widestName > menuBarWidth ? widestName : menuBarWidth;
    if (B == 0) B = T;
    return B + thumbWidth + m.F + 5;
}

bool isBigPlacement(const ScreenMetrics& m, const Box& w, int oldB) {
    Box big = bigBox(m, oldB);
    return w.top == big.top && w.left == big.left && w.right == big.right && w.bottom > 2 * m.H / 3;
}

Box recentred(const ScreenMetrics& m, const Box& w, int B) {
    if (B > m.W) B = m.W;
    Box b = w;
    b.left = w.left + (w.width() - B) / 2;
    if (b.left + B > m.W) b.left = m.W - B;
    if (b.left < 0) b.left = 0;
    b.right = b.left + B;
    return b;
}

Box belowEditor(const ScreenMetrics& m, int editorBottom, int B) {
    Box b;
    b.left = (m.W - B) / 2;
    b.top = editorBottom;
    b.right = b.left + B;
    b.bottom = m.H;
    return b;
}

}  // namespace zelw
