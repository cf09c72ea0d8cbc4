/*
 * Draws framed windows over the text screen and puts back what they covered. openWindow saves the
 * cells under the frame and its shadow in one of two slots, then narrows the output window to the
 * inside, where the text routines write from the shared writer position in the shared attribute.
 * closeWindow undoes the topmost window first and widens output to the full screen. Only the
 * topmost tracked window carries a shadow, so the lower one loses its shadow and gets it back as
 * windows open and close. The file and directory helpers at the end keep their first failure in
 * textOutput.ioResult.
 */
#include "dos/widgets/screen.h"
#include <algorithm>
#include <cstring>
#include "dos/services/console.h"
#include "dos/services/menu_file.h"
#include "dos/model/program.h"
#include "dos/services/text_file.h"
#include "dos/model/settings.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/env.h"
#include "pc/memory.h"
#include "pc/speaker.h"

namespace zel {

using namespace menulib;

DrawState draw;
TextWriter writer;
WindowStack windows;
TextOutput textOutput;

namespace {

// One full screen of 80 by 25 cells at two bytes a cell, so a window cut to the screen fits its
// slot.
constexpr int slotBytes = 4000;
constexpr int bufferBytes = 2 * slotBytes;
static_assert(bufferBytes == windowBufferBytes);
constexpr std::uint8_t shadowAttr = 0x07;

// The save buffer normally comes from start-up. Should the heap refuse it,
// a reserve keeps the windows working rather than drawing over the screen
// for good.
std::uint8_t reserveBuffer[bufferBytes];

std::uint8_t* saveBuffer() {
    return takeWindowBuffer() ? program.windowBuffer.get() : reserveBuffer;
}

// Levels count from 1: level 1 starts at byte 0, level 2 at byte 4000.
std::uint8_t* slot(int level) { return saveBuffer() + (level - 1) * slotBytes; }

// The saved rectangle of a level, cut to the screen so that a window at
// the right or bottom edge never reaches past a slot or video memory.
int savedColumns(int level) {
    return std::min<int>(windows.width[level], 80 - windows.left[level]);
}
int savedRows(int level) { return std::min<int>(windows.height[level], 25 - windows.top[level]); }

int cellOffset(int column0, int row0) { return (row0 * 80 + column0) * 2; }

// Rows lie in the slot at the full window width even when fewer columns are saved. Restoring must
// use the same stride, or every row after the first would come back shifted.
void saveRectangle(int level) {
    int columns = savedColumns(level), rows = savedRows(level);
    for (int r = 0; r < rows; ++r)
        saveCells(cellOffset(windows.left[level], windows.top[level] + r),
                  slot(level) + r * windows.width[level] * 2, columns);
}

void restoreRectangle(int level) {
    int columns = savedColumns(level), rows = savedRows(level);
    for (int r = 0; r < rows; ++r)
        restoreCells(slot(level) + r * windows.width[level] * 2,
                     cellOffset(windows.left[level], windows.top[level] + r), columns);
}

// Attribute run on one row, cut at column 80 and row 25.
void shadeCells(int count, int row, int column) {
    if (row < 1 || row > 25 || column > 80) return;
    if (column < 1) {
        // Cells left of the screen are dropped from the count: 4 cells from column -1 become 2
        // from column 1.
        count -= 1 - column;
        column = 1;
    }
    count = std::min(count, 81 - column);
    if (count > 0) setCellAttributes(count, row, column, shadowAttr);
}

// The shadow of a level, from its saved rectangle: the two columns right of
// the frame on every row below the top one, and the row under the frame.
void drawShadow(int level) {
    int x1 = windows.left[level] + 1, y1 = windows.top[level] + 1;
    // Undoes the sums of openWindow, whose stored width has two shadow columns and whose height
    // has one shadow row beyond the frame.
    int x2 = x1 + windows.width[level] - 3, y2 = y1 + windows.height[level] - 2;
    for (int row = y1 + 1; row <= y2; ++row) shadeCells(2, row, x2 + 1);
    shadeCells(windows.width[level] - 2, y2 + 1, x1 + 2);
}

// Puts back what was under the shadow of a level.
void removeShadow(int level) {
    int columns = savedColumns(level), rows = savedRows(level);
    int width = windows.width[level];
    if (rows <= 0) return;
    for (int r = 0; r < rows; ++r) {
        int from = std::max(0, width - 2);
        // At the right edge of the screen the shadow columns may not have been saved, and then
        // there is nothing to put back.
        if (from >= columns) continue;
        restoreCells(slot(level) + (r * width + from) * 2,
                     cellOffset(windows.left[level] + from, windows.top[level] + r), columns - from);
    }
    // If the height was cut at row 25, the last saved row lies under the frame itself, and
    // restoring it would wipe out part of the window.
    if (windows.height[level] == rows)
        restoreCells(slot(level) + (rows - 1) * width * 2,
                     cellOffset(windows.left[level], windows.top[level] + rows - 1), columns);
}

void setWindowColors(bool pullDown) {
    draw.textAttr = colors.activeColors[pullDown ? Window1 : Window2];
    draw.windowHighlight = colors.activeColors[pullDown ? Window1Highlight : Window2Highlight];
}

std::string trimmed(std::string_view s) {
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::size_t last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

bool silent() {
    // The volume is a digit character, so '0' or anything that is not a digit means silence.
    return draw.soundsMuted || menu.loading || settings.soundVolume < '1' || settings.soundVolume > '9';
}

void tone(int hz, int msPerFactor) {
    if (silent()) return;
    // The volume sets how long a tone lasts, not how loud it is. The test above keeps the index
    // within 1 to 9.
    int ms = soundLengthFactor[settings.soundVolume - '0'] * msPerFactor;
    pc::speaker::toneOn(hz);
    if (ms > 0) pc::clock::delay(ms);
    pc::speaker::toneOff();
}

void rememberResult(int result) {
    // Keeps the first failure; later results, good or bad, do not replace it.
    if (textOutput.ioResult == 0) textOutput.ioResult = result;
}

}  // namespace

// Text writer

void writeLine(std::string_view text) {
    putText(writer.writerColumn, writer.writerRow, text, draw.textAttr);
    writer.writerColumn = 1;
    ++writer.writerRow;
}

void writeLineAtMargin(std::string_view text) {
    putText(writer.writerColumn, writer.writerRow, text, draw.textAttr);
    writer.writerColumn = writer.writerMargin;
    ++writer.writerRow;
}

void writeInline(std::string_view text) {
    putText(writer.writerColumn, writer.writerRow, text, draw.textAttr);
    // Stops at 255, since a wrapped byte would send the next text back to the left.
    writer.writerColumn = static_cast<std::uint8_t>(std::min<std::size_t>(255, writer.writerColumn + text.size()));
}

void setWriterMargin(int m) {
    writer.writerMargin = static_cast<std::uint8_t>(m);
    writer.writerColumn = static_cast<std::uint8_t>(m);
}

void parkCursorAfterText() {
    // Moves the writer too, so text written next starts at the cursor, two columns further on.
    writer.writerColumn = static_cast<std::uint8_t>(std::min(255, writer.writerColumn + 2));
    gotoWindowXY(writer.writerColumn, writer.writerRow);
}

// Screen and windows

void clearWindow() {
    clearOutputWindow(draw.textAttr);
    parkCursor();
}

void resetFullScreen() {
    setOutputWindow(1, 1, 80, 25);
    parkCursor();
}

void openWindow(int x1, int y1, int x2, int y2) {
    // Two slots: a third window replaces the topmost one.
    if (windows.windowLevel == WindowLevel::two) closeWindow();
    // False only in the viewer's states. The window is then drawn without saving what is under it,
    // and closeWindow will not remove it.
    bool tracked = windows.windowLevel == WindowLevel::none || windows.windowLevel == WindowLevel::one;
    // Must come before saveRectangle, or the second slot would hold the first window's shadow as
    // if it were screen content.
    if (windows.windowLevel == WindowLevel::one) removeShadow(1);
    // A window whose frame starts on row 2 counts as a pull-down and gets the Window1 colours.
    setWindowColors(y1 == 2);
    if (tracked) {
        int k = static_cast<int>(windows.windowLevel) + 1;
        windows.windowLevel = static_cast<WindowLevel>(k);
        // Frame plus two shadow columns: x1 = 18 and x2 = 61 give a 44-column frame and a width of
        // 46. Left and top are stored counting from 0.
        windows.width[k] = static_cast<std::uint8_t>(x2 - x1 + 3);
        windows.height[k] = static_cast<std::uint8_t>(y2 - y1 + 2);
        windows.left[k] = static_cast<std::uint8_t>(x1 - 1);
        windows.top[k] = static_cast<std::uint8_t>(y1 - 1);
        saveRectangle(k);
    }

    // A negative width would turn into a huge string length.
    int inner = std::max(0, x2 - x1 - 1);
    std::string edge(static_cast<std::size_t>(inner), static_cast<char>(0xCD));
    putTextAbsolute(x1, y1, static_cast<char>(0xC9) + edge + static_cast<char>(0xBB), draw.textAttr);
    for (int row = y1 + 1; row < y2; ++row) {
        putTextAbsolute(x1, row, std::string(1, static_cast<char>(0xBA)), draw.textAttr);
        putTextAbsolute(x2, row, std::string(1, static_cast<char>(0xBA)), draw.textAttr);
        shadeCells(2, row, x2 + 1);
    }
    putTextAbsolute(x1, y2, static_cast<char>(0xC8) + edge + static_cast<char>(0xBC), draw.textAttr);
    shadeCells(2, y2, x2 + 1);
    shadeCells(x2 - x1 + 1, y2 + 1, x1 + 2);

    setOutputWindow(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    clearWindow();
    // The whole inside is cleared first; text then keeps two blank columns at the left and one at
    // the right.
    setOutputWindow(x1 + 3, y1 + 1, x2 - 2, y2 - 1);
    writer.writerColumn = 1;
    writer.writerRow = 1;
}

// The sizes are distances between the edges, so the frame is one larger each way: w = 43 gives
// columns 18 to 61, 44 in all.
void openCenteredWindow(int w, int h) {
    int x1 = (80 - w) / 2, y1 = (27 - h) / 2;
    openWindow(x1, y1, x1 + w, y1 + h);
}

void closeWindow() {
    // The viewer's levels are not windows: the viewer has the buffer.
    if (windows.windowLevel != WindowLevel::one && windows.windowLevel != WindowLevel::two) return;
    int level = static_cast<int>(windows.windowLevel);
    restoreRectangle(level);
    windows.windowLevel = static_cast<WindowLevel>(level - 1);
    // Output covers the full screen even when the first window is still open, so a caller that
    // writes into it again must set its area first.
    resetFullScreen();
    if (windows.windowLevel == WindowLevel::one) {
        setWindowColors(true);
        drawShadow(1);
    }
}

void placeMouseAtWindowCenter() {
    placeMouse((console.windowLeft + console.windowRight) / 2 + 1,
               (console.windowTop + console.windowBottom) / 2 + 1);
}

void writeTitle(std::string_view text) {
    placeMouseAtWindowCenter();
    std::string title = trimmed(text);
    int width = console.windowRight - console.windowLeft + 1;
    // A title as wide as the window starts at its first column, not before it.
    writer.writerColumn = static_cast<std::uint8_t>(std::max(1, (width - static_cast<int>(title.size()) + 1) / 2));
    writeLine(title);
    writer.writerRow = 3;
}

void showMessageLine(std::string_view text) {
    std::uint8_t attr = colors.activeColors[Frame];
    fillCells(1, 2, 80, ' ', attr);
    // Ten characters start at column 36 and leave 35 blank on either side; a text over 80 starts
    // at column 1.
    putText(std::max(1, (82 - static_cast<int>(text.size())) / 2), 2, text, attr);
}

// Sound effects

void clickSound(int n) { tone((n + 20) * 10, 4); }

void itemTone(int i) {
    long long count = menu.itemCount;
    // Pitch climbs with the position in the menu: item 9 of 18 sounds at 400 Hz. An empty menu
    // gives 200 and avoids dividing by zero.
    int hz = count > 0 ? static_cast<int>(200 + (400LL * i) / count) : 200;
    tone(hz, 3);
}

void refusedKeySound() { tone(110, 4); }

// Program end

void restoreScreenAtExit() {
    resetMouse();
    if (program.numLockApplied) switchNumLock();
    resetFullScreen();
    // Mode 7 is the monochrome text mode and is left alone; after a start in another mode,
    // 80-column colour text is set.
    if (startVideoMode() != 7) setTextMode(3);
    draw.textAttr = 0x07;
    clearOutputWindow(draw.textAttr);
}

// Utilities

std::string numberText(int n) { return std::to_string(n); }

// Both blocks must hold n bytes, and the objects must be ones that may be copied byte by byte.
void swapBytes(void* a, void* b, int n) {
    auto* p = static_cast<std::uint8_t*>(a);
    auto* q = static_cast<std::uint8_t*>(b);
    for (int i = 0; i < n; ++i) std::swap(p[i], q[i]);
}

std::string readEnvironment(std::string_view name) { return pc::env::get(name); }

void writeFileLine(TextFile& f, std::string_view text) {
    // After one failure nothing more is written until ioResult is set back to 0.
    if (textOutput.ioResult != 0) return;
    textOutput.ioResult = writeTextLine(f, text);
}

void returnToProgramDirectory() {
    std::string_view dir = program.programDir.view();
    if (dir.size() < 2 || dir[1] != ':') return;
    char letter = dir[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    // Drives count from 0 for A. The drive comes first because the path below carries no drive
    // letter.
    rememberResult(pc::dos::setCurrentDrive(letter - 'A'));
    // Without its trailing backslash; the root of the drive is "\\".
    std::string path = "\\";
    // "C:\ZEL\" has 7 characters, so 4 are taken from the third on, giving "\ZEL".
    if (dir.size() > 3) path.assign(dir.data() + 2, dir.size() - 3);
    rememberResult(pc::dos::changeDirectory(path));
}

}  // namespace zel
