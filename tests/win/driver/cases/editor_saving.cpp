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

}  // namespace
