// The commands the shell and the editor post to each other, played against
// a stand-in editor window.
#include "tests/win/driver/support.h"

#include <cstdio>

using namespace wt;

namespace {

WINE_CASE(editor_exchange) {
    prepareCase("exchange");
    writeMenu("MAINMENU", settingsLine('0'), "menupw",
              {{"One", "PAUSE", ""}, {"Two", "PAUSE", ""}, {"Three", "PAUSE", ""}, {"Games", "GAMES.ZEL", ""}});
    writeMenu("GAMES", settingsLine('0'), "", {{"Chess", "PAUSE", ""}, {"Go", "PAUSE", ""}});
    Metrics m = metrics();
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
    command(s, 797, half("GAMES   ", 0));
    command(s, 798, half("GAMES   ", 1));
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- GAMES"; }));
    CHECK_INT(selection(s), 1);
    CHECK_INT(rectOf(s.main).top, e.bottom);     // still right below the editor
    // A name that tries to leave the program's directory stays inside it.
    command(s, 796, 1);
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
    editor.received.clear();
    enter(s);
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- GAMES"; }));
    CHECK(waitFor([] {
        auto got = editorGot();
        bool first = false, second = false;
        for (auto& c : got) {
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

}  // namespace
