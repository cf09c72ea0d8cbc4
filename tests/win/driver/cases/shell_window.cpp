// The shell's window: the Big, Titlebar and Icon sizes, captions, colours
// and the item font, and the size it takes after a launch.
#include "tests/win/driver/support.h"

#include <cstdio>

using namespace wt;

namespace {

const char* const colourNames[] = {"  Word processor", "Games", "Caf\xC9 list", "DOS prompt"};

WINE_CASE(big_size_colours_and_font) {
    prepareCase("big");
    // Text 'P' (white) on 'E' (dark blue), the system's fixed-pitch font.
    std::vector<Item> items;
    for (const char* n : colourNames) items.push_back({n, "PAUSE", ""});
    writeMenu("ABCDEFGH", settingsLine('1', '0', 'P', 'E'), std::string(50, ' ') + "3", items);
    Shell s;
    REQUIRE(startShell("C:\\ELSEWHERE\\abcdefghij.zel", s));

    CHECK_TEXT(windowText(s.main), "ZEL -- ABCDEFGH");
    std::vector<std::string> lines = listLines(s.list);
    REQUIRE(lines.size() == 4);
    for (int i = 0; i < 4; ++i) CHECK_TEXT(lines[i], colourNames[i]);
    CHECK_INT(selection(s), 0);

    Metrics m = metrics();
    int B = bigWidth(lines, stock(SYSTEM_FIXED_FONT));
    RECT r = rectOf(s.main);
    CHECK_INT(r.left, (m.W - B) / 2);
    CHECK_INT(r.top, m.H / 20);
    CHECK_INT(r.right - r.left, B);
    CHECK(r.bottom <= m.H / 20 + 19 * m.H / 20);
    CHECK(r.bottom > m.H / 20 + 19 * m.H / 20 - 3 * fontHeight(stock(SYSTEM_FIXED_FONT)));
    // The window ends with the list's last whole line.
    RECT l = rectOf(s.list), client;
    GetClientRect(s.main, &client);
    POINT origin = {0, 0};
    ClientToScreen(s.main, &origin);
    CHECK_INT(l.bottom, origin.y + client.bottom);
    int itemHeight = static_cast<int>(sendTo(s.list, LB_GETITEMHEIGHT, 0));
    CHECK_INT(itemHeight, fontHeight(stock(SYSTEM_FIXED_FONT)));
    RECT inner;
    GetClientRect(s.list, &inner);
    CHECK_INT(inner.bottom % itemHeight, 0);

    // Colours: the list's background below the items, and white text.
    CHECK(waitFor([&] { return pixel(l.left + 5, l.bottom - 5) == RGB(0, 0, 128); }, 3000));
    POINT p = linePoint(s, 1);
    bool white = false;
    for (int x = l.left + 2; x < p.x + 40 && !white; ++x) white = pixel(x, p.y) == RGB(255, 255, 255);
    CHECK(white);
    screenshot("big");
    endShell(s);
}

WINE_CASE(titlebar_and_icon_captions) {
    prepareCase("titlebar");
    writeMenu("TOOLS", settingsLine(), "", {{"  First Tool", "PAUSE", ""}, {"Caf\xC9 Two", "PAUSE", ""}});
    Shell s;
    REQUIRE(startShell("TOOLS t", s));
    Metrics m = metrics();
    int T = titlebarWidth();
    const int titlebarTop = m.H + 1 + m.F / 2 - m.C;
    // The shell moves its window and then names it: wait for both, each
    // message in its own time, before looking closely.
    auto isTitlebar = [&](const char* caption) {
        return waitFor([&] { return rectOf(s.main).top == titlebarTop && windowText(s.main) == caption; });
    };
    CHECK(isTitlebar("first tool"));
    RECT r = rectOf(s.main);
    CHECK_INT(r.left, m.W - T + m.F / 2);
    CHECK_INT(r.right - m.W, m.F / 2);     // the caption's buttons are on the screen
    CHECK_INT(r.top, titlebarTop);
    CHECK_INT(r.right - r.left, T);
    CHECK_INT(r.bottom - r.top, m.C - 1);
    CHECK_TEXT(windowText(s.main), "first tool");
    screenshot("titlebar");

    // The selection shows in the caption while the list is not showing.
    key(s.list, VK_DOWN);
    CHECK(waitFor([&] { return windowText(s.main) == "caf\xE9 two"; }));

    // Big again (Alt+B), then a caption double-click back to Titlebar.
    CHECK(altKey(s, 'B'));
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- TOOLS" && rectOf(s.main).top == m.H / 20; }));
    RECT big = rectOf(s.main);
    CHECK_INT(big.top, m.H / 20);
    PostMessageA(s.main, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    CHECK(isTitlebar("caf\xE9 two"));
    PostMessageA(s.main, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    CHECK(waitFor([&] { return rectOf(s.main).top == m.H / 20; }));

    // Dragged to a height of C + 2 it is a title bar; higher, the list again.
    RECT now = rectOf(s.main);
    MoveWindow(s.main, now.left, 100, now.right - now.left, m.C + 2, TRUE);
    CHECK(waitFor([&] { return windowText(s.main) == "caf\xE9 two"; }));
    MoveWindow(s.main, now.left, 100, now.right - now.left, 300, TRUE);
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- TOOLS"; }));

    // The system menu's entries do the same as the Size menu's.
    PostMessageA(s.main, WM_SYSCOMMAND, 402, 0);
    CHECK(waitFor([&] { return rectOf(s.main).top == titlebarTop; }));
    PostMessageA(s.main, WM_SYSCOMMAND, 403, 0);
    CHECK(waitFor([&] { return rectOf(s.main).top == m.H / 20; }));

    // As an icon: the item's name, and keys still move through the list.
    command(s, 304);
    CHECK(waitFor([&] { return IsIconic(s.main) != 0; }));
    CHECK(waitFor([&] { return windowText(s.main) == "caf\xE9 two"; }));
    PostMessageA(s.main, WM_SYSKEYDOWN, VK_UP, 1);
    CHECK(waitFor([&] { return windowText(s.main) == "first tool"; }));
    screenshot("icon");
    endShell(s);
}

WINE_CASE(after_launch_shrinks_the_shell) {
    prepareCase("afterlaunch");
    writeMenu("MAINMENU", settingsLine('0', '2'), "", {{"Bar", rec("bar"), ""}});
    writeMenu("ICON", settingsLine('0', '1'), "", {{"Icon", rec("icon"), ""}});
    Shell s;
    REQUIRE(startShell("", s));
    enter(s);
    REQUIRE(waitFor([] { return records().size() == 1; }));
    Metrics m = metrics();
    CHECK_INT(rectOf(s.main).top, m.H + 1 + m.F / 2 - m.C);
    CHECK_TEXT(windowText(s.main), "bar");
    endShell(s);
    REQUIRE(startShell("ICON", s));
    enter(s);
    REQUIRE(waitFor([] { return records().size() == 2; }));
    CHECK(IsIconic(s.main));
    endShell(s);
}

WINE_CASE(fixture_menus_fonts_and_old_format) {
    prepareCase("fixtures");
    for (const char* f : {"OLDFORM.ZEL", "FONTS.ZEL", "OEMFONT.ZEL"})
        CopyFileA((driver.fixtureDir + "\\" + f).c_str(), (driver.caseDir + f).c_str(), FALSE);
    Shell s;
    REQUIRE(startShell("OLDFORM", s));
    std::vector<std::string> lines = listLines(s.list);
    REQUIRE(lines.size() == 2);
    CHECK_TEXT(lines[0], "Editor");
    CHECK_TEXT(lines[1], "Word");
    endShell(s);

    // A custom font from its full description.
    REQUIRE(startShell("FONTS", s));
    HFONT made = CreateFontA(-24, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 34, "Tahoma");
    CHECK_INT(sendTo(s.list, LB_GETITEMHEIGHT, 0), fontHeight(made));
    int B = bigWidth(listLines(s.list), made);
    DeleteObject(made);
    CHECK_INT(rectOf(s.main).right - rectOf(s.main).left, B);
    screenshot("custom_font");
    endShell(s);

    REQUIRE(startShell("OEMFONT", s));
    CHECK_INT(sendTo(s.list, LB_GETITEMHEIGHT, 0), fontHeight(stock(OEM_FIXED_FONT)));
    endShell(s);
}

}  // namespace
