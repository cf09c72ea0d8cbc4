// Real batch files through the real zelcmd, each run three ways: as the line
// of zelcmd /C, through CALL on that line, and CALLed from another batch file
// (C:\OUTER.BAT, which then goes on). Drive C: is a temporary folder.
#include <sys/time.h>
#include <algorithm>
#include <ctime>
#include <regex>
#include "common/literal_words.h"
#include "tests/cmd/host_run.h"

using namespace menulib;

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
                    write(c("OUTER.BAT"), "@CALL " + line + "\r\n@ECHO back\r\n");
                    line = "C:\\OUTER";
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

TEST_F(BatchFiles, FileCommands) {
    runTable({
        {"TYPE shows a file up to the DOS end of file",
         {{"RUN/T.BAT", "@ECHO OFF\r\nTYPE \\data\\notes.txt\r\nTYPE nosuch.txt\r\nTYPE\r\nTYPE *.TXT\r\n"},
          {"DATA/Notes.TXT", "line one\r\nline two\r\n\x1a" "hidden"}},
         "", "line one\r\nline two\r\n", "File not found - NOSUCH.TXT\nRequired parameter missing\nInvalid filename or file not found\n", 1},
        {"COPY one file, into a folder, by a template, all of a folder",
         {{"RUN/T.BAT", "@ECHO OFF\r\nCOPY a.txt \\data\\b.txt\r\nCOPY *.txt \\data\r\nCOPY \\data\\*.txt *.bak\r\n"
                        "COPY \\data\r\nTYPE b.txt\r\nDIR /B\r\n"},
          {"RUN/a.txt", "A"},
          {"RUN/C.TXT", "C"},
          {"DATA/.keep", ""}},
         "", "        1 file(s) copied\nA.TXT\nC.TXT\n        2 file(s) copied\n\\DATA\\A.TXT\n\\DATA\\B.TXT\n\\DATA\\C.TXT\n"
             "        3 file(s) copied\n\\DATA\\A.TXT\n\\DATA\\B.TXT\n\\DATA\\C.TXT\n        3 file(s) copied\nA"
             "A.BAK\nA.TXT\nB.BAK\nB.TXT\nC.BAK\nC.TXT\nT.BAT\n"},
        {"COPY joins files with +; what cannot be copied",
         {{"RUN/T.BAT", "@ECHO OFF\r\nCOPY a.txt+b.txt ab.txt\r\nCOPY a.txt+b.txt\r\nTYPE ab.txt\r\nTYPE a.txt\r\n"
                        "COPY nosuch.txt x.txt\r\nCOPY a.txt a.txt\r\nCOPY a.txt \\NOWHERE\\X.TXT\r\nCOPY\r\n"},
          {"RUN/a.txt", "A"},
          {"RUN/b.txt", "B"}},
         "", "A.TXT\nB.TXT\n        1 file(s) copied\nA.TXT\nB.TXT\n        1 file(s) copied\nABAB"
             "        0 file(s) copied\n        0 file(s) copied\n        0 file(s) copied\n",
         "File not found - NOSUCH.TXT\nFile cannot be copied onto itself\nFile creation error\nRequired parameter missing\n", 1},
        {"DEL and ERASE, wildcards the DOS way",
         {{"RUN/T.BAT", "@ECHO OFF\r\nDEL a.txt\r\nERASE \\RUN\\*.LOG\r\nDEL noext\r\nDEL x?.doc\r\nDIR /B\r\nDEL nosuch.*\r\nDEL\r\n"},
          {"RUN/a.txt", ""}, {"RUN/one.log", ""}, {"RUN/Two.LOG", ""}, {"RUN/noext", ""}, {"RUN/noext.txt", ""},
          {"RUN/x1.doc", ""}, {"RUN/xyz.doc", ""}},
         "", "NOEXT.TXT\nT.BAT\nXYZ.DOC\n", "File not found\nRequired parameter missing\n", 1},
        {"a drive that is not there is never the current folder",
         {{"RUN/T.BAT", "@ECHO OFF\r\nDEL Q:*.*\r\nCOPY Q:*.* x\r\nIF EXIST Q:*.* ECHO no\r\nFOR %%F IN (Q:*.*) DO ECHO %%F\r\nDIR /B\r\n"},
          {"RUN/a.txt", ""}},
         "", "        0 file(s) copied\nA.TXT\nT.BAT\n", "Invalid drive\nInvalid drive\n", 1},
        {"DEL *.* asks first; no keeps the files",
         {{"RUN/T.BAT", "@ECHO OFF\r\nDEL \\DATA\\*.*\r\nDIR /B \\DATA\r\n"}, {"DATA/a.txt", ""}, {"DATA/b", ""}},
         "", "All files in directory will be deleted!\nAre you sure (Y/N)?n\nA.TXT\nB\n", "", 0, "n\n"},
        {"DEL of a folder is DEL of its files, after asking; yes deletes them",
         {{"RUN/T.BAT", "@ECHO OFF\r\nDEL \\DATA\r\nIF EXIST \\DATA\\*.* ECHO some left\r\nIF EXIST \\DATA\\NUL ECHO folder kept\r\n"},
          {"DATA/a.txt", ""}, {"DATA/b", ""}},
         "", "All files in directory will be deleted!\nAre you sure (Y/N)?y\nfolder kept\n", "", 0, "y\n"},
        {"REN one file, by a template; a name already there",
         {{"RUN/T.BAT", "@ECHO OFF\r\nREN a.txt first.txt\r\nRENAME *.LOG *.OLD\r\nREN first.txt b.txt\r\nREN nosuch x\r\n"
                        "REN b.txt \\DATA\\x.txt\r\nDIR /B\r\n"},
          {"RUN/a.txt", ""}, {"RUN/b.txt", ""}, {"RUN/x.log", ""}, {"RUN/y.log", ""}},
         "", "B.TXT\nFIRST.TXT\nT.BAT\nX.OLD\nY.OLD\n",
         "Duplicate file name or file not found\nDuplicate file name or file not found\nInvalid parameter\n", 1},
        {"MD and RD",
         {{"RUN/T.BAT", "@ECHO OFF\r\nMD new\r\nMKDIR \\RUN\\NEW\\SUB\r\nMD new\r\nMD \\NOWHERE\\SUB\r\nRD new\r\nRMDIR new\\sub\r\n"
                        "RD new\r\nRD new\r\nRD\r\nDIR /B\r\n"}},
         "", "T.BAT\n",
         "Unable to create directory\nUnable to create directory\nInvalid path, not directory,\nor directory not empty\n"
         "Invalid path, not directory,\nor directory not empty\nRequired parameter missing\n", 1},
        {"DIR /B and /W; a name without extension is NAME.*",
         {{"RUN/T.BAT", "@ECHO OFF\r\nDIR /b \\DATA\r\nDIR /B \\data\\b\r\nDIR /B \\DATA\\*.Q\r\n"},
          {"DATA/a.txt", "12"}, {"DATA/b", "1"}, {"DATA/b.doc", "1"}, {"DATA/SUB/x", ""}, {"DATA/.hidden", ""}},
         "", "A.TXT\nB\nB.DOC\nSUB\nB\nB.DOC\n",
         "File not found\n", 1},
        {"a file command feeding a pipe",
         {{"RUN/T.BAT", "@ECHO OFF\r\nDIR /B | sort -r\r\nTYPE \"a b.txt\" | tr a-z A-Z\r\nTYPE %1 | cat\r\n"},
          {"RUN/a b.txt", "quiet\n"}},
         literalWords("$(touch;X)"), "T.BAT\nA B.TXT\nQUIET\n", "File not found - $(TOUCH;X)\n"},
        {"VER, VOL with the drive's label, PATH both ways",
         {{"RUN/T.BAT", "@ECHO OFF\r\nVER\r\nVOL\r\nVOL Q:\r\nPATH C:\\BIN;D:\\\r\nPATH\r\nPATH ;\r\nPATH\r\n"},
          {".windows-label", "tools\n"}, {".windows-serial", "1a2b3c4d\n"}},
         "", "\nDOS Version 5.00\n\n\n Volume in drive C is TOOLS\n Volume Serial Number is 1A2B-3C4D\n"
             "PATH=C:\\BIN;D:\\\nNo Path\n", "Invalid drive\n", 1},
    });
}

// DIR's full listing: the header, one line a file as DOS lays it out, the
// footer; /W across, /P a screenful at a time.
TEST_F(BatchFiles, DirListing) {
    setEnv("TZ", "UTC");
    write(c("DATA/a.txt"), "12");
    write(c("DATA/readme"), "1");
    write(c("DATA/Long name.text"), "");
    fs::create_directories(c("DATA/SUB"));
    std::tm t{};
    t.tm_year = 126, t.tm_mon = 11, t.tm_mday = 23, t.tm_hour = 17, t.tm_min = 5;
    timeval times[2] = {{timegm(&t), 0}, {timegm(&t), 0}};
    for (const char* p : {"", "DATA", "DATA/a.txt", "DATA/readme", "DATA/Long name.text", "DATA/SUB"})
        ASSERT_EQ(utimes(c(p).c_str(), times), 0) << p;
    t.tm_hour = 0;
    times[0].tv_sec = times[1].tv_sec = timegm(&t);
    ASSERT_EQ(utimes(c("DATA/readme").c_str(), times), 0);
    const std::string header = "\n Volume in drive C has no label\n Directory of C:\\DATA\n\n";
    auto withoutFree = [](const std::string& out, std::string& free) {
        std::size_t cut = out.rfind('\n', out.size() - 2);
        free = out.substr(cut + 1);
        return out.substr(0, cut + 1);
    };
    std::string free;
    HostRun r = run({stagedProgram("zelcmd"), "/C", "DIR \\data"}, c());
    EXPECT_EQ(withoutFree(r.out, free),
              header +
              ".            <DIR>     12-23-26   5:05p\n"
              "..           <DIR>     12-23-26   5:05p\n"
              "A        TXT         2 12-23-26   5:05p\n"
              "LONG NAME TEXT         0 12-23-26   5:05p\n"
              "README               1 12-23-26  12:05a\n"
              "SUB          <DIR>     12-23-26   5:05p\n"
              "        6 file(s)          3 bytes\n");
    EXPECT_TRUE(std::regex_match(free, std::regex(" {2,27}[0-9]+ bytes free\n"))) << free;
    EXPECT_EQ(r.code, 0);

    r = run({stagedProgram("zelcmd"), "/C", "DIR /W C:\\DATA\\*.*"}, c());
    EXPECT_EQ(withoutFree(r.out, free),
              header + "[.]             [..]            A.TXT           LONG NAME.TEXT  README\n[SUB]\n"
                       "        6 file(s)          3 bytes\n");

    // The root has no . and ..; a name alone is NAME.*; nothing found.
    r = run({stagedProgram("zelcmd"), "/C", "DIR C:\\"}, c("DATA"));
    EXPECT_EQ(withoutFree(r.out, free),
              "\n Volume in drive C has no label\n Directory of C:\\\n\nDATA         <DIR>     12-23-26   5:05p\n"
              "        1 file(s)          0 bytes\n");
    r = run({stagedProgram("zelcmd"), "/C", "DIR readme"}, c("DATA"));
    EXPECT_NE(r.out.find("README               1"), std::string::npos) << r.out;
    r = run({stagedProgram("zelcmd"), "/C", "DIR *.BAK"}, c("DATA"));
    EXPECT_EQ(r.out, header);
    EXPECT_EQ(r.err, "File not found\n");
    EXPECT_EQ(r.code, 1);
    r = run({stagedProgram("zelcmd"), "/C", "DIR /X"}, c("DATA"));
    EXPECT_EQ(r.err, "Invalid switch - /X\n");
    r = run({stagedProgram("zelcmd"), "/C", "DIR /B /"}, c("DATA"));   // a lone slash is nothing
    EXPECT_EQ(r.out, "A.TXT\nLONG NAME.TEXT\nREADME\nSUB\n");

    // /P: a pause after each screenful, then where the listing goes on.
    for (int i = 0; i < 40; ++i) write(c("MANY/F" + std::to_string(100 + i)), "");
    r = run({stagedProgram("zelcmd"), "/C", "DIR /P"}, c("MANY"));
    std::size_t pause = r.out.find("Press any key to continue . . .\n\n(continuing C:\\MANY)\n");
    ASSERT_NE(pause, std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.begin() + static_cast<long>(pause), '\n'), 23);
    EXPECT_NE(r.out.find("F139"), std::string::npos);
}

}  // namespace
