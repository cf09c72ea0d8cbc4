// What the programs share through the menu library, under Wine: the one name
// rule (the editor's Open list and Save As, the shell's command line), the
// one reader (blank names at the end, more than 500 items) and the shell's
// request for an item past the end.
#include "tests/win/driver/cases/editor_side.h"

using namespace wt;

namespace {

const std::vector<Item> spaced = {{"Spaced", "PAUSE", ""}};
const std::vector<Item> joined = {{"Joined", "PAUSE", ""}};

}  // namespace

WINE_CASE(editor_open_lists_only_menus_it_opens_by_their_own_name) {
    prepareCase("edopenlist");
    addEditorToCase();
    std::string line1 = settingsLine('1');
    writeMenu("MAINMENU", line1, "", {{"Main", "PAUSE", ""}});
    writeMenu("MY MENU", line1, "", spaced);
    writeMenu("MYMENU", line1, "", joined);
    writeMenu("MEN\xDC", line1, "", {{"Umlaut", "PAUSE", ""}});
    writeMenu("TOOLONGNAME", line1, "", {{"Long", "PAUSE", ""}});
    REQUIRE(makeShellStandIn());
    Editor e;
    REQUIRE(startEditor("MAINMENU.ZEL 1", e));

    editorCommand(e, 106);
    HWND open = waitDialogOf(e.pid, "Open which menu?");
    REQUIRE(open);
    std::vector<std::string> menus = listLines(GetDlgItem(open, 200));
    CHECK(menus == (std::vector<std::string>{"MAINMENU.ZEL", "MYMENU.ZEL"}));
    sendTo(GetDlgItem(open, 200), LB_SETCURSEL, 1);
    press(open, IDOK);
    CHECK(waitFor([&] { return windowText(e.main) == "Editing ZEL menu -- MYMENU"; }));
    CHECK_TEXT(field(e, nameField), "Joined");

    // Save As takes the terminal menu's rule: no folder, no wildcard, no
    // device; blanks go.
    struct { const char* typed; const char* message; } refused[] = {
        {"sub/x", "\"SUB/X\" contains a \"/\"!"}, {"a*", "\"A*\" contains a \"*\"!"},
        {"nul", "\"NUL\" is the name of a device!"}};
    for (auto& r : refused) {
        editorCommand(e, 105);
        HWND box = waitDialogOf(e.pid, "What shall I call the menu?");
        REQUIRE(box);
        answerDialog(box, r.typed);
        CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDOK), r.message);
        box = waitDialogOf(e.pid, "What shall I call the menu?");
        REQUIRE(box);
        press(box, IDCANCEL);
        REQUIRE(settleEditor(e));
        CHECK_TEXT(windowText(e.main), "Editing ZEL menu -- MYMENU");
    }
    CHECK(!fileExists(driver.caseDir + "SUB\\X.ZEL"));
    editorCommand(e, 105);
    HWND box = waitDialogOf(e.pid, "What shall I call the menu?");
    REQUIRE(box);
    answerDialog(box, "new one");
    REQUIRE(settleEditor(e));
    CHECK(waitFor([&] { return windowText(e.main) == "Editing ZEL menu -- NEWONE"; }));
    CHECK_TEXT(menuBytes("NEWONE"), menuText(line1, "", joined));
    endShellStandIn();
}

WINE_CASE(shell_command_line_takes_the_same_menu_names) {
    prepareCase("shquoted");
    std::string line1 = settingsLine('0');
    writeMenu("MAINMENU", line1, "", {{"Main", "PAUSE", ""}});
    writeMenu("MY MENU", line1, "", spaced);
    writeMenu("MYMENU", line1, "", joined);
    Shell s;
    REQUIRE(startShell("\"MY MENU\"", s));
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- MYMENU"; }));
    CHECK(listLines(s.list) == (std::vector<std::string>{"Joined"}));
    endShell(s);
}

WINE_CASE(shell_list_ends_where_the_editor_menu_ends) {
    prepareCase("shtrailing");
    addEditorToCase();
    std::string line1 = settingsLine('0');
    // Blank names at the end: the editor drops them, so the shell does too.
    writeMenu("MAINMENU", line1, "",
              {{"Alpha", "PAUSE", ""}, {"Beta", "PAUSE", ""}, {"Gamma", "PAUSE", ""}, {"   ", "PAUSE", ""}, {"", "", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    CHECK(listLines(s.list) == (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    endShell(s);

    // A request past the end shows the "(new)" slot: what is typed there is
    // item 4, and the save keeps it.
    REQUIRE(makeShellStandIn());
    Editor e;
    REQUIRE(startEditor("MAINMENU.ZEL 1", e));
    PostMessageA(e.main, WM_COMMAND, 703, 9);
    REQUIRE(settleEditor(e));
    CHECK_TEXT(field(e, itemLabel), "Item 4");
    CHECK_TEXT(field(e, newLabel), "(new)");
    setField(e, nameField, "Delta");
    setField(e, commandsField, "PAUSE");
    editorCommand(e, 504);
    REQUIRE(settleEditor(e));
    CHECK_TEXT(menuBytes("MAINMENU"), menuText(line1, "",
                                               {{"Alpha", "PAUSE", ""}, {"Beta", "PAUSE", ""}, {"Delta", "PAUSE", ""},
                                                {"Gamma", "PAUSE", ""}}));
    endShellStandIn();
}

WINE_CASE(menus_of_more_than_500_items_say_so_in_the_shell_and_the_editor) {
    prepareCase("bigmenu");
    addEditorToCase();
    std::string line1 = settingsLine('0');
    std::vector<Item> items;
    for (int i = 1; i <= 503; ++i) items.push_back({"Item " + std::to_string(1000 + i), "PAUSE", ""});
    writeMenu("MAINMENU", line1, "", items);
    const std::string told = "Read 500 of the menu's 503 items: 3 were left out.";

    Shell s;
    REQUIRE(startShell("", s, false));
    CHECK_TEXT(answerBoxOf(s.process.dwProcessId, "A message from ZEL", IDOK), told);
    endShell(s);

    REQUIRE(makeShellStandIn());
    Editor e;
    REQUIRE(startEditor("MAINMENU.ZEL 1", e, false));
    CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDOK), told);
    REQUIRE(findEditor(e));
    // A save asks first: No keeps the file whole, Yes writes the first 500.
    editorCommand(e, 504);
    CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDNO), "Saving drops the 3 items left out. Save anyway?");
    REQUIRE(settleEditor(e));
    CHECK_TEXT(menuBytes("MAINMENU"), menuText(line1, "", items));
    editorCommand(e, 504);
    CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDYES), "Saving drops the 3 items left out. Save anyway?");
    REQUIRE(settleEditor(e));
    items.resize(500);
    CHECK_TEXT(menuBytes("MAINMENU"), menuText(line1, "", items));
    endShellStandIn();
}
