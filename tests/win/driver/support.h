// The Wine test driver's support: it starts the real programs in a folder of
// their own, finds their windows, reads lists, captions and rectangles, sends
// keys and commands, answers dialogs and message boxes, reads the records of
// the programs they start (the recorder) and plays the editor's side of the
// exchange. Every wait has a time limit.
//
// Adding a feature: a file cases/<feature>.cpp that includes this header and
// holds WINE_CASE(name) { ... } blocks (one case each, names in lower case
// with '_'). The build finds the file and makes each case the CTest test
// zelw.<name>; nothing else needs to change.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wt {

// ---- The run --------------------------------------------------------------

// What the command line named, the case's folder, and the failures so far.
struct DriverRun {
    std::string zelwSource;       // ZELW.EXE as built
    std::string stageDir;         // the folder ZELW.EXE was built into, ending in '\' (ZELWEDIT.EXE is beside it)
    std::string recorderSource;   // the recorder as built
    std::string fixtureDir;       // tests/fixtures/win
    std::string shotDir;          // where screenshots go
    std::string caseDir;          // C:\ZT\<case>\, the programs' home for this case
    int failures = 0;
};
extern DriverRun driver;

// ---- Reporting --------------------------------------------------------------

bool check(bool ok, const char* what, int line);
bool checkText(const std::string& got, const std::string& want, const char* what, int line);
bool checkInt(long long got, long long want, const char* what, int line);
void note(const char* format, ...);

#define CHECK(c) ::wt::check((c), #c, __LINE__)
#define CHECK_TEXT(got, want) ::wt::checkText((got), (want), #got, __LINE__)
#define CHECK_INT(got, want) ::wt::checkInt((got), (want), #got, __LINE__)
#define REQUIRE(c) \
    do {           \
        if (!CHECK(c)) return; \
    } while (0)

// ---- Cases ------------------------------------------------------------------

struct Case {
    const char* name;
    void (*run)();
};
std::vector<Case>& cases();
struct CaseRegistration {
    CaseRegistration(const char* name, void (*run)()) { cases().push_back({name, run}); }
};
// A case the build turns into a CTest test (the line must start with it).
#define WINE_CASE(name)                                      \
    void name();                                             \
    ::wt::CaseRegistration registration_##name(#name, name); \
    void name()
// A case only a script runs by name (bench/win_bench.sh): not a test.
#define BENCH_CASE(name) WINE_CASE(name)

// ---- Paths and files --------------------------------------------------------

bool fileExists(const std::string& path);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
// Empties a folder (path ending in '\'), whatever it holds.
void removeTree(const std::string& dir);

std::string recordFile();     // where the recorder writes
std::string recorderPath();   // the recorder in the case's BIN folder
// A folder of the case's own with ZELW.EXE, the recorder in BIN, and
// ZELREC pointing at the record file.
void prepareCase(const char* name);

struct Item {
    std::string name, commands, password;
};
// Line 1 as the editor writes it: 100 characters, the shell's positions set.
std::string settingsLine(char confirm = '1', char after = '0', char text = 'Q', char back = 'Q');
// NAME.ZEL in the case's folder.
void writeMenu(const std::string& name, const std::string& line1, const std::string& line2,
               const std::vector<Item>& items);
// The recorder's command line with these arguments.
std::string rec(const std::string& args);

// ---- Records of started programs --------------------------------------------

struct Record {
    std::string commandLine, directory;
    int show = -2;
};
std::vector<Record> records();
std::string trimRight(std::string s);

// ---- Waiting ----------------------------------------------------------------

// Keeps our own windows (the stand-in editor) answering while we wait.
void pump();
// The deadlines are generous: a loaded machine starts Wine programs slowly,
// and a wait ends as soon as what it waits for is there.
constexpr DWORD waitLimit = 30000;
constexpr DWORD startLimit = 60000;   // a program of its own coming up
bool waitFor(const std::function<bool()>& done, DWORD limit = waitLimit);
// SendMessage with a time limit; -1 when it ran out.
LRESULT sendTo(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// ---- The shell --------------------------------------------------------------

// A started shell; one that is still running when the case ends (a failed
// check returns early) is ended with it.
struct Shell;
void endShell(Shell& s);
struct Shell {
    PROCESS_INFORMATION process = {};
    HWND main = nullptr;
    HWND list = nullptr;
    Shell() = default;
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;
    ~Shell() { endShell(*this); }
};

std::string className(HWND w);
DWORD processOf(HWND w);
// The visible top-level windows of a process with that class.
std::vector<HWND> topWindows(DWORD pid, const char* cls);
bool running(const Shell& s);
// Starts the case's ZELW.EXE with args from C:\; with wantWindow, waits for
// its window and a filled list.
bool startShell(const std::string& args, Shell& s, bool wantWindow = true);
bool waitExit(Shell& s, DWORD limit = waitLimit);

std::string windowText(HWND w);
// A list box's lines as the ANSI bytes the program added.
std::vector<std::string> listLines(HWND list);
int selection(const Shell& s);
RECT rectOf(HWND w);
// A key pressed and released, posted to the window.
void key(HWND target, UINT vk);
// A menu or accelerator command posted to the shell.
void command(const Shell& s, int id, LPARAM value = 0);
// Everything posted to the shell before this has been handled (a modal box
// it shows meanwhile handles posted messages too).
bool settle(const Shell& s);
// Selects a line the way the user's arrow keys would.
bool selectLine(const Shell& s, int line);
void enter(const Shell& s);
// The list is showing at a height of its own (not the title bar).
bool listFitsNow(const Shell& s);

// ---- Dialogs and message boxes ------------------------------------------------

// A dialog or message box of the shell's, by its caption ("" = any).
HWND waitDialog(const Shell& s, const std::string& caption = "", DWORD limit = waitLimit);
bool noDialog(const Shell& s);
// The same for any process (the editor's, started by the shell).
HWND waitDialogOf(DWORD pid, const std::string& caption = "", DWORD limit = waitLimit);
bool noDialogOf(DWORD pid);
std::string itemText(HWND dialog, int id);
// The text of a message box.
std::string boxText(HWND box);
void press(HWND dialog, int id);
bool gone(HWND w);
// Answers the message box with that caption and returns its text.
std::string answerBox(const Shell& s, const std::string& caption, int button);
std::string answerBoxOf(DWORD pid, const std::string& caption, int button);
// Types into a dialog's edit control, key by key, as a user does.
void type(HWND dialog, const std::string& text);
// Fills and confirms the PASS or PARAMS dialog.
void answerDialog(HWND dialog, const std::string& text, int button = IDOK);

// ---- Screen -----------------------------------------------------------------

// Screen width and height, frame (both sides), caption with frame, menu bar.
struct Metrics {
    int W, H, F, C, M;
};
Metrics metrics();
int measure(HFONT font, const std::string& text);
int fontHeight(HFONT font);
HFONT stock(int which);
// The Big width for these names in this font, worked out independently.
int bigWidth(const std::vector<std::string>& names, HFONT font);
int titlebarWidth();
COLORREF pixel(int x, int y);
// The whole screen into SHOT_DIR\name.bmp (the session makes a PNG of it).
void screenshot(const char* name);

// ---- Real input ---------------------------------------------------------------

void keyInput(WORD vk, bool up);
void mouseInput(int x, int y, DWORD flags);
void doubleClick(int x, int y);
// Alt and a letter, as the keyboard sends them to the shell in front.
bool altKey(const Shell& s, char letter);
// Ctrl, Alt and a letter, as the keyboard sends them to that window in front.
bool ctrlAltKey(HWND front, char letter);
// The screen point in the middle of a list line.
POINT linePoint(const Shell& s, int line);

// ---- The stand-in editor --------------------------------------------------------

struct EditorSide {
    HWND window = nullptr;
    std::vector<std::pair<int, LPARAM>> received;
    bool activated = false;
    int endSessionAsked = 0;    // the session may not end: we are still testing
};
extern EditorSide editor;

// A visible top-level window of that class, handled by procedure.
HWND makeStandInWindow(const char* cls, const char* caption, WNDPROC procedure, RECT where);
HWND makeEditorWindow(int x, int y, int width, int height);
// The commands the shell has posted to the editor so far, in order.
std::vector<std::pair<int, LPARAM>> editorGot();
// One half of a menu name padded to 8, as a posted parameter carries it.
LPARAM half(const std::string& name8, int which);

// ---- Registry and WIN.INI --------------------------------------------------------

std::string winlogonShell();
void setWinlogonShell(const std::string& value);

// ---- Benchmarks ---------------------------------------------------------------

double nowMs();
// One line: the median, min and max of the runs, in milliseconds.
void report(const char* what, std::vector<double> ms);
// BENCH_REPS, 11 when unset.
int benchReps();

}  // namespace wt
