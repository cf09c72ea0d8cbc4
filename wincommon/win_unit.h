// The Win32 half of the common unit: the windows, fonts, colours and boxes
// both Windows programs use. ANSI entry points throughout.
#pragma once
#include <windows.h>
#include <string>
#include <string_view>
#include "wincommon/common_unit.h"

struct WinUnit {
    HWND mainWindow = nullptr;          // owner of every message box and dialog
    HFONT customFont = nullptr;         // from a custom font description
    HBRUSH backgroundBrush = nullptr;   // only on a display of more than 2 colours
    COLORREF colorTable[16] = {};       // baseColorTable as the display shows it
};
extern WinUnit winUnit;

// A message box owned by mainWindow, caption "A message from ZEL", OK.
void showMessage(std::string_view text);
// The procedure, when the library loads and its name and ordinal agree.
FARPROC getCheckedProc(const char* library, const char* procedure, int ordinal);
// Screen size and the display's nearest colours; after mainWindow exists.
void initScreen();
// Centred, or at the bottom once after placeAtBottom was set.
void placeDialog(HWND window);
// backgroundBrush made the colour of backgroundColor; mainWindow repainted.
void updateBackground();
// The handling every dialog falls back on; true = not handled.
bool dialogBase(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The font item names are shown in.
HFONT itemFont();
bool shiftDown();
// A file (not a folder) of that path exists.
bool isFile(const std::string& path);
bool ctrlDown();
// homeDir := the directory of our own file, short enough (67 characters)
// that every file name the programs put after it still fits a Win32 path.
bool setHomeDir();
// backgroundBrush, white, on a display of more than 2 colours.
void makeBackgroundBrush();
// The class of a main window made from a dialog template, background
// backgroundBrush when there is one.
bool registerMainClass(HINSTANCE instance, const char* name, WNDPROC procedure, HICON icon, HCURSOR cursor);
