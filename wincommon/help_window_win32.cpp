#include "wincommon/help_window.h"

#include <string>
#include "wincommon/common_unit.h"
#include "wincommon/win_unit.h"

namespace wincommon {

namespace {

const char* const helpClass = "ZelHelp";

struct HelpWindow {
    HWND window = nullptr;
    HWND text = nullptr;
    WNDPROC editProc = nullptr;
};
HelpWindow help;

std::string helpPath(const char* helpFile) { return unit.homeDir.str() + helpFile; }

// The resource's text with CR LF line ends, as an edit control wants them.
std::string resourceText(const char* name) {
    HRSRC found = FindResourceA(nullptr, name, reinterpret_cast<LPCSTR>(RT_RCDATA));
    if (!found) return std::string();
    HGLOBAL loaded = LoadResource(nullptr, found);
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes) return std::string();
    DWORD size = SizeofResource(nullptr, found);
    std::string text;
    text.reserve(size + size / 16);
    for (DWORD i = 0; i < size && bytes[i] != '\0'; ++i) {
        if (bytes[i] == '\r') continue;
        if (bytes[i] == '\n') text += '\r';
        text += bytes[i];
    }
    return text;
}

// Esc in the text closes the window, as in a dialog.
LRESULT CALLBACK textProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        DestroyWindow(help.window);
        return 0;
    }
    if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    return CallWindowProcA(help.editProc, window, message, wParam, lParam);
}

LRESULT CALLBACK helpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (help.text) MoveWindow(help.text, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        if (help.text) SetFocus(help.text);
        return 0;
    case WM_DESTROY:
        help = HelpWindow();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool registerHelpClass() {
    WNDCLASSA existing;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (GetClassInfoA(instance, helpClass, &existing)) return true;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = helpProc;
    wc.hInstance = instance;
    if (winUnit.mainWindow) wc.hIcon = reinterpret_cast<HICON>(GetClassLongPtrA(winUnit.mainWindow, GCLP_HICON));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = helpClass;
    return RegisterClassA(&wc) != 0;
}

void openHelpWindow(const char* textResource, const char* caption) {
    std::string text = resourceText(textResource);
    if (help.window) {
        // The editor has two topics: the window shows the one asked for.
        SetWindowTextA(help.window, caption);
        if (help.text && !text.empty()) SetWindowTextA(help.text, text.c_str());
        ShowWindow(help.window, SW_SHOWNORMAL);
        SetForegroundWindow(help.window);
        return;
    }
    if (text.empty() || !registerHelpClass()) return;
    int width = unit.screenWidth > 0 && unit.screenWidth < 560 ? unit.screenWidth : 560;
    int height = unit.screenHeight > 0 && unit.screenHeight < 480 ? unit.screenHeight : 480;
    int x = (unit.screenWidth - width) / 2, y = (unit.screenHeight - height) / 2;
    help.window = CreateWindowExA(0, helpClass, caption, WS_OVERLAPPEDWINDOW, x < 0 ? 0 : x, y < 0 ? 0 : y, width,
                                  height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!help.window) return;
    RECT client;
    GetClientRect(help.window, &client);
    help.text = CreateWindowExA(0, "EDIT", "",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                0, 0, client.right, client.bottom, help.window, nullptr, GetModuleHandleA(nullptr),
                                nullptr);
    if (help.text) {
        SendMessageA(help.text, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        SendMessageA(help.text, EM_SETLIMITTEXT, 0, 0);
        SetWindowTextA(help.text, text.c_str());
        help.editProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(help.text, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(textProc)));
    }
    ShowWindow(help.window, SW_SHOWNORMAL);
    SetForegroundWindow(help.window);
    if (help.text) SetFocus(help.text);
}

}  // namespace

void showHelp(const char* helpFile, const char* textResource, const char* caption) {
    std::string path = helpPath(helpFile);
    // Asking the help program for a file that is not there only ends in
    // its "cannot find" box.
    if (isFile(path)) {
        WinHelpA(winUnit.mainWindow, path.c_str(), HELP_INDEX, 0);
        return;
    }
    openHelpWindow(textResource, caption);
}

bool isHelpWindowMessage(const MSG& msg) {
    return help.window && (msg.hwnd == help.window || IsChild(help.window, msg.hwnd));
}

void closeHelp(const char* helpFile) {
    std::string path = helpPath(helpFile);
    if (isFile(path)) WinHelpA(winUnit.mainWindow, path.c_str(), HELP_QUIT, 0);
    if (help.window) DestroyWindow(help.window);
}

}  // namespace wincommon
