// Real batch files through the real zelcmd, each run three ways: as the line
// of zelcmd /C, through CALL on that line, and CALLed from another batch file
// (which then goes on). Drive C: is a temporary folder.
#include "common/literal_words.h"
#include "tests/cmd/host_run.h"

namespace {

struct File {
    const char* path;   // below drive C:
    const char* text;
};

struct Case {
    const char* name;
    std::vector<File> files;   // the first is C:\RUN\T.BAT
    std::string args;          // after T.BAT
    const char* out;
    const char* err = "";
    int code = 0;
    const char* input = "";    // what the user answers
};

class BatchFiles : public HostFolder {
protected:
    void SetUp() override {
        HostFolder::SetUp();
        write(root / "bin" / "args", argsScript, true);
    }
    void runTable(const std::vector<Case>& cases) {
        for (const Case& k : cases) {
            for (int way = 0; way < 3; ++way) {
                SCOPED_TRACE(std::string(k.name) + (way == 0 ? " (/C)" : way == 1 ? " (/C CALL)" : " (CALL from a batch file)"));
                fs::remove_all(c());
                fs::create_directories(c("RUN"));
                for (const File& f : k.files) write(c(f.path), f.text);
                std::string line = "T.BAT" + (k.args.empty() ? "" : " " + k.args);
                std::string expected = k.out;
                if (way == 1) line = "CALL " + line;
                if (way == 2) {
                    write(c("RUN/OUTER.BAT"), "@CALL " + line + "\r\n@ECHO back\r\n");
                    line = "OUTER";
                    expected += "back\n";
                }
                HostRun r = run({stagedProgram("zelcmd"), "/C", line}, c("RUN"), k.input);
                EXPECT_EQ(r.out, expected);
                EXPECT_EQ(r.err, k.err);
                EXPECT_EQ(r.code, k.code);
            }
        }
    }
};

TEST_F(BatchFiles, ControlFlow) {
    runTable({
        {"usage when no parameter, a failed GOTO ends the batch",
         {{"RUN/T.BAT", "@ECHO OFF\r\nif \"%1\"==\"\" goto USAGE\r\nECHO got %1\r\nGOTO End\r\n:usage\r\nECHO usage: T name\r\n"
                        ":END\r\nGOTO nowhere\r\nECHO not reached\r\n"}},
         "", "usage: T name\n", "Label not found\n", 1},
        {"parameters, SHIFT, missing ones empty",
         {{"RUN/T.BAT", "@echo off\r\necho [%0] [%1] [%2] [%3]\r\nshift\r\necho [%0] [%1] [%9]\r\n"}},
         "a,b", "[T.BAT] [a] [b] []\n[a] [b] []\n"},
        {"%1%2 glued, and typed text as data",
         {{"RUN/T.BAT", "@ECHO OFF\r\nECHO %1%2\r\nIF %1==x;y ECHO never\r\nargs %1\r\n"}},
         literalWords("$(touch;X)") + " " + literalWords("'q'"), "$(touch;X)'q'\n[$(touch;X)]\n"},
        {"ERRORLEVEL from a program, checked highest first",
         {{"RUN/T.BAT", "@ECHO OFF\r\nsh -c \"exit 2\"\r\nIF ERRORLEVEL 3 GOTO three\r\nIF ERRORLEVEL 2 GOTO two\r\n"
                        "ECHO none\r\nGOTO end\r\n:three\r\nECHO three\r\n:two\r\nECHO two\r\n:end\r\n"}},
         "", "two\n", "", 2},
        {"EXIST over the drive, any case, wildcards, a folder's NUL",
         {{"RUN/T.BAT", "@ECHO OFF\r\nIF EXIST c:\\data\\notes.TXT ECHO 1\r\nIF EXIST \\DATA\\*.txt ECHO 2\r\n"
                        "IF NOT EXIST ..\\DATA\\*.BAK ECHO 3\r\nIF EXIST C:\\DATA\\NUL ECHO 4\r\nIF EXIST C:\\DATA ECHO no\r\n"},
          {"DATA/Notes.txt", "n"}},
         "", "1\n2\n3\n4\n"},
        {"FOR over words and wildcards; the names go on as data",
         {{"RUN/T.BAT", "@ECHO OFF\r\nFOR %%F IN (one \\data\\*.TXT) DO ECHO item %%F\r\nfor %%f in (*.LOG) do args %%f\r\n"},
          {"DATA/b.txt", ""},
          {"DATA/A.TXT", ""},
          {"RUN/x;$(touch Y).log", ""}},
         "", "item one\nitem \\data\\A.TXT\nitem \\data\\b.txt\n[x;$(touch Y).log]\n"},
        {"echo on shows each round of a FOR",
         {{"RUN/T.BAT", "@PROMPT $N$G\r\nFOR %%A IN (1 2) DO ECHO %%A\r\n"}},
         "", "C>FOR %A IN (1 2) DO ECHO %A\nC>ECHO 1\n1\nC>ECHO 2\n2\n"},
        {"syntax errors go on with the next line",
         {{"RUN/T.BAT", "@ECHO OFF\r\nIF %1==x ECHO no\r\nFOR %%A IN 1 DO ECHO\r\nFOR %%A IN (1) DO FOR %%B IN (2) DO ECHO\r\nECHO end\r\n"}},
         "", "end\n", "Syntax error\nSyntax error\nFOR cannot be nested\n", 1},
    });
}

}  // namespace
