// Item passwords, the editor's menu password, and the questions of an item
// with the remembered answer.
#include "tests/win/driver/support.h"

#include <cstdio>

using namespace wt;

namespace {

WINE_CASE(item_password) {
    prepareCase("itempass");
    writeMenu("MAINMENU", settingsLine('0'), "", {{"Locked", rec("locked"), "se cret"}});
    Shell s;
    REQUIRE(startShell("", s));
    // Wrong: the message, nothing runs.
    enter(s);
    HWND pass = waitDialog(s, "Locked");
    REQUIRE(pass);
    CHECK_TEXT(itemText(pass, 300), "What is the required password for using this program?");
    screenshot("pass");
    answerDialog(pass, "nope");
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK), "Sorry, your password didn't match.");
    // Cancel and an empty answer: no message.
    enter(s);
    pass = waitDialog(s, "Locked");
    REQUIRE(pass);
    answerDialog(pass, "", IDCANCEL);
    enter(s);
    pass = waitDialog(s, "Locked");
    REQUIRE(pass);
    answerDialog(pass, "");
    REQUIRE(settle(s));
    CHECK(noDialog(s));
    CHECK_INT(records().size(), 0);
    // The field takes 8 characters; blanks and case do not matter.
    enter(s);
    pass = waitDialog(s, "Locked");
    REQUIRE(pass);
    type(pass, "abcdefghijk");
    CHECK_INT(itemText(pass, 200).size(), 8);
    SetDlgItemTextA(pass, 200, "");
    answerDialog(pass, "sE cReT");
    CHECK(waitFor([] { return records().size() == 1; }));
    endShell(s);
}

WINE_CASE(editor_password_and_start) {
    prepareCase("editpass");
    CopyFileA(driver.recorderSource.c_str(), (driver.caseDir + "ZELWEDIT.EXE").c_str(), FALSE);
    writeMenu("MAINMENU", settingsLine('0'), "menupw", {{"One", "PAUSE", ""}, {"Two", "PAUSE", ""}});
    writeMenu("OPEN", settingsLine('0'), "          message", {{"One", "PAUSE", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    REQUIRE(selectLine(s, 1));
    command(s, 301);
    HWND pass = waitDialog(s, "Please type password");
    REQUIRE(pass);
    CHECK_TEXT(itemText(pass, 300), "What is the required password for using the menu editor?");
    answerDialog(pass, "wrong");
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK), "Sorry, your password didn't match.");
    CHECK_INT(records().size(), 0);
    // Alt+E is the same command.
    CHECK(altKey(s, 'E'));
    pass = waitDialog(s, "Please type password");
    REQUIRE(pass);
    answerDialog(pass, "MenuPW");
    REQUIRE(waitFor([] { return records().size() == 1; }));
    CHECK_TEXT(trimRight(records()[0].commandLine), "ZELWEDIT.EXE MAINMENU.ZEL 2");
    endShell(s);
    // No password: the editor starts at once.
    REQUIRE(startShell("OPEN", s));
    Sleep(300);
    command(s, 401);
    REQUIRE(waitFor([] { return records().size() == 2; }));
    CHECK_TEXT(trimRight(records()[1].commandLine), "ZELWEDIT.EXE OPEN.ZEL 1");
    endShell(s);
}

WINE_CASE(questions_and_the_remembered_answer) {
    prepareCase("questions");
    writeMenu("MAINMENU", settingsLine('0'), "",
              {{"Ask", rec("^First?^ ^Second?^"), ""}, {"Other", rec("^Other?^"), ""}});
    Shell s;
    REQUIRE(startShell("", s));
    enter(s);
    HWND q = waitDialog(s, "Ask");
    REQUIRE(q);
    CHECK_TEXT(itemText(q, 300), "First?");
    CHECK_TEXT(itemText(q, 200), "");
    screenshot("params");
    answerDialog(q, "alpha  ");
    q = waitDialog(s, "Ask");
    REQUIRE(q);
    CHECK_TEXT(itemText(q, 300), "Second?");
    answerDialog(q, "beta");
    REQUIRE(waitFor([] { return records().size() == 1; }));
    CHECK_TEXT(trimRight(records()[0].commandLine), rec("alpha beta"));

    // Again: the first question offers the first answer, the second does not.
    Sleep(300);
    enter(s);
    q = waitDialog(s, "Ask");
    REQUIRE(q);
    CHECK_TEXT(itemText(q, 200), "alpha");
    SetDlgItemTextA(q, 200, "");
    answerDialog(q, "a^b");
    CHECK_TEXT(answerBox(s, "A message from ZEL", IDOK), "Don't type \"^\" in your answer.");
    q = waitDialog(s, "Ask");
    REQUIRE(q);
    CHECK_TEXT(itemText(q, 300), "First?");
    CHECK_TEXT(itemText(q, 200), "");
    answerDialog(q, "gamma");
    q = waitDialog(s, "Ask");
    REQUIRE(q);
    CHECK_TEXT(itemText(q, 200), "");
    answerDialog(q, "", IDCANCEL);      // cancel stops the run
    REQUIRE(settle(s));
    CHECK_INT(records().size(), 1);

    // An answer is at most 40 characters.
    Sleep(300);
    enter(s);
    q = waitDialog(s, "Ask");
    REQUIRE(q);
    SetDlgItemTextA(q, 200, "");
    type(q, std::string(45, 'w'));
    CHECK_INT(itemText(q, 200).size(), 40);
    answerDialog(q, "", IDCANCEL);

    // Another item asks: no offer.
    REQUIRE(selectLine(s, 1));
    enter(s);
    q = waitDialog(s, "Other");
    REQUIRE(q);
    CHECK_TEXT(itemText(q, 200), "");
    answerDialog(q, "x");
    CHECK(waitFor([] { return records().size() == 2; }));
    endShell(s);
}

}  // namespace
