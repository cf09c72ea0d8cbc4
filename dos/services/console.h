// Console services: display detection, direct writes to text video memory,
// the hardware cursor, the mouse driver and the keyboard's shift state.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "common/text.h"
#include "pc/mouse.h"

namespace zel {

struct ConsoleState {
    std::uint16_t videoSegment = 0xB000;
    std::uint8_t displayClass = 0;       // 0 mono, 1 EGA/VGA, 2 CGA class
    bool mousePresent = false;
    bool mouseShown = false;
    std::uint8_t mouseEvent = 0;
    std::uint8_t mouseButtons = 0;
    std::uint8_t mouseColumn = 0, mouseRow = 0;   // 0-based
    bool mouseReleased = false, mousePressed = false;
    pc::mouse::Handler savedMouseHandler = nullptr;
    std::uint16_t savedMouseMask = 0;
    std::uint8_t numLockState = 0;       // 0 unrecorded, 1 was on, 2 was off
    // The run-time library's output window, 0-based inclusive corners.
    std::uint8_t windowLeft = 0, windowTop = 0, windowRight = 79, windowBottom = 24;
    // Set by the event handler; readInput clears it.
    bool mouseEventSeen = false;
};
extern ConsoleState console;

// Display
void detectColorDisplay();
bool hasEgaVga();
void disableBlink();
void parkCursor();

// Writing (1-based coordinates)
void putText(int x, int y, std::string_view text, std::uint8_t attr);
void putTextAbsolute(int x, int y, std::string_view text, std::uint8_t attr);
void fillCells(int x, int y, int count, char ch, std::uint8_t attr);
void setCellAttributes(int count, int row, int column, std::uint8_t attr);
// Screen address: byte offset into video memory.
void saveCells(int screenOffset, std::uint8_t* buffer, int count);
void restoreCells(const std::uint8_t* buffer, int screenOffset, int count);

// Run-time library console: output window (1-based corners), clear, cursor.
void setOutputWindow(int x1, int y1, int x2, int y2);
void clearOutputWindow(std::uint8_t attr);
void gotoWindowXY(int x, int y);   // cursor within the output window
void setTextMode(int mode);        // 3: 80 x 25 colour
int startVideoMode();

// Mouse
void startMouse();
void installMouseHandler();
void restoreMouseHandler();
void resetMouse();
void hideMouse();
void showMouse();
void setMouseRatio(int n);
void placeMouse(int column, int row);
void limitMouseRows();
void pollMouseButtons();
// The mouse as the menu's setting wants it: on or off, and its speed.
void applyMouseSetting();
// Sets the mouse setting to a digit ('0' off), marking the menu changed.
void applyMouseSpeed(char digit);

// Keyboard
bool shiftPressed();
bool ctrlPressed();
void switchNumLock();

// String helpers
// upperCase (a-z only) is the common one (common/text.h).
inline std::string withoutBlanks(std::string_view s) { return menulib::removeBlanksOutsideQuotes(s); }
// Host paths hold blanks: a path put into a command line is quoted then.
std::string repeated(char c, int n);
std::string blanks(int nPlusOne);                 // n - 1 blanks

}  // namespace zel
