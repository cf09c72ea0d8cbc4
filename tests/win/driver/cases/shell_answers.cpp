// An answer is data in the Windows shell too: a '~' in it is text, not a
// second step, and what the command processor reads as syntax (& | < > ^ %)
// reaches the program as typed, in ZEL$$.BAT and on CMD's own command line.
// Each item is followed by a start of its own ("done"), so the records show
// that nothing ran in between. (A %NAME% typed for CMD's own command line is
// escaped as Windows reads it; Wine's CMD expands it all the same, so only the
// batch file's case holds one.)
#include "tests/win/driver/support.h"

using namespace wt;

namespace {

// Runs line 1 of the case's menu, answering its one question.
void runAnswering(const Shell& s, const std::string& answer) {
    enter(s);
    HWND q = waitDialog(s, "Ask");
    if (!CHECK(q)) return;
    answerDialog(q, answer);
}

void answeredItem(const char* name, const std::string& commands) {
    prepareCase(name);
    SetEnvironmentVariableA("PATH", (driver.caseDir + "BIN;C:\\windows\\system32;C:\\windows").c_str());
    writeMenu("MAINMENU", settingsLine('0'), "", {{"Ask", commands, ""}, {"Done", rec("done"), ""}});
}

// The second item, once the first is recorded: the records end with it.
bool doneAfter(const Shell& s, std::size_t before) {
    if (!waitFor([&] { return records().size() == before; })) return false;
    if (!settle(s)) return false;
    Sleep(300);   // the shell's guard against a second start at once
    if (!selectLine(s, 1)) return false;
    enter(s);
    return waitFor([&] { return records().size() == before + 1 && records().back().commandLine.find("done") != std::string::npos; });
}

WINE_CASE(answer_with_a_tilde_is_one_step) {
    answeredItem("tilde", "REC.EXE ^Which file?^");
    Shell s;
    REQUIRE(startShell("", s));
    runAnswering(s, "x.txt~REC.EXE injected");
    REQUIRE(doneAfter(s, 1));
    std::vector<Record> r = records();
    CHECK_TEXT(trimRight(r[0].commandLine), driver.caseDir + "BIN\\REC.EXE x.txt~REC.EXE injected");
    CHECK(!fileExists(driver.caseDir + "ZEL$$.BAT"));
    endShell(s);
}

WINE_CASE(answer_is_text_on_the_command_line_of_cmd) {
    answeredItem("cmdline", "CMD /C REC.EXE ^Say?^");
    Shell s;
    REQUIRE(startShell("", s));
    runAnswering(s, "x & REC.EXE injected | y");
    REQUIRE(doneAfter(s, 1));
    CHECK(records()[0].commandLine.find("x & REC.EXE injected | y") != std::string::npos);
    endShell(s);
}

WINE_CASE(answer_is_text_in_the_batch_file) {
    answeredItem("answerbatch", "ECHO go~REC.EXE ^Say?^ \"^Quoted?^\"");
    Shell s;
    REQUIRE(startShell("", s));
    enter(s);
    HWND q = waitDialog(s, "Ask");
    REQUIRE(q);
    answerDialog(q, "a & REC.EXE b|x %PATH% <y >z");
    q = waitDialog(s, "Ask");
    REQUIRE(q);
    answerDialog(q, "c\" & REC.EXE d");
    REQUIRE(doneAfter(s, 1));
    CHECK(records()[0].commandLine.find("a & REC.EXE b|x %PATH% <y >z \"c\" & REC.EXE d\"") != std::string::npos);
    CHECK(!fileExists(driver.caseDir + "z"));
    endShell(s);
}

WINE_CASE(answer_is_text_for_cmd_started_by_the_batch_file) {
    answeredItem("nestedcmd", "ECHO go~CMD /C REC.EXE ^Say?^");
    Shell s;
    REQUIRE(startShell("", s));
    runAnswering(s, "x & REC.EXE injected | y");
    REQUIRE(doneAfter(s, 1));
    CHECK(records()[0].commandLine.find("x & REC.EXE injected | y") != std::string::npos);
    endShell(s);
}

}  // namespace
