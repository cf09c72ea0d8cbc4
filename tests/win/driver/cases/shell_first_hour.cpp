// What a user met in the first hour with the shell: a missing menu, run-once
// beyond the menu, a window wider than the screen, the right double-click on
// the caption, help without a help file, a long home folder.
#include "tests/win/driver/support.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace wt;

namespace {

// Distinct colours along a horizontal line of the screen.
int coloursAlong(int left, int right, int y) {
    std::vector<COLORREF> seen;
    for (int x = left; x < right; ++x) {
        COLORREF c = pixel(x, y);
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    return static_cast<int>(seen.size());
}

// A right double-click on the caption, so far right of the window's left edge.
void rightDoubleClickOnCaption(const Shell& s, int fromLeft) {
    RECT r = rectOf(s.main);
    int x = r.left + fromLeft, y = r.top + GetSystemMetrics(SM_CYCAPTION) / 2 + GetSystemMetrics(SM_CYFRAME);
    mouseInput(x, y, 0);
    for (int click = 0; click < 2; ++click) {
        mouseInput(x, y, MOUSEEVENTF_RIGHTDOWN);
        mouseInput(x, y, MOUSEEVENTF_RIGHTUP);
    }
}

}  // namespace

WINE_CASE(missing_menu_is_a_readable_empty_menu) {
    prepareCase("missing");
    Metrics m = metrics();
    int B = bigWidth({}, stock(SYSTEM_FONT));
    for (const char* args : {"NOSUCHMN", "ABCDEFGHIJKLMNOP"}) {
        Shell s;
        REQUIRE(startShell(args, s));
        CHECK_TEXT(windowText(s.main), std::string("ZEL -- ") + (args[0] == 'N' ? "NOSUCHMN" : "ABCDEFGH"));
        std::vector<std::string> lines = listLines(s.list);
        REQUIRE(lines.size() == 1);
        CHECK_TEXT(lines[0], "Empty menu");
        RECT r = rectOf(s.main);
        CHECK_INT(r.right - r.left, B);
        CHECK_INT(r.left, (m.W - B) / 2);
        CHECK(r.bottom - r.top > m.H / 2);
        // The line is drawn in two colours at least: its text shows.
        POINT p = linePoint(s, 0);
        RECT l = rectOf(s.list);
        CHECK(waitFor([&] { return coloursAlong(l.left + 2, l.right - 20, p.y) >= 2; }, 3000));
        screenshot(args[0] == 'N' ? "missing_menu" : "long_menu_name");
        enter(s);
        REQUIRE(settle(s));
        CHECK(noDialog(s));
        endShell(s);
    }
    CHECK_INT(records().size(), 0);
}

WINE_CASE(run_once_beyond_the_menu_runs_nothing) {
    prepareCase("runonce_beyond");
    writeMenu("RO", settingsLine('1'), "", {{"First", rec("first"), ""}, {"Locked", rec("locked"), "pw"}});
    for (const char* args : {"RO 9 !", "RO 0 !", "RO 3 !"}) {
        Shell s;
        REQUIRE(startShell(args, s, false));
        CHECK(waitExit(s));
        endShell(s);
    }
    CHECK_INT(records().size(), 0);
}

WINE_CASE(big_window_stays_on_the_screen) {
    prepareCase("wide");
    writeMenu("WIDE", settingsLine('0'), std::string(50, ' ') + "Tahoma 34 0 0 0 0 0 0 0 700 0 0 0 -120",
              {{"An item name of thirty-two chars", rec("wide"), ""}});
    Shell s;
    REQUIRE(startShell("WIDE", s));
    Metrics m = metrics();
    RECT r = rectOf(s.main);
    CHECK(r.left >= 0);
    CHECK(r.right <= m.W);
    CHECK(r.right - r.left > m.W / 2);
    screenshot("wide");
    // A load that keeps the Big place keeps it on the screen as well.
    command(s, 303);
    REQUIRE(settle(s));
    r = rectOf(s.main);
    CHECK(r.left >= 0);
    CHECK(r.right <= m.W);
    endShell(s);
}

WINE_CASE(right_double_click_on_the_caption_runs_the_item) {
    prepareCase("rightdbl");
    writeMenu("MAINMENU", settingsLine('0'), "", {{"One", rec("one"), ""}, {"Two", rec("two"), ""}});
    Shell s;
    REQUIRE(startShell("MAINMENU T", s));
    REQUIRE(selectLine(s, 1));
    SetForegroundWindow(s.main);
    rightDoubleClickOnCaption(s, 40);
    CHECK(waitFor([] { return records().size() == 1; }));
    std::vector<Record> got = records();
    if (!got.empty()) CHECK_TEXT(trimRight(got[0].commandLine), rec("two"));
    // No system menu was left open by the clicks.
    CHECK(topWindows(s.process.dwProcessId, "#32768").empty());
    // Big: the same on its caption.
    command(s, 303);
    REQUIRE(settle(s));
    Sleep(300);    // past the guard after a start
    RECT r = rectOf(s.main);
    rightDoubleClickOnCaption(s, (r.right - r.left) / 2);
    CHECK(waitFor([] { return records().size() == 2; }));
    CHECK(topWindows(s.process.dwProcessId, "#32768").empty());
    endShell(s);
}

WINE_CASE(help_without_a_help_file_shows_its_own_text) {
    prepareCase("help");
    writeMenu("MAINMENU", settingsLine('0'), "", {{"One", rec("one"), ""}});
    Shell s;
    REQUIRE(startShell("", s));
    auto helpWindow = [&] {
        std::vector<HWND> w = topWindows(s.process.dwProcessId, "ZelHelp");
        return w.empty() ? HWND(nullptr) : w[0];
    };
    // F1, the Help menu's command and the system menu's all open it.
    for (int way = 0; way < 3; ++way) {
        if (way == 0) {
            SetForegroundWindow(s.main);
            REQUIRE(waitFor([&] { return GetForegroundWindow() == s.main; }, 3000));
            keyInput(VK_F1, false);
            keyInput(VK_F1, true);
        } else if (way == 1) {
            command(s, 300);
        } else {
            PostMessageA(s.main, WM_SYSCOMMAND, 400, 0);
        }
        HWND help = nullptr;
        CHECK(waitFor([&] { return (help = helpWindow()) != nullptr; }));
        if (!help) continue;
        CHECK_TEXT(windowText(help), "ZEL Help -- Launching programs");
        HWND text = FindWindowExA(help, nullptr, "Edit", nullptr);
        CHECK(text != nullptr);
        if (text) {
            int length = static_cast<int>(sendTo(text, WM_GETTEXTLENGTH));
            CHECK(length > 1000);
        }
        if (way == 0) {
            screenshot("help");
            // Keys in the help window are its own: Enter runs no item there.
            SetForegroundWindow(help);
            REQUIRE(waitFor([&] { return GetForegroundWindow() == help; }, 3000));
            keyInput(VK_RETURN, false);
            keyInput(VK_RETURN, true);
            REQUIRE(settle(s));
            CHECK_INT(records().size(), 0);
        }
        // Esc closes it.
        SetForegroundWindow(help);
        REQUIRE(waitFor([&] { return GetForegroundWindow() == help; }, 3000));
        keyInput(VK_ESCAPE, false);
        keyInput(VK_ESCAPE, true);
        CHECK(waitFor([&] { return helpWindow() == nullptr; }));
    }
    CHECK(noDialog(s));
    endShell(s);
}

WINE_CASE(a_long_home_folder_is_fine) {
    // Deep enough that even its short form is longer than 67 characters.
    std::string name = "longhome";
    CreateDirectoryA("C:\\ZT", nullptr);
    removeTree("C:\\ZT\\longhome\\");
    for (int level = 1; level <= 9; ++level) {
        CreateDirectoryA(("C:\\ZT\\" + name).c_str(), nullptr);
        name += "\\level_number_" + std::to_string(level);
    }
    prepareCase(name.c_str());
    char shortForm[MAX_PATH] = {};
    GetShortPathNameA(driver.caseDir.c_str(), shortForm, MAX_PATH);
    REQUIRE(std::strlen(shortForm) > 67);
    // Commands hold 128 characters, fewer than the recorder's full path here:
    // the items name it from the menu's folder.
    writeMenu("MAINMENU", settingsLine('0'), "",
              {{"Direct", "BIN\\REC.EXE direct", ""}, {"Batch", "ECHO x>NUL~BIN\\REC.EXE batch", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    CHECK_INT(listLines(s.list).size(), 2);
    enter(s);
    CHECK(waitFor([] { return records().size() == 1; }));
    Sleep(300);
    REQUIRE(selectLine(s, 1));
    enter(s);
    CHECK(waitFor([] { return records().size() == 2; }));
    CHECK(fileExists(driver.caseDir + "ZEL$$.BAT"));
    endShell(s);
}
