// The editor's refusals, its edit password and its file operations, with
// the files on disk checked byte for byte.
#include "tests/win/driver/cases/editor_side.h"

using namespace wt;

namespace {

const std::vector<Item> threeItems = {{"Alpha", "PAUSE", ""}, {"Beta", "PAUSE", ""}, {"Gamma", "PAUSE", ""}};

// The SAVEAS box answered with text.
void saveAsAnswer(const Editor& e, const std::string& text) {
    HWND box = waitDialogOf(e.pid, "What shall I call the menu?");
    if (!CHECK(box)) return;
    CHECK_TEXT(itemText(box, 300),
               "Type 1-8 letters, but no \".\" or \":\" or \"\\\"!  I'll add \".ZEL\" to the name when I save the file.");
    answerDialog(box, text);
}

WINE_CASE(editor_refusals_and_the_edit_password) {
    prepareCase("edrefuse");
    addEditorToCase();
    std::string line1 = settingsLine('1');
    writeMenu("MAINMENU", line1, "", threeItems);
    writeMenu("LOCKED", line1, "Key       blanker message", {{"Safe", "PAUSE", ""}});

    // Without the shell, and with a wrong command line.
    struct { bool shell; const char* args; } starts[] = {{false, "MAINMENU.ZEL 1"}, {true, "MAINMENU.ZEL"}, {true, ""}};
    for (auto& start : starts) {
        if (start.shell) REQUIRE(makeShellStandIn());
        Editor e;
        REQUIRE(startEditor(start.args, e, false));
        CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDOK), "You need to run this program from Zelw!");
        DWORD code = 99;
        CHECK(waitEditorExit(e, &code));
        CHECK_INT(code, 0);
        CHECK(standInGot().empty());
    }

    // A full menu: New item and Copy to new item change nothing.
    std::vector<Item> full;
    for (int i = 1; i <= 500; ++i) full.push_back({"Item " + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i), "PAUSE", ""});
    writeMenu("FULL", line1, "", full);
    Editor e;
    REQUIRE(startEditor("FULL.ZEL 500", e));
    CHECK_TEXT(field(e, itemLabel), "Item 500");
    for (int id : {501, 503}) {
        editorCommand(e, id);
        CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDOK), "This menu is full: it already has 500 items.");
        REQUIRE(settleEditor(e));
        CHECK_TEXT(field(e, itemLabel), "Item 500");
        CHECK_TEXT(field(e, newLabel), "");
        CHECK_TEXT(field(e, nameField), "Item 500");
    }
    editorCommand(e, 102);
    REQUIRE(settleEditor(e));
    CHECK_TEXT(menuBytes("FULL"), menuText(line1, "", full));

    // The edit password: set, kept when the same, removed with NONE.
    struct { const char* typed; const char* line2; } passwords[] = {
        {"se cret", "SECRET    "}, {"Secret", "SECRET    "}, {"none", "          "}};
    for (auto& p : passwords) {
        editorCommand(e, 310);
        HWND pass = waitDialogOf(e.pid, "Please type password");
        REQUIRE(pass);
        CHECK_TEXT(itemText(pass, 300), "Users will need it to edit this menu.  Type \"NONE\" for no password.");
        answerDialog(pass, p.typed);
        editorCommand(e, 102);
        REQUIRE(settleEditor(e));
        CHECK_TEXT(menuBytes("FULL"), menuText(line1, p.line2, full));
    }

    // Open asks for a menu's edit password: Cancel ends the editor silently.
    editorCommand(e, 106);
    HWND open = waitDialogOf(e.pid, "Open which menu?");
    REQUIRE(open);
    std::vector<std::string> menus = listLines(GetDlgItem(open, 200));
    CHECK(menus == (std::vector<std::string>{"FULL.ZEL", "LOCKED.ZEL", "MAINMENU.ZEL"}));
    sendTo(GetDlgItem(open, 200), LB_SETCURSEL, 1);
    press(open, IDOK);
    HWND pass = waitDialogOf(e.pid, "Please type password");
    REQUIRE(pass);
    CHECK_TEXT(itemText(pass, 300), "What is the required password for editing this menu?");
    press(pass, IDCANCEL);
    DWORD code = 99;
    CHECK(waitEditorExit(e, &code));
    CHECK_INT(code, 0);
    // ... and the right password opens it.
    Editor again;
    REQUIRE(startEditor("MAINMENU.ZEL 1", again));
    editorCommand(again, 106);
    open = waitDialogOf(again.pid, "Open which menu?");
    REQUIRE(open);
    sendTo(GetDlgItem(open, 200), LB_SETCURSEL, 1);
    press(open, IDOK);
    pass = waitDialogOf(again.pid, "Please type password");
    REQUIRE(pass);
    answerDialog(pass, "k e y");
    CHECK(waitFor([&] { return windowText(again.main) == "Editing ZEL menu -- LOCKED"; }));
    CHECK_TEXT(field(again, nameField), "Safe");
    CHECK(standInGets(798, half("LOCKED  ", 1)));
    endShellStandIn();
}

WINE_CASE(editor_file_operations) {
    prepareCase("edfiles");
    addEditorToCase();
    std::string line1 = settingsLine('1');
    writeMenu("MAINMENU", line1, "", threeItems);
    REQUIRE(makeShellStandIn());
    Editor e;
    REQUIRE(startEditor("MAINMENU.ZEL 2", e));

    // Save as: refused names, the overwrite question, then a new file.
    setField(e, nameField, "Bravo");
    editorCommand(e, 105);
    saveAsAnswer(e, "a.b");
    CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDOK), "\"A.B\" contains a \".\"!");
    saveAsAnswer(e, "mainmenu");
    HWND question = waitDialogOf(e.pid, "Menu \"MAINMENU.ZEL\" already exists!");
    REQUIRE(question);
    CHECK_TEXT(boxText(question), "Overwrite this file?");
    press(question, IDNO);
    saveAsAnswer(e, "copy");
    CHECK(waitFor([&] { return windowText(e.main) == "Editing ZEL menu -- COPY"; }));
    std::vector<Item> edited = {threeItems[0], {"Bravo", "PAUSE", ""}, threeItems[2]};
    CHECK_TEXT(menuBytes("COPY"), menuText(line1, "", edited));
    CHECK_TEXT(menuBytes("MAINMENU"), menuText(line1, "", threeItems));
    CHECK(standInGets(798, half("COPY    ", 1)));

    // A save that may not reach the disk (a read-only menu): the message, the
    // old file whole and still read-only, the menu still changed. What is
    // planted at the old fixed name stays as it was.
    CreateDirectoryA((driver.caseDir + "COPY.$$$").c_str(), nullptr);
    SetFileAttributesA((driver.caseDir + "COPY.ZEL").c_str(), FILE_ATTRIBUTE_READONLY);
    setField(e, nameField, "Bravo two");
    editorCommand(e, 102);
    CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDOK), "COPY.ZEL is read-only: I didn't save the menu.");
    REQUIRE(settleEditor(e));
    CHECK_TEXT(menuBytes("COPY"), menuText(line1, "", edited));
    CHECK(GetFileAttributesA((driver.caseDir + "COPY.ZEL").c_str()) & FILE_ATTRIBUTE_READONLY);
    SetFileAttributesA((driver.caseDir + "COPY.ZEL").c_str(), FILE_ATTRIBUTE_NORMAL);

    // New menu: the save question first, then an untitled menu.
    editorCommand(e, 104);
    question = waitDialogOf(e.pid, "ZEL menu COPY has changed!");
    REQUIRE(question);
    CHECK_TEXT(boxText(question), "Save menu changes to disk before load new menu into editor?");
    press(question, IDYES);
    CHECK(waitFor([&] { return windowText(e.main) == "Editing untitled ZEL menu"; }));
    edited[1].name = "Bravo two";
    CHECK_TEXT(menuBytes("COPY"), menuText(line1, "", edited));
    CHECK(GetFileAttributesA((driver.caseDir + "COPY.$$$").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    RemoveDirectoryA((driver.caseDir + "COPY.$$$").c_str());
    CHECK_TEXT(field(e, newLabel), "(new)");
    CHECK_TEXT(field(e, itemLabel), "Item 1");
    // An untitled menu is saved through Save As; the shell's requests wait.
    setField(e, nameField, "Zulu");
    setField(e, commandsField, "  ");
    PostMessageA(e.main, WM_COMMAND, 703, 2);
    editorCommand(e, 102);
    saveAsAnswer(e, "fresh");
    CHECK(waitFor([&] { return windowText(e.main) == "Editing ZEL menu -- FRESH"; }));
    CHECK_TEXT(menuBytes("FRESH"), menuText(line1, "", {{"Zulu", "", ""}}));

    // Revert: the changes in memory are gone.
    setField(e, nameField, "Yankee");
    editorCommand(e, 103);
    REQUIRE(settleEditor(e));
    CHECK_TEXT(field(e, nameField), "Zulu");

    // Prune marks the items whose programs are gone; saving puts them last.
    std::string gone = driver.caseDir + "GONE.EXE";
    writeMenu("PRUNE", line1, "", {{"Aa gone", gone, ""}, {"Bb pause", "PAUSE", ""}, {"Cc floppy", "A:\\SETUP.EXE", ""},
                                   {"Dd shell", driver.caseDir + "ZELW.EXE", ""}, {"Ee nodir", "CD \\NOWHERE~PAUSE", ""}});
    editorCommand(e, 106);
    HWND open = waitDialogOf(e.pid, "Open which menu?");
    REQUIRE(open);
    std::vector<std::string> menus = listLines(GetDlgItem(open, 200));
    for (std::size_t i = 0; i < menus.size(); ++i)
        if (menus[i] == "PRUNE.ZEL") sendTo(GetDlgItem(open, 200), LB_SETCURSEL, i);
    press(open, IDOK);
    CHECK(waitFor([&] { return windowText(e.main) == "Editing ZEL menu -- PRUNE"; }));
    editorCommand(e, 108);
    std::string marked = answerBoxOf(e.pid, "A message from ZEL", IDOK);
    CHECK_TEXT(marked.substr(0, 36), "I marked 2 bad items.  Keep hitting ");
    REQUIRE(settleEditor(e));
    CHECK_TEXT(field(e, nameField), "\\Aa gone");
    editorCommand(e, 108);
    CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDOK), "All the items seem OK!");
    editorCommand(e, 102);
    REQUIRE(settleEditor(e));
    CHECK_TEXT(menuBytes("PRUNE"), menuText(line1, "", {{"Bb pause", "PAUSE", ""}, {"Cc floppy", "A:\\SETUP.EXE", ""},
                                                        {"Dd shell", driver.caseDir + "ZELW.EXE", ""},
                                                        {"\\Aa gone", gone, ""},
                                                        {"\\Ee nodir", "CD \\NOWHERE~PAUSE", ""}}));
    // The end of the session asks to save a changed menu first.
    setField(e, nameField, "Bb paused");
    PostMessageA(e.main, WM_QUERYENDSESSION, 0, 0);
    question = waitDialogOf(e.pid, "ZEL menu PRUNE has changed!");
    REQUIRE(question);
    CHECK_TEXT(boxText(question), "Save menu changes to disk before exit from menu editor?");
    press(question, IDYES);
    CHECK(waitFor([&] { return menuBytes("PRUNE").find("\r\nBb paused\r\n") != std::string::npos; }));
    editorCommand(e, 109);
    DWORD code = 99;
    CHECK(waitEditorExit(e, &code));
    CHECK_INT(code, 0);
    endShellStandIn();
}

// One file, three programs: the editor's save of the terminal program's
// menu is the fixture EDITED.ZEL byte for byte (the menu program's tests
// read the same fixture), and the shell lists it.
WINE_CASE(editor_saves_the_shared_menu_file) {
    prepareCase("edshared");
    addEditorToCase();
    std::string normal = readFile(driver.fixtureDir + "\\..\\menus\\NORMAL.ZEL");
    REQUIRE(!normal.empty());
    writeFile(driver.caseDir + "NORMAL.ZEL", normal);
    REQUIRE(makeShellStandIn());
    Editor e;
    REQUIRE(startEditor("NORMAL.ZEL 1", e));
    CHECK_TEXT(field(e, nameField), "Accounting");
    setField(e, nameField, "Bookkeeping");
    editorCommand(e, 501);                       // a new item
    REQUIRE(settleEditor(e));
    setField(e, nameField, "Calculator");
    setField(e, commandsField, "CALC.EXE");
    setField(e, passwordField, "Pw");
    editorCommand(e, 505);                       // back: stores the new item
    REQUIRE(settleEditor(e));
    for (int id : {303, 300, 321}) editorCommand(e, id);   // fixed pitch font, no prompt, icon after a run
    PostMessageA(e.main, WM_COMMAND, 703, 4);              // Tetris
    REQUIRE(settleEditor(e));
    CHECK_TEXT(field(e, nameField), "Tetris");
    editorCommand(e, 502);                       // deleted
    editorCommand(e, 102);
    REQUIRE(settleEditor(e));
    std::string want = readFile(driver.fixtureDir + "\\EDITED.ZEL");
    CHECK(!want.empty());
    std::string got = menuBytes("NORMAL");
    if (!CHECK(got == want)) writeFile(driver.shotDir + "\\EDITED.ZEL", got);
    endEditor(e);
    endShellStandIn();

    Shell s;
    REQUIRE(startShell("NORMAL", s));
    std::vector<std::string> lines = listLines(s.list);
    CHECK_INT(lines.size(), 5);
    if (lines.size() == 5) {
        CHECK_TEXT(lines[0], "Bookkeeping");
        CHECK_TEXT(lines[1], "Calculator");
        CHECK_TEXT(lines[2], "DOS prompt");
        CHECK_TEXT(lines[3], "Games and fun");
    }
    CHECK_INT(sendTo(s.list, LB_GETITEMHEIGHT, 0), fontHeight(stock(SYSTEM_FIXED_FONT)));
}

}  // namespace
