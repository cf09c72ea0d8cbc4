// The Win32 half of the common unit: the windows, fonts, colours and boxes
// both Windows programs use. ANSI entry points throughout.
#pragma once
#include <windows.h>
#include <string>
#include <string_view>
#include "wincommon/common_unit.h"

namespace wincommon {

struct WinUnit {
    HWND mainWindow = nullptr;          // owner of every message box and dialog
    HFONT customFont = nullptr;         // from a custom font description
    HBRUSH backgroundBrush = nullptr;   // only on a display of more than 2 colours
    COLORREF colorTable[16] = {};       // baseColorTable as the display shows it
    // Told when one of our modal boxes opens and when it has closed (the
    // editor is busy meanwhile); none in the shell.
    void (*boxOpens)() = nullptr;
    void (*boxCloses)() = nullptr;
};
extern WinUnit winUnit;

// A message box owned by mainWindow, caption "A message from ZEL", OK.
void showMessage(std::string_view text);
// Every message box of ours: owned by mainWindow (which it disables while
// it is up), wide enough for its caption. The button pressed.
int messageBox(std::string_view text, std::string_view caption, UINT type);
// A dialog of our resources, owned by mainWindow; EndDialog's result.
INT_PTR modalDialog(HINSTANCE instance, const char* name, DLGPROC procedure);
// A window that sized itself made wide enough for its caption: the caption
// font's width of the text, the icon and the caption's buttons. Its
// controls move by half of what it grew, so they stay centred.
void fitCaption(HWND window);
// The procedure, when the library loads and its name and ordinal agree.
FARPROC getCheckedProc(const char* library, const char* procedure, int ordinal);
// A procedure of a system library found by its name (Win32 libraries do
// not keep the ordinals of their 16-bit forebears).
FARPROC getNamedProc(const char* library, const char* procedure);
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
// After an accelerator taken with Alt held, the Alt release would start the
// menu bar's keyboard mode (the default handling saw Alt go down and up with
// nothing between), and the next keys would go to a hidden menu: that
// release is kept from the windows, whether Alt or the letter goes up first.
class AltRelease {
public:
    // An accelerator (or a key the loop made a command of) took msg.
    void took(const MSG& msg);
    // True when msg is that release: the loop drops it.
    bool swallow(const MSG& msg);

private:
    bool pending = false;
};

// backgroundBrush, white, on a display of more than 2 colours.
void makeBackgroundBrush();
// The class of a main window made from a dialog template, background
// backgroundBrush when there is one.
bool registerMainClass(HINSTANCE instance, const char* name, WNDPROC procedure, HICON icon, HCURSOR cursor);

}  // namespace wincommon
