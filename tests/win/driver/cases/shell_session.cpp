// The shell as the Windows shell (WIN.INI's load and run, the session's
// end) and quitting.
#include "tests/win/driver/support.h"

#include <cstdio>

using namespace wt;

namespace {

// the other cases share the prefix.
struct ShellSettingGuard {
    std::string before = winlogonShell();
    ~ShellSettingGuard() {
        setWinlogonShell(before);
        WriteProfileStringA("Windows", "load", nullptr);
        WriteProfileStringA("Windows", "run", nullptr);
    }
};

WINE_CASE(acting_as_the_windows_shell) {
    prepareCase("asshell");
    writeMenu("MAINMENU", settingsLine('0'), "", {{"One", "PAUSE", ""}});
    Shell s;
    {
        ShellSettingGuard guard;
        setWinlogonShell("C:\\ZT\\asshell\\ZELW.EXE");
        WriteProfileStringA("Windows", "load", recorderPath().c_str());
        WriteProfileStringA("Windows", "run", recorderPath().c_str());
        REQUIRE(startShell(recorderPath() + " README.TXT", s));
        REQUIRE(waitFor([] { return records().size() == 3; }));
        std::vector<Record> r = records();
        CHECK_INT(r[0].show, SW_MINIMIZE);                       // "load"
        CHECK_INT(r[1].show, SW_SHOWNORMAL);                     // "run"
        CHECK_TEXT(r[2].commandLine, recorderPath() + " README.TXT ");
        CHECK(waitFor([&] { return IsIconic(s.main) != 0; }));
        // The command line was a command, not a menu name.
        CHECK_TEXT(listLines(s.list)[0], "One");
        // Quitting asks first; No leaves everything running.
        command(s, 305);
        CHECK_TEXT(answerBox(s, "Exit Windows?", IDNO),
                   "Since ZEL is your Windows shell, if you quit ZEL then you must quit Windows.\r\n\r\n"
                   "Do you want to end your Windows session?");
        REQUIRE(settle(s));
        CHECK(running(s));
        endShell(s);

        // Nothing to start: it opens normally.
        WriteProfileStringA("Windows", "load", nullptr);
        WriteProfileStringA("Windows", "run", nullptr);
        REQUIRE(startShell("", s));
        REQUIRE(settle(s));
        CHECK(!IsIconic(s.main));
        CHECK_INT(records().size(), 3);
        endShell(s);
    }
    // Not named by the setting: an ordinary start whose argument is a menu.
    REQUIRE(startShell("OTHER", s));
    CHECK_TEXT(windowText(s.main), "ZEL -- OTHER");
    command(s, 305);
    CHECK(waitExit(s));
    endShell(s);
}

WINE_CASE(ending_the_windows_session) {
    prepareCase("endsession");
    writeMenu("MAINMENU", settingsLine('0'), "", {{"Quit Windows", "QUIT", ""}});
    REQUIRE(makeEditorWindow(0, 0, 300, 100));
    Shell s;
    REQUIRE(startShell("", s));
    // Yes to QUIT asks Windows to end the session; refused, the shell stays.
    enter(s);
    CHECK_TEXT(answerBox(s, "Exit Windows?", IDYES), "Do you want to end your Windows session?");
    CHECK(waitFor([] { return editor.endSessionAsked > 0; }));
    REQUIRE(settle(s));
    CHECK(running(s));
    endShell(s);

    // As the Windows shell, quitting with Yes ends the session, and the
    // shell closes even though the session goes on.
    {
        ShellSettingGuard guard;
        setWinlogonShell("ZELW.EXE");
        REQUIRE(startShell("", s));
        int asked = editor.endSessionAsked;
        command(s, 305);
        answerBox(s, "Exit Windows?", IDYES);
        CHECK(waitExit(s));
        CHECK(waitFor([&] { return editor.endSessionAsked > asked; }));
        endShell(s);
    }
    DestroyWindow(editor.window);
}

WINE_CASE(quit_and_about_from_the_menu) {
    prepareCase("quit");
    writeMenu("MAINMENU", settingsLine(), "", {{"One", "PAUSE", ""}});
    Shell s;
    REQUIRE(startShell("", s));
    // Alt+Q through the accelerator.
    CHECK(altKey(s, 'Q'));
    CHECK(waitExit(s));
    CHECK(noDialog(s));
    endShell(s);
    REQUIRE(startShell("", s));
    PostMessageA(s.main, WM_SYSCOMMAND, SC_CLOSE, 0);
    CHECK(waitExit(s));
    endShell(s);
}

}  // namespace
