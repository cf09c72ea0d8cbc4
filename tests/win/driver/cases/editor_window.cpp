// The real menu editor beside the real shell, and message by message beside
// a stand-in shell: start-up, paging, edits, saves, requests, quitting.
#include "tests/win/driver/cases/editor_side.h"

#include <cstdint>

using namespace wt;

namespace {

const std::vector<Item> fourItems = {
    {"Alpha", "PAUSE", ""}, {"Beta", "PAUSE", "bpw"}, {"Delta", "PAUSE", ""}, {"Gamma", "GAMES.ZEL", ""}};

LPARAM handleParam(HWND w) { return static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(w) & 0xFFFFFFFF); }

WINE_CASE(editor_beside_the_real_shell) {
    prepareCase("edshell");
    addEditorToCase();
    std::string line1 = settingsLine('0');
    writeMenu("MAINMENU", line1, "", fourItems);
    writeMenu("GAMES", settingsLine('0'), "", {{"Chess", "PAUSE", ""}, {"Go", "PAUSE", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    REQUIRE(selectLine(s, 2));

    // Alt+E: the editor shows the shell's menu and item, the shell goes below it.
    REQUIRE(altKey(s, 'E'));
    Editor e;
    REQUIRE(findEditor(e));
    CHECK_TEXT(windowText(e.main), "Editing ZEL menu -- MAINMENU");
    CHECK(waitFor([&] { return field(e, itemLabel) == "Item 3"; }));
    CHECK_TEXT(field(e, nameField), "Delta");
    CHECK_TEXT(field(e, commandsField), "PAUSE");
    CHECK_TEXT(field(e, newLabel), "");
    CHECK(waitFor([&] { return rectOf(s.main).top == rectOf(e.main).bottom; }));
    CHECK_INT(rectOf(e.main).top, 0);
    screenshot("editor_beside_shell");

    // Paging in the editor moves the shell's selection.
    editorKey(e, VK_NEXT);
    CHECK(waitFor([&] { return selection(s) == 3; }));
    CHECK_TEXT(field(e, nameField), "Gamma");
    editorKey(e, VK_NEXT);    // from the last item round to the first
    CHECK(waitFor([&] { return selection(s) == 0; }));
    editorKey(e, VK_PRIOR);
    CHECK(waitFor([&] { return selection(s) == 3; }));

    // The shell's change of item reaches the editor.
    key(s.list, VK_UP);
    key(s.list, VK_UP);
    CHECK(waitFor([&] { return field(e, itemLabel) == "Item 2"; }));
    CHECK_TEXT(field(e, nameField), "Beta");
    CHECK_TEXT(field(e, passwordField), "bpw");

    // An edit saved in the editor: the file sorted, the shell shows it.
    setField(e, nameField, "Aardvark");
    editorCommand(e, 1102);    // Alt+S
    REQUIRE(settleEditor(e));
    std::vector<Item> saved = {{"Aardvark", "PAUSE", "bpw"}, fourItems[0], fourItems[2], fourItems[3]};
    CHECK(waitFor([&] { return menuBytes("MAINMENU") == menuText(line1, "", saved); }));
    CHECK(waitFor([&] { auto l = listLines(s.list); return !l.empty() && l[0] == "Aardvark"; }));
    CHECK_INT(selection(s), 0);    // the saved item, where the sort put it
    CHECK_TEXT(field(e, itemLabel), "Item 1");
    CHECK_TEXT(windowText(e.main), "Editing ZEL menu -- MAINMENU");

    // A link in the shell opens the same menu in the editor.
    REQUIRE(selectLine(s, 3));
    enter(s);
    CHECK(waitFor([&] { return windowText(e.main) == "Editing ZEL menu -- GAMES"; }));
    CHECK_TEXT(field(e, nameField), "Chess");
    CHECK_TEXT(field(e, itemLabel), "Item 1");

    // Quitting the shell ends the editor too.
    command(s, 305);
    CHECK(waitExit(s));
    DWORD code = 99;
    CHECK(waitEditorExit(e, &code));
    CHECK_INT(code, 0);
}

WINE_CASE(editor_messages_with_a_stand_in_shell) {
    prepareCase("edmsg");
    addEditorToCase();
    std::string line1 = settingsLine('1');
    writeMenu("MAINMENU", line1, "", fourItems);
    writeMenu("GAMES", line1, "", {{"Chess", "PAUSE", ""}, {"Go", "PAUSE", ""}});
    writeMenu("LOCKED", line1, "Key", {{"Safe", "PAUSE", ""}});
    REQUIRE(makeShellStandIn());
    Editor e;
    REQUIRE(startEditor("mainmenu.zel 2", e));

    // 799 first, with the editor's window.
    CHECK(standInGets(799, handleParam(e.main)));
    CHECK_INT(standInGot().front().first, 799);
    CHECK_TEXT(field(e, itemLabel), "Item 2");

    // Paging: 795 with the item shown, each time.
    standIn.received.clear();
    editorKey(e, VK_NEXT);
    CHECK(standInGets(795, 3));
    editorKey(e, VK_PRIOR);
    CHECK(standInGets(795, 2));
    // Ctrl+Alt and a letter jumps to the next item with it: real keys.
    REQUIRE(ctrlAltKey(e.main, 'G'));
    CHECK(standInGets(795, 4));
    CHECK_TEXT(field(e, nameField), "Gamma");

    // Tab and Shift+Tab move through the fields; each shows its help and
    // its label in capitals.
    editorKey(e, VK_TAB);
    CHECK(waitFor([&] { return field(e, 152) == "PASSWORD:"; }));
    CHECK_TEXT(field(e, 151), "Name:");
    CHECK_TEXT(field(e, helpText),
               "\r\nLeave blank if you don't want a password.\r\nAny password you type will be required to execute the program.");
    editorKey(e, VK_TAB);
    CHECK(waitFor([&] { return field(e, 153) == "COMMANDS:"; }));
    std::string help = field(e, helpText);
    CHECK_TEXT(help.substr(0, help.find("\r\n")), "Type commands needed for the program; separate items with \"~\"; e.g.,");
    // The doubled ampersand shows as one.
    CHECK(help.find("\r\n  \"CD\\WP~WP.EXE\" makes \\WP the current directory && executes WP.EXE.\r\n") !=
          std::string::npos);
    editorKey(e, VK_RETURN);    // Enter too: round to Name
    CHECK(waitFor([&] { return field(e, 151) == "NAME:"; }));
    CHECK_TEXT(field(e, helpText).substr(0, 52), "Type the name as you want it to display in the menu.");

    // Copy to new item: the fields stay, the labels change; the next move stores it.
    editorCommand(e, 1503);    // Alt+C
    REQUIRE(settleEditor(e));
    CHECK_TEXT(field(e, itemLabel), "Item 5");
    CHECK_TEXT(field(e, newLabel), "(new)");
    CHECK_TEXT(field(e, nameField), "Gamma");
    CHECK_TEXT(field(e, commandsField), "GAMES.ZEL");
    setField(e, nameField, "Gamma copy");
    editorKey(e, VK_PRIOR);
    CHECK(standInGets(795, 4));
    editorKey(e, VK_NEXT);
    CHECK(standInGets(795, 5));
    CHECK_TEXT(field(e, nameField), "Gamma copy");
    CHECK_TEXT(field(e, newLabel), "");
    editorKey(e, VK_NEXT);     // never onto the new item: round to the first
    CHECK(standInGets(795, 1));

    // Cut and paste in the field that has the focus.
    editorCommand(e, 1120);           // Tab: the Password field
    editorCommand(e, 1121);           // Shift+Tab: the Name field again
    REQUIRE(settleEditor(e));
    HWND name = GetDlgItem(e.main, nameField);
    sendTo(name, EM_SETSEL, 0, -1);
    editorCommand(e, 1201);           // Ctrl+X
    REQUIRE(settleEditor(e));
    CHECK_TEXT(field(e, nameField), "");
    editorCommand(e, 1203);           // Ctrl+V
    REQUIRE(settleEditor(e));
    CHECK_TEXT(field(e, nameField), "Alpha");

    // While a box of the editor's is open, the shell's requests wait; they
    // are answered once it has closed.
    editorCommand(e, 105);
    HWND saveAs = waitDialogOf(e.pid, "What shall I call the menu?");
    REQUIRE(saveAs);
    PostMessageA(e.main, WM_COMMAND, 703, 2);
    REQUIRE(settleEditor(e));
    CHECK_TEXT(field(e, itemLabel), "Item 1");
    press(saveAs, IDCANCEL);
    CHECK(gone(saveAs));
    REQUIRE(settleEditor(e));
    CHECK_TEXT(field(e, itemLabel), "Item 2");

    // 703 shows the item; a number outside 1-500 is ignored.
    PostMessageA(e.main, WM_COMMAND, 703, 1);
    PostMessageA(e.main, WM_COMMAND, 703, 501);
    REQUIRE(settleEditor(e));
    CHECK_TEXT(field(e, itemLabel), "Item 1");
    CHECK_TEXT(field(e, nameField), "Alpha");

    // Save: 796 with the item, then the name in two halves.
    standIn.received.clear();
    editorCommand(e, 504);
    REQUIRE(settleEditor(e));
    CHECK(waitFor([] { return standInGot().size() >= 3; }));
    auto got = standInGot();
    REQUIRE(got.size() >= 3);
    CHECK_INT(got[0].first, 796);
    CHECK_INT(got[0].second, 1);
    CHECK_INT(got[1].first, 797);
    CHECK_INT(got[1].second, half("MAINMENU", 0));
    CHECK_INT(got[2].first, 798);
    CHECK_INT(got[2].second, half("MAINMENU", 1));
    std::vector<Item> five = fourItems;
    five.push_back({"Gamma copy", "GAMES.ZEL", ""});
    CHECK_TEXT(menuBytes("MAINMENU"), menuText(line1, "", five));

    // Help: F1 for editing menus, the Help menu's second entry for launching.
    SetForegroundWindow(e.main);
    waitFor([&] { return GetForegroundWindow() == e.main; }, 3000);
    keyInput(VK_F1, false);
    keyInput(VK_F1, true);
    auto helpWindow = [&]() -> HWND {
        std::vector<HWND> w = topWindows(e.pid, "ZelHelp");
        return w.empty() ? nullptr : w[0];
    };
    CHECK(waitFor([&] { return helpWindow() != nullptr; }));
    if (HWND window = helpWindow()) {
        CHECK_TEXT(windowText(window), "ZEL Help -- Editing ZEL menus");
        HWND text = FindWindowExA(window, nullptr, "Edit", nullptr);
        CHECK(text && sendTo(text, WM_GETTEXTLENGTH) > 1000);
        editorCommand(e, 902);
        CHECK(waitFor([&] { return helpWindow() && windowText(helpWindow()) == "ZEL Help -- Launching programs"; }));
        if (helpWindow()) PostMessageA(helpWindow(), WM_CLOSE, 0, 0);
        CHECK(waitFor([&] { return helpWindow() == nullptr; }));
    }

    // About asks the shell.
    standIn.received.clear();
    editorCommand(e, 999);
    CHECK(standInGets(999, 0));

    // 701 and 702: the shell's menu opens in the editor.
    PostMessageA(e.main, WM_COMMAND, 701, half("GAMES   ", 0));
    PostMessageA(e.main, WM_COMMAND, 702, half("GAMES   ", 1));
    CHECK(waitFor([&] { return windowText(e.main) == "Editing ZEL menu -- GAMES"; }));
    CHECK_TEXT(field(e, nameField), "Chess");

    // A changed menu and the shell closing (109): the save question.
    setField(e, nameField, "Checkers");
    PostMessageA(e.main, WM_COMMAND, 109, 0);
    HWND question = waitDialogOf(e.pid, "ZEL menu GAMES has changed!");
    REQUIRE(question);
    CHECK_TEXT(boxText(question), "Save menu changes to disk before exit from menu editor?");
    press(question, IDYES);
    DWORD code = 99;
    CHECK(waitEditorExit(e, &code));
    CHECK_INT(code, 0);
    CHECK_TEXT(menuBytes("GAMES"), menuText(line1, "", {{"Checkers", "PAUSE", ""}, {"Go", "PAUSE", ""}}));

    // The shell's request for a menu with an edit password: refused, the editor ends.
    Editor locked;
    REQUIRE(startEditor("MAINMENU.ZEL 1", locked));
    PostMessageA(locked.main, WM_COMMAND, 701, half("LOCKED  ", 0));
    PostMessageA(locked.main, WM_COMMAND, 702, half("LOCKED  ", 1));
    HWND pass = waitDialogOf(locked.pid, "Please type password");
    REQUIRE(pass);
    CHECK_TEXT(itemText(pass, 300), "What is the required password for editing this menu?");
    answerDialog(pass, "wrong");
    CHECK_TEXT(answerBoxOf(locked.pid, "A message from ZEL", IDOK), "Sorry, your password didn't match.");
    CHECK(waitEditorExit(locked, &code));
    CHECK_INT(code, 0);

    // The shell gone meanwhile: the editor goes on and saves normally.
    Editor alone;
    REQUIRE(startEditor("MAINMENU.ZEL 1", alone));
    endShellStandIn();
    editorKey(alone, VK_NEXT);
    REQUIRE(settleEditor(alone));
    setField(alone, nameField, "Alpha two");
    editorCommand(alone, 102);
    REQUIRE(settleEditor(alone));
    std::vector<Item> after = five;
    after[1].name = "Alpha two";
    CHECK_TEXT(menuBytes("MAINMENU"), menuText(line1, "", after));
    CHECK(editorRunning(alone));
    CHECK(noDialogOf(alone.pid));
    editorCommand(alone, 109);
    CHECK(waitEditorExit(alone, &code));
}

}  // namespace
