// Drives the real ZELW.EXE under Wine: starts it in a folder of its own,
// finds its window, reads its list, caption and rectangle, sends keys and
// commands, answers its dialogs and message boxes, checks the batch file it
// writes and the programs it starts (the recorder), and plays the editor's
// side of the exchange. One case per run:
//   zelwtest CASE ZELW.EXE RECORDER.EXE FIXTURE_DIR SHOT_DIR
// Every wait has a time limit; the exit code is the number of failures.
#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// ---- Reporting --------------------------------------------------------------

int failures = 0;

// Returns ok unchanged, so REQUIRE can both count the failure and branch on it. A failed check
// does not stop the case by itself.
bool check(bool ok, const char* what, int line) {
    if (!ok) {
        std::printf("FAILED line %d: %s\n", line, what);
        ++failures;
    }
    return ok;
}

// Compares the full strings, but the printout goes through c_str() and so ends at a NUL byte. The
// count goes up by one per failed comparison, as in check.
bool checkText(const std::string& got, const std::string& want, const char* what, int line) {
    if (got == want) return true;
    std::printf("FAILED line %d: %s\n   got: \"%s\"\n  want: \"%s\"\n", line, what, got.c_str(), want.c_str());
    ++failures;
    return false;
}

bool checkInt(long long got, long long want, const char* what, int line) {
    if (got == want) return true;
    std::printf("FAILED line %d: %s: got %lld, want %lld\n", line, what, got, want);
    ++failures;
    return false;
}

// #c puts the source text of the condition into the report, and __LINE__ is that of the place of
// use. That is why these are macros and not plain functions.
#define CHECK(c) check((c), #c, __LINE__)
#define CHECK_TEXT(got, want) checkText((got), (want), #got, __LINE__)
#define CHECK_INT(got, want) checkInt((got), (want), #got, __LINE__)
// The return leaves the function that uses the macro, so it fits void functions such as the cases.
// Locals are destroyed on the way out, which is how a Shell still running gets ended. The do/while
// makes the whole thing one statement, usable after an if without braces.
#define REQUIRE(c) \
    do {           \
        if (!CHECK(c)) return; \
    } while (0)

// The flush pushes out the failure lines printed before it too, since they share stdout's buffer.
void note(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}

// ---- Cases ------------------------------------------------------------------

struct Case {
    const char* name;
    void (*run)();
};
// The list is a local static so that it is built on the first call. The registration objects run
// before main, and a plain global could still be unconstructed when they push into it.
std::vector<Case>& cases() {
    static std::vector<Case> all;
    return all;
}
struct CaseRegistration {
    CaseRegistration(const char* name, void (*run)()) { cases().push_back({name, run}); }
};
// Declares the function, registers it under its own name, then opens its definition, so the block
// after the macro becomes the body. The name given on the command line must match this identifier
// exactly.
#define WINE_CASE(name)                                      \
    void name();                                             \
    CaseRegistration registration_##name(#name, name);       \
    void name()

// ---- Paths and files --------------------------------------------------------

std::string zelwSource, recorderSource, fixtureDir, shotDir;
// Ends in a backslash, and paths are made by plain joining, as in caseDir + "BIN". It is empty
// until prepareCase sets it, so recordFile, recorderPath, rec and writeMenu give useful paths
// after that call.
std::string caseDir;    // C:\ZT\<case>\, the shell's home

// A folder of that name does not count as a file, and neither does a path whose attributes cannot
// be read.
bool fileExists(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// A file that cannot be opened gives the same empty string as an empty one. records() relies on
// this: before the first program has written, it simply finds no records. Binary mode keeps the CR
// LF pairs that records() and the batch file check look for.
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

// Replaces what the file held. Binary mode writes the bytes as given, so the callers put "\r\n" in
// themselves.
void writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The folder itself stays; what goes is its content. dir must end in a backslash because the
// search pattern is dir + "*"; without it, names beside the folder would match.
void removeTree(const std::string& dir) {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir + "*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            // These two entries stand for the folder itself and its parent. Following them would
            // recurse without end and reach outside the folder.
            if (name == "." || name == "..") continue;
            std::string path = dir + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // The subfolder is emptied first, because RemoveDirectoryA refuses a folder that
                // still holds something.
                removeTree(path + "\\");
                RemoveDirectoryA(path.c_str());
            } else {
                // DeleteFileA refuses a read-only file, so the attribute is cleared first.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
}

std::string recordFile() { return caseDir + "REC.TXT"; }
std::string recorderPath() { return caseDir + "BIN\\REC.EXE"; }

// A folder of the case's own with ZELW.EXE, the recorder in BIN, and
// ZELREC pointing at the record file.
void prepareCase(const char* name) {
    // Fails harmlessly when the folder is there from an earlier run; the result is not looked at.
    CreateDirectoryA("C:\\ZT", nullptr);
    // Set before the copying below, since recorderPath() and recordFile() build on it. Clearing
    // the folder next also removes an old REC.TXT, so a case starts counting records from zero.
    caseDir = std::string("C:\\ZT\\") + name + "\\";
    removeTree(caseDir);
    CreateDirectoryA(caseDir.c_str(), nullptr);
    CreateDirectoryA((caseDir + "BIN").c_str(), nullptr);
    CopyFileA(zelwSource.c_str(), (caseDir + "ZELW.EXE").c_str(), FALSE);
    CopyFileA(recorderSource.c_str(), recorderPath().c_str(), FALSE);
    // Set in the driver's own environment. startShell passes no environment block, so the shell
    // inherits this one.
    SetEnvironmentVariableA("ZELREC", recordFile().c_str());
}

struct Item {
    std::string name, commands, password;
};

// Line 1 as the editor writes it: 100 characters, the shell's positions set.
std::string settingsLine(char confirm = '1', char after = '0', char text = 'Q', char back = 'Q') {
    // Positions count from 0. The cases show what the values do: confirm '1' brings up "Execute?"
    // and '0' does not; after '1' leaves the shell as an icon once a program has started, and '2'
    // as a title bar.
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
    // Two heading lines, then three lines per item, so a menu with 2 items has 8 lines. An empty
    // command or password still takes its line, or the items after it would shift. The strings
    // must hold no line ends of their own.
    std::string text = line1 + "\r\n" + line2 + "\r\n";
    for (const Item& i : items) text += i.name + "\r\n" + i.commands + "\r\n" + i.password + "\r\n";
    writeFile(caseDir + name + ".ZEL", text);
}

std::string rec(const std::string& args) { return recorderPath() + " " + args; }

// ---- Records of started programs --------------------------------------------

struct Record {
    // show stays at -2 when a record has no SHOW= line, so such a record does not pass for one
    // with a real show value.
    std::string commandLine, directory;
    int show = -2;
};

// Reads the whole file again on each call, so it can be polled from waitFor. A record counts once
// its END line is there, which keeps a program that is still writing from being seen half done.
std::vector<Record> records() {
    std::vector<Record> all;
    std::string text = readFile(recordFile());
    std::size_t at = 0;
    Record r;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        // The last line has no line end yet, so it may be incomplete; it is left for a later call.
        if (end == std::string::npos) break;
        std::string line = text.substr(at, end - at);
        at = end + 2;
        // rfind with position 0 tests for a prefix, and the substr offset is that prefix's length.
        // "SHOW=7" gives show 7, read from character 5 on.
        if (line.rfind("CMDLINE=", 0) == 0) r.commandLine = line.substr(8);
        else if (line.rfind("CWD=", 0) == 0) r.directory = line.substr(4);
        else if (line.rfind("SHOW=", 0) == 0) r.show = std::atoi(line.c_str() + 5);
        else if (line == "END") {
            all.push_back(r);
            // Starts the next record with the defaults, so a value missing there is not filled
            // from this one.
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
    // PeekMessageA returns at once when the queue is empty. It also delivers messages sent from
    // other threads, so a program that asks our window something gets its answer here.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The condition is tested at least once, even with a limit of 0, and our own windows are served
// before each test. The limit is looked at between tests, so a condition that itself blocks can
// overrun it.
bool waitFor(const std::function<bool()>& done, DWORD limit = 10000) {
    DWORD start = GetTickCount();
    for (;;) {
        pump();
        if (done()) return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
        // gives 32.
        if (GetTickCount() - start > limit) return false;
        Sleep(15);
    }
}

// The time limit keeps a hung shell from hanging the driver. The -1 for a failed call equals
// LB_ERR, so for the list box messages a timeout and a refused request look alike to the caller.
LRESULT sendTo(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, 5000, &result)) return -1;
    return static_cast<LRESULT>(result);
}

// ---- The shell --------------------------------------------------------------

void endShell(struct Shell& s);

// A started shell; one that is still running when the case ends (a failed
// check returns early) is ended with it.
struct Shell {
    PROCESS_INFORMATION process = {};
    HWND main = nullptr;
    HWND list = nullptr;
    Shell() = default;
    // A copy would own the same process handles, and both destructors would close them.
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;
    // Harmless after an explicit endShell, which leaves the handles null.
    ~Shell() { endShell(*this); }
};

// Gives an empty string when the call fails, for instance for a window that has just been
// destroyed. Names beyond 63 characters are cut.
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

// EnumWindows takes a plain function, so the search values and the result travel through its
// LPARAM. The class name is compared with exact case.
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
            // TRUE goes on with the enumeration, so the result holds more than the first match.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A process handle becomes signalled when the process ends, so a wait of 0 ms that times out means
// it still runs. A null handle makes the wait fail, which counts as not running.
bool running(const Shell& s) { return WaitForSingleObject(s.process.hProcess, 0) == WAIT_TIMEOUT; }

bool startShell(const std::string& args, Shell& s, bool wantWindow = true) {
    std::string line = "\"" + caseDir + "ZELW.EXE\"" + (args.empty() ? "" : " " + args);
    STARTUPINFOA info = {};
    info.cb = sizeof info;
    // CreateProcessA takes the command line as a writable, NUL-ended buffer, so the string is
    // copied into one.
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, "C:\\", &info, &s.process)) {
        note("cannot start %s", line.c_str());
        return false;
    }
    // s.main and s.list stay null here, so the functions that use the window must not be called on
    // such a shell.
    if (!wantWindow) return true;
    bool found = waitFor([&] {
        auto windows = topWindows(s.process.dwProcessId, "Zelw");
        if (windows.empty()) return false;
        s.main = windows[0];
        s.list = GetDlgItem(s.main, 114);
        // Waiting for at least one line matters: selection keys and settle need something in the
        // list. A menu that does not exist still passes, as it shows the line "Empty menu".
        return s.list != nullptr && sendTo(s.list, LB_GETCOUNT) > 0;
    });
    if (!found) note("the shell's window did not appear");
    // Lets the shell finish starting and reach its message loop. The result is not used, since the
    // window found above decides the outcome.
    WaitForInputIdle(s.process.hProcess, 5000);
    return found;
}

bool waitExit(Shell& s, DWORD limit = 10000) {
    return waitFor([&] { return !running(s); }, limit);
}

// Can be called on a shell that has ended, was never started or was already cleaned up. The object
// is then empty and fit for another startShell.
void endShell(Shell& s) {
    if (s.process.hProcess) {
        if (running(s)) {
            // TerminateProcess returns before the process is gone, hence the wait after it.
            TerminateProcess(s.process.hProcess, 99);
            WaitForSingleObject(s.process.hProcess, 5000);
        }
        CloseHandle(s.process.hProcess);
        CloseHandle(s.process.hThread);
    }
    s.process = PROCESS_INFORMATION{};
    s.main = s.list = nullptr;
}

// Suits captions of top-level windows. GetWindowText does not fetch a control's text from another
// process, which is why itemText sends WM_GETTEXT instead.
std::string windowText(HWND w) {
    char text[512] = {};
    GetWindowTextA(w, text, sizeof text);
    return text;
}

// Asked for in Unicode and turned back into the ANSI bytes the shell added:
// across processes Wine hands LB_GETTEXT back in Unicode whatever was asked.
std::vector<std::string> listLines(HWND list) {
    std::vector<std::string> lines;
    // A timeout gives -1, the loop does not run, and the result is an empty list.
    LRESULT n = sendTo(list, LB_GETCOUNT);
    for (LRESULT i = 0; i < n; ++i) {
        LRESULT length = sendTo(list, LB_GETTEXTLEN, static_cast<WPARAM>(i));
        // One more element than the text length, for the NUL that LB_GETTEXT adds.
        std::vector<wchar_t> wide(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
        DWORD_PTR got = 0;
        if (!SendMessageTimeoutW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide.data()),
                                 SMTO_NORMAL, 5000, &got))
            got = 0;
        // LB_GETTEXT returns the length copied, or LB_ERR. The cast to a signed type turns LB_ERR
        // into a negative number, which becomes 0 characters.
        int count = static_cast<int>(static_cast<LRESULT>(got) > 0 ? got : 0);
        // A character can take two bytes in a double-byte ANSI code page, so 9 characters get 19
        // bytes of room. The string is cut to the real length afterwards.
        std::string text(static_cast<std::size_t>(count) * 2 + 1, '\0');
        int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), count, text.data(), static_cast<int>(text.size()),
                                        nullptr, nullptr);
        text.resize(bytes > 0 ? static_cast<std::size_t>(bytes) : 0);
        lines.push_back(text);
    }
    return lines;
}

// Counts from 0; -1 means no selection or no answer in time. The editor's commands and the shell's
// arguments count items from 1.
int selection(const Shell& s) { return static_cast<int>(sendTo(s.list, LB_GETCURSEL)); }

RECT rectOf(HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    return r;
}

// Posted keys reach the window whether or not it is in front, but they do not change the keyboard
// state. A case that needs Shift or Ctrl held down uses keyInput for that key.
void key(HWND target, UINT vk) {
    UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    // The low word is the repeat count, 1, and the scan code starts at bit 16. With scan code 0x1C
    // the value is 0x001C0001.
    PostMessageA(target, WM_KEYDOWN, vk, static_cast<LPARAM>(1 | scan << 16));
    // Bits 30 and 31 say that the key was down before and is now going up. With scan code 0x1C the
    // value is 0xC01C0001.
    PostMessageA(target, WM_KEYUP, vk, static_cast<LPARAM>(1 | scan << 16 | 3u << 30));
}

// Posted and not sent, because a command may open a modal box and a sent message would not return
// until that box was answered.
void command(const Shell& s, int id, LPARAM value = 0) { PostMessageA(s.main, WM_COMMAND, static_cast<WPARAM>(id), value); }

// Everything posted to the shell before this has been handled (a modal box
// it shows meanwhile handles posted messages too).
bool settle(const Shell& s) {
    // A new mark for each call, so the value left by an earlier settle cannot end this wait too
    // soon.
    static LPARAM mark = 0x5A000000;
    ++mark;
    PostMessageA(s.list, LB_SETITEMDATA, 0, mark);
    return waitFor([&] { return sendTo(s.list, LB_GETITEMDATA, 0) == mark; }, 10000);
}

// Selects a line the way the user's arrow keys would.
bool selectLine(const Shell& s, int line) {
    // Read once, so earlier selection changes should have taken effect before the call. At most
    // one of the two loops runs: from 0 to 3 it posts three VK_DOWN, and from 3 to 3 nothing.
    int now = selection(s);
    for (int i = now; i < line; ++i) key(s.list, VK_DOWN);
    for (int i = now; i > line; --i) key(s.list, VK_UP);
    return waitFor([&] { return selection(s) == line; }, 5000);
}

void enter(const Shell& s) { key(s.list, VK_RETURN); }

// The list is showing at a height of its own (not the title bar).
bool listFitsNow(const Shell& s) {
    RECT r = rectOf(s.main);
    // The same as more than C + 3 in terms of metrics(). The title bar case drags the window to C
    // + 2 and expects it to count as a title bar.
    return r.bottom - r.top > GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CXFRAME) + 3;
}

// ---- Dialogs and message boxes ------------------------------------------------

// A dialog or message box of the shell's, by its caption ("" = any).
HWND waitDialog(const Shell& s, const std::string& caption = "", DWORD limit = 10000) {
    // Stays null when the limit passes, so callers wrap the result in REQUIRE or test it.
    HWND found = nullptr;
    waitFor(
        [&] {
            // "#32770" is the system's class for dialogs, and message boxes share it. The caption
            // must match exactly, leading blanks included, as in "  Recorder".
            for (HWND w : topWindows(s.process.dwProcessId, "#32770"))
                if (caption.empty() || windowText(w) == caption) {
                    found = w;
                    return true;
                }
            return false;
        },
        limit);
    return found;
}

// Looks once and does not wait. Call settle first, or a box the shell is about to show would be
// missed.
bool noDialog(const Shell& s) { return topWindows(s.process.dwProcessId, "#32770").empty(); }

std::string itemText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) return "<none>";
    char text[512] = {};
    sendTo(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// The text of a message box.
std::string boxText(HWND box) { return itemText(box, 0xFFFF); }

// Posts the message a click on the button would send. Posting matters, since the shell may go on
// to open its next box while still handling this one.
void press(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// A hidden window counts as gone, since a dialog may be hidden before it is destroyed.
bool gone(HWND w) {
    return waitFor([&] { return !IsWindow(w) || !IsWindowVisible(w); }, 5000);
}

// Answers the message box with that caption and returns its text.
std::string answerBox(const Shell& s, const std::string& caption, int button) {
    HWND box = waitDialog(s, caption);
    // Returned in place of the text, so the caller's CHECK_TEXT fails and shows which box did not
    // come.
    if (!box) return "<no box \"" + caption + "\">";
    // Read before the button is pressed, while the box still exists.
    std::string text = boxText(box);
    press(box, button);
    // Without this wait, a second call with the same caption could find the old box. The keywords
    // case answers two boxes titled "A message from ZEL" in a row.
    gone(box);
    return text;
}

// Types into a dialog's edit control, key by key, as a user does.
void type(HWND dialog, const std::string& text) {
    // Control 200 is the input field in both kinds of dialog the cases fill in.
    HWND edit = GetDlgItem(dialog, 200);
    // As single characters the text passes through the field's own length limit, which
    // SetDlgItemTextA would bypass. The unsigned type keeps bytes above 0x7F from turning into
    // negative values.
    for (unsigned char c : text) PostMessageA(edit, WM_CHAR, c, 1);
    // Ends when the field holds as many characters as were typed, or 40. A shorter limit runs out
    // the 2 seconds: 11 characters typed into the 8-character password field stop at 8. Text
    // already in the field counts too, so cases clear a prefilled field first.
    waitFor([&] { return itemText(dialog, 200).size() >= text.size() || itemText(dialog, 200).size() >= 40; }, 2000);
}

// Fills and confirms the PASS or PARAMS dialog.
void answerDialog(HWND dialog, const std::string& text, int button = IDOK) {
    // Empty text leaves the field as it is, so the dialog is confirmed or cancelled with what it
    // already shows.
    type(dialog, text);
    press(dialog, button);
    // The questions of one item share a caption, so the old dialog must be gone before the caller
    // waits for the next one.
    gone(dialog);
}

// ---- Screen -----------------------------------------------------------------

struct Metrics {
    int W, H, F, C, M;
};

// F is set before C because C includes it. With a frame of 4 and a caption of 19, F is 8 and C is
// 27.
Metrics metrics() {
    Metrics m;
    m.W = GetSystemMetrics(SM_CXSCREEN);
    m.H = GetSystemMetrics(SM_CYSCREEN);
    m.F = 2 * GetSystemMetrics(SM_CXFRAME);
    m.C = GetSystemMetrics(SM_CYCAPTION) + m.F;
    m.M = GetSystemMetrics(SM_CYMENU);
    return m;
}

// Measures on a screen DC, with no window needed. The earlier font goes back in before the DC is
// released, since a DC should not be returned with a borrowed object selected. The caller keeps
// ownership of the font.
int measure(HFONT font, const std::string& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ before = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, before);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

// tmHeight is ascent plus descent, the line height the cases compare with the list's
// LB_GETITEMHEIGHT.
int fontHeight(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ before = SelectObject(dc, font);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, before);
    ReleaseDC(nullptr, dc);
    return tm.tmHeight;
}

// Stock objects belong to the system, so callers need not delete them.
HFONT stock(int which) { return static_cast<HFONT>(GetStockObject(which)); }

// The Big width for these names in this font, worked out independently.
int bigWidth(const std::vector<std::string>& names, HFONT font) {
    Metrics m = metrics();
    // The menu bar sets a lower limit, measured in the system font whatever font the list uses.
    int widest = measure(stock(SYSTEM_FONT), "=File==Size==Help=====");
    for (const std::string& n : names) widest = std::max(widest, measure(font, n));
    // With 160 for the menu bar, names of 120 and 200, a thumb of 16 and F of 8, the width is 200
    // + 16 + 8 + 5 = 229.
    return widest + GetSystemMetrics(SM_CYVTHUMB) + m.F + 5;
}

int titlebarWidth() {
    Metrics m = metrics();
    // With C of 27 and F of 8 this adds 46 to the width of the 28 characters.
    return measure(stock(SYSTEM_FONT), std::string(28, '=')) + 2 * m.C - m.F;
}

// Reads the screen itself, so a window lying on top of the shell would be seen instead. A point
// off the screen gives CLR_INVALID.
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
    // GetDIBits below needs a bitmap that is not selected into a DC, so it is taken out first.
    SelectObject(memory, before);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = m.W;
    // A positive height gives the rows from the bottom up, the usual order in a BMP file.
    header.biHeight = m.H;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Rows of a bitmap are padded to a multiple of 4 bytes: 1022 pixels make 3066 bytes and a
    // stride of 3068.
    int stride = (m.W * 3 + 3) & ~3;
    std::vector<char> pixels(static_cast<std::size_t>(stride) * m.H);
    GetDIBits(memory, bitmap, 0, m.H, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, 14 + 40 = 54 bytes in, because 24-bit images
    // have no colour table.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::string bytes(reinterpret_cast<char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<char*>(&header), sizeof header);
    bytes.append(pixels.data(), pixels.size());
    // shotDir comes from the command line without a closing backslash, unlike caseDir.
    writeFile(shotDir + "\\" + name + ".bmp", bytes);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// ---- Real input ---------------------------------------------------------------

void keyInput(WORD vk, bool up) {
    // SendInput feeds the system's input, so the key goes to the window in front and changes the
    // keyboard state that programs ask for. A key pressed here stays down until it is released
    // with up set, so cases release it before a REQUIRE can return.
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
    // Absolute positions run from 0 to 65535 across the screen. With W 1024, x = 1023 gives 65535
    // and x = 512 gives 32799.
    in.mi.dx = x * 65535 / (m.W - 1);
    in.mi.dy = y * 65535 / (m.H - 1);
    // The move flag is added to each event, so a button press lands at the given point, and flags
    // of 0 just moves the pointer.
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
}

// Moves first, then sends two clicks at the same spot without a pause, so they fall within the
// system's double-click time.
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
    // The keys go to whatever window is in front, so nothing is typed until the shell is there.
    // False means that it did not get there in time.
    if (!waitFor([&] { return GetForegroundWindow() == s.main; }, 3000)) return false;
    keyInput(VK_MENU, false);
    // Virtual key codes of letters equal the ASCII capitals, so letter must be upper case. 'B' is
    // the B key, while 'b' has the code of a numeric pad key.
    keyInput(static_cast<WORD>(letter), false);
    keyInput(static_cast<WORD>(letter), true);
    keyInput(VK_MENU, true);
    return true;
}

// The screen point in the middle of a list line.
POINT linePoint(const Shell& s, int line) {
    RECT r = {};
    // The rectangle is in the list's client coordinates, which is why the middle is converted to
    // screen coordinates below.
    sendTo(s.list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&r));
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(s.list, &p);
    return p;
}

// ---- The stand-in editor --------------------------------------------------------

struct EditorSide {
    HWND window = nullptr;
    // Command number and lParam in the order of arrival. It keeps growing, so cases clear it
    // before the step whose commands they look for.
    std::vector<std::pair<int, LPARAM>> received;
    bool activated = false;
    int endSessionAsked = 0;    // the session may not end: we are still testing
};
// Global because the window procedure has no other way to reach it.
EditorSide editor;

LRESULT CALLBACK editorProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        editor.received.emplace_back(LOWORD(wParam), lParam);
        return 0;
    }
    if (message == WM_QUERYENDSESSION) {
        ++editor.endSessionAsked;
        // FALSE refuses the end of the session, so the driver keeps running and can check how the
        // shell copes with a refusal.
        return FALSE;
    }
    // Just noted; the message still goes on to DefWindowProcA for the default handling of
    // activation.
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) editor.activated = true;
    return DefWindowProcA(w, message, wParam, lParam);
}

HWND makeEditorWindow(int x, int y, int width, int height) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = editorProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ZELWEDIT";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    // A second call in one run fails because the class exists, which does no harm: the window is
    // created from the class already there.
    RegisterClassA(&wc);
    editor.window = CreateWindowA("ZELWEDIT", "Zel editor (stand-in)", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width,
                                  height, nullptr, nullptr, wc.hInstance, nullptr);
    pump();
    return editor.window;
}

// The commands the shell has posted to the editor so far, in order.
std::vector<std::pair<int, LPARAM>> editorGot() {
    // Posted commands enter the list when they are dispatched, so the queue is emptied before the
    // copy is made.
    pump();
    return editor.received;
}

LPARAM half(const std::string& name8, int which) {
    std::uint32_t v = 0;
    // Goes from the last character to the first, so the first ends up in the lowest byte. "GAMES
    // " gives 0x454D4147 for half 0 ("GAME") and 0x20202053 for half 1 ("S   "). name8 must hold
    // at least 8 characters.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(name8[which * 4 + i]);
    return static_cast<LPARAM>(v);
}

// ---- Registry and WIN.INI --------------------------------------------------------

const char* const winlogonKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";

std::string winlogonShell() {
    HKEY key;
    char value[512] = {};
    // One byte is held back so the text stays NUL-ended even if the stored value is not. A missing
    // key or value gives an empty string.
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
    // The size includes the closing NUL, as REG_SZ data should.
    RegSetValueExA(key, "Shell", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

// ---- The cases ----------------------------------------------------------------

const char* const colourNames[] = {"  Word processor", "Games", "Caf\xC9 list", "DOS prompt"};

WINE_CASE(big_size_colours_and_font) {
    prepareCase("big");
    // Text 'P' (white) on 'E' (dark blue), the system's fixed-pitch font.
    std::vector<Item> items;
    for (const char* n : colourNames) items.push_back({n, "PAUSE", ""});
    writeMenu("ABCDEFGH", settingsLine('1', '0', 'P', 'E'), std::string(50, ' ') + "3", items);
    Shell s;
    // The argument has a foreign folder, lower case and ten letters. The caption checked next
    // shows what is left of it: no folder or extension, upper case, cut to 8 characters.
    REQUIRE(startShell("C:\\ELSEWHERE\\abcdefghij.zel", s));

    CHECK_TEXT(windowText(s.main), "ZEL -- ABCDEFGH");
    std::vector<std::string> lines = listLines(s.list);
    REQUIRE(lines.size() == 4);
    for (int i = 0; i < 4; ++i) CHECK_TEXT(lines[i], colourNames[i]);
    CHECK_INT(selection(s), 0);

    Metrics m = metrics();
    int B = bigWidth(lines, stock(SYSTEM_FIXED_FONT));
    RECT r = rectOf(s.main);
    CHECK_INT(r.left, (m.W - B) / 2);
    CHECK_INT(r.top, m.H / 20);
    CHECK_INT(r.right - r.left, B);
    // With H of 768 the window starts at 38 and may reach 38 + 729 = 767. The next check asks that
    // less than three lines of that room are left over.
    CHECK(r.bottom <= m.H / 20 + 19 * m.H / 20);
    CHECK(r.bottom > m.H / 20 + 19 * m.H / 20 - 3 * fontHeight(stock(SYSTEM_FIXED_FONT)));
    // The window ends with the list's last whole line.
    RECT l = rectOf(s.list), client;
    GetClientRect(s.main, &client);
    POINT origin = {0, 0};
    ClientToScreen(s.main, &origin);
    CHECK_INT(l.bottom, origin.y + client.bottom);
    int itemHeight = static_cast<int>(sendTo(s.list, LB_GETITEMHEIGHT, 0));
    CHECK_INT(itemHeight, fontHeight(stock(SYSTEM_FIXED_FONT)));
    RECT inner;
    GetClientRect(s.list, &inner);
    // No remainder means that the list shows whole lines.
    CHECK_INT(inner.bottom % itemHeight, 0);

    // Colours: the list's background below the items, and white text.
    CHECK(waitFor([&] { return pixel(l.left + 5, l.bottom - 5) == RGB(0, 0, 128); }, 3000));
    POINT p = linePoint(s, 1);
    bool white = false;
    for (int x = l.left + 2; x < p.x + 40 && !white; ++x) white = pixel(x, p.y) == RGB(255, 255, 255);
    CHECK(white);
    screenshot("big");
    endShell(s);
}

WINE_CASE(titlebar_and_icon_captions) {
    prepareCase("titlebar");
    writeMenu("TOOLS", settingsLine(), "", {{"  First Tool", "PAUSE", ""}, {"Caf\xC9 Two", "PAUSE", ""}});
    Shell s;
    // The "t" after the menu name asks for the title bar form at once.
    REQUIRE(startShell("TOOLS t", s));
    Metrics m = metrics();
    int T = titlebarWidth();
    RECT r = rectOf(s.main);
    // The window hangs over the screen's edge. With H 768, F 8 and C 27 the top is 746 and the
    // height 26, so the bottom lies at 772, half the frame below the screen. On the right it
    // sticks out by C - F/2 = 23.
    CHECK_INT(r.left, m.W - T + m.C - m.F / 2);
    CHECK_INT(r.top, m.H + 1 + m.F / 2 - m.C);
    CHECK_INT(r.right - r.left, T);
    CHECK_INT(r.bottom - r.top, m.C - 1);
    // As a title bar the caption is the selected item's name, without its leading blanks and in
    // lower case.
    CHECK_TEXT(windowText(s.main), "first tool");
    screenshot("titlebar");

    // The selection shows in the caption while the list is not showing.
    key(s.list, VK_DOWN);
    CHECK(waitFor([&] { return windowText(s.main) == "caf\xE9 two"; }));

    // Big again (Alt+B), then a caption double-click back to Titlebar.
    CHECK(altKey(s, 'B'));
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- TOOLS"; }));
    RECT big = rectOf(s.main);
    CHECK_INT(big.top, m.H / 20);
    PostMessageA(s.main, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    CHECK(waitFor([&] { return rectOf(s.main).top == m.H + 1 + m.F / 2 - m.C; }));
    CHECK_TEXT(windowText(s.main), "caf\xE9 two");
    PostMessageA(s.main, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    CHECK(waitFor([&] { return rectOf(s.main).top == m.H / 20; }));

    // Dragged to a height of C + 2 it is a title bar; higher, the list again.
    RECT now = rectOf(s.main);
    MoveWindow(s.main, now.left, 100, now.right - now.left, m.C + 2, TRUE);
    CHECK(waitFor([&] { return windowText(s.main) == "caf\xE9 two"; }));
    MoveWindow(s.main, now.left, 100, now.right - now.left, 300, TRUE);
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- TOOLS"; }));

    // The system menu's entries do the same as the Size menu's.
    PostMessageA(s.main, WM_SYSCOMMAND, 402, 0);
    // Command 402 gives the title bar, 403 below the large window.
    CHECK(waitFor([&] { return rectOf(s.main).top == m.H + 1 + m.F / 2 - m.C; }));
    PostMessageA(s.main, WM_SYSCOMMAND, 403, 0);
    CHECK(waitFor([&] { return rectOf(s.main).top == m.H / 20; }));

    // As an icon: the item's name, and keys still move through the list.
    command(s, 304);
    CHECK(waitFor([&] { return IsIconic(s.main) != 0; }));
    CHECK(waitFor([&] { return windowText(s.main) == "caf\xE9 two"; }));
    // Goes to the main window as WM_SYSKEYDOWN, the form in which Windows delivers keys to an
    // active window when nothing has the keyboard focus, as with an icon.
    PostMessageA(s.main, WM_SYSKEYDOWN, VK_UP, 1);
    CHECK(waitFor([&] { return windowText(s.main) == "first tool"; }));
    screenshot("icon");
    endShell(s);
}

WINE_CASE(enter_starts_a_found_program_directly) {
    prepareCase("direct");
    writeMenu("MAINMENU", settingsLine('1'), "", {{"Title", "", ""}, {"  Recorder", rec("one two"), ""}});
    Shell s;
    REQUIRE(startShell("", s));
    REQUIRE(selectLine(s, 1));
    enter(s);
    HWND box = waitDialog(s, "  Recorder");
    REQUIRE(box);
    CHECK_TEXT(boxText(box), "Execute?");
    screenshot("execute");
    press(box, IDYES);
    REQUIRE(waitFor([] { return records().size() == 1; }));
    Record r = records()[0];
    CHECK_TEXT(trimRight(r.commandLine), caseDir + "BIN\\REC.EXE one two");
    // The program starts in its own folder, given without a closing backslash.
    CHECK_TEXT(r.directory, caseDir + "BIN");
    CHECK_INT(r.show, SW_SHOWNORMAL);
    // One plain command with a program that can be found needs no batch file; the batch case shows
    // the other way.
    CHECK(!fileExists(caseDir + "ZEL$$.BAT"));

    // No: nothing runs.
    REQUIRE(settle(s));
    // Lets the guard against a second start pass, which ignores an Enter within 250 ms. Other
    // cases wait for the same reason.
    Sleep(300);
    enter(s);
    CHECK_TEXT(answerBox(s, "  Recorder", IDNO), "Execute?");
    // Gives a start that should not happen the time to happen before the records are counted.
    REQUIRE(settle(s));
    CHECK_INT(records().size(), 1);
    endShell(s);
}

WINE_CASE(double_click_runs_the_clicked_item) {
    prepareCase("dblclick");
    writeMenu("MAINMENU", settingsLine('0'), "",
              {{"First", rec("first"), ""}, {"Second", rec("second"), ""}, {"Third", rec("third"), ""}});
    Shell s;
    REQUIRE(startShell("", s));
    // Real mouse input goes to the window under the pointer, so the shell has to be on top.
    SetForegroundWindow(s.main);
    POINT p = linePoint(s, 2);
    doubleClick(p.x, p.y);
    REQUIRE(waitFor([] { return records().size() == 1; }));
    CHECK_TEXT(trimRight(records()[0].commandLine), rec("third"));
    CHECK_INT(selection(s), 2);
    // A right double-click on the caption runs the current item too.
    Sleep(300);
    PostMessageA(s.main, WM_NCRBUTTONDBLCLK, HTCAPTION, 0);
    REQUIRE(waitFor([] { return records().size() == 2; }));
    CHECK_TEXT(trimRight(records()[1].commandLine), rec("third"));
    // So does a left double-click on the caption with Ctrl held.
    Sleep(300);
    // Ctrl must be really down, because a posted message does not carry the keyboard state the
    // shell would ask for.
    keyInput(VK_CONTROL, false);
    PostMessageA(s.main, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    // The result is kept so that Ctrl is released whatever the outcome.
    bool ran = waitFor([] { return records().size() == 3; });
    keyInput(VK_CONTROL, true);
    CHECK(ran);
    // Without Ctrl the same double-click turns the window into a title bar; here the list must
    // still be showing.
    CHECK(listFitsNow(s));
    endShell(s);
}

WINE_CASE(batch_file_for_the_command_processor) {
    prepareCase("batch");
    writeFile(caseDir + "SUB.BAT", "@ECHO OFF\r\n" + rec("sub") + "\r\n");
    // Set before the shell starts, which inherits it. It lets the bare name REC.EXE be found in
    // BIN.
    SetEnvironmentVariableA("PATH", (caseDir + "BIN;C:\\windows\\system32;C:\\windows").c_str());
    writeMenu("MAINMENU", settingsLine('0'), "", {{"Batch", "ECHO one>OUT.TXT~SUB.BAT~REC.EXE after", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    enter(s);
    REQUIRE(waitFor([] { return records().size() == 2; }, 20000));
    // Drops the drive and the closing backslash: "C:\ZT\batch\" has 12 characters, and the 9 from
    // position 2 are "\ZT\batch".
    std::string home = caseDir.substr(2, caseDir.size() - 3);
    // "~" separates the commands. The batch file among them gets CALL, without which control would
    // not come back for REC.EXE, and the file ends by returning to the program's folder.
    CHECK_TEXT(readFile(caseDir + "ZEL$$.BAT"), "@ECHO OFF\r\nCLS\r\nECHO one>OUT.TXT\r\nCALL SUB.BAT\r\n"
                                               "REC.EXE after\r\nC:\r\nCD" + home + "\r\n");
    std::vector<Record> r = records();
    CHECK(r[0].commandLine.find("sub") != std::string::npos);
    CHECK(r[1].commandLine.find("after") != std::string::npos);
    CHECK_TEXT(r[1].directory, caseDir.substr(0, caseDir.size() - 1));
    CHECK(waitFor([] { return readFile(caseDir + "OUT.TXT").rfind("one", 0) == 0; }));
    endShell(s);
}

WINE_CASE(keywords_titles_and_messages) {
    prepareCase("keywords");
    // The recorder stands in for the command processor, so the DOS item leaves a record and opens
    // no prompt.
    SetEnvironmentVariableA("COMSPEC", recorderPath().c_str());
    writeMenu("MAINMENU", settingsLine('0'), "",
              {{"DOS prompt", "DOS", ""},
               {"Windows", "win /s", ""},
               {"Quit Windows", "QUIT", ""},
               {"== Tools ==", "~~", ""},
               {"Plain title", "", ""},
               {"Nothing", "C:", ""},
               {"Missing", "C:\\NOPE\\X.EXE", ""},
               {"Remark only", "REM nothing here", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    enter(s);
    REQUIRE(waitFor([] { return records().size() == 1; }));
    CHECK_TEXT(trimRight(records()[0].commandLine), recorderPath());

    Sleep(300);
    REQUIRE(selectLine(s, 1));
    enter(s);
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK), "You're already in Windows!");

    REQUIRE(selectLine(s, 2));
    enter(s);
    CHECK_TEXT(answerBox(s, "Exit Windows?", IDNO), "Do you want to end your Windows session?");
    REQUIRE(settle(s));
    CHECK(running(s));

    // A title's message comes the second time with the same count of "~".
    REQUIRE(selectLine(s, 3));
    enter(s);
    REQUIRE(settle(s));
    CHECK(noDialog(s));
    enter(s);
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK),
               "\"== Tools ==\"\n\r\n\rThis is a title -- not a program or menu.");
    REQUIRE(selectLine(s, 4));
    enter(s);
    REQUIRE(settle(s));
    CHECK(noDialog(s));

    REQUIRE(selectLine(s, 5));
    enter(s);
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK), "This item doesn't do anything!");
    REQUIRE(selectLine(s, 6));
    enter(s);
    // One Enter brings two boxes with the same caption, first for the directory and then for the
    // file, so they must be answered in this order.
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK), "I can't find directory \"CD\\NOPE\"!");
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK), "I can't find file \"X.EXE\"!");
    REQUIRE(selectLine(s, 7));
    enter(s);
    REQUIRE(settle(s));
    // The one record is still that of the DOS item; none of the later items started a program.
    CHECK_INT(records().size(), 1);
    endShell(s);
}

WINE_CASE(links_load_other_menus) {
    prepareCase("links");
    writeMenu("MAINMENU", settingsLine('0'), "", {{"Games", "games.zel", ""}, {"Gone", "NOWHERE.ZEL", ""}});
    writeMenu("GAMES", settingsLine('0'), "", {{"Chess", rec("chess"), ""}, {"Back", "MAINMENU.ZEL", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    enter(s);
    // The link was written in lower case, the caption shows the name in capitals.
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- GAMES"; }));
    std::vector<std::string> lines = listLines(s.list);
    CHECK(lines.size() == 2 && lines[0] == "Chess");
    CHECK_INT(selection(s), 0);
    REQUIRE(selectLine(s, 1));
    enter(s);
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- MAINMENU"; }));
    CHECK_INT(selection(s), 0);
    REQUIRE(selectLine(s, 1));
    enter(s);
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- NOWHERE"; }));
    lines = listLines(s.list);
    // A menu file that does not exist still gives one line, so selection and settle keep working.
    CHECK(lines.size() == 1 && lines[0] == "Empty menu");
    // Nothing can run from "Empty menu".
    enter(s);
    REQUIRE(settle(s));
    CHECK(noDialog(s));
    CHECK_INT(records().size(), 0);
    endShell(s);
}

WINE_CASE(second_start_within_250_ms_is_ignored) {
    prepareCase("guard");
    writeMenu("MAINMENU", settingsLine('0'), "", {{"Once", rec("once"), ""}});
    Shell s;
    REQUIRE(startShell("", s));
    enter(s);
    enter(s);
    // Accepts more than one record, so that a wrongly accepted second start shows up in the count
    // below and not as a timeout here.
    REQUIRE(waitFor([] { return records().size() >= 1; }));
    REQUIRE(settle(s));
    CHECK_INT(records().size(), 1);
    Sleep(300);
    enter(s);
    CHECK(waitFor([] { return records().size() == 2; }));
    endShell(s);
}

WINE_CASE(shift_and_five_tildes_start_minimised) {
    prepareCase("minimised");
    writeMenu("MAINMENU", settingsLine('0'), "",
              {{"Normal", rec("normal"), ""}, {"Five", "~~~~~" + rec("five"), ""}, {"Four", "~~~~" + rec("four"), ""}});
    Shell s;
    REQUIRE(startShell("", s));
    keyInput(VK_SHIFT, false);
    enter(s);
    // Stored first, so Shift is released before REQUIRE can leave the case. A key left down would
    // affect later input.
    bool started = waitFor([] { return records().size() == 1; });
    keyInput(VK_SHIFT, true);
    REQUIRE(started);
    CHECK_INT(records()[0].show, SW_SHOWMINNOACTIVE);
    Sleep(300);
    REQUIRE(selectLine(s, 1));
    enter(s);
    REQUIRE(waitFor([] { return records().size() == 2; }));
    CHECK_INT(records()[1].show, SW_SHOWMINNOACTIVE);
    Sleep(300);
    REQUIRE(selectLine(s, 2));
    enter(s);
    REQUIRE(waitFor([] { return records().size() == 3; }));
    // Four tildes are not enough: the program starts with the normal show value.
    CHECK_INT(records()[2].show, SW_SHOWNORMAL);
    endShell(s);
}

WINE_CASE(after_launch_shrinks_the_shell) {
    prepareCase("afterlaunch");
    writeMenu("MAINMENU", settingsLine('0', '2'), "", {{"Bar", rec("bar"), ""}});
    writeMenu("ICON", settingsLine('0', '1'), "", {{"Icon", rec("icon"), ""}});
    Shell s;
    REQUIRE(startShell("", s));
    enter(s);
    REQUIRE(waitFor([] { return records().size() == 1; }));
    Metrics m = metrics();
    CHECK_INT(rectOf(s.main).top, m.H + 1 + m.F / 2 - m.C);
    CHECK_TEXT(windowText(s.main), "bar");
    endShell(s);
    REQUIRE(startShell("ICON", s));
    enter(s);
    // REC.TXT is emptied by prepareCase and not between shells, so this is record 2 of the case.
    REQUIRE(waitFor([] { return records().size() == 2; }));
    CHECK(IsIconic(s.main));
    endShell(s);
}

WINE_CASE(item_password) {
    prepareCase("itempass");
    writeMenu("MAINMENU", settingsLine('0'), "", {{"Locked", rec("locked"), "se cret"}});
    Shell s;
    REQUIRE(startShell("", s));
    // Wrong: the message, nothing runs.
    enter(s);
    HWND pass = waitDialog(s, "Locked");
    REQUIRE(pass);
    CHECK_TEXT(itemText(pass, 300), "What is the required password for using this program?");
    screenshot("pass");
    answerDialog(pass, "nope");
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK), "Sorry, your password didn't match.");
    // Cancel and an empty answer: no message.
    enter(s);
    pass = waitDialog(s, "Locked");
    REQUIRE(pass);
    answerDialog(pass, "", IDCANCEL);
    enter(s);
    pass = waitDialog(s, "Locked");
    REQUIRE(pass);
    answerDialog(pass, "");
    REQUIRE(settle(s));
    CHECK(noDialog(s));
    CHECK_INT(records().size(), 0);
    // The field takes 8 characters; blanks and case do not matter.
    enter(s);
    pass = waitDialog(s, "Locked");
    REQUIRE(pass);
    type(pass, "abcdefghijk");
    // 11 characters were typed and 8 are kept.
    CHECK_INT(itemText(pass, 200).size(), 8);
    // The field is full, so further characters would be refused unless it is cleared first.
    SetDlgItemTextA(pass, 200, "");
    answerDialog(pass, "sE cReT");
    CHECK(waitFor([] { return records().size() == 1; }));
    endShell(s);
}

WINE_CASE(editor_password_and_start) {
    prepareCase("editpass");
    // The recorder takes the editor's place, so starting the editor leaves a record with its
    // command line.
    CopyFileA(recorderSource.c_str(), (caseDir + "ZELWEDIT.EXE").c_str(), FALSE);
    writeMenu("MAINMENU", settingsLine('0'), "menupw", {{"One", "PAUSE", ""}, {"Two", "PAUSE", ""}});
    writeMenu("OPEN", settingsLine('0'), "          message", {{"One", "PAUSE", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    REQUIRE(selectLine(s, 1));
    command(s, 301);
    HWND pass = waitDialog(s, "Please type password");
    REQUIRE(pass);
    CHECK_TEXT(itemText(pass, 300), "What is the required password for using the menu editor?");
    answerDialog(pass, "wrong");
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK), "Sorry, your password didn't match.");
    CHECK_INT(records().size(), 0);
    // Alt+E is the same command.
    CHECK(altKey(s, 'E'));
    pass = waitDialog(s, "Please type password");
    REQUIRE(pass);
    answerDialog(pass, "MenuPW");
    REQUIRE(waitFor([] { return records().size() == 1; }));
    // The item is counted from 1, so selection 1 is passed as 2. The password was also accepted in
    // mixed case.
    CHECK_TEXT(trimRight(records()[0].commandLine), "ZELWEDIT.EXE MAINMENU.ZEL 2");
    endShell(s);
    // No password: the editor starts at once.
    REQUIRE(startShell("OPEN", s));
    Sleep(300);
    command(s, 401);
    REQUIRE(waitFor([] { return records().size() == 2; }));
    CHECK_TEXT(trimRight(records()[1].commandLine), "ZELWEDIT.EXE OPEN.ZEL 1");
    endShell(s);
}

WINE_CASE(questions_and_the_remembered_answer) {
    prepareCase("questions");
    writeMenu("MAINMENU", settingsLine('0'), "",
              {{"Ask", rec("^First?^ ^Second?^"), ""}, {"Other", rec("^Other?^"), ""}});
    Shell s;
    REQUIRE(startShell("", s));
    enter(s);
    HWND q = waitDialog(s, "Ask");
    REQUIRE(q);
    CHECK_TEXT(itemText(q, 300), "First?");
    CHECK_TEXT(itemText(q, 200), "");
    screenshot("params");
    answerDialog(q, "alpha  ");
    q = waitDialog(s, "Ask");
    REQUIRE(q);
    CHECK_TEXT(itemText(q, 300), "Second?");
    answerDialog(q, "beta");
    REQUIRE(waitFor([] { return records().size() == 1; }));
    // The blanks typed after "alpha" are gone, and the single blank between the two questions
    // remains.
    CHECK_TEXT(trimRight(records()[0].commandLine), rec("alpha beta"));

    // Again: the first question offers the first answer, the second does not.
    Sleep(300);
    enter(s);
    q = waitDialog(s, "Ask");
    REQUIRE(q);
    CHECK_TEXT(itemText(q, 200), "alpha");
    // Cleared so that the field holds just what is typed next, and type does not count the offered
    // text.
    SetDlgItemTextA(q, 200, "");
    answerDialog(q, "a^b");
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK), "Don't type \"^\" in your answer.");
    // The refused answer restarts the questions at the first one, now with nothing offered.
    q = waitDialog(s, "Ask");
    REQUIRE(q);
    CHECK_TEXT(itemText(q, 300), "First?");
    CHECK_TEXT(itemText(q, 200), "");
    answerDialog(q, "gamma");
    q = waitDialog(s, "Ask");
    REQUIRE(q);
    CHECK_TEXT(itemText(q, 200), "");
    answerDialog(q, "", IDCANCEL);      // cancel stops the run
    REQUIRE(settle(s));
    CHECK_INT(records().size(), 1);

    // An answer is at most 40 characters.
    Sleep(300);
    enter(s);
    q = waitDialog(s, "Ask");
    REQUIRE(q);
    SetDlgItemTextA(q, 200, "");
    type(q, std::string(45, 'w'));
    CHECK_INT(itemText(q, 200).size(), 40);
    answerDialog(q, "", IDCANCEL);

    // Another item asks: no offer.
    REQUIRE(selectLine(s, 1));
    enter(s);
    q = waitDialog(s, "Other");
    REQUIRE(q);
    CHECK_TEXT(itemText(q, 200), "");
    answerDialog(q, "x");
    CHECK(waitFor([] { return records().size() == 2; }));
    endShell(s);
}

WINE_CASE(run_once_mode) {
    prepareCase("runonce");
    writeMenu("MAINMENU", settingsLine('1'), "", {{"First", rec("first"), ""}, {"Locked", rec("locked"), "pw"}});
    Shell s;
    // Item 2 runs without "Execute?" and without its password, then the shell ends.
    REQUIRE(startShell("MAINMENU 2 !", s, false));
    // No window is waited for, as the shell may have ended before one could be seen; its exit is
    // the sign that the run is over.
    CHECK(waitExit(s));
    std::vector<Record> r = records();
    REQUIRE(r.size() == 1);
    CHECK_TEXT(trimRight(r[0].commandLine), rec("locked"));
    endShell(s);
    // Not a number: nothing runs, the shell ends.
    REQUIRE(startShell("MAINMENU X !", s, false));
    CHECK(waitExit(s));
    CHECK_INT(records().size(), 1);
    endShell(s);
}

WINE_CASE(editor_exchange) {
    prepareCase("exchange");
    writeMenu("MAINMENU", settingsLine('0'), "menupw",
              {{"One", "PAUSE", ""}, {"Two", "PAUSE", ""}, {"Three", "PAUSE", ""}, {"Games", "GAMES.ZEL", ""}});
    writeMenu("GAMES", settingsLine('0'), "", {{"Chess", "PAUSE", ""}, {"Go", "PAUSE", ""}});
    Metrics m = metrics();
    // Placed at the top of the screen so the shell has room below it. It must exist before its
    // handle is passed with command 799.
    REQUIRE(makeEditorWindow(100, 0, 500, 200));
    RECT e = rectOf(editor.window);
    Shell s;
    REQUIRE(startShell("", s));

    // 799: the shell goes right below the editor.
    command(s, 799, static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(editor.window) & 0xFFFFFFFF));
    REQUIRE(settle(s));
    RECT r = rectOf(s.main);
    CHECK_INT(r.top, e.bottom);
    CHECK_INT(r.left, (m.W - (r.right - r.left)) / 2);
    CHECK(r.bottom <= m.H);

    // The shell reports every change of the selection with 703.
    editor.received.clear();
    key(s.list, VK_DOWN);
    CHECK(waitFor([] {
        // The selection moved from 0 to 1, and the command reports it counted from 1, hence 2. The
        // search accepts other commands in between.
        for (auto& c : editorGot())
            if (c.first == 703 && c.second == 2) return true;
        return false;
    }));
    // 795 selects, a number above the items is ignored.
    command(s, 795, 3);
    CHECK(waitFor([&] { return selection(s) == 2; }));
    command(s, 795, 99);
    REQUIRE(settle(s));
    CHECK_INT(selection(s), 2);
    // 796, 797, 798: another menu, with the item given.
    command(s, 796, 2);
    // Item number first, then the two halves of the name. The menu changes after the second half,
    // so the three go out in this order.
    command(s, 797, half("GAMES   ", 0));
    command(s, 798, half("GAMES   ", 1));
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- GAMES"; }));
    CHECK_INT(selection(s), 1);
    CHECK_INT(rectOf(s.main).top, e.bottom);     // still right below the editor
    // A name that tries to leave the program's directory stays inside it.
    command(s, 796, 1);
    // The halves carry "..\M" and "AINM"; the caption below shows that just MAINM is used as the
    // name.
    command(s, 797, half("..\\MAINM", 0));
    command(s, 798, half("..\\MAINM", 1));
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- MAINM"; }));
    CHECK_TEXT(listLines(s.list)[0], "Empty menu");
    command(s, 796, 1);
    command(s, 797, half("MAINMENU", 0));
    command(s, 798, half("MAINMENU", 1));
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- MAINMENU"; }));

    // A link: the editor hears the new name in two halves.
    REQUIRE(selectLine(s, 3));
    // Cleared after selectLine, whose key presses send 703 commands of their own.
    editor.received.clear();
    enter(s);
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- GAMES"; }));
    CHECK(waitFor([] {
        auto got = editorGot();
        bool first = false, second = false;
        for (auto& c : got) {
            // Both halves must arrive. If a number comes more than once, the last value decides.
            if (c.first == 701) first = c.second == half("GAMES   ", 0);
            if (c.first == 702) second = c.second == half("GAMES   ", 1);
        }
        return first && second;
    }));

    // 999: one About box, however often it is asked for.
    command(s, 999);
    HWND about = waitDialog(s, "About ZEL 3.1 for Windows");
    REQUIRE(about);
    command(s, 999);
    REQUIRE(settle(s));
    // The second request opened no further box while the first was still there.
    CHECK_INT(topWindows(s.process.dwProcessId, "#32770").size(), 1);
    screenshot("about");
    press(about, IDCANCEL);
    CHECK(gone(about));

    // Edit menu items with the editor open: no password, the editor comes forward.
    SetForegroundWindow(s.main);
    editor.activated = false;
    command(s, 301);
    CHECK(waitFor([] { return GetForegroundWindow() == editor.window; }, 5000));
    REQUIRE(settle(s));
    CHECK(noDialog(s));

    // Quitting tells the editor.
    editor.received.clear();
    command(s, 305);
    CHECK(waitExit(s));
    CHECK(waitFor([] {
        for (auto& c : editorGot())
            if (c.first == 109) return true;
        return false;
    }));
    endShell(s);
    DestroyWindow(editor.window);
}

// Puts the Winlogon Shell setting and WIN.INI back, however the case ends:
// the other cases share the prefix.
struct ShellSettingGuard {
    // Read when the guard is created, so the guard must come before the first change to the
    // setting.
    std::string before = winlogonShell();
    ~ShellSettingGuard() {
        setWinlogonShell(before);
        // A null value deletes the entry, so the programs named there do not start with later
        // cases.
        WriteProfileStringA("Windows", "load", nullptr);
        WriteProfileStringA("Windows", "run", nullptr);
    }
};

WINE_CASE(acting_as_the_windows_shell) {
    prepareCase("asshell");
    writeMenu("MAINMENU", settingsLine('0'), "", {{"One", "PAUSE", ""}});
    Shell s;
    {
        ShellSettingGuard guard;
        setWinlogonShell("C:\\ZT\\asshell\\ZELW.EXE");
        WriteProfileStringA("Windows", "load", recorderPath().c_str());
        WriteProfileStringA("Windows", "run", recorderPath().c_str());
        REQUIRE(startShell(recorderPath() + " README.TXT", s));
        // Three programs are expected from one start: the "load" entry, the "run" entry and the
        // command line.
        REQUIRE(waitFor([] { return records().size() == 3; }));
        std::vector<Record> r = records();
        CHECK_INT(r[0].show, SW_MINIMIZE);                       // "load"
        CHECK_INT(r[1].show, SW_SHOWNORMAL);                     // "run"
        CHECK_TEXT(r[2].commandLine, recorderPath() + " README.TXT ");
        CHECK(waitFor([&] { return IsIconic(s.main) != 0; }));
        // The command line was a command, not a menu name.
        CHECK_TEXT(listLines(s.list)[0], "One");
        // Quitting asks first; No leaves everything running.
        command(s, 305);
        CHECK_TEXT(answerBox(s, "Exit Windows?", IDNO),
                   "Since ZEL is your Windows shell, if you quit ZEL then you must quit Windows.\r\n\r\n"
                   "Do you want to end your Windows session?");
        REQUIRE(settle(s));
        CHECK(running(s));
        endShell(s);

        // Nothing to start: it opens normally.
        WriteProfileStringA("Windows", "load", nullptr);
        WriteProfileStringA("Windows", "run", nullptr);
        REQUIRE(startShell("", s));
        REQUIRE(settle(s));
        CHECK(!IsIconic(s.main));
        // Still the three from the first start, so this one launched nothing.
        CHECK_INT(records().size(), 3);
        endShell(s);
    }
    // Not named by the setting: an ordinary start whose argument is a menu.
    REQUIRE(startShell("OTHER", s));
    CHECK_TEXT(windowText(s.main), "ZEL -- OTHER");
    command(s, 305);
    CHECK(waitExit(s));
    endShell(s);
}

WINE_CASE(ending_the_windows_session) {
    prepareCase("endsession");
    writeMenu("MAINMENU", settingsLine('0'), "", {{"Quit Windows", "QUIT", ""}});
    // This window receives the question whether the session may end and refuses it. Without the
    // refusal the driver itself could be ended.
    REQUIRE(makeEditorWindow(0, 0, 300, 100));
    Shell s;
    REQUIRE(startShell("", s));
    // Yes to QUIT asks Windows to end the session; refused, the shell stays.
    enter(s);
    CHECK_TEXT(answerBox(s, "Exit Windows?", IDYES), "Do you want to end your Windows session?");
    CHECK(waitFor([] { return editor.endSessionAsked > 0; }));
    REQUIRE(settle(s));
    CHECK(running(s));
    endShell(s);

    // As the Windows shell, quitting with Yes ends the session, and the
    // shell closes even though the session goes on.
    {
        ShellSettingGuard guard;
        setWinlogonShell("ZELW.EXE");
        REQUIRE(startShell("", s));
        // The first half has already raised the counter, so the check below looks for an increase
        // over this value.
        int asked = editor.endSessionAsked;
        command(s, 305);
        answerBox(s, "Exit Windows?", IDYES);
        CHECK(waitExit(s));
        CHECK(waitFor([&] { return editor.endSessionAsked > asked; }));
        endShell(s);
    }
    DestroyWindow(editor.window);
}

WINE_CASE(menu_of_500_items) {
    prepareCase("many");
    std::vector<Item> items;
    // Two items more than the shell takes, so the count of 500 below shows the limit at work.
    for (int i = 1; i <= 502; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Item %03d", i);
        items.push_back({name, rec(std::to_string(i)), ""});
    }
    writeMenu("MAINMENU", settingsLine('0'), "", items);
    Shell s;
    REQUIRE(startShell("", s));
    CHECK_INT(sendTo(s.list, LB_GETCOUNT), 500);
    key(s.list, VK_END);
    REQUIRE(waitFor([&] { return selection(s) == 499; }));
    enter(s);
    REQUIRE(waitFor([] { return records().size() == 1; }));
    // The last of the 500 lines runs its own command, number 500; items 501 and 502 cannot be
    // reached.
    CHECK_TEXT(trimRight(records()[0].commandLine), rec("500"));
    // The editor cannot make it reach further.
    Sleep(300);
    command(s, 795, 501);
    REQUIRE(settle(s));
    CHECK_INT(selection(s), 499);
    endShell(s);
}

WINE_CASE(fixture_menus_fonts_and_old_format) {
    prepareCase("fixtures");
    for (const char* f : {"OLDFORM.ZEL", "FONTS.ZEL", "OEMFONT.ZEL"})
        CopyFileA((fixtureDir + "\\" + f).c_str(), (caseDir + f).c_str(), FALSE);
    Shell s;
    REQUIRE(startShell("OLDFORM", s));
    std::vector<std::string> lines = listLines(s.list);
    REQUIRE(lines.size() == 2);
    CHECK_TEXT(lines[0], "Editor");
    CHECK_TEXT(lines[1], "Word");
    endShell(s);

    // A custom font from its full description.
    REQUIRE(startShell("FONTS", s));
    // The negative height asks for a character height of 24, without internal leading, and 700 is
    // bold. The case expects the shell to arrive at the same font from the fixture.
    HFONT made = CreateFontA(-24, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 34, "Tahoma");
    CHECK_INT(sendTo(s.list, LB_GETITEMHEIGHT, 0), fontHeight(made));
    // Measured while the font still exists; it is deleted on the next line.
    int B = bigWidth(listLines(s.list), made);
    DeleteObject(made);
    CHECK_INT(rectOf(s.main).right - rectOf(s.main).left, B);
    screenshot("custom_font");
    endShell(s);

    REQUIRE(startShell("OEMFONT", s));
    CHECK_INT(sendTo(s.list, LB_GETITEMHEIGHT, 0), fontHeight(stock(OEM_FIXED_FONT)));
    endShell(s);
}

WINE_CASE(quit_and_about_from_the_menu) {
    prepareCase("quit");
    writeMenu("MAINMENU", settingsLine(), "", {{"One", "PAUSE", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    // Alt+Q through the accelerator.
    CHECK(altKey(s, 'Q'));
    CHECK(waitExit(s));
    CHECK(noDialog(s));
    endShell(s);
    REQUIRE(startShell("", s));
    PostMessageA(s.main, WM_SYSCOMMAND, SC_CLOSE, 0);
    CHECK(waitExit(s));
    endShell(s);
}

// ---- Benchmarks (bench/win_bench.sh; not a test case) --------------------------

#define BENCH_CASE(name) WINE_CASE(name)

double nowMs() {
    // The frequency is fixed while the system runs, so it is asked for once.
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    // Converted to double before dividing, which keeps fractions of a millisecond. 15,000,000
    // ticks at 10,000,000 per second give 1500 ms.
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Takes a copy, so sorting leaves the caller's values in order. Nothing is printed for an empty
// set.
void report(const char* what, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    // The middle value of 11 is index 5. With an even count it is the upper of the two middle
    // ones: for 10 runs also index 5.
    std::printf("%-48s median %8.1f ms   min %8.1f   max %8.1f   (%zu runs)\n", what, ms[ms.size() / 2], ms.front(),
                ms.back(), ms.size());
    std::fflush(stdout);
}

BENCH_CASE(bench_shell) {
    prepareCase("bench");
    int reps = 11;
    char value[16] = {};
    // 0, negative and unreadable values keep the default of 11.
    if (GetEnvironmentVariableA("BENCH_REPS", value, sizeof value) > 0 && std::atoi(value) > 0) reps = std::atoi(value);
    std::vector<Item> items;
    for (int i = 1; i <= 500; ++i) items.push_back({"Program number " + std::to_string(i), rec(std::to_string(i)), ""});
    writeMenu("MAINMENU", settingsLine('0'), "", items);

    // The floor: Wine starting a program that only records its start.
    std::vector<double> floor;
    for (int i = 0; i < reps; ++i) {
        std::string line = recorderPath() + " floor";
        std::vector<char> buffer(line.begin(), line.end());
        buffer.push_back('\0');
        STARTUPINFOA info = {};
        info.cb = sizeof info;
        PROCESS_INFORMATION p = {};
        double t0 = nowMs();
        if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &info, &p)) break;
        WaitForSingleObject(p.hProcess, 10000);
        // Covers the whole life of the process, from the call that starts it to its end.
        floor.push_back(nowMs() - t0);
        CloseHandle(p.hProcess);
        CloseHandle(p.hThread);
    }
    report("floor: start and end of a minimal program", floor);

    std::vector<double> start;
    for (int i = 0; i < reps; ++i) {
        Shell s;
        // Repeats startShell's work because that function polls in steps of 15 ms and waits for
        // the shell to go idle, which would blur the measurement.
        std::string line = "\"" + caseDir + "ZELW.EXE\"";
        std::vector<char> buffer(line.begin(), line.end());
        buffer.push_back('\0');
        STARTUPINFOA info = {};
        info.cb = sizeof info;
        double t0 = nowMs();
        if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, "C:\\", &info, &s.process)) break;
        bool shown = false;
        DWORD limit = GetTickCount() + 20000;
        while (!shown && GetTickCount() < limit) {
            auto windows = topWindows(s.process.dwProcessId, "Zelw");
            if (!windows.empty()) {
                HWND list = GetDlgItem(windows[0], 114);
                // A count of 500 means that the list is completely filled, not just created.
                shown = list && IsWindowVisible(list) && sendTo(list, LB_GETCOUNT) == 500;
            }
            if (!shown) Sleep(1);
        }
        // A start that ran out of time adds no value, so report shows fewer runs.
        if (shown) start.push_back(nowMs() - t0);
        endShell(s);
    }
    report("ZELW start to a 500-item list shown", start);

    std::vector<double> launch;
    Shell s;
    REQUIRE(startShell("", s));
    for (int i = 0; i < reps; ++i) {
        Sleep(300);    // past the guard against a second start
        // Counted anew for each run, since the floor runs may have left records in the same file.
        std::size_t before = records().size();
        double t0 = nowMs();
        enter(s);
        // The record is looked for about every 15 ms, so the measured time can be late by that
        // much.
        if (!waitFor([&] { return records().size() > before; }, 20000)) break;
        launch.push_back(nowMs() - t0);
    }
    report("one item start (Enter to the program running)", launch);
    endShell(s);
}

}  // namespace

int main(int argc, char** argv) {
    // Too few arguments print the usage and the names of the registered cases.
    if (argc < 6) {
        std::printf("usage: zelwtest CASE ZELW.EXE RECORDER.EXE FIXTURE_DIR SHOT_DIR\n");
        for (const Case& c : cases()) std::printf("  %s\n", c.name);
        return 2;
    }
    zelwSource = argv[2];
    recorderSource = argv[3];
    fixtureDir = argv[4];
    shotDir = argv[5];
    for (const Case& c : cases()) {
        if (std::strcmp(c.name, argv[1]) != 0) continue;
        note("case %s", c.name);
        c.run();
        // The failure count is passed in both cases; printf ignores an argument the format does
        // not use.
        note(failures ? "%d failure(s)" : "passed", failures);
        // Capped because an exit status may keep just its low 8 bits, where 256 failures would
        // read as 0.
        return failures > 100 ? 100 : failures;
    }
    std::printf("no case %s\n", argv[1]);
    return 2;
}
