// The shell's start-up, its main window and sizes, and quitting.
#include <windows.h>

#include <string>
#include <vector>
#include "common/menu_format.h"
#include "wincommon/common_unit.h"
#include "wincommon/help_window.h"
#include "wincommon/win_unit.h"
#include "winshell/shell.h"
#include "winshell/shell_args.h"
#include "winshell/shell_menu.h"
#include "winshell/zelw_ids.h"

namespace zelw {

using namespace wincommon;
using namespace menulib;

ShellState shell;

namespace {

const char* const helpFile = "ZELW.HLP";

RECT windowRect() {
    RECT r;
    GetWindowRect(winUnit.mainWindow, &r);
    return r;
}

// What the frame, caption and menu bar take from the window's height.
int nonClientHeight() {
    RECT w = windowRect(), c;
    GetClientRect(winUnit.mainWindow, &c);
    return (w.bottom - w.top) - (c.bottom - c.top);
}

void placeWindow(const Box& b) {
    if (shell.setWindowPosFn) {
        RECT r = {b.left, b.top, b.right, b.bottom};
        shell.setWindowPosFn(winUnit.mainWindow, SW_SHOWNORMAL, &r, nullptr);
        return;
    }
    MoveWindow(winUnit.mainWindow, b.left, b.top, b.width(), b.height(), TRUE);
}

// Where the window comes back to when it is restored from an icon.
void placeRestored(const Box& b) {
    WINDOWPLACEMENT p = {};
    p.length = sizeof p;
    GetWindowPlacement(winUnit.mainWindow, &p);
    p.rcNormalPosition = RECT{b.left, b.top, b.right, b.bottom};
    SetWindowPlacement(winUnit.mainWindow, &p);
}

bool quitCheck() {
    if (!shell.isWindowsShell) return true;
    int answer = messageBox("Since ZEL is your Windows shell, if you quit ZEL then you must quit Windows.\r\n\r\n"
                            "Do you want to end your Windows session?",
                            "Exit Windows?", MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES) return false;
    ExitWindowsEx(EWX_LOGOFF, 0);
    return true;
}

void quit() {
    if (quitCheck()) DestroyWindow(winUnit.mainWindow);
}

void sizeCommand(int digit) {
    switch (digit) {
    case 0: showHelp(helpFile, "ZELWHELP", "ZEL Help -- Launching programs"); break;
    case 1: openEditor(); break;
    case 2: applyTitlebar(); break;
    case 3: applyBig(true); break;
    case 4: applyIcon(); break;
    case 5: quit(); break;
    default: break;
    }
}

void command(WPARAM wParam) {
    int id = LOWORD(wParam) % 1000;
    if (id == CMD_RUN) {
        runCurrentItem();
    } else if (id == IDC_ITEMLIST) {
        if (HIWORD(wParam) == LBN_DBLCLK) runCurrentItem();
        else updateCaption();
    } else if (id >= CMD_HELP && id <= SYS_QUIT) {
        if (id % 100 <= 5) sizeCommand(id % 100);
    } else if (id == CMD_ABOUT) {
        showAbout();
    }
}

// Keys reach an icon as system keys; the list gets them, so the user can
// pick and run an item while the shell is minimised.
bool iconKey(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsIconic(winUnit.mainWindow)) return false;
    bool alt = (lParam & (1 << 29)) != 0;
    if (message == WM_SYSCHAR) {
        if (wParam == ' ' || wParam == '\t' || wParam == 27) return false;
    } else if (wParam == VK_SPACE || wParam == VK_TAB || wParam == VK_ESCAPE || (alt && wParam == VK_F4)) {
        return false;
    }
    UINT as = message == WM_SYSKEYDOWN ? WM_KEYDOWN : message == WM_SYSKEYUP ? WM_KEYUP : WM_CHAR;
    SendMessageA(shell.list, as, wParam, lParam);
    return true;
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (shell.sizingReady) resizeToWindow();
        return 0;
    case WM_SETFOCUS:
        if (shell.list) SetFocus(shell.list);
        return 0;
    case WM_PAINT:
        if (shell.list && !IsIconic(window) && !IsWindowVisible(shell.list)) ShowWindow(shell.list, SW_SHOWNA);
        break;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        DefWindowProcA(window, message, wParam, lParam);
        info->ptMinTrackSize.x = shell.menuBarWidth + shell.metrics.F;
        // The title bar size is lower than a window is usually let be.
        info->ptMinTrackSize.y = shell.metrics.C - 1;
        return 0;
    }
    case WM_ERASEBKGND:
        if (customBackground()) return 1;
        break;
    case WM_CTLCOLORLISTBOX:
        if (customBackground()) return listColors(reinterpret_cast<HDC>(wParam));
        break;
    case WM_MOUSEACTIVATE:
        if (IsIconic(window)) return MA_NOACTIVATE;
        break;
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCAPTION) {
            if (ctrlDown()) {
                runCurrentItem();
                return 0;
            }
            if (!IsIconic(window)) {
                if (shell.listShowing) applyTitlebar();
                else applyBig(true);
                return 0;
            }
        }
        break;
    // A right click there must not open the system menu, or the second
    // click of a double-click never arrives.
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
        if (IsIconic(window) || wParam == HTCAPTION) return 0;
        break;
    case WM_NCRBUTTONDBLCLK:
        if (IsIconic(window) || wParam == HTCAPTION) {
            runCurrentItem();
            return 0;
        }
        break;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        if (iconKey(message, wParam, lParam)) return 0;
        break;
    case WM_COMMAND: {
        int id = LOWORD(wParam) % 1000;
        EditorLinkCommand link;
        if (editorToShell(id, link)) editorCommand(link, lParam);
        else command(wParam);
        return 0;
    }
    case WM_SYSCOMMAND:
        if (wParam >= SYS_HELP && wParam <= SYS_QUIT) {
            sizeCommand(static_cast<int>(wParam) % 100);
            return 0;
        }
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            quit();
            return 0;
        }
        break;
    case WM_DESTROY:
        closeHelp(helpFile);
        if (winUnit.customFont) DeleteObject(winUnit.customFont);
        winUnit.customFont = nullptr;
        freeItemStore();
        if (winUnit.backgroundBrush) DeleteObject(winUnit.backgroundBrush);
        winUnit.backgroundBrush = nullptr;
        if (editorOpen()) PostMessageA(shell.editorWindow, WM_COMMAND, linkId(EditorLinkCommand::toEditorShellClosing), 0);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The Winlogon Shell setting names this program, and no other shell has
// made its window: then Windows started us as its shell.
bool startedAsShell() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", 0, KEY_READ,
                      &key) != ERROR_SUCCESS)
        return false;
    char value[512] = {};
    DWORD size = sizeof value - 1, type = 0;
    LONG r = RegQueryValueExA(key, "Shell", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (r != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
    std::string v(value);
    std::size_t start = v.find_first_not_of(' ');
    if (start == std::string::npos) return false;
    std::string program;
    if (v[start] == '"') {
        std::size_t end = v.find('"', start + 1);
        program = v.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    } else {
        std::size_t end = v.find(' ', start);
        program = v.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    std::size_t slash = program.find_last_of("\\/:");
    if (slash != std::string::npos) program.erase(0, slash + 1);
    program = upperAscii(program);
    if (program != "ZELW.EXE" && program != "ZELW") return false;
    return GetShellWindow() == nullptr;
}

void startWords(const char* key, int show, bool counted) {
    char value[255] = {};
    GetProfileStringA("Windows", key, "", value, sizeof value);
    for (const std::string& word : splitArguments(value)) {
        WinExec(word.c_str(), static_cast<UINT>(show));
        if (counted) ++shell.startedCount;
    }
}

void changeSystemMenu() {
    HMENU menu = GetSystemMenu(winUnit.mainWindow, FALSE);
    DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, SYS_BIG, "&Big ZEL\tAlt+B");
    AppendMenuA(menu, MF_STRING, SYS_TITLEBAR, "&Titlebar ZEL\tAlt+T");
    AppendMenuA(menu, MF_STRING, SYS_ICON, "&Icon ZEL\tAlt+I");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, SYS_EDITOR, "&Edit menu items...\tAlt+E");
    AppendMenuA(menu, MF_STRING, SYS_HELP, "&How to launch programs\tF1");
    EnableMenuItem(menu, 2, MF_BYPOSITION | MF_GRAYED);
    EnableMenuItem(menu, 4, MF_BYPOSITION | MF_GRAYED);
}

// Big at start-up, the window still hidden: the list first takes its
// whole-line height in the client area Big gives, so that the window goes
// straight to its fitted height (one reshape of it instead of two; should
// the frame differ at the new width, the resize fits it as ever).
void startBig() {
    Box b = bigBox(shell.metrics, shell.bigWidth);
    RECT w = windowRect(), c;
    GetClientRect(winUnit.mainWindow, &c);
    int frameWidth = (w.right - w.left) - c.right;
    int frameHeight = nonClientHeight();
    MoveWindow(shell.list, 0, 0, b.width() - frameWidth, b.height() - frameHeight, FALSE);
    RECT l;
    GetWindowRect(shell.list, &l);
    int fitted = (l.bottom - l.top) + frameHeight;
    if (fitted >= shell.metrics.C + 3 && fitted < b.height()) b.bottom = b.top + fitted;
    placeWindow(b);
}

void cleanUp(HACCEL accelerators) {
    if (accelerators) DestroyAcceleratorTable(accelerators);
    if (shell.busyCursor) DestroyCursor(shell.busyCursor);
    UnregisterClassA("Zelw", shell.instance);
}

}  // namespace

void readMetrics() {
    ScreenMetrics& m = shell.metrics;
    m.W = unit.screenWidth;
    m.H = unit.screenHeight;
    m.F = 2 * GetSystemMetrics(SM_CXFRAME);
    m.C = GetSystemMetrics(SM_CYCAPTION) + m.F;
    m.M = GetSystemMetrics(SM_CYMENU);
}

void applyBig(bool userAsked) {
    Box b = bigBox(shell.metrics, shell.bigWidth);
    // Beside an editor at the top of the screen, Big is the column below it.
    RECT e;
    if (editorOpen() && GetWindowRect(shell.editorWindow, &e) && editorAtTop(e.top))
        b = belowEditor(shell.metrics, e.bottom, shell.bigWidth);
    if (!shell.setWindowPosFn && IsIconic(winUnit.mainWindow)) {
        if (!userAsked) {
            placeRestored(b);
            return;
        }
        ShowWindow(winUnit.mainWindow, SW_RESTORE);
    }
    placeWindow(b);
}

void applyTitlebar() {
    shell.listShowing = false;
    Box b = titlebarBox(shell.metrics, shell.titlebarWidth);
    if (!shell.setWindowPosFn) ShowWindow(winUnit.mainWindow, SW_SHOWNORMAL);
    placeWindow(b);
    updateCaption();
}

void applyIcon() { ShowWindow(winUnit.mainWindow, SW_SHOWMINIMIZED); }

void resizeToWindow() {
    HWND main = winUnit.mainWindow;
    if (IsIconic(main)) {
        shell.listShowing = false;
        updateCaption();
        return;
    }
    RECT w = windowRect();
    int width = w.right - w.left, height = w.bottom - w.top;
    if (!listFits(shell.metrics, height)) {
        shell.listShowing = false;
        updateCaption();
    } else if (!shell.listShowing) {
        shell.listShowing = true;
        menuCaption();
        SendMessageA(shell.list, LB_SETTOPINDEX, static_cast<WPARAM>(shell.currentItem > 0 ? shell.currentItem - 1 : 0), 0);
    }
    RECT client;
    GetClientRect(main, &client);
    MoveWindow(shell.list, 0, 0, client.right, client.bottom > 0 ? client.bottom : 0, TRUE);
    if (shell.listShowing) {
        // End the window with the list's last whole line.
        RECT l;
        GetWindowRect(shell.list, &l);
        int fitted = (l.bottom - l.top) + nonClientHeight();
        if (fitted != height && fitted >= shell.metrics.C + 3)
            SetWindowPos(main, nullptr, 0, 0, width, fitted, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace zelw

using namespace zelw;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandTail, int showCommand) {
    shell.instance = instance;
    shell.arrowCursor = LoadCursorA(nullptr, IDC_ARROW);

    makeBackgroundBrush();

    if (!registerMainClass(instance, "Zelw", mainWindowProc, LoadIconA(instance, "ZELW"), shell.arrowCursor)) {
        if (winUnit.backgroundBrush) DeleteObject(winUnit.backgroundBrush);
        return 255;
    }

    shell.busyCursor = LoadCursorA(instance, "ZELW");
    SetCursor(shell.busyCursor);
    HACCEL accelerators = LoadAcceleratorsA(instance, "ZELW");
    winUnit.mainWindow = CreateDialogA(instance, "ZELW", nullptr, nullptr);
    if (!winUnit.mainWindow) {
        cleanUp(accelerators);
        return 255;
    }
    shell.list = GetDlgItem(winUnit.mainWindow, IDC_ITEMLIST);
    shell.sizingReady = true;   // the WM_SIZE of the window's creation is behind us

    // A 64-bit process never holds a 16-bit module: the search of the path
    // for USER.EXE could only fail, and it is a measurable part of the start.
#ifndef _WIN64
    FARPROC positioner = getCheckedProc("USER.EXE", "SETINTERNALWINDOWPOS", 461);
    shell.setWindowPosFn = reinterpret_cast<SetInternalWindowPosFn>(reinterpret_cast<void (*)()>(positioner));
#endif
    initScreen();
    readMetrics();
    shell.isWindowsShell = startedAsShell();
    changeSystemMenu();

    std::vector<std::string> args = splitArguments(commandTail ? commandTail : "");
    ShellStart start;
    if (shell.isWindowsShell) {
        startWords("load", SW_MINIMIZE, false);
        startWords("run", SW_SHOWNORMAL, true);
        std::string line = shellCommandFrom(args);
        if (!line.empty()) {
            WinExec(line.c_str(), SW_SHOWNORMAL);
            ++shell.startedCount;
        }
    } else {
        start = readShellArguments(args);
        shell.shellMenuName = start.menu;
    }

    if (!setHomeDir()) {
        showMessage("ZEL's directory has too long a name. Please move ZEL to a folder with a shorter path.");
        DestroyWindow(winUnit.mainWindow);
        cleanUp(accelerators);
        return 255;
    }
    shell.dosAtLeast330 = true;

    loadShellMenu(MenuLoad::startUp);
    if (!shell.isWindowsShell && start.titlebar) applyTitlebar();
    else startBig();
    resizeToWindow();    // in case the placement left the size as it was

    if (shell.listShowing) {
        RECT w = windowRect(), l;
        GetWindowRect(shell.list, &l);
        MoveWindow(winUnit.mainWindow, w.left, w.top, w.right - w.left, (l.bottom - l.top) + nonClientHeight(), FALSE);
    }
    ShowWindow(shell.list, SW_HIDE);

    if (shell.isWindowsShell) ShowWindow(winUnit.mainWindow, shell.startedCount > 0 ? SW_MINIMIZE : SW_SHOWNORMAL);
    else ShowWindow(winUnit.mainWindow, showCommand);
    // Run-once runs its item: the menu program said so at its own load.
    if (!start.runOnce) tellItemsLeftOut();

    if (!shell.isWindowsShell && start.runOnce) {
        ShowWindow(shell.list, SW_SHOWNA);
        if (int item = runOnceItem(start, itemStore.itemCount)) {
            shell.currentItem = item;
            shell.confirmMode = '!';
            SendMessageA(shell.list, LB_SETCURSEL, static_cast<WPARAM>(item - 1), 0);
            runCurrentItem();
        }
        DestroyWindow(winUnit.mainWindow);
        cleanUp(accelerators);
        return 0;
    }

    SetCursor(shell.arrowCursor);
    MSG msg;
    AltRelease altRelease;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (altRelease.swallow(msg)) continue;
        if (!isHelpWindowMessage(msg) && TranslateAcceleratorA(winUnit.mainWindow, accelerators, &msg)) {
            altRelease.took(msg);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    cleanUp(accelerators);
    return static_cast<int>(msg.wParam);
}

