#include "common/literal_words.h"
#include "tests/cmd/host_run.h"

using namespace menulib;

namespace {

struct File {
    const char* path;   // below the test folder: c/... is drive C:
    const char* text;
    bool executable = false;
};

class ZelCmd : public HostFolder {
protected:
    void SetUp() override {
        HostFolder::SetUp();
        write(root / "bin" / "args", argsScript, true);
        fs::create_directories(c("RUN"));
    }
    HostRun runLine(const std::string& line, const std::string& input = "") {
        return run({stagedProgram("zelcmd"), "/C", line}, c("RUN"), input);
    }
    std::string fill(const std::string& text) {
        return filled(text, {{"C", c().string()}, {"HOME", (root / "home").string()}, {"ROOT", root.string()}});
    }
    void writeAll(const std::vector<File>& files) {
        for (const File& f : files) write(root / f.path, fill(f.text), f.executable);
    }
};

TEST_F(ZelCmd, BatchFileBuiltins) {
    struct Case {
        const char* name;
        std::vector<File> files;   // the first is run as C:\RUN\T.BAT
        const char* out;
        const char* err = "";
    } cases[] = {
        {"echo forms", {{"c/RUN/T.BAT", "@ECHO OFF\r\nECHO Hello, world\r\nECHO.\r\nECHO\r\nECHO ON\r\nECHO\r\n"}},
         "Hello, world\n\nECHO is off\nC:\\RUN>ECHO\nECHO is on\n"},
        {"echo on shows each command after the prompt",
         {{"c/RUN/T.BAT", "PROMPT $N$G\r\nECHO hi\r\n@ECHO quiet\r\n"}},
         "C:\\RUN>PROMPT $N$G\nC>ECHO hi\nhi\nquiet\n"},
        {"remarks, labels, LF lines, DOS end of file",
         {{"c/RUN/T.BAT", "@echo off\nREM ECHO no\n:label\nrem\n  echo yes\n\x1a" "ECHO after eof\n"}}, "yes\n"},
        {"set and variables",
         {{"c/RUN/T.BAT", "@ECHO OFF\r\nSET greeting=Hi there\r\nECHO %GREETING%, %Greeting%!\r\n"
                          "SET GREETING=\r\nECHO [%GREETING%] 100%% %1 date +%Y-%m-%d\r\n"}},
         "Hi there, Hi there!\n[%GREETING%] 100%  date +%Y-%m-%d\n"},
        {"NUL swallows builtin and program output",
         {{"c/RUN/T.BAT", "ECHO OFF>NUL\r\nECHO hidden >NUL\r\nargs hidden > nul\r\nargs x 2>NUL >NUL: \r\nECHO shown\r\n"}},
         "C:\\RUN>ECHO OFF>NUL\nshown\n"},
        {"echo into a file named the DOS way",
         {{"c/RUN/T.BAT", "@ECHO OFF\r\nECHO one>C:\\OUT.TXT\r\nECHO two >> \\out.txt\r\ncat ../OUT.TXT\r\n"}},
         "one\ntwo \n"},
        {"drives and directories",
         {{"c/RUN/T.BAT", "@ECHO OFF\r\nCD \\data\\SUB\r\nCD\r\nD:\r\nCD\r\nCD C:\r\nC:\r\nCD..\r\nCHDIR\r\npwd\r\n"
                          "CD /\r\nCD\r\n"},
          {"c/DATA/sub/.keep", ""}},
         "C:\\DATA\\SUB\nD:\\\nC:\\DATA\\SUB\nC:\\DATA\n{C}/DATA\n/\n"},
        {"names that differ only in case: the exact one, else the first in byte order; NAME. is NAME",
         {{"c/RUN/T.BAT", "@ECHO OFF\r\nCD \\pick\r\npwd\r\nCD \\PICK\r\npwd\r\nCD \\Pick.\\..\\pick.\r\npwd\r\nCD\r\n"},
          {"c/pick/.keep", ""},
          {"c/Pick/.keep", ""}},
         "{C}/pick\n{C}/Pick\n{C}/pick\nC:\\PICK\n"},
        {"bad directory and drive",
         {{"c/RUN/T.BAT", "@ECHO OFF\r\nCD \\NOWHERE\r\nQ:\r\nCD Q:\\\r\nCD\r\n"}},
         "C:\\RUN\n", "Invalid directory\nInvalid drive\nInvalid drive\n"},
        {"a batch file named without CALL takes over",
         {{"c/RUN/T.BAT", "@ECHO OFF\r\nnext one\r\nECHO not reached\r\n"},
          {"c/RUN/NEXT.BAT", "ECHO in next %1 %0\r\n"}},
         "in next one next\n"},
        {"CALL comes back, echo state restored",
         {{"c/RUN/T.BAT", "@ECHO OFF\r\nCALL NEXT two,three\r\nECHO back\r\nECHO\r\n"},
          {"c/RUN/NEXT.BAT", "@ECHO ON\r\n@ECHO in next %1 %2\r\n"}},
         "in next two three\nback\nECHO is off\n"},
        {"COMMAND /C runs a second processor",
         {{"c/RUN/T.BAT", "@ECHO OFF\r\nSET X=outer\r\nCOMMAND /C INNER.BAT\r\nECHO %X%\r\n"},
          {"c/RUN/INNER.BAT", "@ECHO OFF\r\nSET X=inner\r\nECHO %X%\r\nEXIT\r\nECHO not reached\r\n"}},
         "inner\nouter\n"},
        {"PAUSE without a terminal goes on",
         {{"c/RUN/T.BAT", "@ECHO OFF\r\nPAUSE\r\nECHO after\r\n"}},
         "Press any key to continue . . .\nafter\n"},
        {"pipes, quoting and variables the POSIX way; backslashes stay",
         {{"c/RUN/T.BAT", "@ECHO OFF\r\nECHO abc | tr a-z A-Z\r\nargs 'a b' \"$HOME\" C:\\MENU\\ZELW.EXE 5 !\r\n"}},
         "ABC\n[a b]\n[{HOME}]\n[C:\\MENU\\ZELW.EXE]\n[5]\n[!]\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fs::remove_all(c());
        fs::create_directories(c("RUN"));
        writeAll(k.files);
        HostRun r = runLine("T.BAT");
        EXPECT_EQ(r.out, fill(k.out));
        EXPECT_EQ(r.err, k.err);
    }
}

TEST_F(ZelCmd, ExitCodes) {
    write(c("RUN/CODE5.BAT"), "@sh -c 'exit 5'\r\n");
    write(c("RUN/CODE4.BAT"), "@ECHO OFF\r\nsh -c 'exit 4'\r\nECHO x\r\nREM\r\n");
    write(c("RUN/ENDS4.BAT"), "@ECHO OFF\r\nsh -c 'exit 4'\r\nEXIT\r\nECHO not reached\r\n");
    write(c("RUN/ENDS3.BAT"), "@ECHO OFF\r\nEXIT 3\r\nECHO not reached\r\n");
    struct {
        const char* line;
        int code;
        const char* out;
        const char* err;
    } cases[] = {
        {"EXIT 7", 7, "", ""},
        {"@exit 2", 2, "", ""},
        {"code5", 5, "", ""},
        {"code4", 4, "x\n", ""},
        {"ends4", 4, "", ""},
        {"ends3", 3, "", ""},
        {"COMMAND /C EXIT 9", 9, "", ""},
        {"NOSUCH /X", 127, "", "Bad command or file name\n"},
        {"", 0, "", ""},
    };
    for (auto& k : cases) {
        HostRun r = runLine(k.line);
        EXPECT_EQ(r.code, k.code) << k.line;
        EXPECT_EQ(r.out, k.out) << k.line;
        EXPECT_EQ(r.err, k.err) << k.line;
    }
}

// The last line that runs becomes the processor itself (the same process);
// earlier lines are children.
TEST_F(ZelCmd, LastLineReplacesTheProcessor) {
    write(root / "bin" / "pid", "#!/bin/sh\necho \"$1 $$\" >> " + (root / "pids.txt").string() + "\n", true);
    write(c("RUN/T.BAT"), "@ECHO OFF\r\npid before\r\nCALL SUB\r\n\r\nREM the end\r\n");
    write(c("RUN/SUB.BAT"), "@ECHO OFF\r\npid sub | cat\r\npid last\r\n");
    HostRun r = runLine("T.BAT");
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(readText(root / "pids.txt"));
    std::string word;
    pid_t pid;
    std::vector<std::pair<std::string, pid_t>> seen;
    while (lines >> word >> pid) seen.emplace_back(word, pid);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[0].second, r.pid);
    EXPECT_NE(seen[1].second, r.pid);
    EXPECT_EQ(seen[2], std::make_pair(std::string("last"), r.pid));
}

TEST_F(ZelCmd, FindsProgramsTheDosWay) {
    auto say = [](const char* what) { return std::string("#!/bin/sh\necho ") + what + " \"$@\"\n"; };
    write(c("RUN/tool"), say("cwd-tool"), true);
    write(root / "bin" / "tool", say("path-tool"), true);
    write(root / "bin" / "prog", say("plain"), true);
    write(c("RUN/PROG.BAT"), "@ECHO bat\r\n");
    write(c("RUN/X.EXE"), say("x-exe"), true);
    write(root / "bin" / "X.BAT", "@ECHO x-bat %1\r\n");
    write(c("RUN/Y.COM"), say("y-com"), true);
    write(c("RUN/y.exe"), say("y-exe"), true);
    write(c("RUN/data"), "not a program\n");
    write(root / "bin" / "data", say("data-program"), true);
    write(c("TOOLS/RunMe.Exe"), say("runme"), true);
    write(root / "bin" / "wp.exe", say("wp"), true);
    write(c("RUN/local.sh"), say("local"), true);
    write(root / "bin" / "plain", "echo no shebang \"$@\"\n", true);
    fs::create_directories(c("RUN/sub"));
    struct {
        const char* line;
        const char* out;
        const char* err = "";
    } cases[] = {
        {"tool a", "cwd-tool a\n"},                 // current directory before PATH
        {"PROG", "plain\n"},                        // as written before .BAT
        {"x 1", "x-bat 1\n"},                       // .BAT before .EXE; a batch file runs as one
        {"Y", "y-exe\n"},                           // .EXE before .COM, any case
        {"data", "data-program\n"},                 // a file that cannot run is passed over
        {"C:\\TOOLS\\RUNME 2", "runme 2\n"},
        {"..\\tools\\runme.exe", "runme\n"},
        {"\"C:\\TOOLS\\RUNME.EXE\" q", "runme q\n"},
        {"WP/X", "wp /X\n"},
        {"./local.sh here", "local here\n"},
        {"PLAIN x", "no shebang x\n"},
        {"for i in 1 2; do echo $i; done", "1\n2\n"},
        {"X=5 sh -c 'echo $X'", "5\n"},
        {"sub", "", "Bad command or file name\n"},
        {"C:\\TOOLS\\NOSUCH", "", "Bad command or file name\n"},
        {"nosuch.exe", "", "Bad command or file name\n"},
    };
    for (auto& k : cases) {
        HostRun r = runLine(k.line);
        EXPECT_EQ(r.out, k.out) << k.line;
        EXPECT_EQ(r.err, k.err) << k.line;
    }
}

// A program on a line of its own that is not the last runs as a child, and
// starts the way it would from a shell: a text file without "#!" through
// /bin/sh, Ctrl-C and Ctrl-\ not ignored (the processor ignores them only
// while it waits), a file that cannot run reported with its reason.
TEST_F(ZelCmd, ChildrenStartAsFromAShell) {
    write(root / "bin" / "plain", "echo no shebang \"$@\"\n", true);
    // Prints whether SIGINT (bit 1) and SIGQUIT (bit 2) are ignored.
    write(root / "bin" / "ignored",
          "#!/bin/sh\nmask=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status)\n"
          "echo int=$(( (0x$mask >> 1) & 1 )) quit=$(( (0x$mask >> 2) & 1 ))\n",
          true);
    write(c("RUN/LOCKED.EXE"), "#!/bin/sh\necho never\n");
    fs::permissions(c("RUN/LOCKED.EXE"), fs::perms::owner_read | fs::perms::owner_write);
    struct {
        const char* line;
        const char* out;
        const char* err;
    } cases[] = {
        {"plain x", "no shebang x\nafter\n", ""},
        {"ignored", "int=0 quit=0\nafter\n", ""},
        {"LOCKED", "after\n", "{C}/RUN/LOCKED.EXE: Permission denied\n"},
    };
    for (auto& k : cases) {
        write(c("RUN/T.BAT"), std::string("@ECHO OFF\r\n") + k.line + "\r\nECHO after\r\n");
        HostRun r = runLine("T.BAT");
        EXPECT_EQ(r.out, k.out) << k.line;
        EXPECT_EQ(r.err, fill(k.err)) << k.line;
    }
}

TEST_F(ZelCmd, PathInDosFormIsMappedThroughTheDrives) {
    write(c("TOOLS/hello"), "#!/bin/sh\necho hello from tools\n", true);
    write(c("RUN/T.BAT"), "@ECHO OFF\r\nSET PATH=C:\\TOOLS;D:\\;/usr/bin\r\nhello\r\nsh -c 'echo $PATH'\r\n");
    HostRun r = runLine("T.BAT");
    EXPECT_EQ(r.out, fill("hello from tools\n{C}/TOOLS:{ROOT}/d:/usr/bin\n"));
}

// The DOS prompt item's batch file: PROMPT set, the processor named by a DOS
// path, the user's shell in between, the prompt put back afterwards.
TEST_F(ZelCmd, InteractiveSessionInTheUsersShell) {
    copyProgram("zelcmd", c("MENU"));
    write(root / "bin" / "fakeshell",
          "#!/bin/sh\necho \"shell in $(pwd) PROMPT=$PROMPT COMSPEC=$COMSPEC\"\nexit 4\n", true);
    setEnv("SHELL", (root / "bin" / "fakeshell").string());
    setEnv("COMSPEC", "C:\\MENU\\ZELCMD");
    write(c("RUN/T.BAT"),
          "@ECHO OFF\r\nCD\\\r\nPROMPT Type EXIT to return to menu.$_$P$G\r\nC:\\MENU\\ZELCMD\r\n"
          "PROMPT $P$G\r\nREM\r\nC:\r\nCD\\RUN\r\nECHO back %PROMPT%\r\n");
    HostRun r = runLine("T.BAT");
    EXPECT_EQ(r.out, fill("Type EXIT to return to menu.\nC:\\>\n"
                          "shell in {C} PROMPT=Type EXIT to return to menu.$_$P$G COMSPEC=C:\\MENU\\ZELCMD\n"
                          "back $P$G\n"));

    // Alone, without $SHELL: /bin/sh, which ends with exit.
    std::erase_if(env, [](const std::string& e) { return e.rfind("SHELL=", 0) == 0; });
    HostRun alone = run({stagedProgram("zelcmd")}, c("RUN"), "echo inside\nexit 6\n");
    EXPECT_EQ(alone.out, "C:\\RUN>\ninside\n");
    EXPECT_EQ(alone.code, 6);

    // SHELL naming the processor itself would start it again and again.
    setEnv("SHELL", stagedProgram("zelcmd"));
    HostRun itself = run({stagedProgram("zelcmd")}, c("RUN"), "echo inside\nexit 3\n");
    EXPECT_EQ(itself.out, "C:\\RUN>\ninside\n");
    EXPECT_EQ(itself.code, 3);
}

// What the user typed at run time (the launcher's literal words, a batch
// file's %0..%9) reaches a program as its arguments, whatever shell syntax it
// holds, and the processor's own commands as the text; what the author wrote
// around it keeps its shell meaning.
TEST_F(ZelCmd, RunTimeTextIsDataNeverShellSyntax) {
    const std::string typed = literalWords("/tmp; touch X $(touch Y) `touch Z` && touch W | cat * \"a b\" 'q'");
    write(c("RUN/PARAMS.BAT"), "@ECHO OFF\r\nargs %1 %2 %3 %4\r\nECHO %1 %2 %3 %4 | tr a-z A-Z\r\n");
    struct {
        const char* name;
        std::string line;
        const char* out;
    } cases[] = {
        {"answer as arguments", "args " + typed,
         "[/tmp;]\n[touch]\n[X]\n[$(touch]\n[Y)]\n[`touch]\n[Z`]\n[&&]\n[touch]\n[W]\n[|]\n[cat]\n[*]\n[a b]\n['q']\n"},
        {"inside the author's pipe and quotes", "args \"<" + literalWords("$HOME `x`") + ">\" " + literalWord("*") + " | cat",
         "[<$HOME `x`>]\n[*]\n"},
        {"inside the author's single quotes", "args '" + literalWords("it's") + "'", "[it's]\n"},
        {"the processor's commands get the text", "ECHO " + literalWords("a|b > c"), "a|b > c\n"},
        {"a typed program name is only a program", literalWord("args") + " " + literalWord(";echo"), "[;echo]\n"},
        {"typed text never becomes shell syntax when not found", literalWord("echo;id"), ""},
        {"batch parameters", "PARAMS $(touch\tY) ;touch \"a b\"",
         "[$(touch]\n[Y)]\n[touch]\n[a b]\n$(TOUCH Y) TOUCH A B\n"},
        {"a quoted host path with blanks", "\"" + c("my dir/prog.sh").string() + "\" a \"b c\"", "prog [a] [b c]\n"},
        {"a quoted DOS path with blanks", "\"C:\\MY DIR\\PROG.SH\" a", "prog [a]\n"},
        {"a folder with blanks as the current one", "CD \"\\MY DIR\"", ""},
    };
    write(c("my dir/prog.sh"), "#!/bin/sh\nprintf prog; printf ' [%s]' \"$@\"; echo\n", true);
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        HostRun r = runLine(k.line);
        EXPECT_EQ(r.out, k.out);
        for (const char* made : {"X", "Y", "Z", "W"}) EXPECT_FALSE(fs::exists(c("RUN") / made)) << made;
    }
}

// Typed text inside the author's quoting of every kind: a backslash before
// it, $(...) and backticks within double quotes, a batch file's %1 and a
// variable SET from it. The program gets the text whole (its double quotes
// only group), no mark byte, and nothing the text names runs.
TEST_F(ZelCmd, TypedTextStaysDataInEveryQuotingContext) {
    const std::string touch = "x;touch${IFS}" + (root / "p").string();
    write(c("RUN/INJ.BAT"), "@ECHO OFF\r\nargs \"$(echo %1)\"\r\nargs \"C:\\%1\"\r\nSET X=%1\r\n"
                            "args %X% \"<%X%>\" '%X%'\r\nargs `echo %X%`\r\n");
    struct {
        const char* name;
        std::string line;
        std::string out;
    } cases[] = {
        {"a backslash before the answer in double quotes", "args -l \"Z:\\TMP\\" + literalWords("\";sh;\"") + "\"",
         "[-l]\n[Z:\\TMP\\;sh;]\n"},
        {"no mark reaches the program", "args \"Z:\\TMP\\" + literalWords("x") + "\" 'Z:\\TMP\\" + literalWords("y") + "'",
         "[Z:\\TMP\\x]\n[Z:\\TMP\\y]\n"},
        {"$(...) inside double quotes", "printf \"%s\\n\" \"r=$(printf \"<%s>\" " + literalWords("x;touch " + (root / "p").string()) + ")\"",
         "r=<x;touch><" + (root / "p").string() + ">\n"},
        {"backticks inside double quotes", "printf \"%s\\n\" \"r=`printf \"<%s>\" " + literalWords("x;touch " + (root / "p").string()) + "`\"",
         "r=<x;touch><" + (root / "p").string() + ">\n"},
        {"quoted inside backticks", "args `printf \"<%s>\" \"" + literalWords("$(touch${IFS}" + (root / "p").string() + ")") + "\"`",
         "[<$(touch${IFS}" + (root / "p").string() + ")>]\n"},
        {"single quotes inside $(...)", "args \"$(echo '" + literalWords("a'b") + "')\"", "[a'b]\n"},
        {"${...} and $((...))", "args \"${NOPE:-" + literalWords("$(x)") + "}\" ${NOPE:-" + literalWords("*") + "} $((1+" +
                                    literalWords("2") + "))",
         "[$(x)]\n[*]\n[3]\n"},
        {"a batch file's %1 and a variable set from it", "INJ " + literalWord(touch),
         "[" + touch + "]\n[C:\\" + touch + "]\n[" + touch + "]\n[<" + touch + ">]\n[" + touch + "]\n[" + touch + "]\n"},
        {"a comment holds nothing typed", "args a # " + literalWords("$(touch p)"), "[a]\n"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        HostRun r = runLine(k.line);
        EXPECT_EQ(r.out, k.out);
        EXPECT_EQ(r.out.find_first_of("\x02\x03"), std::string::npos);
        EXPECT_FALSE(fs::exists(root / "p"));
        EXPECT_FALSE(fs::exists(c("RUN/p")));
    }
}

// Backslashes in batch lines run by the real /bin/sh: outside quotes the
// shell's escapes, read as sh reads the same line; a DOS path's separators
// kept; inside double and single quotes the shell's rules; beside typed words.
TEST_F(ZelCmd, BackslashesReachTheShellAsWritten) {
    struct {
        const char* name;
        std::string lines;   // T.BAT after @ECHO OFF; run with %1 typed
        std::string out;
        bool asSh;           // /bin/sh prints the same for these lines
    } cases[] = {
        {"a quote between quoted parts", R"(printf '<%%s>' 'a'\''b' >f)" "\r\ncat f", "<a'b>", true},
        {"a quote in a word", R"(printf '<%%s>' a\'b >f)" "\r\ncat f", "<a'b>", true},
        {"a blank in a word", R"(printf '<%%s>' a\ b >f)" "\r\ncat f", "<a b>", true},
        {"a blank in a word, no other syntax", R"(args a\ b)", "[a b]\n", true},
        {"syntax characters", R"(args \" \\ \$HOME \; \| \#)", "[\"]\n[\\]\n[$HOME]\n[;]\n[|]\n[#]\n", true},
        {"a glob kept from the shell", R"(args \*.c)", "[*.c]\n", true},
        {"a desktop entry's item", R"(sh -c 'printf '\''[%%s]\n'\'' "a b" >> d1.txt' </dev/null >/dev/null 2>&1)"
                                   "\r\ncat d1.txt", "[a b]\n", true},
        {"in double quotes", R"(args "C:\X" "a\"b" "\$x\\")", "[C:\\X]\n[a\"b]\n[$x\\]\n", true},
        {"in single quotes", R"(args 'C:\X\' 'a\qb')", "[C:\\X\\]\n[a\\qb]\n", true},
        {"DOS paths", R"(args C:\MENU\ZELW.EXE C:\DATA\*.* C:\ 'q')",
         "[C:\\MENU\\ZELW.EXE]\n[C:\\DATA\\*.*]\n[C:\\]\n[q]\n", false},
        {"beside typed words", R"(args C:\DIR\%1 a\ %1 "C:\%1" 'C:\%1' %1\'x)",
         "[C:\\DIR\\q'1 $x]\n[a q'1 $x]\n[C:\\q'1 $x]\n[C:\\q'1 $x]\n[q'1 $x'x]\n", false},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        fs::remove_all(c("RUN"));
        write(c("RUN/x.c"), "");
        write(c("RUN/T.BAT"), "@ECHO OFF\r\n" + k.lines + "\r\n");
        HostRun r = runLine("T.BAT " + literalWord("q'1 $x"));
        EXPECT_EQ(r.out, k.out);
        EXPECT_EQ(r.err, "");
        if (!k.asSh) continue;
        std::string script = k.lines;
        for (std::size_t at; (at = script.find("%%")) != std::string::npos;) script.replace(at, 2, "%");
        for (std::size_t at; (at = script.find('\r')) != std::string::npos;) script.erase(at, 1);
        fs::remove_all(root / "sh");
        write(root / "sh" / "x.c", "");
        EXPECT_EQ(run({"/bin/sh", "-c", script}, root / "sh").out, k.out) << "as sh reads it";
    }
}

// PAUSE with a terminal: the prompt, then one key that is not echoed.
TEST_F(ZelCmd, PauseWaitsForOneKeyFromTheTerminal) {
    write(c("RUN/T.BAT"), "@ECHO OFF\r\nPAUSE\r\nECHO after\r\n");
    // An arrow key: one key of three bytes.
    HostRun r = runOnTerminal({stagedProgram("zelcmd"), "/C", "T.BAT"}, c("RUN"), "continue . . .", "\x1b[A");
    EXPECT_EQ(r.out, "Press any key to continue . . .\r\nafter\r\n");
    EXPECT_EQ(r.code, 0);
}

}  // namespace
