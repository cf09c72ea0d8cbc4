#include "dos/core/console.h"

ConsoleState console;

void detectColorDisplay() {}
bool hasEgaVga() { return true; }
void disableBlink() {}
void parkCursor() {}
void putText(int, int, std::string_view, std::uint8_t) {}
void putTextAbsolute(int, int, std::string_view, std::uint8_t) {}
void fillCells(int, int, int, char, std::uint8_t) {}
void setCellAttributes(int, int, int, std::uint8_t) {}
void saveCells(int, std::uint8_t*, int) {}
void restoreCells(const std::uint8_t*, int, int) {}
void setOutputWindow(int, int, int, int) {}
void clearOutputWindow(std::uint8_t) {}
void gotoWindowXY(int, int) {}
void setTextMode(int) {}
int startVideoMode() { return 3; }
void startMouse() {}
void installMouseHandler() {}
void restoreMouseHandler() {}
void resetMouse() {}
void hideMouse() {}
void showMouse() {}
void setMouseRatio(int) {}
void placeMouse(int, int) {}
void limitMouseRows() {}
void pollMouseButtons() {}
bool shiftPressed() { return false; }
bool ctrlPressed() { return false; }
void switchNumLock() {}
std::string upperCase(std::string_view s) { return std::string(s); }
std::string withoutBlanks(std::string_view s) { return std::string(s); }
std::string repeated(char c, int n) { return std::string(n > 0 ? n : 0, c); }
std::string blanks(int n) { return std::string(n > 1 ? n - 1 : 0, ' '); }
