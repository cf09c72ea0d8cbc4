#include "wincommon/win_unit.h"
#include "common/menu_messages.h"

#include <string>

namespace wincommon {

WinUnit winUnit;

namespace {

// A modal box of ours is up from here to the end of the scope.
struct BoxScope {
    BoxScope() {
        if (winUnit.boxOpens) winUnit.boxOpens();
    }
    ~BoxScope() {
        if (winUnit.boxCloses) winUnit.boxCloses();
    }
};

HHOOK boxHook = nullptr;
WNDPROC boxProc = nullptr;

// The message box sizes itself for its text as it initialises: widened for
// its caption right after, it stays centred where it was put.
LRESULT CALLBACK fittedBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC original = boxProc;
    LRESULT result = CallWindowProcA(original, box, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        RECT before;
        GetWindowRect(box, &before);
        fitCaption(box);
        RECT after;
        GetWindowRect(box, &after);
        int grown = (after.right - after.left) - (before.right - before.left);
        if (grown > 0) {
            int x = before.left - grown / 2;
            if (x < 0) x = 0;
            SetWindowPos(box, nullptr, x, before.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    }
    return result;
}

// Catches the message box as it is made.
LRESULT CALLBACK boxHookProc(int code, WPARAM wParam, LPARAM lParam) {
    HWND box = reinterpret_cast<HWND>(wParam);
    char cls[16] = {};
    if (code == HCBT_CREATEWND && GetClassNameA(box, cls, sizeof cls) && std::string(cls) == "#32770") {
        boxProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(fittedBoxProc)));
        HHOOK hook = boxHook;
        boxHook = nullptr;
        LRESULT r = CallNextHookEx(hook, code, wParam, lParam);
        UnhookWindowsHookEx(hook);
        return r;
    }
    return CallNextHookEx(boxHook, code, wParam, lParam);
}

struct ChildMove {
    HWND parent;
    int by;
};

BOOL CALLBACK moveChild(HWND child, LPARAM param) {
    const auto* move = reinterpret_cast<const ChildMove*>(param);
    if (GetAncestor(child, GA_PARENT) != move->parent) return TRUE;
    RECT r;
    GetWindowRect(child, &r);
    POINT p = {r.left, r.top};
    ScreenToClient(move->parent, &p);
    SetWindowPos(child, nullptr, p.x + move->by, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

int captionTextWidth(const std::string& text) {
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    HFONT font = nullptr;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        font = CreateFontIndirectA(&metrics.lfCaptionFont);
    HDC dc = GetDC(nullptr);
    HGDIOBJ before = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, before);
    ReleaseDC(nullptr, dc);
    if (font) DeleteObject(font);
    return size.cx;
}

}  // namespace

void fitCaption(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    if (!text[0]) return;
    LONG style = GetWindowLongA(window, GWL_STYLE);
    LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
    if (!(style & WS_CAPTION)) return;
    int buttonWidth = GetSystemMetrics(SM_CXSIZE);
    int needed = captionTextWidth(text);
    if (style & WS_SYSMENU) {
        needed += buttonWidth;    // the close box
        if (!(exStyle & WS_EX_DLGMODALFRAME)) needed += GetSystemMetrics(SM_CXSMICON) + 2;
    }
    if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) needed += 2 * buttonWidth;
    RECT w, c;
    GetWindowRect(window, &w);
    GetClientRect(window, &c);
    int frames = (w.right - w.left) - c.right;
    // The caption's own margins: a few pixels before the text and after it.
    needed += frames + 4 * GetSystemMetrics(SM_CXEDGE) + 8;
    int width = w.right - w.left;
    if (needed <= width) return;
    int grow = needed - width;
    SetWindowPos(window, nullptr, 0, 0, needed, w.bottom - w.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ChildMove move = {window, grow / 2};
    EnumChildWindows(window, moveChild, reinterpret_cast<LPARAM>(&move));
}

int messageBox(std::string_view text, std::string_view caption, UINT type) {
    std::string t(text), c(caption);
    BoxScope scope;
    if (!boxHook) boxHook = SetWindowsHookExA(WH_CBT, boxHookProc, nullptr, GetCurrentThreadId());
    int answer = MessageBoxA(winUnit.mainWindow, t.c_str(), c.c_str(), type);
    if (boxHook) {
        UnhookWindowsHookEx(boxHook);
        boxHook = nullptr;
    }
    return answer;
}

INT_PTR modalDialog(HINSTANCE instance, const char* name, DLGPROC procedure) {
    BoxScope scope;
    return DialogBoxParamA(instance, name, winUnit.mainWindow, procedure, 0);
}

void showMessage(std::string_view text) { messageBox(text, menulib::messageCaption, MB_OK); }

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

FARPROC getNamedProc(const char* library, const char* procedure) {
    HMODULE module = LoadLibraryA(library);
    return module ? GetProcAddress(module, procedure) : nullptr;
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
        fitCaption(dialog);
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

void AltRelease::took(const MSG& msg) {
    bool key = msg.message == WM_SYSKEYDOWN || msg.message == WM_KEYDOWN;
    if (key && (msg.message == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0)) pending = true;
}

bool AltRelease::swallow(const MSG& msg) {
    if (msg.wParam != VK_MENU) return false;
    bool fresh = (msg.lParam & (1L << 30)) == 0;    // not a repeat of a held key
    if ((msg.message == WM_SYSKEYDOWN || msg.message == WM_KEYDOWN) && fresh) pending = false;
    if (!pending || (msg.message != WM_SYSKEYUP && msg.message != WM_KEYUP)) return false;
    pending = false;
    return true;
}

}  // namespace wincommon
