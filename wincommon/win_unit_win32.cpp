#include "wincommon/win_unit.h"

#include <string>


WinUnit winUnit;

void showMessage(std::string_view text) {
    std::string s(text);
    MessageBoxA(winUnit.mainWindow, s.c_str(), "A message from ZEL", MB_OK);
}

FARPROC getCheckedProc(const char* library, const char* procedure, int ordinal) {
    HMODULE module = LoadLibraryA(library);
    if (!module) return nullptr;
    FARPROC byName = GetProcAddress(module, procedure);
    FARPROC byOrdinal = GetProcAddress(module, MAKEINTRESOURCEA(ordinal));
    if (!byName || byName != byOrdinal) {
        FreeLibrary(module);
        return nullptr;
    }
    return byName;
}

void initScreen() {
    unit.screenWidth = static_cast<std::int16_t>(GetSystemMetrics(SM_CXSCREEN));
    unit.screenHeight = static_cast<std::int16_t>(GetSystemMetrics(SM_CYSCREEN));
    HDC dc = GetDC(nullptr);
    for (int i = 0; i < 16; ++i) {
        const Rgb& c = baseColorTable[i];
        winUnit.colorTable[i] = GetNearestColor(dc, RGB(c.red, c.green, c.blue));
    }
    ReleaseDC(nullptr, dc);
}

void placeDialog(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    int width = r.right - r.left, height = r.bottom - r.top;
    int x = (unit.screenWidth - width) / 2;
    int y = unit.placeAtBottom ? unit.screenHeight - height : (unit.screenHeight - height) / 2;
    unit.placeAtBottom = false;
    MoveWindow(window, x, y, width, height, FALSE);
}

void updateBackground() {
    if (!winUnit.backgroundBrush) return;
    if (unit.backgroundColor != defaultColorIndex) {
        HBRUSH old = winUnit.backgroundBrush;
        winUnit.backgroundBrush = CreateSolidBrush(winUnit.colorTable[unit.backgroundColor & 15]);
        // The class erases with this brush too; it must never point at a deleted one.
        if (winUnit.mainWindow)
            SetClassLongPtrA(winUnit.mainWindow, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(winUnit.backgroundBrush));
        DeleteObject(old);
    }
    if (winUnit.mainWindow) InvalidateRect(winUnit.mainWindow, nullptr, TRUE);
}

bool dialogBase(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        placeDialog(dialog);
        return false;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            EndDialog(dialog, 0);
            return false;
        }
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 0);
            return false;
        }
        break;
    }
    return true;
}

HFONT itemFont() {
    if (winUnit.customFont) {
        unit.fontChoice = 6;
        return winUnit.customFont;
    }
    int stock;
    switch (unit.fontChoice) {
    case 2: stock = ANSI_VAR_FONT; break;
    case 3: stock = SYSTEM_FIXED_FONT; break;
    case 4: stock = ANSI_FIXED_FONT; break;
    case 5: stock = OEM_FIXED_FONT; break;
    default: stock = SYSTEM_FONT; break;    // 1, and a custom font that could not be made
    }
    return static_cast<HFONT>(GetStockObject(stock));
}

bool isFile(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool shiftDown() { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }
bool ctrlDown() { return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0; }

bool setHomeDir() {
    char path[MAX_PATH], full[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return false;
    if (GetFullPathNameA(path, MAX_PATH, full, nullptr) == 0) return false;
    std::string dir(full);
    dir.erase(dir.find_last_of('\\') + 1);
    if (dir.size() > static_cast<std::size_t>(homeDirWidth)) {
        // A cut path would name some other folder: try the short form.
        char shortDir[MAX_PATH];
        DWORD s = GetShortPathNameA(dir.c_str(), shortDir, MAX_PATH);
        if (s == 0 || s > static_cast<DWORD>(homeDirWidth)) return false;
        dir.assign(shortDir, s);
        if (dir.back() != '\\') dir += '\\';
        if (dir.size() > static_cast<std::size_t>(homeDirWidth)) return false;
    }
    unit.homeDir = dir;
    return true;
}

void makeBackgroundBrush() {
    HDC desktop = GetDC(GetDesktopWindow());
    int colours = GetDeviceCaps(desktop, NUMCOLORS);
    int bits = GetDeviceCaps(desktop, BITSPIXEL) * GetDeviceCaps(desktop, PLANES);
    ReleaseDC(GetDesktopWindow(), desktop);
    // NUMCOLORS is -1 on a display of more than 8 bits per pixel.
    if (colours > 2 || (colours < 0 && bits > 1)) winUnit.backgroundBrush = CreateSolidBrush(RGB(255, 255, 255));
}

bool registerMainClass(HINSTANCE instance, const char* name, WNDPROC procedure, HICON icon, HCURSOR cursor) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = procedure;
    wc.cbWndExtra = DLGWINDOWEXTRA;    // the main window is made from a dialog template
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = winUnit.backgroundBrush ? winUnit.backgroundBrush : reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}
