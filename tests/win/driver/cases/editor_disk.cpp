// Automatic creation and find file over a small drive tree: the disk
// session's only hard disk, Y:, beside Z: (the whole Unix root) and C:.
#include "tests/win/driver/cases/editor_side.h"

#include <algorithm>
#include <functional>
#include <cstring>

using namespace wt;

namespace {

std::string program(const char* kind) {
    std::string bytes(4000, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    if (std::string(kind) == "NE") {
        bytes[0x80] = 'N';
        bytes[0x81] = 'E';
    } else if (std::string(kind) == "PE") {
        bytes[0x3C] = static_cast<char>(0x80);
        bytes.replace(0x80, 4, std::string("PE\0\0", 4));
    } else {
        bytes[0x21] = 'N';    // not where a Windows program has it
        bytes[0x22] = 'E';
    }
    return bytes;
}

// The tree's files (the session made the folder and its linked LOOP).
void removeBlankFolders() {
    removeTree("Y:\\MY APPS\\");
    RemoveDirectoryA("Y:\\MY APPS");
    removeTree("Y:\\A~B\\");
    RemoveDirectoryA("Y:\\A~B");
}

void makeTree() {
    removeTree("Y:\\MANY\\");    // what a broken run may have left
    RemoveDirectoryA("Y:\\MANY");
    removeBlankFolders();
    CreateDirectoryA("Y:\\GAMES", nullptr);
    CreateDirectoryA("Y:\\UTIL", nullptr);
    writeFile("Y:\\GO.BAT", "@echo off\r\n");
    writeFile("Y:\\DOS.EXE", program("DOS"));
    writeFile("Y:\\WIN16.EXE", program("NE"));
    writeFile("Y:\\WIN32.EXE", program("PE"));
    writeFile("Y:\\TOOL.COM", "\xC3");
    writeFile("Y:\\HIDE.COM", "\xC3");
    SetFileAttributesA("Y:\\HIDE.COM", FILE_ATTRIBUTE_HIDDEN);
    writeFile("Y:\\README.TXT", "Read me.\r\n");
    writeFile("Y:\\NOTES.XYZ", "notes\r\n");
    writeFile("Y:\\GAMES\\CHESS.EXE", program("DOS"));
    writeFile("Y:\\GAMES\\WINHELP.EXE", program("DOS"));
    writeFile("Y:\\UTIL\\LIST.COM", "\xC3");
    writeFile("Y:\\UTIL\\WEDFIXA.EXE", program("DOS"));
}

// A case over the tree: the editor beside a stand-in shell on a MAINMENU of
// one item; more() adds to the tree first.
bool startOnTree(const char* name, Editor& e, std::string& line1, const std::function<void()>& more = nullptr) {
    prepareCase(name);
    addEditorToCase();
    makeTree();
    if (more) more();
    line1 = settingsLine('1');
    writeMenu("MAINMENU", line1, "", {{"Alpha", "PAUSE", ""}});
    return makeShellStandIn() && startEditor("MAINMENU.ZEL 1", e);
}

// Answers the first question of automatic creation.
void createAnswer(const Editor& e, const char* caption, int button) {
    HWND box = waitDialogOf(e.pid, caption);
    if (!CHECK(box)) return;
    CHECK_TEXT(boxText(box), "Do you want to be prompted on whether each program should be included?");
    press(box, button);
    gone(box);
}

// One search of the FIND box, waited for.
bool findIn(HWND box, const std::string& pattern) {
    sendTo(GetDlgItem(box, 200), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pattern.c_str()));
    sendTo(GetDlgItem(box, 300), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    press(box, IDOK);
    return waitFor([&] { return itemText(box, 300).find(" listed") != std::string::npos; }, 60000);
}

// The include questions of a creation, count of them: each one's caption
// (the program's name) and text, answered as answer says.
std::vector<std::string> answerIncludes(const Editor& e, int count, const std::function<int(const std::string&)>& answer) {
    std::vector<std::string> asked;
    for (int i = 0; i < count; ++i) {
        HWND q = waitDialogOf(e.pid, "", 20000);
        if (!CHECK(q)) break;
        std::string name = windowText(q);
        asked.push_back(name);
        CHECK_TEXT(boxText(q), "Include file?\n\r\n\rCANCEL = no more prompts");
        press(q, answer(name));
        gone(q);
    }
    return asked;
}

bool untitledAgain(const Editor& e) {
    return waitFor([&] { return windowText(e.main) == "Editing untitled ZEL menu"; }, 60000);
}

void saveAs(const Editor& e, const char* name) {
    editorCommand(e, 105);
    HWND box = waitDialogOf(e.pid, "What shall I call the menu?");
    if (!CHECK(box)) return;
    answerDialog(box, name);
    settleEditor(e);
}

const Item fixedStart[] = {{" " + std::string(31, '='), "", ""}, {"1.  Go to MAINMENU", "MAINMENU.ZEL", ""},
                           {"DOS prompt", "dos", ""}, {"Quit Windows", "quit", ""}, {"Windows", "win", ""}};

WINE_CASE(disk_create_menu_automatically) {
    Editor e;
    std::string line1;
    REQUIRE(startOnTree("edcreate", e, line1));

    // Cancel on the first question: nothing changes.
    editorCommand(e, 112);
    createAnswer(e, "Create menu for all DOS programs", IDCANCEL);
    REQUIRE(settleEditor(e));
    CHECK_TEXT(windowText(e.main), "Editing ZEL menu -- MAINMENU");
    CHECK_TEXT(field(e, nameField), "Alpha");

    // DOS programs, without questions: hidden ones too, never through LOOP.
    editorCommand(e, 112);
    createAnswer(e, "Create menu for all DOS programs", IDNO);
    REQUIRE(untitledAgain(e));
    CHECK_TEXT(field(e, itemLabel), "Item 13");
    CHECK_TEXT(field(e, nameField), "Windows");
    saveAs(e, "dosmenu");
    CHECK_TEXT(menuBytes("DOSMENU"),
               menuText(line1, "",
                        {{"  My DOS programs", "", ""}, fixedStart[0], fixedStart[1], {"Chess", "Y:\\GAMES\\CHESS.EXE", ""},
                         {"Dos", "Y:\\DOS.EXE", ""}, fixedStart[2], {"Go", "Y:\\GO.BAT", ""}, {"Hide", "Y:\\HIDE.COM", ""},
                         {"List", "Y:\\UTIL\\LIST.COM", ""}, fixedStart[3], {"Tool", "Y:\\TOOL.COM", ""},
                         {"Wedfixa", "Y:\\UTIL\\WEDFIXA.EXE", ""}, fixedStart[4]}));

    // Windows programs, asked one by one: NE, PE, and WINHELP.EXE by its name.
    editorCommand(e, 111);
    createAnswer(e, "Create menu for all Windows programs", IDYES);
    std::vector<std::string> asked =
        answerIncludes(e, 3, [](const std::string& name) { return name == "WIN32.EXE" ? IDNO : IDYES; });
    std::sort(asked.begin(), asked.end());
    CHECK(asked == (std::vector<std::string>{"WIN16.EXE", "WIN32.EXE", "WINHELP.EXE"}));
    REQUIRE(untitledAgain(e));
    saveAs(e, "winmenu");
    CHECK_TEXT(menuBytes("WINMENU"),
               menuText(line1, "",
                        {{"  My Windows programs", "", ""}, fixedStart[0], fixedStart[1], fixedStart[2], fixedStart[3],
                         {"Win16", "~~~~Y:\\WIN16.EXE", ""}, fixedStart[4],
                         {"Winhelp", "~~~~Y:\\GAMES\\WINHELP.EXE", ""}}));

    // Both sorts; Cancel at the first file takes it and every other one.
    editorCommand(e, 113);
    createAnswer(e, "Create menu for all Windows and DOS programs", IDYES);
    HWND q = waitDialogOf(e.pid, "", 20000);
    REQUIRE(q);
    press(q, IDCANCEL);
    REQUIRE(untitledAgain(e));
    CHECK(noDialogOf(e.pid));
    CHECK_TEXT(field(e, itemLabel), "Item 16");
    CHECK_TEXT(field(e, nameField), "Winhelp");
    // 500 items at most: the rest are left out, and the user is told, also
    // when the programs found fill the menu exactly (6 fixed items, 7 programs
    // in the tree, 487 more).
    CreateDirectoryA("Y:\\MANY", nullptr);
    const char* const limitText =
        "You exceeded the limit of 500 programs -- and so I didn't include some of your programs.  Try running "
        "\"Create menu automatically\" again, but in the mode where you can say which items to include.";
    for (int files : {487, 500}) {
        for (int i = 0; i < files; ++i) writeFile("Y:\\MANY\\P" + std::to_string(i) + ".COM", "\xC3");
        editorCommand(e, 112);
        createAnswer(e, "Create menu for all DOS programs", IDNO);
        HWND question = waitDialogOf(e.pid, "ZEL menu  has changed!");    // the untitled menu before
        REQUIRE(question);
        press(question, IDNO);
        CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDOK), limitText);
        REQUIRE(untitledAgain(e));
        CHECK_TEXT(field(e, itemLabel), "Item 500");
    }
    HWND question = nullptr;
    removeTree("Y:\\MANY\\");
    RemoveDirectoryA("Y:\\MANY");

    // Unsaved, it is asked about before the editor ends.
    editorCommand(e, 109);
    question = waitDialogOf(e.pid, "ZEL menu  has changed!");
    REQUIRE(question);
    press(question, IDNO);
    CHECK(waitEditorExit(e));
    endShellStandIn();
}

WINE_CASE(disk_find_file) {
    prepareCase("edfind");
    addEditorToCase();
    makeTree();
    // Text files opened by Notepad, as the system's file types say (a fresh
    // prefix has no such type), and .DOC files through WIN.INI.
    RegSetValueA(HKEY_CLASSES_ROOT, ".txt", REG_SZ, "zeltxtfile", 10);
    const char* open = "C:\\windows\\notepad.exe \"%1\"";
    RegSetValueA(HKEY_CLASSES_ROOT, "zeltxtfile\\shell\\open\\command", REG_SZ, open, static_cast<DWORD>(std::strlen(open)));
    WriteProfileStringA("Extensions", "doc", "C:\\WRITE.EXE ^.doc");
    writeFile("Y:\\LETTER.DOC", "Dear\r\n");
    std::string line1 = settingsLine('1');
    writeMenu("MAINMENU", line1, "", {{"Alpha", "PAUSE", ""}});
    REQUIRE(makeShellStandIn());
    Editor e;
    REQUIRE(startEditor("MAINMENU.ZEL 1", e));

    editorCommand(e, 1101);    // Alt+I
    HWND box = waitDialogOf(e.pid, "Find file to add to menu");
    REQUIRE(box);
    CHECK_INT(rectOf(box).bottom, metrics().H);
    CHECK_TEXT(itemText(box, 300), "Enter filename -- wildcards are OK.");
    HWND list = GetDlgItem(box, 201);
    auto find = [&](const std::string& pattern) { return findIn(box, pattern); };
    auto sorted = [&] {
        std::vector<std::string> l = listLines(list);
        std::sort(l.begin(), l.end());
        return l;
    };

    // Help: eighteen lines, each after a blank, which Add ignores.
    press(box, 102);
    CHECK(waitFor([&] { return sendTo(list, LB_GETCOUNT) == 18; }));
    CHECK_TEXT(listLines(list)[0], " Type \"WP.EXE\" to find WP.EXE on the disk");
    sendTo(list, LB_SETCURSEL, 0);
    press(box, 103);
    REQUIRE(settleEditor(e));
    CHECK_TEXT(field(e, nameField), "Alpha");

    // Subfolders of a root; a folder line put back into the pattern.
    REQUIRE(find("Y:"));
    CHECK(sorted() == (std::vector<std::string>{"<DIR> Y:\\GAMES", "<DIR> Y:\\LOOP", "<DIR> Y:\\UTIL"}));
    CHECK_TEXT(itemText(box, 300), "3 directories listed");
    std::vector<std::string> lines = listLines(list);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "<DIR> Y:\\GAMES") sendTo(list, LB_SETCURSEL, i);
    press(box, 103);
    CHECK(waitFor([&] { return itemText(box, 200) == "Y:\\GAMES\\*.*"; }));
    REQUIRE(find(itemText(box, 200)));
    CHECK(sorted() == (std::vector<std::string>{"Y:\\GAMES\\CHESS.EXE", "Y:\\GAMES\\WINHELP.EXE"}));
    CHECK_TEXT(itemText(box, 300), "2 files listed");

    // One folder's files: hidden ones are not listed.
    REQUIRE(find("Y:\\*.COM"));
    CHECK(sorted() == (std::vector<std::string>{"Y:\\TOOL.COM"}));
    CHECK_TEXT(itemText(box, 300), "1 file listed");

    // A pattern without a folder: every drive from C:, Z: (the whole Unix
    // root) too, and the walk ends.
    DWORD started = GetTickCount();
    REQUIRE(find("wedfix*.*"));
    note("all drives searched in %lu ms", GetTickCount() - started);
    CHECK(sorted() == (std::vector<std::string>{"Y:\\UTIL\\WEDFIXA.EXE"}));

    // Adding: a program as it is, a text file through its association, a
    // document through WIN.INI, and a file nothing opens.
    REQUIRE(find("Y:\\*.*"));
    auto add = [&](const std::string& line) {
        std::vector<std::string> l = listLines(list);
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i] == line) sendTo(list, LB_SETCURSEL, i);
        press(box, 103);
    };
    add("Y:\\DOS.EXE");
    CHECK(waitFor([&] { return itemText(box, 300) == "\"Y:\\DOS.EXE\" added to menu."; }));
    CHECK_TEXT(field(e, itemLabel), "Item 2");
    CHECK_TEXT(field(e, newLabel), "(new)");
    CHECK_TEXT(field(e, nameField), "Dos");
    CHECK_TEXT(field(e, commandsField), "Y:\\DOS.EXE");
    add("Y:\\README.TXT");
    CHECK(waitFor([&] { return itemText(box, 300) == "\"Y:\\README.TXT\" added to menu."; }));
    CHECK_TEXT(field(e, itemLabel), "Item 3");
    CHECK_TEXT(field(e, nameField), "Readme");
    std::string commands = field(e, commandsField);
    std::string tail = ".EXE Y:\\README.TXT";
    CHECK(commands.size() > tail.size() && commands.substr(commands.size() - tail.size()) == tail);
    note("README.TXT is opened by: %s", commands.c_str());
    add("Y:\\LETTER.DOC");
    CHECK(waitFor([&] { return itemText(box, 300) == "\"Y:\\LETTER.DOC\" added to menu."; }));
    CHECK_TEXT(field(e, commandsField), "C:\\WRITE.EXE Y:\\LETTER.DOC");
    CHECK_TEXT(field(e, nameField), "Letter");
    add("Y:\\NOTES.XYZ");
    CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDOK),
               "\"Y:\\NOTES.XYZ\" isn't a program and doesn't have an associated program.  So I don't know how to "
               "put it on the menu.");
    press(box, IDCANCEL);
    CHECK(gone(box));
    WriteProfileStringA("Extensions", "doc", nullptr);

    // Saved: the added files are items.
    editorCommand(e, 102);
    REQUIRE(settleEditor(e));
    std::string saved = menuBytes("MAINMENU");
    CHECK(saved.find("\r\nDos\r\nY:\\DOS.EXE\r\n\r\n") != std::string::npos);
    CHECK(saved.find("\r\nLetter\r\nC:\\WRITE.EXE Y:\\LETTER.DOC\r\n\r\n") != std::string::npos);
    CHECK(saved.find("\r\nReadme\r\n" + commands + "\r\n\r\n") != std::string::npos);
    editorCommand(e, 109);
    CHECK(waitEditorExit(e));
    endShellStandIn();
}

// A program in folders with blanks: the created item quotes its path, so the
// shell runs it and Prune finds it; Find lists and adds the real path; a
// path with '~' is left out and said so.
WINE_CASE(disk_paths_with_blanks) {
    Editor e;
    std::string line1;
    REQUIRE(startOnTree("edblanks", e, line1, [&] {
        CreateDirectoryA("Y:\\MY APPS", nullptr);
        CreateDirectoryA("Y:\\MY APPS\\APP ONE", nullptr);
        writeFile("Y:\\MY APPS\\APP ONE\\APP.EXE", program("PE"));
        CreateDirectoryA("Y:\\A~B", nullptr);
        writeFile("Y:\\A~B\\X.EXE", program("PE"));
    }));

    editorCommand(e, 111);
    createAnswer(e, "Create menu for all Windows programs", IDNO);
    CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDOK),
               "Programs left out of the menu:\r\n\r\nY:\\A~B\\X.EXE  (~ or ^ in its path)");
    REQUIRE(untitledAgain(e));
    saveAs(e, "blanks");
    std::string saved = menuBytes("BLANKS");
    CHECK(saved.find("\r\nApp\r\n~~~~\"Y:\\MY APPS\\APP ONE\\APP.EXE\"\r\n\r\n") != std::string::npos);
    CHECK(saved.find("A~B") == std::string::npos);

    // The editor's own Prune finds the quoted program.
    editorCommand(e, 108);
    CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDOK), "All the items seem OK!");

    editorCommand(e, 1101);
    HWND box = waitDialogOf(e.pid, "Find file to add to menu");
    REQUIRE(box);
    HWND list = GetDlgItem(box, 201);
    auto find = [&](const std::string& pattern) { return findIn(box, pattern); };
    REQUIRE(find("Y:\\MY APPS\\"));
    CHECK(listLines(list) == (std::vector<std::string>{"<DIR> Y:\\MY APPS\\APP ONE"}));
    sendTo(list, LB_SETCURSEL, 0);
    press(box, 103);
    CHECK(waitFor([&] { return itemText(box, 200) == "Y:\\MY APPS\\APP ONE\\*.*"; }));
    REQUIRE(find(itemText(box, 200)));
    CHECK(listLines(list) == (std::vector<std::string>{"Y:\\MY APPS\\APP ONE\\APP.EXE"}));
    sendTo(list, LB_SETCURSEL, 0);
    press(box, 103);
    CHECK(waitFor([&] { return itemText(box, 300) == "\"Y:\\MY APPS\\APP ONE\\APP.EXE\" added to menu."; }));
    CHECK_TEXT(field(e, commandsField), "\"Y:\\MY APPS\\APP ONE\\APP.EXE\"");
    CHECK_TEXT(field(e, nameField), "App");
    press(box, IDCANCEL);
    CHECK(gone(box));

    editorCommand(e, 109);
    HWND question = waitDialogOf(e.pid, "ZEL menu BLANKS has changed!");
    REQUIRE(question);
    press(question, IDNO);
    CHECK(waitEditorExit(e));
    endShellStandIn();
    removeBlankFolders();
}

}  // namespace

namespace {

// The editor is closed while "Include file?" is up: the box stays
// and is answered, the walk ends there, then the save question, then the
// editor ends, cleanly.
WINE_CASE(disk_close_under_a_creation_question) {
    Editor e;
    std::string line1;
    REQUIRE(startOnTree("edcreclose", e, line1));
    editorCommand(e, 112);
    createAnswer(e, "Create menu for all DOS programs", IDYES);
    HWND include = waitDialogOf(e.pid, "", 20000);
    REQUIRE(include);
    CHECK_TEXT(boxText(include), "Include file?\n\r\n\rCANCEL = no more prompts");
    // Owned by the editor: its window takes no clicks beneath the box.
    CHECK(GetWindow(include, GW_OWNER) == e.main);
    CHECK(!IsWindowEnabled(e.main));
    std::string first = windowText(include);
    PostMessageA(e.main, WM_CLOSE, 0, 0);    // the editor closed (the shell's end posts Exit, 109)
    REQUIRE(settleEditor(e));
    CHECK(IsWindow(include) && IsWindowVisible(include));
    press(include, IDYES);
    HWND question = waitDialogOf(e.pid, "ZEL menu  has changed!");
    REQUIRE(question);
    CHECK_TEXT(boxText(question), "Save menu changes to disk before exit from menu editor?");
    CHECK(GetWindow(question, GW_OWNER) == e.main);
    press(question, IDNO);
    DWORD code = 99;
    CHECK(waitEditorExit(e, &code));
    CHECK_INT(code, 0);
    CHECK_TEXT(menuBytes("MAINMENU"), menuText(line1, "", {{"Alpha", "PAUSE", ""}}));
    note("the walk ended after %s", first.c_str());
    endShellStandIn();
}

}  // namespace

namespace {

std::string desktopFile(const std::string& name, const std::string& exec, const std::string& more = "") {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + more;
}

// The desktop's entries, the system's and the user's, in a host folder seen
// through Z: (the tree's host path holds Wine's "y:", which the ':' lists
// of the XDG variables would split).
const std::string xdgHost = "/tmp/zel-edhost-" + std::to_string(GetCurrentProcessId());
const std::string xdgFolder = "Z:" + std::string("\\tmp\\zel-edhost-") + std::to_string(GetCurrentProcessId());

void makeDesktopEntries() {
    removeTree(xdgFolder + "\\");
    for (const char* d : {"", "\\SYS", "\\SYS\\applications", "\\HOME", "\\HOME\\applications"})
        CreateDirectoryA((xdgFolder + d).c_str(), nullptr);
    const std::string sys = xdgFolder + "\\SYS\\applications\\", user = xdgFolder + "\\HOME\\applications\\";
    writeFile(sys + "bare.desktop", desktopFile("Bare Shell", "/bin/sh -c \"exit 1\"", "TryExec=sh\n"));
    writeFile(sys + "cafe.desktop", desktopFile("Caf\xC3\xA9", "/bin/sh"));
    writeFile(sys + "editor.desktop", desktopFile("Text Editor", "/bin/sh -c \"exit 0\" %U"));
    writeFile(sys + "gone.desktop", desktopFile("Gone Tool", "/usr/bin/zel-gone-tool --x"));
    writeFile(sys + "mine.desktop", desktopFile("System One", "/bin/true"));
    writeFile(user + "mine.desktop", desktopFile("My One", "/bin/sh"));
    writeFile(sys + "hidden.desktop", desktopFile("Hidden", "/bin/sh", "Hidden=true\n"));
    writeFile(sys + "nodisplay.desktop", desktopFile("No Display", "/bin/sh", "NoDisplay=true\n"));
    writeFile(sys + "kde.desktop", desktopFile("Kde Only", "/bin/sh", "OnlyShowIn=KDE;\n"));
    writeFile(sys + "tryexec.desktop", desktopFile("Not Here", "/bin/sh", "TryExec=zel-no-such-program\n"));
    writeFile(sys + "check.desktop", desktopFile("\xE2\x9C\x93 Check", "/bin/sh"));
    SetEnvironmentVariableA("XDG_DATA_DIRS", (xdgHost + "/SYS").c_str());
    SetEnvironmentVariableA("XDG_DATA_HOME", (xdgHost + "/HOME").c_str());
    SetEnvironmentVariableA("XDG_CURRENT_DESKTOP", "XFCE");
}

}  // namespace

// Programs of this computer: the host's desktop entries through Z:, each
// started with Wine's start /unix, asked about one by one; Prune checks
// them by their host program.
WINE_CASE(disk_host_programs) {
    Editor e;
    std::string line1;
    REQUIRE(startOnTree("edhost", e, line1, makeDesktopEntries));

    // The kind beside the others in the File menu's Create menu automatically.
    RECT r = rectOf(e.main);
    mouseInput(r.left + 18, r.top + 31, MOUSEEVENTF_LEFTDOWN);
    mouseInput(r.left + 18, r.top + 31, MOUSEEVENTF_LEFTUP);
    Sleep(400);    // only for the picture: the menus show without a state to wait for
    keyInput('C', false);
    keyInput('C', true);
    Sleep(400);
    screenshot("editor_host_programs_kind");
    // A click on the caption ends the menus.
    mouseInput(r.left + 400, r.top + 10, MOUSEEVENTF_LEFTDOWN);
    mouseInput(r.left + 400, r.top + 10, MOUSEEVENTF_LEFTUP);
    REQUIRE(settleEditor(e));

    editorCommand(e, 114);
    createAnswer(e, "Create menu of the programs of this computer", IDYES);
    std::vector<std::string> asked = answerIncludes(
        e, 4, [](const std::string& name) { return name == "Caf\x82" ? IDNO : name == "Gone Tool" ? IDCANCEL : IDYES; });
    CHECK(asked == (std::vector<std::string>{"Bare Shell", "Caf\x82", "Text Editor", "Gone Tool"}));
    CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDOK),
               "Programs left out of the menu:\r\n\r\n1 program whose name the menu can't show");
    REQUIRE(untitledAgain(e));
    saveAs(e, "hostmenu");
    CHECK_TEXT(menuBytes("HOSTMENU"),
               menuText(line1, "",
                        {{"  Programs of this computer", "", ""}, fixedStart[0], fixedStart[1],
                         {"Bare Shell", "start /unix /bin/sh -c \"exit 1\"", ""}, fixedStart[2],
                         {"Gone Tool", "start /unix /usr/bin/zel-gone-tool --x", ""},
                         {"My One", "start /unix /bin/sh", ""}, fixedStart[3],
                         {"Text Editor", "start /unix /bin/sh -c \"exit 0\"", ""}, fixedStart[4]}));

    // Prune: the program that is not on the host is marked.
    editorCommand(e, 108);
    CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDOK), "I marked 1 bad item.");
    REQUIRE(settleEditor(e));
    CHECK_TEXT(field(e, nameField), "\\Gone Tool");

    editorCommand(e, 109);
    HWND question = waitDialogOf(e.pid, "ZEL menu HOSTMENU has changed!");
    if (question) press(question, IDNO);
    CHECK(waitEditorExit(e));
    endShellStandIn();
    removeTree(xdgFolder + "\\");
    RemoveDirectoryA(xdgFolder.c_str());
}
