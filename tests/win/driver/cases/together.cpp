// The editor and the shell under the paths new users take: a close under a
// box, requests while a box is up, line breaks in Commands, menus after a
// save question, keys after an Alt shortcut, items that fail, the shell's
// place beside the editor, and boxes that fit their captions.
#include "tests/win/driver/cases/editor_side.h"

#include <tlhelp32.h>

#include <cstdint>
#include <cctype>
#include <cstring>
#include <functional>

using namespace wt;

namespace {

LPARAM handleParam(HWND w) { return static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(w) & 0xFFFFFFFF); }

// Alt and a letter as the keyboard sends them, Alt released first or last.
bool altLetter(HWND front, char letter, bool altUpFirst) {
    SetForegroundWindow(front);
    if (!waitFor([&] { return GetForegroundWindow() == front; })) return false;
    keyInput(VK_MENU, false);
    keyInput(static_cast<WORD>(letter), false);
    if (altUpFirst) keyInput(VK_MENU, true);
    keyInput(static_cast<WORD>(letter), true);
    if (!altUpFirst) keyInput(VK_MENU, true);
    return true;
}

void tap(WORD vk) {
    keyInput(vk, false);
    keyInput(vk, true);
}

// A menu of the process is open (the hidden keyboard mode of its menu bar
// shows none, so the caller checks what the keys did too).
bool menuOpen(DWORD pid) { return !topWindows(pid, "#32768").empty(); }

void setClipboard(const std::string& text) {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
    GlobalUnlock(data);
    SetClipboardData(CF_TEXT, data);
    CloseClipboard();
}

// The caption's text in the caption font, the close box and the frame fit
// the box's width.
bool captionFits(HWND box) {
    NONCLIENTMETRICSA m = {};
    m.cbSize = sizeof m;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0);
    HFONT font = CreateFontIndirectA(&m.lfCaptionFont);
    int text = measure(font, windowText(box));
    DeleteObject(font);
    RECT w = rectOf(box), c;
    GetClientRect(box, &c);
    int frames = (w.right - w.left) - c.right;
    int needed = text + GetSystemMetrics(SM_CXSIZE) + frames;
    note("caption \"%s\": %d of %ld pixels", windowText(box).c_str(), needed, w.right - w.left);
    return needed <= w.right - w.left;
}

// Console processes the shell started for a batch file (one that waits for
// a key), ended by their ids.
void endConsolesOf(DWORD parent) {
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32 p = {};
    p.dwSize = sizeof p;
    std::vector<DWORD> children;
    for (BOOL ok = Process32First(snap, &p); ok; ok = Process32Next(snap, &p))
        if (p.th32ParentProcessID == parent) children.push_back(p.th32ProcessID);
    CloseHandle(snap);
    for (DWORD id : children) {
        endConsolesOf(id);
        if (HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
            TerminateProcess(h, 1);
            WaitForSingleObject(h, 5000);
            CloseHandle(h);
        }
    }
}

std::string upperCaseText(std::string s) {
    for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// The shell on MAINMENU, the editor opened from it on its first item.
bool shellAndEditor(Shell& s, Editor& e, const std::string& firstName) {
    return startShell("", s) && altKey(s, 'E') && findEditor(e) &&
           waitFor([&] { return field(e, nameField) == firstName; });
}

const std::vector<Item> threeItems = {{"Alpha", "PAUSE", ""}, {"Beta", "PAUSE", ""}, {"Gamma", "PAUSE", ""}};

// The real editor on MAINMENU (three items, and any other menus more()
// writes) beside the stand-in shell.
bool editorOnMainMenu(const char* name, const std::string& line1, Editor& e, const std::function<void()>& more = nullptr) {
    prepareCase(name);
    addEditorToCase();
    writeMenu("MAINMENU", line1, "", threeItems);
    if (more) more();
    return makeShellStandIn() && startEditor("MAINMENU.ZEL 1", e);
}

// The shell quits while the editor's save question of New menu is up: the
// question stays (owned by the editor), is answered, New goes on, then the
// editor ends, its edit saved.
WINE_CASE(shell_quits_under_the_editors_save_question) {
    prepareCase("togquit");
    addEditorToCase();
    std::string line1 = settingsLine('0');
    writeMenu("MAINMENU", line1, "", threeItems);
    Shell s;
    Editor e;
    REQUIRE(shellAndEditor(s, e, "Alpha"));
    setField(e, nameField, "Alpha edited");
    editorCommand(e, 104);
    HWND question = waitDialogOf(e.pid, "ZEL menu MAINMENU has changed!");
    REQUIRE(question);
    CHECK(GetWindow(question, GW_OWNER) == e.main);
    CHECK(!IsWindowEnabled(e.main));
    command(s, 305);
    CHECK(waitExit(s));
    REQUIRE(settleEditor(e));
    CHECK(IsWindow(question) && IsWindowVisible(question));
    press(question, IDYES);
    DWORD code = 99;
    CHECK(waitEditorExit(e, &code));
    CHECK_INT(code, 0);
    CHECK_TEXT(menuBytes("MAINMENU"), menuText(line1, "", {{"Alpha edited", "PAUSE", ""}, threeItems[1], threeItems[2]}));
}

// Requests of the shell that come while the set-password box is up wait
// for it: the password lands on the menu it was typed for. The end of the
// session is refused meanwhile.
WINE_CASE(requests_wait_for_the_password_box) {
    std::string line1 = settingsLine('1');
    Editor e;
    REQUIRE(editorOnMainMenu("togpass", line1, e, [&] {
        writeMenu("GAMES", line1, "", {{"Chess", "PAUSE", ""}, {"Go", "PAUSE", ""}});
    }));
    editorCommand(e, 310);
    HWND pass = waitDialogOf(e.pid, "Please type password");
    REQUIRE(pass);
    CHECK(GetWindow(pass, GW_OWNER) == e.main);
    editorCommand(e, 701, half("GAMES   ", 0));
    editorCommand(e, 702, half("GAMES   ", 1));
    editorCommand(e, 703, 2);
    REQUIRE(settleEditor(e));
    CHECK_TEXT(windowText(e.main), "Editing ZEL menu -- MAINMENU");
    CHECK_TEXT(field(e, nameField), "Alpha");
    // The end of the session waits for the box too.
    CHECK_INT(sendTo(e.main, WM_QUERYENDSESSION, 0, 0), FALSE);
    CHECK(IsWindowVisible(pass));
    answerDialog(pass, "secret");
    // Then the request: the save question for the password, the other menu.
    HWND question = waitDialogOf(e.pid, "ZEL menu MAINMENU has changed!");
    REQUIRE(question);
    press(question, IDYES);
    CHECK(waitFor([&] { return windowText(e.main) == "Editing ZEL menu -- GAMES"; }));
    CHECK(waitFor([&] { return field(e, nameField) == "Go"; }));
    CHECK_TEXT(menuBytes("MAINMENU"), menuText(line1, "SECRET    ", threeItems));
    CHECK_TEXT(menuBytes("GAMES"), menuText(line1, "", {{"Chess", "PAUSE", ""}, {"Go", "PAUSE", ""}}));
    endShellStandIn();
}

// A line break typed or pasted into Commands is a step separator; none
// reaches the file. And Ctrl+Alt+letter keeps the edit in progress.
WINE_CASE(line_breaks_in_commands_and_jumps_keep_edits) {
    std::string line1 = settingsLine('1');
    Editor e;
    REQUIRE(editorOnMainMenu("togbreak", line1, e));
    HWND commands = GetDlgItem(e.main, commandsField);

    // Pasted lines, then Ctrl+Enter typed.
    setClipboard("date\r\nPAUSE");
    editorCommand(e, 1120);
    editorCommand(e, 1120);    // to Commands
    REQUIRE(settleEditor(e));
    sendTo(commands, EM_SETSEL, 0, -1);
    editorCommand(e, 1203);    // Ctrl+V
    REQUIRE(settleEditor(e));
    CHECK_TEXT(field(e, commandsField), "date~PAUSE");
    sendTo(commands, EM_SETSEL, 10, 10);
    PostMessageA(commands, WM_CHAR, '\n', 1);
    PostMessageA(commands, WM_CHAR, 'X', 1);
    REQUIRE(settleEditor(e));
    CHECK_TEXT(field(e, commandsField), "date~PAUSE~X");

    // A break that reached the field another way is a step when stored.
    editorKey(e, VK_NEXT);
    REQUIRE(settleEditor(e));
    setField(e, commandsField, "date~PAUSE\r\nPAUSE");
    editorCommand(e, 1102);    // Alt+S
    REQUIRE(settleEditor(e));
    CHECK_TEXT(menuBytes("MAINMENU"),
               menuText(line1, "", {{"Alpha", "date~PAUSE~X", ""}, {"Beta", "date~PAUSE~PAUSE", ""}, threeItems[2]}));

    // Ctrl+Alt+G with the name changed: the change is kept.
    setField(e, nameField, "Bravo");
    REQUIRE(ctrlAltKey(e.main, 'G'));
    CHECK(waitFor([&] { return field(e, nameField) == "Gamma"; }));
    editorKey(e, VK_PRIOR);
    CHECK(waitFor([&] { return field(e, itemLabel) == "Item 2"; }));
    CHECK_TEXT(field(e, nameField), "Bravo");
    endShellStandIn();
}

// A link in the shell while the editor's menu has changes: after the save
// question both programs are on the linked menu, and stay in step.
WINE_CASE(both_on_the_linked_menu_after_the_save_question) {
    prepareCase("toglink");
    addEditorToCase();
    std::string line1 = settingsLine('0');
    writeMenu("MAINMENU", line1, "", {{"Alpha", "PAUSE", ""}, {"Tools", "TOOLS.ZEL", ""}});
    writeMenu("TOOLS", line1, "", {{"Hammer", "PAUSE", ""}, {"Saw", "PAUSE", ""}});
    Shell s;
    Editor e;
    REQUIRE(shellAndEditor(s, e, "Alpha"));
    setField(e, nameField, "Aardvark");
    REQUIRE(selectLine(s, 1));
    CHECK(waitFor([&] { return field(e, nameField) == "Tools"; }));
    enter(s);
    HWND question = waitDialogOf(e.pid, "ZEL menu MAINMENU has changed!");
    REQUIRE(question);
    CHECK_TEXT(boxText(question), "Save menu changes to disk before load new menu into editor?");
    press(question, IDYES);
    CHECK(waitFor([&] { return windowText(e.main) == "Editing ZEL menu -- TOOLS"; }));
    REQUIRE(settleEditor(e));
    REQUIRE(settle(s));
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- TOOLS"; }));
    CHECK(listLines(s.list) == (std::vector<std::string>{"Hammer", "Saw"}));
    CHECK_TEXT(menuBytes("MAINMENU"), menuText(line1, "", {{"Aardvark", "PAUSE", ""}, {"Tools", "TOOLS.ZEL", ""}}));
    // The shell's next move reaches the same menu in the editor.
    REQUIRE(selectLine(s, 1));
    CHECK(waitFor([&] { return field(e, nameField) == "Saw"; }));
    CHECK_TEXT(windowText(s.main), "ZEL -- TOOLS");
    command(s, 305);
    CHECK(waitExit(s));
    CHECK(waitEditorExit(e));
}

// After an Alt shortcut the keys go where they went before it, in both
// programs, whichever key is released first: no hidden menu takes them.
WINE_CASE(keys_after_an_alt_shortcut) {
    prepareCase("togalt");
    addEditorToCase();
    writeMenu("MAINMENU", settingsLine('0'), "",
              {{"One", rec("one"), ""}, {"Two", rec("two"), ""}, {"Three", rec("three"), ""}, {"Four", rec("four"), ""}});
    Shell s;
    REQUIRE(startShell("", s));
    DWORD shellPid = s.process.dwProcessId;
    for (bool altFirst : {false, true}) {
        // Big: Down moves the selection.
        REQUIRE(selectLine(s, 0));
        REQUIRE(altLetter(s.main, 'B', altFirst));
        REQUIRE(settle(s));
        tap(VK_DOWN);
        CHECK(waitFor([&] { return selection(s) == 1; }, 5000));
        CHECK(!menuOpen(shellPid));
        // Titlebar: Down, Down, Enter run the third item (not File's Quit).
        REQUIRE(selectLine(s, 0));
        REQUIRE(altLetter(s.main, 'T', altFirst));
        CHECK(waitFor([&] { return !listFitsNow(s); }));
        REQUIRE(settle(s));
        std::size_t before = records().size();
        tap(VK_DOWN);
        tap(VK_DOWN);
        tap(VK_RETURN);
        CHECK(waitFor([&] { return records().size() == before + 1; }));
        CHECK(running(s));
        if (records().size() == before + 1) CHECK(records().back().commandLine.find("three") != std::string::npos);
        Sleep(300);    // the next start is not a second one within 250 ms
        // Icon: Down moves the selection instead of opening the system menu.
        REQUIRE(altLetter(s.main, 'I', altFirst));
        CHECK(waitFor([&] { return IsIconic(s.main) != FALSE; }));
        REQUIRE(settle(s));
        int at = selection(s);
        tap(VK_DOWN);
        CHECK(waitFor([&] { return selection(s) == at + 1; }, 5000));
        CHECK(!menuOpen(shellPid));
        if (menuOpen(shellPid)) tap(VK_ESCAPE);
        REQUIRE(altLetter(s.main, 'B', altFirst));
        CHECK(waitFor([&] { return listFitsNow(s); }));
    }

    // The editor: after Alt+N the typed name goes into the Name field, and
    // after Alt+S too.
    REQUIRE(altKey(s, 'E'));
    Editor e;
    REQUIRE(findEditor(e));
    for (bool altFirst : {false, true}) {
        REQUIRE(altLetter(e.main, 'N', altFirst));
        CHECK(waitFor([&] { return field(e, newLabel) == "(new)"; }));
        REQUIRE(settleEditor(e));
        for (char c : std::string("HELLO")) tap(static_cast<WORD>(c));
        CHECK(waitFor([&] { return field(e, nameField) == "hello"; }, 5000));
        CHECK(!menuOpen(e.pid));
        if (menuOpen(e.pid)) tap(VK_ESCAPE);
        REQUIRE(altLetter(e.main, 'S', altFirst));
        CHECK(waitFor([&] { return menuBytes("MAINMENU").find("hello\r\n") != std::string::npos; }));
        REQUIRE(settleEditor(e));
        setField(e, nameField, "");
        tap('Q');
        CHECK(waitFor([&] { return field(e, nameField) == "q"; }, 5000));
        CHECK(!menuOpen(e.pid));
        if (menuOpen(e.pid)) tap(VK_ESCAPE);
        setField(e, nameField, "hello");
    }
    // Alt+E in the shell brings the open editor forward under the held Alt:
    // its release there opens no menu either.
    REQUIRE(altLetter(e.main, 'N', true));
    CHECK(waitFor([&] { return field(e, newLabel) == "(new)"; }));
    REQUIRE(settleEditor(e));
    REQUIRE(altKey(s, 'E'));
    CHECK(waitFor([&] { return GetForegroundWindow() == e.main; }));
    REQUIRE(settleEditor(e));
    // The shell's item is shown now; a letter typed goes into its name.
    std::string shown = field(e, nameField);
    HWND nameBox = GetDlgItem(e.main, nameField);
    sendTo(nameBox, EM_SETSEL, shown.size(), shown.size());
    tap('Z');
    CHECK(waitFor([&] { return field(e, nameField) == shown + "z"; }, 5000));
    CHECK(!menuOpen(e.pid));
    if (menuOpen(e.pid)) tap(VK_ESCAPE);
    setField(e, nameField, shown);    // unchanged: no save question at the end
    command(s, 305);
    CHECK(waitExit(s));
    CHECK(waitEditorExit(e));
}

// Items that fail say so: a document nothing opens, and a batch step that
// failed keeps its console; a document with a program opens through it.
WINE_CASE(items_that_fail_say_so) {
    prepareCase("togfail");
    writeFile(driver.caseDir + "NOTE.XYZ", "notes\r\n");
    writeFile(driver.caseDir + "LETTER.ZTX", "Dear\r\n");
    RegSetValueA(HKEY_CLASSES_ROOT, ".ztx", REG_SZ, "zelztxfile", 10);
    std::string open = recorderPath() + " doc \"%1\"";
    RegSetValueA(HKEY_CLASSES_ROOT, "zelztxfile\\shell\\open\\command", REG_SZ, open.c_str(),
                 static_cast<DWORD>(open.size()));
    writeMenu("MAINMENU", settingsLine('0'), "",
              {{"Note", driver.caseDir + "NOTE.XYZ", ""}, {"Letter", driver.caseDir + "LETTER.ZTX", ""},
               {"Typo", "NOTPADXQ", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    enter(s);
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK),
               "No program is associated with \"" + driver.caseDir + "NOTE.XYZ\".");
    Sleep(300);
    REQUIRE(selectLine(s, 1));
    enter(s);
    CHECK(waitFor([] { return !records().empty(); }));
    if (!records().empty()) CHECK(records()[0].commandLine.find("LETTER.ZTX") != std::string::npos);
    Sleep(300);
    REQUIRE(selectLine(s, 2));
    enter(s);
    std::string home = driver.caseDir.substr(2, driver.caseDir.size() - 3);
    CHECK(waitFor([] { return fileExists(driver.caseDir + "ZEL$$.BAT"); }));
    CHECK_TEXT(readFile(driver.caseDir + "ZEL$$.BAT"),
               "@ECHO OFF\r\nCLS\r\nNOTPADXQ\r\nIF ERRORLEVEL 1 PAUSE\r\nC:\r\nCD" + home + "\r\n");
    CHECK(noDialog(s));
    endConsolesOf(s.process.dwProcessId);
    endShell(s);
}

// Back from Titlebar to Big with the editor open, the shell goes below it.
WINE_CASE(big_again_beside_the_editor) {
    prepareCase("togbig");
    writeMenu("MAINMENU", settingsLine('0'), "", threeItems);
    REQUIRE(makeEditorWindow(100, 0, 500, 200));
    RECT e = rectOf(editor.window);
    Shell s;
    REQUIRE(startShell("", s));
    command(s, 799, handleParam(editor.window));
    REQUIRE(settle(s));
    CHECK_INT(rectOf(s.main).top, e.bottom);
    for (bool byKeys : {true, false}) {
        if (byKeys) REQUIRE(altKey(s, 'T'));
        else command(s, 302);
        CHECK(waitFor([&] { return !listFitsNow(s); }));
        if (byKeys) REQUIRE(altKey(s, 'B'));
        else command(s, 303);
        CHECK(waitFor([&] { return listFitsNow(s); }));
        REQUIRE(settle(s));
        CHECK_INT(rectOf(s.main).top, e.bottom);
    }
    endShell(s);
}

// Boxes wide enough for their captions: the overwrite question, a short
// message.
WINE_CASE(boxes_fit_their_captions) {
    std::string line1 = settingsLine('1');
    Editor e;
    REQUIRE(editorOnMainMenu("togcaption", line1, e, [&] {
        writeMenu("TEST", line1, "", threeItems);
    }));
    editorCommand(e, 105);
    HWND box = waitDialogOf(e.pid, "What shall I call the menu?");
    REQUIRE(box);
    CHECK(captionFits(box));
    answerDialog(box, "test");
    HWND question = waitDialogOf(e.pid, "Menu \"TEST.ZEL\" already exists!");
    REQUIRE(question);
    CHECK(captionFits(question));
    RECT q = rectOf(question);
    CHECK(q.left >= 0 && q.right <= metrics().W);
    screenshot("caption_overwrite_question");
    press(question, IDNO);
    box = waitDialogOf(e.pid, "What shall I call the menu?");
    REQUIRE(box);
    answerDialog(box, "a.b");
    HWND message = waitDialogOf(e.pid, "A message from ZEL");
    REQUIRE(message);
    CHECK(captionFits(message));
    screenshot("caption_short_message");
    press(message, IDOK);
    box = waitDialogOf(e.pid, "What shall I call the menu?");
    REQUIRE(box);
    press(box, IDCANCEL);
    editorCommand(e, 109);
    CHECK(waitEditorExit(e));
    endShellStandIn();
}

// The starter menu of Windows programs, as shipped: its items, Notepad
// started, WIN.INI opened by its type.
WINE_CASE(starter_menu_of_windows_programs) {
    prepareCase("togstart");
    for (const char* menu : {"WINDOWS.ZEL", "MAINMENU.ZEL"})
        CopyFileA((driver.stageDir + menu).c_str(), (driver.caseDir + menu).c_str(), FALSE);
    // MAINMENU links to it.
    CHECK(readFile(driver.caseDir + "MAINMENU.ZEL").find("\r\nWindows programs\r\nWINDOWS.ZEL\r\n") != std::string::npos);
    Shell s;
    REQUIRE(startShell("WINDOWS", s));
    CHECK_TEXT(windowText(s.main), "ZEL -- WINDOWS");
    CHECK(listLines(s.list) == (std::vector<std::string>{"=== Windows programs ===", "Back to the main menu", "Command prompt",
                                                         "Control Panel (Windows settings)", "Menu editor", "Notepad",
                                                         "WIN.INI (opens by its type)", "Wine settings (Wine only)"}));
    auto notepads = [] {
        std::vector<HWND> found;
        EnumWindows(
            [](HWND w, LPARAM p) -> BOOL {
                if (IsWindowVisible(w) && className(w) == "Notepad") reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    };
    // The menu asks before it runs an item, as MAINMENU does.
    REQUIRE(selectLine(s, 5));
    enter(s);
    CHECK_TEXT(answerBox(s, "Notepad", IDYES), "Execute?");
    CHECK(waitFor([&] { return notepads().size() == 1; }));
    Sleep(300);
    REQUIRE(selectLine(s, 6));
    enter(s);
    CHECK_TEXT(answerBox(s, "WIN.INI (opens by its type)", IDYES), "Execute?");
    CHECK(waitFor([&] { return notepads().size() == 2; }));
    CHECK(waitFor([&] {
        for (HWND w : notepads())
            if (upperCaseText(windowText(w)).find("WIN.INI") != std::string::npos) return true;
        return false;
    }));
    if (!CHECK(noDialog(s))) note("box: %s", boxText(waitDialog(s)).c_str());
    SetForegroundWindow(s.main);
    screenshot("starter_windows_menu");
    for (HWND w : notepads()) {
        if (HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processOf(w))) {
            TerminateProcess(h, 0);
            WaitForSingleObject(h, 5000);
            CloseHandle(h);
        }
    }
    endShell(s);
}

}  // namespace
