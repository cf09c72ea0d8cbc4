// The Windows menu shell: its state and the routines its parts call on
// each other. Win32.
#pragma once
#include <windows.h>
#include <string>
#include "common/short_string.h"
#include "wincommon/editor_link.h"
#include "wincommon/menu_name.h"
#include "wincommon/text_helpers.h"
#include "winshell/launch_guard.h"
#include "winshell/shell_geometry.h"

namespace zelw {

using SetInternalWindowPosFn = void(WINAPI*)(HWND, UINT, LPRECT, LPPOINT);

struct ShellState {
    wincommon::MenuName shellMenuName = wincommon::MenuName("MAINMENU");
    int currentItem = 1;
    bool listShowing = true;
    bool isWindowsShell = false;
    bool dosAtLeast330 = true;          // Windows NT and Wine: DOS 5.0 or later
    int startedCount = 0;
    HWND editorWindow = nullptr;
    char confirmMode = ' ';
    char afterLaunch = '0';
    SetInternalWindowPosFn setWindowPosFn = nullptr;
    ScreenMetrics metrics;
    int titlebarWidth = 0;
    int bigWidth = 0;
    int menuBarWidth = 0;

    HINSTANCE instance = nullptr;
    HWND list = nullptr;
    HCURSOR busyCursor = nullptr;
    HCURSOR arrowCursor = nullptr;
    bool sizingReady = false;           // start-up's own WM_SIZE are not resizes
    bool aboutOpen = false;

    LaunchGuard launchGuard;
    int lastTitleTildes = 0;
    menulib::ShortString<40> lastAnswer;
    int lastAnswerItem = 0;

    int dialogMode = 0;                 // 8, 9, 40; 1 after OK
    bool firstQuestion = false;
    int reloadItem = 1;
    char newMenuName[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
};
extern ShellState shell;

// Start-up, window and sizes.
void readMetrics();
void applyBig(bool userAsked);
void applyTitlebar();
void applyIcon();
void resizeToWindow();

// Display.
// At start-up the caller places the window once the menu is in (the
// window is not shown yet, and every move of it costs a reshape).
enum class MenuLoad { startUp, reload };
void loadShellMenu(MenuLoad how = MenuLoad::reload);
// A menu of more than 500 items: how many the load left out.
void tellItemsLeftOut();
int updateCaption();
void menuCaption();
void showAbout();
std::string listLine(int index);
LRESULT listColors(HDC dc);
bool customBackground();

// Launching.
void runCurrentItem();
void paintItemName(const std::string& name);

// Passwords, questions and the editor.
bool checkItemPassword(int item);
bool checkEditorPassword();
bool askQuestion();
void openEditor();
void notifyEditorItem();
void notifyEditorMenu();
void editorCommand(wincommon::EditorLinkCommand command, LPARAM value);
bool editorOpen();

}  // namespace zelw
