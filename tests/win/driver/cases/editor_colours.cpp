// Colours and fonts chosen in the editor, previewed in its window, saved,
// and shown by the shell when it loads the menu.
#include "tests/win/driver/cases/editor_side.h"

using namespace wt;

namespace {

// A point inside the editor's window below its fields, where only the
// background shows.
COLORREF editorBackground(const Editor& e) {
    RECT r = rectOf(e.main);
    return pixel(r.left + 8, r.bottom - 8);
}

std::string boxLine(HWND box, int id) { return itemText(box, id); }

WINE_CASE(editor_colours_and_fonts) {
    prepareCase("edcolour");
    addEditorToCase();
    std::string line1 = settingsLine('0');
    writeMenu("MAINMENU", line1, "", {{"Alpha", "PAUSE", ""}, {"Beta", "PAUSE", ""}, {"Gamma", "PAUSE", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    command(s, 301);
    Editor e;
    REQUIRE(findEditor(e));
    REQUIRE(settleEditor(e));
    screenshot("editor_main_window");

    // Menu box colours: white on navy, after one unreadable choice.
    editorCommand(e, 308);
    HWND box = waitDialogOf(e.pid, "Set colors to display on menu box");
    REQUIRE(box);
    CHECK_TEXT(boxLine(box, 300), "16 -- Default");
    CHECK_TEXT(boxLine(box, 400), "16 -- Default");
    CHECK(rectOf(box).bottom == metrics().H);    // at the bottom, the editor stays in view
    press(box, 302);                              // text down: white, the background black
    CHECK(waitFor([&] { return boxLine(box, 300) == "15 -- White"; }));
    CHECK_TEXT(boxLine(box, 400), "0 -- Black");
    press(box, 402);                              // background down: white too
    CHECK(waitFor([&] { return boxLine(box, 400) == "15 -- White"; }));
    press(box, IDOK);
    CHECK_TEXT(answerBoxOf(e.pid, "A message from ZEL", IDOK), "You won't be able to read these colors!");
    for (int i = 0; i < 5; ++i) press(box, 401);  // up: 0, 1, 2, 3, 4
    CHECK(waitFor([&] { return boxLine(box, 400) == "4 -- Navy"; }));
    // The editor previews the menu box colours meanwhile.
    CHECK(waitFor([&] { return editorBackground(e) == RGB(0, 0, 128); }, 3000));
    screenshot("editor_colour_box");
    press(box, IDOK);
    CHECK(gone(box));
    CHECK(waitFor([&] { return editorBackground(e) == RGB(255, 255, 255); }, 3000));

    // Editor colours: black on green, kept by the editor.
    editorCommand(e, 309);
    box = waitDialogOf(e.pid, "Set colors for menu editor");
    REQUIRE(box);
    press(box, 401);                              // background up from default: black, the text white
    press(box, 401);
    press(box, 401);
    CHECK(waitFor([&] { return boxLine(box, 400) == "2 -- Green"; }));
    CHECK_TEXT(boxLine(box, 300), "15 -- White");
    press(box, IDOK);
    CHECK(gone(box));
    CHECK(waitFor([&] { return editorBackground(e) == RGB(0, 128, 0); }, 3000));
    // Default and Cancel leave them as they are.
    editorCommand(e, 309);
    box = waitDialogOf(e.pid, "Set colors for menu editor");
    REQUIRE(box);
    press(box, 102);
    CHECK(waitFor([&] { return boxLine(box, 300) == "16 -- Default"; }));
    press(box, IDCANCEL);
    CHECK(gone(box));
    CHECK(waitFor([&] { return editorBackground(e) == RGB(0, 128, 0); }, 3000));

    // A stock font, then one from the font dialog.
    editorCommand(e, 303);
    REQUIRE(settleEditor(e));
    editorCommand(e, 306);
    HWND fonts = waitDialogOf(e.pid, "Font");
    REQUIRE(fonts);
    // A face of Wine's own fonts, then a size from the middle of its list.
    HWND faces = GetDlgItem(fonts, 0x470);
    DWORD_PTR face = 0;
    SendMessageTimeoutW(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"DejaVu Serif"),
                        SMTO_NORMAL, 5000, &face);
    CHECK(static_cast<LRESULT>(face) >= 0);
    sendTo(faces, CB_SETCURSEL, face);
    PostMessageA(fonts, WM_COMMAND, MAKEWPARAM(0x470, CBN_SELCHANGE), reinterpret_cast<LPARAM>(faces));
    REQUIRE(settleEditor(e));
    HWND sizes = GetDlgItem(fonts, 0x472);
    LRESULT count = sendTo(sizes, CB_GETCOUNT);
    CHECK(count > 2);
    sendTo(sizes, CB_SETCURSEL, static_cast<WPARAM>(count / 2));
    PostMessageA(fonts, WM_COMMAND, MAKEWPARAM(0x472, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sizes));
    Sleep(300);
    screenshot("editor_font_dialog");
    press(fonts, IDOK);
    CHECK(gone(fonts));
    REQUIRE(settleEditor(e));

    // Saved: the shell loads the menu with its colours and font.
    editorCommand(e, 102);
    REQUIRE(settleEditor(e));
    std::string saved = menuBytes("MAINMENU");
    std::string l1 = saved.substr(0, saved.find("\r\n"));
    std::string l2 = saved.substr(l1.size() + 2, saved.find("\r\n", l1.size() + 2) - l1.size() - 2);
    CHECK_TEXT(l1.substr(39, 4), "PEPC");
    CHECK(l2.size() > 51);
    // The face name, then 13 numbers, each after one blank.
    int numbers = 0;
    std::string rest = l2.substr(50);
    while (!rest.empty() && rest.find_last_of(' ') != std::string::npos) {
        std::string tail = rest.substr(rest.find_last_of(' ') + 1);
        if (tail.empty() || tail.find_first_not_of("-0123456789") != std::string::npos) break;
        ++numbers;
        rest.erase(rest.find_last_of(' '));
    }
    CHECK_INT(numbers, 13);
    CHECK_TEXT(l2.substr(50, 13), "DejaVu Serif ");
    CHECK(waitFor([&] {
        RECT l = rectOf(s.list);
        return pixel(l.left + 5, l.bottom - 5) == RGB(0, 0, 128);
    }, 5000));
    RECT l = rectOf(s.list);
    POINT p = linePoint(s, 0);
    bool white = false;
    for (int x = l.left + 2; x < p.x + 40 && !white; ++x) white = pixel(x, p.y) == RGB(255, 255, 255);
    CHECK(white);
    screenshot("shell_with_editor_colours_and_font");

    // The shell's next start shows them too.
    command(s, 305);
    CHECK(waitExit(s));
    CHECK(waitEditorExit(e));
    Shell again;
    REQUIRE(startShell("", again));
    CHECK(waitFor([&] {
        RECT r = rectOf(again.list);
        return pixel(r.left + 5, r.bottom - 5) == RGB(0, 0, 128);
    }, 5000));
    CHECK_INT(listLines(again.list).size(), 3);
    screenshot("shell_next_load");
}

}  // namespace
