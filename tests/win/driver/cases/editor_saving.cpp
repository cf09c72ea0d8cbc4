// The editor's saves under the one save rule: a save that did not happen
// stops what asked for it, Exit asks once, and a menu another program saved
// meanwhile is asked about.
#include "tests/win/driver/cases/editor_side.h"

using namespace wt;

namespace {

const std::vector<Item> threeItems = {{"Alpha", "PAUSE", ""}, {"Beta", "PAUSE", ""}, {"Gamma", "PAUSE", ""}};

std::string casePath(const char* name) { return driver.caseDir + name; }

// The save question answered Yes, then the refusal of the read-only menu.
void yesThenRefused(const Editor& e) {
    HWND question = waitDialogOf(e.pid, "ZEL menu MAINMENU has changed!");
    if (!CHECK(question)) return;
    press(question, IDYES);
    CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDOK), "MAINMENU.ZEL is read-only: I didn't save the menu.");
}

WINE_CASE(editor_failed_save_stops_what_asked) {
    prepareCase("edstop");
    addEditorToCase();
    std::string line1 = settingsLine('1');
    writeMenu("MAINMENU", line1, "", threeItems);
    writeMenu("GAME", line1, "", {{"Chess", "PAUSE", ""}});
    REQUIRE(makeShellStandIn());
    Editor e;
    REQUIRE(startEditor("MAINMENU.ZEL 1", e));
    SetFileAttributesA(casePath("MAINMENU.ZEL").c_str(), FILE_ATTRIBUTE_READONLY);
    setField(e, nameField, "Changed");

    struct Operation {
        const char* what;
        void (*start)(const Editor&);
    } operations[] = {
        {"New", [](const Editor& ed) { editorCommand(ed, 104); }},
        {"Open", [](const Editor& ed) {
             editorCommand(ed, 106);
             HWND open = waitDialogOf(ed.pid, "Open which menu?");
             if (!CHECK(open)) return;
             sendTo(GetDlgItem(open, 200), LB_SETCURSEL, 0);   // GAME.ZEL
             press(open, IDOK);
         }},
        {"702", [](const Editor& ed) {
             PostMessageA(ed.main, WM_COMMAND, 701, half("GAME    ", 0));
             PostMessageA(ed.main, WM_COMMAND, 702, half("GAME    ", 1));
         }},
        {"Create", [](const Editor& ed) {
             editorCommand(ed, 112);
             HWND prompt = waitDialogOf(ed.pid, "Create menu for all DOS programs");
             if (!CHECK(prompt)) return;
             press(prompt, IDNO);
         }},
        {"Exit", [](const Editor& ed) { editorCommand(ed, 109); }},
    };
    for (const Operation& op : operations) {
        note("operation %s", op.what);
        op.start(e);
        yesThenRefused(e);
        REQUIRE(settleEditor(e));
        CHECK(editorRunning(e));
        CHECK_TEXT(windowText(e.main), "Editing ZEL menu -- MAINMENU");
        CHECK_TEXT(field(e, nameField), "Changed");
        CHECK(noDialogOf(e.pid));   // Exit asked once, not again as the window went
    }
    CHECK_TEXT(menuBytes("MAINMENU"), menuText(line1, "", threeItems));
    CHECK(GetFileAttributesA(casePath("MAINMENU.ZEL").c_str()) & FILE_ATTRIBUTE_READONLY);

    // Writable again: Exit asks once, saves and ends.
    SetFileAttributesA(casePath("MAINMENU.ZEL").c_str(), FILE_ATTRIBUTE_NORMAL);
    editorCommand(e, 109);
    HWND question = waitDialogOf(e.pid, "ZEL menu MAINMENU has changed!");
    REQUIRE(question);
    press(question, IDYES);
    DWORD code = 99;
    CHECK(waitEditorExit(e, &code));
    CHECK_INT(code, 0);
    CHECK_TEXT(menuBytes("MAINMENU"), menuText(line1, "", {{"Beta", "PAUSE", ""}, {"Changed", "PAUSE", ""}, {"Gamma", "PAUSE", ""}}));
    endShellStandIn();
}

// Another program (here: the driver) saved the menu after the editor loaded
// it: the editor's save asks Replace (Yes), Load the other (No) or Cancel.
WINE_CASE(editor_save_over_another_programs_save_asks) {
    prepareCase("edconflict");
    addEditorToCase();
    std::string line1 = settingsLine('1');
    writeMenu("MAINMENU", line1, "", threeItems);
    REQUIRE(makeShellStandIn());
    Editor e;
    REQUIRE(startEditor("MAINMENU.ZEL 1", e));

    // The file is the one loaded: nothing is asked.
    setField(e, nameField, "Aaa");
    editorCommand(e, 102);
    REQUIRE(settleEditor(e));
    CHECK(noDialogOf(e.pid));
    std::vector<Item> mine = {{"Aaa", "PAUSE", ""}, {"Beta", "PAUSE", ""}, {"Gamma", "PAUSE", ""}};
    CHECK_TEXT(menuBytes("MAINMENU"), menuText(line1, "", mine));

    struct { int button; const char* typed; const char* shown; const char* saved; } answers[] = {
        {IDCANCEL, "Bbb", "Bbb", "Theirs 1"}, {IDNO, "Bbb", "Theirs 2", "Theirs 2"}, {IDYES, "Ccc", "Ccc", "Ccc"}};
    int round = 0;
    for (auto& a : answers) {
        std::string theirs = "Theirs " + std::to_string(++round);
        writeMenu("MAINMENU", line1, "", {{theirs, "PAUSE", ""}});
        setField(e, nameField, a.typed);
        editorCommand(e, 102);
        HWND box = waitDialogOf(e.pid, "ZEL menu MAINMENU");
        REQUIRE(box);
        CHECK_TEXT(boxText(box),
                   "Another program changed this menu on disk!\r\n\r\nYes:  Replace it with this menu\r\n"
                   "No:  Load the other one (this menu's changes are lost)\r\nCancel:  Cancel -- don't save");
        if (a.button == IDCANCEL) screenshot("editor_conflict_question");
        press(box, a.button);
        REQUIRE(settleEditor(e));
        CHECK_TEXT(field(e, nameField), a.shown);
        std::string onDisk = menuBytes("MAINMENU");
        CHECK(onDisk.find("\r\n" + std::string(a.saved) + "\r\n") != std::string::npos);
        CHECK_INT(onDisk.find("\r\nBbb\r\n") != std::string::npos, 0);
    }
    editorCommand(e, 109);
    CHECK(waitEditorExit(e));
    endShellStandIn();
}

// ---- The terminal menu and the editor on one menu --------------------------

using UnixNameFn = char*(CDECL*)(LPCWSTR);

// The host's path of a Windows path (Wine's own service).
std::string unixPath(const std::string& windowsPath) {
    static UnixNameFn unixName = reinterpret_cast<UnixNameFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("KERNEL32.DLL"), "wine_get_unix_file_name")));
    wchar_t wide[MAX_PATH];
    if (!unixName || !MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH)) return "";
    char* name = unixName(wide);
    if (!name) return "";
    std::string u = name;
    HeapFree(GetProcessHeap(), 0, name);
    return u;
}

// A command of the host's own shell, run to its end; true when it
// succeeded. Wine starts host programs as they are but gives no handle to
// wait on: the command writes its exit code to a file of the case's folder.
// No double quotes in it.
bool hostShell(const std::string& command) {
    static int calls = 0;
    std::string done = "HOSTRUN." + std::to_string(++calls);
    DeleteFileA((driver.caseDir + done).c_str());
    std::string folder = unixPath(driver.caseDir);
    std::string line = "Z:\\bin\\sh -c \"PATH=/usr/bin:/bin; ( " + command + " ); echo $? > " + folder + "/" + done + ".new && mv " +
                       folder + "/" + done + ".new " + folder + "/" + done + "\"";
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    STARTUPINFOA info = {};
    info.cb = sizeof info;
    PROCESS_INFORMATION p = {};
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &info, &p)) return false;
    if (p.hThread) CloseHandle(p.hThread);
    if (p.hProcess) CloseHandle(p.hProcess);
    if (!waitFor([&] { return fileExists(driver.caseDir + done); })) return false;
    return readFile(driver.caseDir + done).rfind("0", 0) == 0;
}

// The terminal menu in a terminal of its own (tmux on the host).
struct TerminalMenu {
    std::string socket, folder;
    ~TerminalMenu() {
        if (!socket.empty()) hostShell("tmux -L " + socket + " kill-server");
    }
    void keys(const std::string& names) { hostShell("tmux -L " + socket + " send-keys -t t " + names); }
    std::string screen() {
        hostShell("tmux -L " + socket + " capture-pane -p -t t > " + folder + "/SCREEN.TXT");
        return readFile(driver.caseDir + "SCREEN.TXT");
    }
    bool shows(const std::string& text) {
        return waitFor([&] { return screen().find(text) != std::string::npos; });
    }
};

WINE_CASE(editor_and_terminal_menu_on_one_menu) {
    prepareCase("edterm");
    addEditorToCase();
    std::string line1 = settingsLine('0');
    writeMenu("MAINMENU", line1, "", threeItems);
    TerminalMenu terminal;
    terminal.folder = unixPath(driver.caseDir);
    std::string stage = unixPath(driver.stageDir);
    REQUIRE(!terminal.folder.empty() && !stage.empty());
    while (terminal.folder.size() > 1 && terminal.folder.back() == '/') terminal.folder.pop_back();
    terminal.socket = "zelwine-" + std::to_string(GetCurrentProcessId());
    std::string prefix = unixPath("C:\\");
    prefix = prefix.substr(0, prefix.rfind("/drive_c"));
    note("terminal menu in %s, from %s", terminal.folder.c_str(), stage.c_str());
    REQUIRE(hostShell("cd " + stage + " && cp zel ZEL2 zelmenu zelcmd " + terminal.folder + "/"));
    REQUIRE(hostShell("tmux -L " + terminal.socket + " -f /dev/null new-session -d -s t -x 80 -y 25 -c " +
                      terminal.folder + " 'env -i HOME=/root PATH=/usr/bin:/bin LANG=C.UTF-8 TERM=screen SHELL=/bin/sh "
                      "DOSDEVICES=" + prefix + "/dosdevices ./zel'"));
    REQUIRE(terminal.shows("Gamma"));

    // The editor saves first.
    REQUIRE(makeShellStandIn());
    Editor e;
    REQUIRE(startEditor("MAINMENU.ZEL 1", e));
    setField(e, nameField, "Aaa editor");
    editorCommand(e, 102);
    REQUIRE(settleEditor(e));
    CHECK(noDialogOf(e.pid));
    CHECK(menuBytes("MAINMENU").find("\r\nAaa editor\r\n") != std::string::npos);

    // The terminal's save finds the editor's file: it asks, and replaces it.
    terminal.keys("M-m");
    REQUIRE(terminal.shows("EDIT KEYS:"));
    terminal.keys("F7");
    REQUIRE(terminal.shows("(new item)"));
    terminal.keys("-l 'Bbb terminal'");
    REQUIRE(terminal.shows("NAME: Bbb terminal"));
    terminal.keys("Escape");
    REQUIRE(terminal.shows("Modify menu items"));
    terminal.keys("Escape");
    REQUIRE(terminal.shows("Bbb terminal"));
    terminal.keys("M-s");
    REQUIRE(terminal.shows("Another program changed this menu on disk!"));
    terminal.keys("r");
    CHECK(waitFor([] { return menuBytes("MAINMENU").find("\r\nBbb terminal\r\n") != std::string::npos; }));
    CHECK_INT(menuBytes("MAINMENU").find("Aaa editor") != std::string::npos, 0);

    // Now the editor's save asks; No loads the terminal's menu.
    setField(e, nameField, "Ccc editor");
    editorCommand(e, 102);
    HWND box = waitDialogOf(e.pid, "ZEL menu MAINMENU");
    REQUIRE(box);
    CHECK(boxText(box).find("Another program changed this menu on disk!") == 0);
    press(box, IDNO);
    REQUIRE(settleEditor(e));
    CHECK_TEXT(field(e, nameField), "Bbb terminal");   // item 2, where the edit had gone
    CHECK(menuBytes("MAINMENU").find("\r\nBbb terminal\r\n") != std::string::npos);
    CHECK_INT(menuBytes("MAINMENU").find("Ccc editor") != std::string::npos, 0);
    editorCommand(e, 109);
    CHECK(waitEditorExit(e));
    endShellStandIn();
}

}  // namespace
