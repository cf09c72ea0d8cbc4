// Running items from the shell: a found program started directly, a batch
// file for the command processor, keywords, titles, links, the start guard,
// minimised starts, the run-once mode and a menu of 500 items.
#include "tests/win/driver/support.h"

#include <cstdio>

using namespace wt;

namespace {

WINE_CASE(enter_starts_a_found_program_directly) {
    prepareCase("direct");
    writeMenu("MAINMENU", settingsLine('1'), "", {{"Title", "", ""}, {"  Recorder", rec("one two"), ""}});
    Shell s;
    REQUIRE(startShell("", s));
    REQUIRE(selectLine(s, 1));
    enter(s);
    HWND box = waitDialog(s, "  Recorder");
    REQUIRE(box);
    CHECK_TEXT(boxText(box), "Execute?");
    screenshot("execute");
    press(box, IDYES);
    REQUIRE(waitFor([] { return records().size() == 1; }));
    Record r = records()[0];
    CHECK_TEXT(trimRight(r.commandLine), driver.caseDir + "BIN\\REC.EXE one two");
    CHECK_TEXT(r.directory, driver.caseDir + "BIN");
    CHECK_INT(r.show, SW_SHOWNORMAL);
    CHECK(!fileExists(driver.caseDir + "ZEL$$.BAT"));

    // No: nothing runs.
    REQUIRE(settle(s));
    Sleep(300);
    enter(s);
    CHECK_TEXT(answerBox(s, "  Recorder", IDNO), "Execute?");
    REQUIRE(settle(s));
    CHECK_INT(records().size(), 1);
    endShell(s);
}

// A host program under Wine, as the editor's Programs of this computer makes
// its items: Wine's start /unix with the program's host path, the arguments
// split as a Windows command line splits them.
WINE_CASE(start_unix_runs_a_host_program) {
    prepareCase("unixstart");
    const std::string host = "/tmp/zel-unixstart-" + std::to_string(GetCurrentProcessId());
    const std::string seen = "Z:" + std::string("\\tmp\\zel-unixstart-") + std::to_string(GetCurrentProcessId());
    DeleteFileA(seen.c_str());
    writeMenu("MAINMENU", settingsLine('1'), "",
              {{"Title", "", ""}, {"  Host", "start /unix /bin/sh -c \"IFS=; echo $0: $1 > " + host + "\" \"one two\" three", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    REQUIRE(selectLine(s, 1));
    enter(s);
    CHECK_TEXT(answerBox(s, "  Host", IDYES), "Execute?");
    CHECK(waitFor([&] { return readFile(seen) == "one two: three\n"; }));
    CHECK(!fileExists(driver.caseDir + "ZEL$$.BAT"));
    DeleteFileA(seen.c_str());
    endShell(s);
}

WINE_CASE(double_click_runs_the_clicked_item) {
    prepareCase("dblclick");
    writeMenu("MAINMENU", settingsLine('0'), "",
              {{"First", rec("first"), ""}, {"Second", rec("second"), ""}, {"Third", rec("third"), ""}});
    Shell s;
    REQUIRE(startShell("", s));
    SetForegroundWindow(s.main);
    POINT p = linePoint(s, 2);
    doubleClick(p.x, p.y);
    REQUIRE(waitFor([] { return records().size() == 1; }));
    CHECK_TEXT(trimRight(records()[0].commandLine), rec("third"));
    CHECK_INT(selection(s), 2);
    // A right double-click on the caption runs the current item too.
    Sleep(300);
    PostMessageA(s.main, WM_NCRBUTTONDBLCLK, HTCAPTION, 0);
    REQUIRE(waitFor([] { return records().size() == 2; }));
    CHECK_TEXT(trimRight(records()[1].commandLine), rec("third"));
    // So does a left double-click on the caption with Ctrl held.
    Sleep(300);
    keyInput(VK_CONTROL, false);
    PostMessageA(s.main, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    bool ran = waitFor([] { return records().size() == 3; });
    keyInput(VK_CONTROL, true);
    CHECK(ran);
    CHECK(listFitsNow(s));
    endShell(s);
}

WINE_CASE(batch_file_for_the_command_processor) {
    prepareCase("batch");
    writeFile(driver.caseDir + "SUB.BAT", "@ECHO OFF\r\n" + rec("sub") + "\r\n");
    SetEnvironmentVariableA("PATH", (driver.caseDir + "BIN;C:\\windows\\system32;C:\\windows").c_str());
    writeMenu("MAINMENU", settingsLine('0'), "", {{"Batch", "ECHO one>OUT.TXT~SUB.BAT~REC.EXE after", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    enter(s);
    REQUIRE(waitFor([] { return records().size() == 2; }, 20000));
    std::string home = driver.caseDir.substr(2, driver.caseDir.size() - 3);
    CHECK_TEXT(readFile(driver.caseDir + "ZEL$$.BAT"), "@ECHO OFF\r\nCLS\r\nECHO one>OUT.TXT\r\nCALL SUB.BAT\r\n"
                                               "REC.EXE after\r\nIF ERRORLEVEL 1 PAUSE\r\nC:\r\nCD" + home + "\r\n");
    std::vector<Record> r = records();
    CHECK(r[0].commandLine.find("sub") != std::string::npos);
    CHECK(r[1].commandLine.find("after") != std::string::npos);
    CHECK_TEXT(r[1].directory, driver.caseDir.substr(0, driver.caseDir.size() - 1));
    CHECK(waitFor([] { return readFile(driver.caseDir + "OUT.TXT").rfind("one", 0) == 0; }));
    endShell(s);
}

WINE_CASE(keywords_titles_and_messages) {
    prepareCase("keywords");
    SetEnvironmentVariableA("COMSPEC", recorderPath().c_str());
    writeMenu("MAINMENU", settingsLine('0'), "",
              {{"DOS prompt", "DOS", ""},
               {"Windows", "win /s", ""},
               {"Quit Windows", "QUIT", ""},
               {"== Tools ==", "~~", ""},
               {"Plain title", "", ""},
               {"Nothing", "C:", ""},
               {"Missing", "C:\\NOPE\\X.EXE", ""},
               {"Remark only", "REM nothing here", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    enter(s);
    REQUIRE(waitFor([] { return records().size() == 1; }));
    CHECK_TEXT(trimRight(records()[0].commandLine), recorderPath());

    Sleep(300);
    REQUIRE(selectLine(s, 1));
    enter(s);
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK), "You're already in Windows!");

    REQUIRE(selectLine(s, 2));
    enter(s);
    CHECK_TEXT(answerBox(s, "Exit Windows?", IDNO), "Do you want to end your Windows session?");
    REQUIRE(settle(s));
    CHECK(running(s));

    // A title's message comes the second time with the same count of "~".
    REQUIRE(selectLine(s, 3));
    enter(s);
    REQUIRE(settle(s));
    CHECK(noDialog(s));
    enter(s);
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK),
               "\"== Tools ==\"\n\r\n\rThis is a title -- not a program or menu.");
    REQUIRE(selectLine(s, 4));
    enter(s);
    REQUIRE(settle(s));
    CHECK(noDialog(s));

    REQUIRE(selectLine(s, 5));
    enter(s);
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK), "This item doesn't do anything!");
    REQUIRE(selectLine(s, 6));
    enter(s);
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK), "I can't find directory \"CD\\NOPE\"!");
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK), "I can't find file \"X.EXE\"!");
    REQUIRE(selectLine(s, 7));
    enter(s);
    REQUIRE(settle(s));
    CHECK_INT(records().size(), 1);
    endShell(s);
}

WINE_CASE(links_load_other_menus) {
    prepareCase("links");
    writeMenu("MAINMENU", settingsLine('0'), "", {{"Games", "games.zel", ""}, {"Gone", "NOWHERE.ZEL", ""}});
    writeMenu("GAMES", settingsLine('0'), "", {{"Chess", rec("chess"), ""}, {"Back", "MAINMENU.ZEL", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    enter(s);
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- GAMES"; }));
    std::vector<std::string> lines = listLines(s.list);
    CHECK(lines.size() == 2 && lines[0] == "Chess");
    CHECK_INT(selection(s), 0);
    REQUIRE(selectLine(s, 1));
    enter(s);
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- MAINMENU"; }));
    CHECK_INT(selection(s), 0);
    REQUIRE(selectLine(s, 1));
    enter(s);
    CHECK(waitFor([&] { return windowText(s.main) == "ZEL -- NOWHERE"; }));
    lines = listLines(s.list);
    CHECK(lines.size() == 1 && lines[0] == "Empty menu");
    // Nothing can run from "Empty menu".
    enter(s);
    REQUIRE(settle(s));
    CHECK(noDialog(s));
    CHECK_INT(records().size(), 0);
    endShell(s);
}

WINE_CASE(second_start_within_250_ms_is_ignored) {
    prepareCase("guard");
    writeMenu("MAINMENU", settingsLine('0'), "", {{"Once", rec("once"), ""}});
    Shell s;
    REQUIRE(startShell("", s));
    enter(s);
    enter(s);
    REQUIRE(waitFor([] { return records().size() >= 1; }));
    REQUIRE(settle(s));
    CHECK_INT(records().size(), 1);
    Sleep(300);
    enter(s);
    CHECK(waitFor([] { return records().size() == 2; }));
    endShell(s);
}

WINE_CASE(shift_and_five_tildes_start_minimised) {
    prepareCase("minimised");
    writeMenu("MAINMENU", settingsLine('0'), "",
              {{"Normal", rec("normal"), ""}, {"Five", "~~~~~" + rec("five"), ""}, {"Four", "~~~~" + rec("four"), ""}});
    Shell s;
    REQUIRE(startShell("", s));
    keyInput(VK_SHIFT, false);
    enter(s);
    bool started = waitFor([] { return records().size() == 1; });
    keyInput(VK_SHIFT, true);
    REQUIRE(started);
    CHECK_INT(records()[0].show, SW_SHOWMINNOACTIVE);
    Sleep(300);
    REQUIRE(selectLine(s, 1));
    enter(s);
    REQUIRE(waitFor([] { return records().size() == 2; }));
    CHECK_INT(records()[1].show, SW_SHOWMINNOACTIVE);
    Sleep(300);
    REQUIRE(selectLine(s, 2));
    enter(s);
    REQUIRE(waitFor([] { return records().size() == 3; }));
    CHECK_INT(records()[2].show, SW_SHOWNORMAL);
    endShell(s);
}

WINE_CASE(run_once_mode) {
    prepareCase("runonce");
    writeMenu("MAINMENU", settingsLine('1'), "", {{"First", rec("first"), ""}, {"Locked", rec("locked"), "pw"}});
    Shell s;
    // Item 2 runs without "Execute?" and without its password, then the shell ends.
    REQUIRE(startShell("MAINMENU 2 !", s, false));
    CHECK(waitExit(s));
    std::vector<Record> r = records();
    REQUIRE(r.size() == 1);
    CHECK_TEXT(trimRight(r[0].commandLine), rec("locked"));
    endShell(s);
    // Not a number: nothing runs, the shell ends.
    REQUIRE(startShell("MAINMENU X !", s, false));
    CHECK(waitExit(s));
    CHECK_INT(records().size(), 1);
    endShell(s);
}

WINE_CASE(menu_of_500_items) {
    prepareCase("many");
    std::vector<Item> items;
    for (int i = 1; i <= 502; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Item %03d", i);
        items.push_back({name, rec(std::to_string(i)), ""});
    }
    writeMenu("MAINMENU", settingsLine('0'), "", items);
    Shell s;
    REQUIRE(startShell("", s));
    // The two past the 500th are told of, once the window shows.
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK), "Read 500 of the menu's 502 items: 2 were left out.");
    CHECK_INT(sendTo(s.list, LB_GETCOUNT), 500);
    key(s.list, VK_END);
    REQUIRE(waitFor([&] { return selection(s) == 499; }));
    enter(s);
    REQUIRE(waitFor([] { return records().size() == 1; }));
    CHECK_TEXT(trimRight(records()[0].commandLine), rec("500"));
    // The editor cannot make it reach further.
    Sleep(300);
    command(s, 795, 501);
    REQUIRE(settle(s));
    CHECK_INT(selection(s), 499);
    endShell(s);
}

}  // namespace
