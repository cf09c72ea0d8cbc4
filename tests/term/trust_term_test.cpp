// What a user meets in the first hour, through the real zel in a real
// terminal: answers are data, children get the host's environment, paths
// with blanks work.
#include <gtest/gtest.h>
#include <signal.h>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <string>
#include "common/version.h"
#include "tests/support/tmux_session.h"
#include "tests/support/poll.h"

namespace {

using namespace tmuxtest;

class TrustTerminal : public Session {
protected:
    void SetUp() override {
        makeProgramDir("zeltrust", {"zel", "ZEL", "ZEL2", "zelmenu", "zelcmd"}, true, {"MAINMENU.ZEL"});
    }

    void writeMenu(const std::string& name, const std::string& items) {
        std::ofstream(programDir / (name + ".ZEL"), std::ios::binary) << "\"05551017\r\n\r\n" << items;
    }
    void writeScript(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);
    }
    // Writes each argument in brackets to the file named, which appears
    // whole: a reader never sees the first words only.
    std::string argsScript(const fs::path& out) {
        std::string part = shellQuoted(out.string() + ".part");
        return "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > " + part + " && mv " + part + " " +
               shellQuoted(out.string()) + "\n";
    }

    bool menuShown(const std::string& text) { return waitFor("    File    Edit") && waitFor(text); }

    // The terminal's modes as tmux sees them.
    std::string modes() {
        std::string m = output("tmux -L " + socket +
                               " display-message -p -t t 'alt=#{alternate_on} mouse=#{mouse_any_flag} cursor=#{cursor_flag}'");
        while (!m.empty() && m.back() == '\n') m.pop_back();
        return m;
    }
    bool modesBecome(const std::string& wanted) {
        return pollUntil([&] { return modes() == wanted; }, 10000);
    }
    // The shell's line settings, as a user would look: "icanon echo" when sane.
    bool shellTerminalIsSane() {
        type("stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon -e echo -e -echo | sort | tr '\\n' , | sed 's/^/tty:/'; echo");
        return waitFor("tty:echo,icanon,");
    }

    // What a file holds once it holds something (or after the time is up).
    std::string fileText(const fs::path& p, int timeoutMs = 10000) {
        pollUntil([&] {
            std::string t = readAll(p);
            return !t.empty() && t.back() == '\n';
        }, timeoutMs);
        return readAll(p);
    }
    // Item n, then Enter, in one burst: keys that came one by one while the
    // menu was busy with the one before would be dropped, as on DOS.
    void chooseItem(int n) {
        std::string names = "Home";
        for (int i = 1; i < n; ++i) names += " Down";
        keys(names + " Enter");
    }
    // Runs the item n of the menu with Enter; waits for its output file.
    std::string runItem(int n, const fs::path& out) {
        fs::remove(out);
        chooseItem(n);
        std::string text = fileText(out);
        // Keys typed before the menu is back would count as typed ahead.
        EXPECT_TRUE(waitFor("    File    Edit")) << screen();
        return text;
    }

    // Runs the current item, answering its question; what it wrote to out,
    // once the menu is back.
    std::string runAnswering(const std::string& answer, const fs::path& out) {
        fs::remove(out);
        keys("Enter");
        EXPECT_TRUE(waitFor("Type information, then hit ENTER.")) << screen();
        paste(answer);
        keys("Enter");
        std::string text = fileText(out);
        EXPECT_TRUE(waitFor("    File    Edit")) << screen();
        return text;
    }
};

// The answer adds parameters and nothing else, in every mode; the author's
// own text around it keeps its shell meaning.
TEST_F(TrustTerminal, AnswersArriveAsParametersNeverAsShellSyntax) {
    writeScript(programDir / "args", argsScript(root / "args.txt"));
    writeMenu("MAINMENU",
              "No-ram\r\n~args ^Words?^\r\n\r\n"
              "Piggyback\r\n~~args ^Words?^\r\n\r\n"
              "Swap\r\n~~~args ^Words?^\r\n\r\n"
              "Quoted by the author\r\n~~args \"x ^Words?^\" | cat\r\n\r\n");
    startShell();
    type("./zel");
    ASSERT_TRUE(menuShown("1 of 4")) << screen();
    const std::string answer = "/tmp; touch X $(touch Y) `touch Z`|*";
    const std::string words = "[/tmp;]\n[touch]\n[X]\n[$(touch]\n[Y)]\n[`touch]\n[Z`|*]\n";
    for (const char* item : {"1 of 4", "2 of 4", "3 of 4"}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(runAnswering(answer, root / "args.txt"), words);
        EXPECT_TRUE(menuShown(item)) << screen();
        keys("Down");
        ASSERT_TRUE(waitForGone(item)) << screen();   // Enter comes once the menu waits again
    }
    EXPECT_EQ(runAnswering("\"a  b\" && touch W", root / "args.txt"), "[x a  b && touch W]\n");
    for (const char* made : {"X", "Y", "Z", "W"}) EXPECT_FALSE(fs::exists(programDir / made)) << made;
}

// A % in an answer names nothing: the command processor expands the author's
// %0, %1 and %NAME%, never the typed text, whose literal would else be closed
// early by what the expansion puts in (%0;cmd ran cmd).
TEST_F(TrustTerminal, AnswersKeepTheirPercentSigns) {
    writeScript(programDir / "args", argsScript(root / "args.txt"));
    writeMenu("MAINMENU",
              "No-ram\r\n~args ^Words?^\r\n\r\n"
              "Piggyback\r\n~~args ^Words?^\r\n\r\n"
              "Swap\r\n~~~args ^Words?^\r\n\r\n");
    startShell();
    type("./zel");
    ASSERT_TRUE(menuShown("1 of 3")) << screen();
    for (const char* item : {"1 of 3", "2 of 3", "3 of 3"}) {
        SCOPED_TRACE(item);
        fs::remove(root / "args.txt");
        keys("Enter");
        ASSERT_TRUE(waitFor("Type information, then hit ENTER.")) << screen();
        keys("C-End");   // the last answer is offered again
        tmux("send-keys -t t -l " + shellQuoted("%PATH% 50%% %0;touch${IFS}P %"));
        keys("Enter");
        EXPECT_EQ(fileText(root / "args.txt"), "[%PATH%]\n[50%%]\n[%0;touch${IFS}P]\n[%]\n");
        EXPECT_TRUE(menuShown(item)) << screen();
        EXPECT_FALSE(fs::exists(programDir / "P"));
        keys("Down");
        ASSERT_TRUE(waitForGone(item)) << screen();
    }
}

// Answers inside the author's quoting of every kind, in modes 1 and 2: the
// program gets the answer whole, and nothing it names runs.
TEST_F(TrustTerminal, AnswersStayDataInsideTheAuthorsQuoting) {
    writeScript(programDir / "args", argsScript(root / "args.txt"));
    writeMenu("MAINMENU",
              "Backslash\r\n~args -l \"Z:\\TMP\\^Which document?^\"\r\n\r\n"
              "Substitution\r\n~~args \"r=$(printf \"<%s>\" ^Q?^)\"\r\n\r\n"
              "Backticks\r\n~args \"r=`printf \"<%s>\" ^Q?^`\"\r\n\r\n"
              "Inside backticks\r\n~~args `printf \"<%s>\" \"^Q?^\"`\r\n\r\n");
    startShell();
    type("./zel");
    ASSERT_TRUE(menuShown("1 of 4")) << screen();
    struct {
        const char* item;
        std::string answer, got;
    } cases[] = {
        {"1 of 4", "\";sh;touch P;\"", "[-l]\n[Z:\\TMP\\;sh;touch P;]\n"},
        {"2 of 4", "x;touch P", "[r=<x;touch><P>]\n"},
        {"3 of 4", "x;touch P", "[r=<x;touch><P>]\n"},
        {"4 of 4", "$(touch${IFS}P)", "[<$(touch${IFS}P)>]\n"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.item);
        ASSERT_TRUE(menuShown(k.item)) << screen();
        EXPECT_EQ(runAnswering(k.answer, root / "args.txt"), k.got);
        EXPECT_FALSE(fs::exists(programDir / "P"));
        EXPECT_TRUE(menuShown(k.item)) << screen();
        keys("Down");
    }
}

// The menu's text is CP437; what leaves for a UTF-8 host is UTF-8: a host
// path in an item (through the command processor and started directly), an
// answer, and a folder the finder lists is shown with its é.
TEST_F(TrustTerminal, NonAsciiTextReachesTheHostInItsOwnEncoding) {
    fs::create_directories(root / "Café");
    std::ofstream(root / "Café" / "Notes.txt") << "n\n";
    // C: only: the finder walks every hard disk, and Z: would be the whole host.
    fs::remove(root / "dosdevices" / "z:");
    writeScript(programDir / "args", argsScript(root / "args.txt"));
    const std::string cafe = root.string() + "/Caf\x82";   // as the menu file holds it
    writeMenu("MAINMENU",
              "Listing\r\n~~ls \"" + cafe + "\" > \"" + root.string() + "/ls.txt\"\r\n\r\n"
              "Direct\r\n~~args " + cafe + "\r\n\r\n"
              "Answer\r\n~args ^Word?^\r\n\r\n");
    startShell();
    type("./zel");
    ASSERT_TRUE(menuShown("1 of 3")) << screen();
    EXPECT_EQ(runItem(1, root / "ls.txt"), "Notes.txt\n");
    EXPECT_EQ(runItem(2, root / "args.txt"), "[" + root.string() + "/Café]\n");
    chooseItem(3);
    ASSERT_TRUE(waitFor("Type information, then hit ENTER.")) << screen();
    fs::remove(root / "args.txt");
    paste("Grüße");
    keys("Enter");
    EXPECT_EQ(fileText(root / "args.txt"), "[Grüße]\n");
    ASSERT_TRUE(menuShown("3 of 3")) << screen();

    keys("M-i");
    ASSERT_TRUE(waitFor("Enter filename to find.")) << screen();
    type("notes.txt");
    ASSERT_TRUE(waitFor("1 file listed")) << screen();
    EXPECT_NE(screen().find("C:\\Café\\Notes.txt"), std::string::npos) << screen();
    keys("Escape");
}

// Children beneath the menu are host programs: PATH in host form, so pipes
// and the programs a script calls are found.
TEST_F(TrustTerminal, ChildrenBeneathTheMenuGetTheHostEnvironment) {
    writeMenu("MAINMENU",
              "Piggyback\r\n~~sh -c 'echo \"$PATH\" > path2.txt'\r\n\r\n"
              "Piggyback pipe\r\n~~echo piped | tr a-z A-Z > pipe.txt\r\n\r\n"
              "Swap\r\n~~~sh -c 'echo \"$PATH\" > path3.txt'\r\n\r\n");
    startShell("PATH=/usr/local/bin:/usr/bin:/bin");
    type("./zel");
    ASSERT_TRUE(menuShown("1 of 3")) << screen();
    EXPECT_EQ(runItem(1, programDir / "path2.txt"), "/usr/local/bin:/usr/bin:/bin\n");
    EXPECT_EQ(runItem(2, programDir / "pipe.txt"), "PIPED\n");
    EXPECT_EQ(runItem(3, programDir / "path3.txt"), "/usr/local/bin:/usr/bin:/bin\n");
    EXPECT_TRUE(menuShown("3 of 3")) << screen();
}

// A program directory with a blank in its path, and programs in folders with
// blanks, named by a quoted host or DOS path.
TEST_F(TrustTerminal, PathsWithBlanksWork) {
    fs::path spaced = root / "my zel";
    fs::rename(programDir, spaced);
    programDir = spaced;
    writeScript(root / "my dir" / "prog.sh", argsScript(root / "prog.txt"));
    writeMenu("MAINMENU",
              "Host path\r\n~\"" + (root / "my dir" / "prog.sh").string() + "\" a b\r\n\r\n"
              "DOS path\r\n~\"C:\\MY DIR\\PROG.SH\" c\r\n\r\n"
              "DOS path beneath\r\n~~\"C:\\MY DIR\\PROG.SH\" d \"e f\"\r\n\r\n"
              "Batch beneath\r\n~~echo in-batch > batch.txt~echo more\r\n\r\n"
              "DOS prompt\r\nDOS\r\n\r\n");
    startShell();
    type("./zel");
    ASSERT_TRUE(menuShown("1 of 5")) << screen();
    EXPECT_EQ(runItem(1, root / "prog.txt"), "[a]\n[b]\n");
    ASSERT_TRUE(menuShown("1 of 5")) << screen();
    EXPECT_EQ(runItem(2, root / "prog.txt"), "[c]\n");
    ASSERT_TRUE(menuShown("2 of 5")) << screen();
    EXPECT_EQ(runItem(3, root / "prog.txt"), "[d]\n[e f]\n");
    ASSERT_TRUE(menuShown("3 of 5")) << screen();
    EXPECT_EQ(runItem(4, programDir / "batch.txt"), "in-batch \n");   // ECHO's text runs up to the >
    ASSERT_TRUE(menuShown("4 of 5")) << screen();
    keys("End Enter");
    ASSERT_TRUE(waitFor("Type EXIT to return to menu.")) << screen();
    ASSERT_TRUE(waitFor("zel$")) << screen();
    type("exit");
    EXPECT_TRUE(menuShown("5 of 5")) << screen();
}

// A child that leaves the terminal raw, in mode 1 and beneath the menu: the
// next item and the user's shell at the end get the terminal as it was.
TEST_F(TrustTerminal, TerminalStateLeftByAChildIsNeverKept) {
    // The item runs in stty's folder: its mark goes to ours by full path.
    const std::string mark = "~echo raw > " + (programDir / "raw.txt").string();
    writeMenu("MAINMENU",
              "Raw in mode 1\r\n~stty raw -echo" + mark + "\r\n\r\n"
              "Raw beneath\r\n~~stty raw -echo" + mark + "\r\n\r\n"
              "Read a line\r\n~sh -c 'read x; echo \"got-$x\" > got.txt'\r\n\r\n");
    startShell();
    type("./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(menuShown("1 of 3")) << screen();
    for (int item : {1, 2}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(runItem(item, programDir / "raw.txt"), "raw \n");
        ASSERT_TRUE(menuShown("of 3")) << screen();
        fs::remove(programDir / "got.txt");
        keys("End Enter");
        ASSERT_TRUE(waitForGone("    File    Edit")) << screen();
        type("line");   // cooked input: Enter ends the line
        EXPECT_EQ(fileText(programDir / "got.txt"), "got-line\n");
        ASSERT_TRUE(menuShown("3 of 3")) << screen();
    }
    EXPECT_EQ(runItem(1, programDir / "raw.txt"), "raw \n");
    ASSERT_TRUE(menuShown("1 of 3")) << screen();
    keys("F5");
    ASSERT_TRUE(waitFor("zel-exit=0")) << screen();
    EXPECT_TRUE(shellTerminalIsSane()) << screen();
}

// Ending zel ends its menu and gives the terminal back; a menu killed
// outright is cleaned up after by zel.
TEST_F(TrustTerminal, SignalsEndTheMenuAndTheTerminalComesBack) {
    startShell();
    struct Case { const char* target; int signal; const char* exit; };
    for (const Case& c : {Case{"zel", SIGTERM, "zel-exit=143"}, Case{"zel", SIGHUP, "zel-exit=129"},
                          Case{"zelmenu", SIGKILL, "zel-exit=137"}}) {
        SCOPED_TRACE(std::string(c.target) + " " + std::to_string(c.signal));
        type("clear; ./zel; echo \"zel\"\"-exit=$?\"");
        ASSERT_TRUE(menuShown("MAINMENU")) << screen();
        ASSERT_TRUE(modesBecome("alt=1 mouse=1 cursor=0")) << modes();
        int pid = pidOf(c.target);
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, c.signal), 0);
        ASSERT_TRUE(waitFor(c.exit)) << screen();
        EXPECT_EQ(pidOf("zelmenu"), 0) << "no menu left behind";
        EXPECT_EQ(modes(), "alt=0 mouse=0 cursor=1");
        EXPECT_TRUE(shellTerminalIsSane()) << screen();
    }
}

// A stop from outside gives the shell its terminal back; fg brings the menu
// back, repainted and answering keys.
TEST_F(TrustTerminal, StopFromOutsideGivesTheTerminalBackAndContinueRepaints) {
    startShell();
    for (const char* target : {"zelmenu", "zel"}) {
        SCOPED_TRACE(target);
        type("clear; ./zel");   // alone: a stopped list would go on with its next command
        ASSERT_TRUE(menuShown("2 of 8")) << screen();
        ASSERT_TRUE(modesBecome("alt=1 mouse=1 cursor=0")) << modes();
        ASSERT_EQ(kill(pidOf(target), SIGTSTP), 0);
        ASSERT_TRUE(waitFor("Stopped")) << screen();
        EXPECT_EQ(modes(), "alt=0 mouse=0 cursor=1");
        EXPECT_TRUE(shellTerminalIsSane()) << screen();
        type("fg");
        ASSERT_TRUE(menuShown("2 of 8")) << screen();
        EXPECT_TRUE(modesBecome("alt=1 mouse=1 cursor=0")) << modes();
        EXPECT_NE(line(3).find("┌──"), std::string::npos) << screen();
        keys("Down");
        EXPECT_TRUE(waitFor("3 of 8")) << screen();
        keys("F5");
        ASSERT_TRUE(modesBecome("alt=0 mouse=0 cursor=1")) << modes();
        type("echo after-$((6 * 7))");
        ASSERT_TRUE(waitFor("after-42")) << screen();
    }
}

// Ctrl-Z beneath the menu, in every mode: a program that reads it as a key
// and stops itself is continued at once and keeps the terminal; a Ctrl-Z
// the terminal hands to the whole job stops it, and fg brings it all back.
TEST_F(TrustTerminal, CtrlZBeneathTheMenuNeverLeavesItWaiting) {
    const fs::path got = root / "got.txt";
    writeScript(programDir / "selfstop",
                "#!/bin/sh\nold=$(stty -g); stty raw -echo; echo child-ready-$1\n"
                "k=$(dd bs=1 count=1 2>/dev/null); stty \"$old\"\n"
                "if [ \"$k\" = \"$(printf '\\032')\" ]; then kill -TSTP $$; echo child-going-on-$1; fi\n"
                "read x; echo \"got-$x\" > " + shellQuoted(got.string()) + "\n");
    writeMenu("MAINMENU",
              "1 No-ram\r\n~selfstop 1\r\n\r\n"
              "2 Piggyback\r\n~~selfstop 2\r\n\r\n"
              "3 Swap\r\n~~~selfstop 3\r\n\r\n"
              "4 Batch beneath\r\n~~echo in-batch~selfstop 4\r\n\r\n"
              "5 Whole job\r\n~~sh -c 'read x; echo \"got-$x\" > " + got.string() + "'\r\n\r\n");
    startShell();
    type("./zel");
    ASSERT_TRUE(menuShown("1 of 5")) << screen();
    for (int item = 1; item <= 4; ++item) {
        SCOPED_TRACE(item);
        fs::remove(got);
        chooseItem(item);
        // The marks name the item: the terminal still shows the last one's.
        ASSERT_TRUE(waitFor("child-ready-" + std::to_string(item))) << screen();
        keys("C-z");
        ASSERT_TRUE(waitFor("child-going-on-" + std::to_string(item))) << screen();
        type("line");
        EXPECT_EQ(fileText(got), "got-line\n");
        ASSERT_TRUE(menuShown(std::to_string(item) + " of 5")) << screen();
    }
    fs::remove(got);
    keys("End Enter");
    ASSERT_TRUE(waitForGone("    File    Edit")) << screen();
    keys("C-z");
    ASSERT_TRUE(waitFor("Stopped")) << screen();
    type("fg");
    type("line");
    EXPECT_EQ(fileText(got), "got-line\n");
    ASSERT_TRUE(menuShown("5 of 5")) << screen();
}

// A terminal larger than 80 x 25: only the screen's own cells count, and the
// mouse wheel moves as the arrow keys do.
TEST_F(TrustTerminal, InputBeyondTheScreenIsIgnoredAndTheWheelMoves) {
    std::string items;
    for (int i = 1; i <= 40; ++i) items += "Item " + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\r\necho\r\n\r\n";
    writeMenu("MAINMENU", items);
    // The screen in the terminal's top-left corner, the rest beside and below it.
    startShell("DOSPC=screen=corner", 120, 40);
    type("./zel");
    ASSERT_TRUE(menuShown(" 1 of 40")) << screen();
    ASSERT_TRUE(modesBecome("alt=1 mouse=1 cursor=0")) << modes();
    // Beside the scroll bar, right of column 80, and below row 25.
    tmux("send-keys -t t -l " + shellQuoted("\033[<0;96;12M\033[<0;96;12m\033[<0;40;30M\033[<0;40;30m"));
    tmux("send-keys -t t -l " + shellQuoted("\033[<65;20;5M\033[<65;20;5M"));   // wheel down twice
    ASSERT_TRUE(waitFor(" 3 of 40")) << screen();
    EXPECT_NE(line(4).find("Item 01"), std::string::npos) << "the page stayed: " << screen();
    tmux("send-keys -t t -l " + shellQuoted("\033[<64;20;5M"));   // wheel up
    EXPECT_TRUE(waitFor(" 2 of 40")) << screen();
    tmux("send-keys -t t -l " + shellQuoted("\033[<65;100;5M"));   // the wheel beyond the screen too
    keys("Down");
    EXPECT_TRUE(waitFor(" 3 of 40")) << screen();
}

// Shrunk below 80 x 25 while it runs, the menu says so on one line, and
// comes back whole when the terminal is large again; Ctrl-L draws it anew.
TEST_F(TrustTerminal, TooSmallATerminalShowsANoticeAndCtrlLRepaints) {
    startShell();
    type("./zel");
    ASSERT_TRUE(menuShown("MAINMENU")) << screen();
    tmux("resize-window -t t -x 70 -y 20");
    ASSERT_TRUE(waitFor("ZEL needs 80 x 25: make the terminal larger (now 70 x 20)")) << screen();
    tmux("resize-window -t t -x 80 -y 25");
    ASSERT_TRUE(waitForGone("ZEL needs")) << screen();
    ASSERT_TRUE(menuShown("MAINMENU")) << screen();
    EXPECT_NE(line(3).find("┌──"), std::string::npos) << screen();
    // Something else writes over the screen; Ctrl-L puts it right.
    std::string tty = output("tmux -L " + socket + " display-message -p -t t '#{pane_tty}'");
    while (!tty.empty() && tty.back() == '\n') tty.pop_back();
    { std::ofstream(tty) << "\033[3;1HSCRIBBLED-OVER"; }
    ASSERT_TRUE(waitFor("SCRIBBLED-OVER")) << screen();
    keys("C-l");
    EXPECT_TRUE(waitForGone("SCRIBBLED-OVER")) << screen();
    EXPECT_NE(line(3).find("┌──"), std::string::npos) << screen();
}

// With mouse speed 0 the menu does not use the mouse: the terminal keeps its
// own selection.
TEST_F(TrustTerminal, MouseSpeedZeroLeavesMouseReportingOff) {
    std::ofstream(programDir / "NOMOUSE.ZEL", std::ios::binary) << "\"05051017\r\n\r\nOne\r\necho\r\n\r\n";
    startShell();
    type("./zel NOMOUSE");
    ASSERT_TRUE(menuShown("NOMOUSE")) << screen();
    EXPECT_TRUE(modesBecome("alt=1 mouse=0 cursor=0")) << modes();
    keys("F5");
    type("./zel");
    ASSERT_TRUE(menuShown("MAINMENU")) << screen();
    EXPECT_TRUE(modesBecome("alt=1 mouse=1 cursor=0")) << modes();
}

// What zel says before it takes the terminal: usage, version, refusals that
// name what is wrong, each ending its line.
TEST_F(TrustTerminal, StartUpMessagesAreClearAndEndTheirLine) {
    ASSERT_TRUE(fs::exists(programDir / "ZEL"));
    fs::copy_file(fs::path(ZEL_STAGE_DIR) / "ZEL", programDir / "ZEL", fs::copy_options::overwrite_existing);
    startShell();
    type("clear; ./zel --help; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("zel-exit=0")) << screen();
    EXPECT_NE(screen().find("Usage: zel ["), std::string::npos) << screen();
    EXPECT_EQ(pidOf("zelmenu"), 0);
    type("clear; ./zel --version; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("zel-exit=0")) << screen();
    // The version the About box shows.
    EXPECT_NE(screen().find("ZEL " ZEL_VERSION "\nzel-exit=0"), std::string::npos) << screen();
    type("clear; TERM=dumb ./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("zel-exit=1")) << screen();
    EXPECT_NE(screen().find("the terminal type \"dumb\" cannot place the cursor"), std::string::npos) << screen();
    type("clear; DOSPC='display=vga mouse=of' ./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("zel-exit=1")) << screen();
    EXPECT_NE(screen().find("DOSPC: \"mouse=of\" is not understood"), std::string::npos) << screen();
    // The name the refusal tells the user to type.
    type("clear; ./zelmenu; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("zel-exit=0")) << screen();
    EXPECT_NE(screen().find("type \"ZEL\" and hit ENTER.\nzel-exit=0"), std::string::npos) << screen();
    type("clear; ./ZEL");
    EXPECT_TRUE(menuShown("MAINMENU")) << screen();
}

}  // namespace
