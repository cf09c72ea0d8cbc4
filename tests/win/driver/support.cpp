// The Wine test driver's support (see support.h).
#include "tests/win/driver/support.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace wt {

DriverRun driver;
EditorSide editor;

std::vector<Case>& cases() {
    static std::vector<Case> all;
    return all;
}

// ---- Reporting --------------------------------------------------------------

bool check(bool ok, const char* what, int line) {
    if (!ok) {
        std::printf("FAILED line %d: %s\n", line, what);
        ++driver.failures;
    }
    return ok;
}

bool checkText(const std::string& got, const std::string& want, const char* what, int line) {
    if (got == want) return true;
    std::printf("FAILED line %d: %s\n   got: \"%s\"\n  want: \"%s\"\n", line, what, got.c_str(), want.c_str());
    ++driver.failures;
    return false;
}

bool checkInt(long long got, long long want, const char* what, int line) {
    if (got == want) return true;
    std::printf("FAILED line %d: %s: got %lld, want %lld\n", line, what, got, want);
    ++driver.failures;
    return false;
}

void note(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}

// ---- Cases ------------------------------------------------------------------

// ---- Paths and files --------------------------------------------------------

bool fileExists(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string readFile(const std::string& path) {
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void removeTree(const std::string& dir) {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir + "*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            std::string path = dir + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                removeTree(path + "\\");
                RemoveDirectoryA(path.c_str());
            } else {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
}

std::string recordFile() { return driver.caseDir + "REC.TXT"; }
std::string recorderPath() { return driver.caseDir + "BIN\\REC.EXE"; }

// A folder of the case's own with ZELW.EXE, the recorder in BIN, and
// ZELREC pointing at the record file.
void prepareCase(const char* name) {
    CreateDirectoryA("C:\\ZT", nullptr);
    driver.caseDir = std::string("C:\\ZT\\") + name + "\\";
    removeTree(driver.caseDir);
    CreateDirectoryA(driver.caseDir.c_str(), nullptr);
    CreateDirectoryA((driver.caseDir + "BIN").c_str(), nullptr);
    CopyFileA(driver.zelwSource.c_str(), (driver.caseDir + "ZELW.EXE").c_str(), FALSE);
    CopyFileA(driver.recorderSource.c_str(), recorderPath().c_str(), FALSE);
    SetEnvironmentVariableA("ZELREC", recordFile().c_str());
}

// Line 1 as the editor writes it: 100 characters, the shell's positions set.
std::string settingsLine(char confirm, char after, char text, char back) {
    std::string line(100, ' ');
    line[0] = '"';
    line[1] = confirm;
    line[38] = after;
    line[39] = text;
    line[40] = back;
    return line;
}

void writeMenu(const std::string& name, const std::string& line1, const std::string& line2,
               const std::vector<Item>& items) {
    std::string text = line1 + "\r\n" + line2 + "\r\n";
    for (const Item& i : items) text += i.name + "\r\n" + i.commands + "\r\n" + i.password + "\r\n";
    writeFile(driver.caseDir + name + ".ZEL", text);
}

std::string rec(const std::string& args) { return recorderPath() + " " + args; }

// ---- Records of started programs --------------------------------------------

std::vector<Record> records() {
    std::vector<Record> all;
    std::string text = readFile(recordFile());
    std::size_t at = 0;
    Record r;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) break;
        std::string line = text.substr(at, end - at);
        at = end + 2;
        if (line.rfind("CMDLINE=", 0) == 0) r.commandLine = line.substr(8);
        else if (line.rfind("CWD=", 0) == 0) r.directory = line.substr(4);
        else if (line.rfind("SHOW=", 0) == 0) r.show = std::atoi(line.c_str() + 5);
        else if (line == "END") {
            all.push_back(r);
            r = Record{};
        }
    }
    return all;
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// ---- Waiting ----------------------------------------------------------------

// Keeps our own windows (the stand-in editor) answering while we wait.
void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool waitFor(const std::function<bool()>& done, DWORD limit) {
    DWORD start = GetTickCount();
    for (;;) {
        pump();
        if (done()) return true;
        if (GetTickCount() - start > limit) return false;
        Sleep(15);
    }
}

LRESULT sendTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, 5000, &result)) return -1;
    return static_cast<LRESULT>(result);
}

// ---- The shell --------------------------------------------------------------

std::string className(HWND w) {
    char name[64] = {};
    GetClassNameA(w, name, sizeof name);
    return name;
}

DWORD processOf(HWND w) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    return pid;
}

std::vector<HWND> topWindows(DWORD pid, const char* cls) {
    struct Search {
        DWORD pid;
        const char* cls;
        std::vector<HWND> found;
    } search{pid, cls, {}};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            if (processOf(w) == s->pid && IsWindowVisible(w) && className(w) == s->cls) s->found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool running(const Shell& s) { return WaitForSingleObject(s.process.hProcess, 0) == WAIT_TIMEOUT; }

bool startShell(const std::string& args, Shell& s, bool wantWindow) {
    std::string line = "\"" + driver.caseDir + "ZELW.EXE\"" + (args.empty() ? "" : " " + args);
    STARTUPINFOA info = {};
    info.cb = sizeof info;
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, "C:\\", &info, &s.process)) {
        note("cannot start %s", line.c_str());
        return false;
    }
    if (!wantWindow) return true;
    bool found = waitFor([&] {
        auto windows = topWindows(s.process.dwProcessId, "Zelw");
        if (windows.empty()) return false;
        s.main = windows[0];
        s.list = GetDlgItem(s.main, 114);
        return s.list != nullptr && sendTo(s.list, LB_GETCOUNT) > 0;
    }, startLimit);
    if (!found) note("the shell's window did not appear");
    WaitForInputIdle(s.process.hProcess, 5000);
    return found;
}

bool waitExit(Shell& s, DWORD limit) {
    return waitFor([&] { return !running(s); }, limit);
}

void endShell(Shell& s) {
    if (s.process.hProcess) {
        if (running(s)) {
            TerminateProcess(s.process.hProcess, 99);
            WaitForSingleObject(s.process.hProcess, 5000);
        }
        CloseHandle(s.process.hProcess);
        CloseHandle(s.process.hThread);
    }
    s.process = PROCESS_INFORMATION{};
    s.main = s.list = nullptr;
}

std::string windowText(HWND w) {
    char text[512] = {};
    GetWindowTextA(w, text, sizeof text);
    return text;
}

// Asked for in Unicode and turned back into the ANSI bytes the shell added:
// across processes Wine hands LB_GETTEXT back in Unicode whatever was asked.
std::vector<std::string> listLines(HWND list) {
    std::vector<std::string> lines;
    LRESULT n = sendTo(list, LB_GETCOUNT);
    for (LRESULT i = 0; i < n; ++i) {
        LRESULT length = sendTo(list, LB_GETTEXTLEN, static_cast<WPARAM>(i));
        std::vector<wchar_t> wide(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
        DWORD_PTR got = 0;
        if (!SendMessageTimeoutW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide.data()),
                                 SMTO_NORMAL, 5000, &got))
            got = 0;
        int count = static_cast<int>(static_cast<LRESULT>(got) > 0 ? got : 0);
        std::string text(static_cast<std::size_t>(count) * 2 + 1, '\0');
        int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), count, text.data(), static_cast<int>(text.size()),
                                        nullptr, nullptr);
        text.resize(bytes > 0 ? static_cast<std::size_t>(bytes) : 0);
        lines.push_back(text);
    }
    return lines;
}

int selection(const Shell& s) { return static_cast<int>(sendTo(s.list, LB_GETCURSEL)); }

RECT rectOf(HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    return r;
}

void key(HWND target, UINT vk) {
    UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    PostMessageA(target, WM_KEYDOWN, vk, static_cast<LPARAM>(1 | scan << 16));
    PostMessageA(target, WM_KEYUP, vk, static_cast<LPARAM>(1 | scan << 16 | 3u << 30));
}

void command(const Shell& s, int id, LPARAM value) { PostMessageA(s.main, WM_COMMAND, static_cast<WPARAM>(id), value); }

// Everything posted to the shell before this has been handled (a modal box
// it shows meanwhile handles posted messages too).
bool settle(const Shell& s) {
    static LPARAM mark = 0x5A000000;
    ++mark;
    PostMessageA(s.list, LB_SETITEMDATA, 0, mark);
    return waitFor([&] { return sendTo(s.list, LB_GETITEMDATA, 0) == mark; });
}

// Selects a line the way the user's arrow keys would.
bool selectLine(const Shell& s, int line) {
    int now = selection(s);
    for (int i = now; i < line; ++i) key(s.list, VK_DOWN);
    for (int i = now; i > line; --i) key(s.list, VK_UP);
    return waitFor([&] { return selection(s) == line; });
}

void enter(const Shell& s) { key(s.list, VK_RETURN); }

// The list is showing at a height of its own (not the title bar).
bool listFitsNow(const Shell& s) {
    RECT r = rectOf(s.main);
    return r.bottom - r.top > GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CXFRAME) + 3;
}

// ---- Dialogs and message boxes ------------------------------------------------

// A dialog or message box of the shell's, by its caption ("" = any).
HWND waitDialogOf(DWORD pid, const std::string& caption, DWORD limit) {
    HWND found = nullptr;
    waitFor(
        [&] {
            for (HWND w : topWindows(pid, "#32770"))
                if (caption.empty() || windowText(w) == caption) {
                    found = w;
                    return true;
                }
            return false;
        },
        limit);
    return found;
}

HWND waitDialog(const Shell& s, const std::string& caption, DWORD limit) {
    return waitDialogOf(s.process.dwProcessId, caption, limit);
}

bool noDialogOf(DWORD pid) { return topWindows(pid, "#32770").empty(); }
bool noDialog(const Shell& s) { return noDialogOf(s.process.dwProcessId); }

std::string itemText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) return "<none>";
    char text[512] = {};
    sendTo(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// The text of a message box.
std::string boxText(HWND box) { return itemText(box, 0xFFFF); }

void press(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool gone(HWND w) {
    return waitFor([&] { return !IsWindow(w) || !IsWindowVisible(w); });
}

// Answers the message box with that caption and returns its text.
std::string answerBoxOf(DWORD pid, const std::string& caption, int button) {
    HWND box = waitDialogOf(pid, caption);
    if (!box) return "<no box \"" + caption + "\">";
    std::string text = boxText(box);
    press(box, button);
    gone(box);
    return text;
}

std::string answerBox(const Shell& s, const std::string& caption, int button) {
    return answerBoxOf(s.process.dwProcessId, caption, button);
}

// Types into a dialog's edit control, key by key, as a user does.
void type(HWND dialog, const std::string& text) {
    HWND edit = GetDlgItem(dialog, 200);
    for (unsigned char c : text) PostMessageA(edit, WM_CHAR, c, 1);
    waitFor([&] { return itemText(dialog, 200).size() >= text.size() || itemText(dialog, 200).size() >= 40; }, 2000);
}

// Fills and confirms the PASS or PARAMS dialog.
void answerDialog(HWND dialog, const std::string& text, int button) {
    type(dialog, text);
    press(dialog, button);
    gone(dialog);
}

// ---- Screen -----------------------------------------------------------------

Metrics metrics() {
    Metrics m;
    m.W = GetSystemMetrics(SM_CXSCREEN);
    m.H = GetSystemMetrics(SM_CYSCREEN);
    m.F = 2 * GetSystemMetrics(SM_CXFRAME);
    m.C = GetSystemMetrics(SM_CYCAPTION) + m.F;
    m.M = GetSystemMetrics(SM_CYMENU);
    return m;
}

int measure(HFONT font, const std::string& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ before = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, before);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

int fontHeight(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ before = SelectObject(dc, font);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, before);
    ReleaseDC(nullptr, dc);
    return tm.tmHeight;
}

HFONT stock(int which) { return static_cast<HFONT>(GetStockObject(which)); }

// The Big width for these names in this font, worked out independently.
int bigWidth(const std::vector<std::string>& names, HFONT font) {
    Metrics m = metrics();
    int widest = measure(stock(SYSTEM_FONT), "=File==Size==Help=====");
    for (const std::string& n : names) widest = std::max(widest, measure(font, n));
    return widest + GetSystemMetrics(SM_CYVTHUMB) + m.F + 5;
}

int titlebarWidth() {
    Metrics m = metrics();
    return measure(stock(SYSTEM_FONT), std::string(28, '=')) + 2 * m.C - m.F;
}

COLORREF pixel(int x, int y) {
    HDC dc = GetDC(nullptr);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(nullptr, dc);
    return c;
}

// The whole screen into SHOT_DIR\name.bmp (the session makes a PNG of it).
void screenshot(const char* name) {
    Sleep(150);    // let the X server show the last paint
    pump();
    Metrics m = metrics();
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, m.W, m.H);
    HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, m.W, m.H, screen, 0, 0, SRCCOPY);
    SelectObject(memory, before);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = m.W;
    header.biHeight = m.H;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    int stride = (m.W * 3 + 3) & ~3;
    std::vector<char> pixels(static_cast<std::size_t>(stride) * m.H);
    GetDIBits(memory, bitmap, 0, m.H, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::string bytes(reinterpret_cast<char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<char*>(&header), sizeof header);
    bytes.append(pixels.data(), pixels.size());
    writeFile(driver.shotDir + "\\" + name + ".bmp", bytes);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// ---- Real input ---------------------------------------------------------------

void keyInput(WORD vk, bool up) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}

void mouseInput(int x, int y, DWORD flags) {
    Metrics m = metrics();
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = x * 65535 / (m.W - 1);
    in.mi.dy = y * 65535 / (m.H - 1);
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
}

void doubleClick(int x, int y) {
    mouseInput(x, y, 0);
    mouseInput(x, y, MOUSEEVENTF_LEFTDOWN);
    mouseInput(x, y, MOUSEEVENTF_LEFTUP);
    mouseInput(x, y, MOUSEEVENTF_LEFTDOWN);
    mouseInput(x, y, MOUSEEVENTF_LEFTUP);
}

// Alt and a letter, as the keyboard sends them to the shell in front.
bool altKey(const Shell& s, char letter) {
    SetForegroundWindow(s.main);
    if (!waitFor([&] { return GetForegroundWindow() == s.main; })) return false;
    keyInput(VK_MENU, false);
    keyInput(static_cast<WORD>(letter), false);
    keyInput(static_cast<WORD>(letter), true);
    keyInput(VK_MENU, true);
    return true;
}

bool ctrlAltKey(HWND front, char letter) {
    SetForegroundWindow(front);
    if (!waitFor([&] { return GetForegroundWindow() == front; })) return false;
    keyInput(VK_CONTROL, false);
    keyInput(VK_MENU, false);
    keyInput(static_cast<WORD>(letter), false);
    keyInput(static_cast<WORD>(letter), true);
    keyInput(VK_MENU, true);
    keyInput(VK_CONTROL, true);
    return true;
}

// The screen point in the middle of a list line.
POINT linePoint(const Shell& s, int line) {
    RECT r = {};
    sendTo(s.list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&r));
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(s.list, &p);
    return p;
}

// ---- The stand-in editor --------------------------------------------------------

LRESULT CALLBACK editorProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        editor.received.emplace_back(LOWORD(wParam), lParam);
        return 0;
    }
    if (message == WM_QUERYENDSESSION) {
        ++editor.endSessionAsked;
        return FALSE;
    }
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) editor.activated = true;
    return DefWindowProcA(w, message, wParam, lParam);
}

HWND makeStandInWindow(const char* cls, const char* caption, WNDPROC procedure, RECT where) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = cls;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassA(&wc);
    HWND window = CreateWindowA(cls, caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, where.left, where.top,
                                where.right - where.left, where.bottom - where.top, nullptr, nullptr, wc.hInstance,
                                nullptr);
    pump();
    return window;
}

HWND makeEditorWindow(int x, int y, int width, int height) {
    editor.window = makeStandInWindow("ZELWEDIT", "Zel editor (stand-in)", editorProc, RECT{x, y, x + width, y + height});
    return editor.window;
}

// The commands the shell has posted to the editor so far, in order.
std::vector<std::pair<int, LPARAM>> editorGot() {
    pump();
    return editor.received;
}

LPARAM half(const std::string& name8, int which) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(name8[which * 4 + i]);
    return static_cast<LPARAM>(v);
}

// ---- Registry and WIN.INI --------------------------------------------------------

const char* const winlogonKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";

std::string winlogonShell() {
    HKEY key;
    char value[512] = {};
    DWORD size = sizeof value - 1;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, winlogonKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        RegQueryValueExA(key, "Shell", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(key);
    }
    return value;
}

void setWinlogonShell(const std::string& value) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, winlogonKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExA(key, "Shell", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

// ---- Benchmarks ---------------------------------------------------------------

double nowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void report(const char* what, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    std::printf("%-48s median %8.1f ms   min %8.1f   max %8.1f   (%zu runs)\n", what, ms[ms.size() / 2], ms.front(),
                ms.back(), ms.size());
    std::fflush(stdout);
}

int benchReps() {
    char value[16] = {};
    int reps = 11;
    if (GetEnvironmentVariableA("BENCH_REPS", value, sizeof value) > 0 && std::atoi(value) > 0) reps = std::atoi(value);
    return reps;
}

}  // namespace wt
