// The batch reader on its own: expansion, IF, GOTO, FOR and SHIFT over a
// fake environment, no files and no programs.
#include <gtest/gtest.h>
#include "tests/cmd/fake_batch.h"

using namespace zelcmd;
using namespace menulib;

namespace {

TEST(BatchReader, LinesAtLfUpToTheDosEndOfFile) {
    EXPECT_EQ(batchLines("a\r\nb\n\r\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(batchLines("a\r\n\x1a" "b\r\n"), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(batchLines("").empty());
}

TEST(BatchReader, Expansion) {
    FakeBatch env;
    env.variables["GREETING"] = "Hi";
    std::vector<std::string> params{"T", "one", "t;wo"};
    struct {
        const char* line;
        const char* expanded;
    } cases[] = {
        {"%1%2", "{one}{t;wo}"},
        {"[%0] [%3] [%9]", "[{T}] [] []"},                  // missing parameters are empty
        {"100%% %%A", "100% %A"},
        {"%greeting%, %NOSUCH% %", "Hi, %NOSUCH% %"},      // an unknown name stays as written
        {"%1%greeting%", "{one}Hi"},
    };
    for (auto& k : cases) EXPECT_EQ(FakeBatch::marked(expandBatchLine(k.line, params, env)), k.expanded) << k.line;
}

struct Case {
    const char* name;
    const char* text;                 // T.BAT
    std::vector<std::string> params;  // %1...
    const char* log;
    int code = 0;
};

void runCases(const std::vector<Case>& cases) {
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FakeBatch env;
        env.batches["T.BAT"] = k.text;
        env.batches["NEXT.BAT"] = "ECHO next %1\nCODE 4\n";
        env.batches["SUB.BAT"] = "ECHO sub %1\nGOTO %1\n:x\nECHO x\n";
        env.files = {"A.TXT", "b.txt", "C.DOC", "DATA\\D.TXT", "README"};
        std::vector<std::string> params{"T.BAT"};
        for (const std::string& p : k.params) params.push_back(literalWord(p));
        int code = runBatch(env, "T.BAT", params, true);
        EXPECT_EQ(env.log, k.log);
        EXPECT_EQ(code, k.code);
    }
}

TEST(BatchReader, IfInAllItsForms) {
    runCases({
        {"strings, NOT, any case",
         "IF a==a ECHO 1\nif a==b ECHO 2\nIf Not a==b ECHO 3\nIF A==a ECHO 4\nIF \"%1\"==\"\" ECHO 5\nIF %1 == x ECHO 6\n",
         {"x"},
         "run ECHO 1\n1\nrun ECHO 3\n3\nrun ECHO 6 (last)\n6\n"},
        {"an empty parameter needs the quotes", "IF %1==x ECHO no\nIF \"%1\"==\"\" ECHO empty\n", {},
         "! Syntax error\nrun ECHO empty (last)\nempty\n", 1},
        {"ERRORLEVEL is at least", "CODE 3\nIF ERRORLEVEL 3 ECHO 3\nIF ERRORLEVEL 4 ECHO 4\nIF NOT ERRORLEVEL 4 ECHO not4\n", {},
         "run CODE 3\nrun ECHO 3\n3\nrun ECHO not4 (last)\nnot4\n", 3},
        {"EXIST with wildcards, in folders, in any case",
         "IF EXIST a.txt ECHO 1\nIF EXIST *.DOC ECHO 2\nIF EXIST data\\*.txt ECHO 3\nIF NOT EXIST *.BAK ECHO 4\n"
         "IF EXIST %1 ECHO 5\n",
         {"readme"},
         "run ECHO 1\n1\nrun ECHO 2\n2\nrun ECHO 3\n3\nrun ECHO 4\n4\nrun ECHO 5 (last)\n5\n"},
        {"IF in IF; the command after it may jump", "IF 1==1 IF NOT 2==3 GOTO x\nECHO skipped\n:x\nECHO x\n", {},
         "run ECHO x (last)\nx\n"},
        {"syntax errors", "IF ERRORLEVEL x ECHO 1\nIF EXIST\nIF a==a\nIF NOT\n", {},
         "! Syntax error\n! Syntax error\n! Syntax error\n! Syntax error\n", 1},
        {"typed words are data, never keywords",
         "IF %1 a.txt ECHO 1\nIF %1==NOT ECHO 2\nIF %2==%2 ECHO 3\nIF x%3==xa ECHO 4\n",
         {"EXIST", "NOT", "a"},
         "! Syntax error\nrun ECHO 3\n3\nrun ECHO 4 (last)\n4\n", 1},
        {"a typed == splits nothing", "IF %1 ECHO 1\nIF %1==a==a ECHO 2\n", {"a==a"}, "! Syntax error\nrun ECHO 2 (last)\n2\n", 1},
    });
}

TEST(BatchReader, GotoAndShift) {
    runCases({
        {"forwards, backwards, any case; END is not ENDLESS",
         "SET\nGOTO Down\nECHO skipped\n:up\nECHO up\nGOTO end\n:DOWN there\nGOTO UP\n:endless\nECHO no\n:end\n", {},
         "run SET\nrun ECHO up\nup\n"},
        {"a missing label", "ECHO before\nGOTO nowhere\nECHO after\n", {}, "run ECHO before\nbefore\n! Label not found\n", 1},
        {"a label from a parameter", "GOTO %1\n:a\nECHO a\nGOTO end\n:b\nECHO b\n:end\n", {"B"}, "run ECHO b (last)\nb\n"},
        {"a typed label that is not there", "GOTO %1\nECHO after\n", {":x;y"}, "! Label not found\n", 1},
        {"a label shorter than eight characters is whole", "GOTO ab\n:abc\nECHO abc\n:ab\nECHO ab\n", {},
         "run ECHO ab (last)\nab\n"},
        {"labels match on eight characters", "GOTO longlabel2\n:longlabel1\nECHO one\n", {}, "run ECHO one (last)\none\n"},
        {"a called batch file's failed GOTO ends it alone", "CALL SUB y\nECHO back\n", {},
         "run CALL SUB y\nrun ECHO sub {y}\nsub y\n! Label not found\nrun ECHO back (last)\nback\n", 1},
        {"SHIFT moves every parameter down", "ECHO %0 %1 %2\nSHIFT\nECHO %0 %1 %2\nSHIFT\nSHIFT\nECHO [%0] [%1]\n",
         {"a", "b"}, "run ECHO {T.BAT} {a} {b}\nT.BAT a b\nrun ECHO {a} {b} \na b \nrun ECHO [] [] (last)\n[] []\n"},
        {"past %9 through SHIFT", "SHIFT\nSHIFT\nECHO %9\n", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
         "run ECHO {11} (last)\n11\n"},
    });
}

TEST(BatchReader, ForOverItsSet) {
    runCases({
        {"words, separators, wildcards as directory order, the variable's case",
         "FOR %%A IN (x,y;z *.txt DATA\\*.TXT *.BAK) DO ECHO %%A %%a\n", {},
         "run ECHO x %a\nx %a\nrun ECHO y %a\ny %a\nrun ECHO z %a\nz %a\nrun ECHO {A.TXT} %a\nA.TXT %a\n"
         "run ECHO {b.txt} %a\nb.txt %a\nrun ECHO {DATA\\D.TXT} %a\nDATA\\D.TXT %a\n"},
        {"keywords in any case; IF and GOTO inside; GOTO ends the loop",
         "for %%f in (1 2 3) do if %%f==2 goto two\nECHO none\n:two\nECHO two\n", {}, "run ECHO two (last)\ntwo\n"},
        {"a typed set: each word one item, a typed ) ends nothing, typed wildcards match",
         "FOR %%V IN (%1 %2 %3) DO ECHO [%%V]\n", {"a)b", "*.DOC", "%%V"},
         "run ECHO [{a)b}]\n[a)b]\nrun ECHO [{C.DOC}]\n[C.DOC]\nrun ECHO [{%%V}]\n[%%V]\n"},
        {"not nested; syntax errors", "FOR %%A IN (1) DO FOR %%B IN (2) DO ECHO x\nFOR %%A IN 1 DO ECHO\nFOR %%A IN (1) ECHO\n", {},
         "! FOR cannot be nested\n! Syntax error\n! Syntax error\n", 1},
        {"a typed DO is no keyword", "FOR %%A IN (1) %1 ECHO x\n", {"DO"}, "! Syntax error\n", 1},
        {"the shell's own for stays the shell's", "for i in 1 2; do echo $i; done\n", {},
         "run for i in 1 2; do echo $i; done (last)\n"},
    });
}

TEST(BatchReader, ChainsEchoesAndBounds) {
    runCases({
        {"a batch file named without CALL takes over", "ECHO one\nNEXT %1\nECHO not reached\n", {"p"},
         "run ECHO one\none\nrun NEXT {p}\nrun ECHO next {p}\nnext p\nrun CODE 4 (last)\n", 4},
    });
    FakeBatch env;
    env.echo = true;
    env.batches["T.BAT"] = "FOR %%A IN (1 2) DO ECHO %%A\n@ECHO off\n";
    runBatch(env, "T.BAT", {"T"}, false);
    EXPECT_EQ(env.log, "C>FOR %A IN (1 2) DO ECHO %A\nC>ECHO 1\nrun ECHO 1\n1\nC>ECHO 2\nrun ECHO 2\n2\nrun ECHO off\noff\n");
    EXPECT_TRUE(env.echo);   // restored after the batch file

    // A batch file that loops forever, or calls itself, ends at the bound.
    FakeBatch loop;
    loop.linesLeft = 1000;
    loop.batches["T.BAT"] = ":a\nGOTO a\n";
    runBatch(loop, "T.BAT", {"T"}, false);
    EXPECT_LT(loop.linesLeft, 0);
    FakeBatch deep;
    deep.batches["T.BAT"] = "CALL T.BAT\n";
    EXPECT_EQ(runBatch(deep, "T.BAT", {"T"}, false), 1);
    EXPECT_NE(deep.errors.find("Batch files nested too deeply"), std::string::npos);
    EXPECT_EQ(deep.nesting, 0);
}

}  // namespace
