#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "common/literal_words.h"
#include "tests/win/support/fake_host.h"
#include "wincommon/common_unit.h"
#include "common/item_text.h"
#include "winshell/launch_plan.h"

using namespace zelw;
using namespace wincommon;
using namespace menulib;

namespace {

using Lines = std::vector<std::string>;

TEST(Remarks, DropRemPartsAndLeadingBlanksOfParts) {
    struct { const char* before; const char* after; } cases[] = {
        {"REM Backup~XCOPY A: B:", "XCOPY A: B:"},
        {"REMOVE.EXE", "REMOVE.EXE"},
        {"rem~DIR", "DIR"},
        {"DIR~  REM", "DIR~"},
        {"  A ~  B", "A ~B"},
        {"~~REM X~Y", "~~Y"},       // leading tildes stay
        {"~~~", "~~~"},
        {"~~X", "~~X"},             // only its last character is not a tilde
        {"REM", ""},
    };
    for (auto& c : cases) {
        Text t(c.before);
        removeRemarks(t);
        EXPECT_EQ(t.str(), c.after) << c.before;
    }
}

TEST(Questions, AreFoundBetweenMarksAndAnswersPutInTheirPlace) {
    Text t("WP ^Which file?^ /X ^Mode?^");
    int open = 0, close = 0;
    std::string q;
    ASSERT_TRUE(nextQuestion(t, open, close, q));
    EXPECT_EQ(q, "Which file?");
    putAnswer(t, open, close, menulib::cleanAnswer("LETTER.TXT   "));
    EXPECT_EQ(t.str(), "WP " + literalWord("LETTER.TXT") + " /X ^Mode?^");   // marked as typed
    ASSERT_TRUE(nextQuestion(t, open, close, q));
    EXPECT_EQ(q, "Mode?");

    Text lone("A^B");
    EXPECT_FALSE(nextQuestion(lone, open, close, q));
    EXPECT_EQ(lone.str(), "AB");
    Text longQuestion("^" + std::string(90, 'q') + "^");
    ASSERT_TRUE(nextQuestion(longQuestion, open, close, q));
    EXPECT_EQ(q.size(), 70u);
    EXPECT_EQ(menulib::cleanAnswer(std::string(50, 'a')).size(), 40u);
}

TEST(Keywords, ClassifyTheWholeCommand) {
    struct { const char* text; ItemKind kind; const char* menu; } cases[] = {
        {"DOS", ItemKind::dosPrompt, ""},
        {" ~dos", ItemKind::dosPrompt, ""},
        {"DOS X", ItemKind::program, ""},
        {"quit", ItemKind::quitWindows, ""},
        {"WIN", ItemKind::alreadyWindows, ""},
        {"win.com", ItemKind::alreadyWindows, ""},
        {"WIN /S", ItemKind::alreadyWindows, ""},
        {"WIN~X", ItemKind::alreadyWindows, ""},
        {"WINWORD", ItemKind::program, ""},
        {"GAMES.ZEL", ItemKind::menuLink, "GAMES"},
        {"games.zel /x", ItemKind::menuLink, "GAMES"},
        {"A.ZEL", ItemKind::menuLink, "A"},
        {".ZEL", ItemKind::program, ""},
        {"C:\\MENUS\\GAMES.ZEL", ItemKind::program, ""},     // the period is too far in
        {"..\\X.ZEL", ItemKind::menuLink, "X"},              // never outside the directory
    };
    for (auto& c : cases) {
        Text t(c.text);
        MenuName link;
        EXPECT_EQ(classifyCommands(t, link), c.kind) << c.text;
        if (c.kind == ItemKind::menuLink) {
            EXPECT_EQ(link.str(), c.menu) << c.text;
        }
    }
}

struct Launch : ::testing::Test {
    void SetUp() override {
        fakehost::reset();
        fakehost::addFile("C:\\WP\\WP.EXE");
        fakehost::addFile("C:\\MENU\\ZELW.EXE");
        fakehost::addFile("C:\\MENU\\SETUP.BAT");
        fakehost::addFile("C:\\WORK\\README.TXT");
        fakehost::setPath("C:\\DOS");
        unit.homeDir = "C:\\MENU\\";
        fakehost::setCurrent("C:\\MENU");
    }
};

TEST_F(Launch, AProgramFoundLastStartsDirectlyFromItsDirectory) {
    LaunchPlan plan = planLaunch("C:\\WP\\WP.EXE /X", true);
    EXPECT_FALSE(plan.failed);
    EXPECT_FALSE(plan.batch);
    EXPECT_EQ(plan.program, "WP.EXE");
    EXPECT_EQ(plan.arguments, "/X");
    EXPECT_EQ(fakehost::current(), "C:\\WP");
    EXPECT_TRUE(plan.messages.empty());
    EXPECT_FALSE(plan.byAssociation);
}

TEST_F(Launch, ADocumentOpensThroughItsTypesProgram) {
    LaunchPlan plan = planLaunch("C:\\WORK\\README.TXT", true);
    EXPECT_FALSE(plan.failed);
    EXPECT_FALSE(plan.batch);
    EXPECT_EQ(plan.program, "README.TXT");
    EXPECT_TRUE(plan.byAssociation);
    EXPECT_EQ(fakehost::current(), "C:\\WORK");
}

// A path with blanks, quoted as the created items and Find write it.
TEST_F(Launch, AQuotedPathWithBlanksStartsFromItsDirectory) {
    fakehost::addFile("C:\\PROGRAM FILES\\MY APP\\APP.EXE");
    fakehost::addFile("C:\\PROGRAM FILES\\MY APP\\MY TOOL.EXE");
    LaunchPlan plan = planLaunch("\"C:\\PROGRAM FILES\\MY APP\\APP.EXE\" /X", true);
    EXPECT_FALSE(plan.failed) << (plan.messages.empty() ? "" : plan.messages[0]);
    EXPECT_EQ(plan.program, "APP.EXE");
    EXPECT_EQ(plan.arguments, "/X");
    EXPECT_EQ(fakehost::current(), "C:\\PROGRAM FILES\\MY APP");
    fakehost::setCurrent("C:\\MENU");
    plan = planLaunch("\"C:\\PROGRAM FILES\\MY APP\\MY TOOL\" a", true);
    EXPECT_FALSE(plan.failed);
    EXPECT_EQ(plan.program, "\"MY TOOL.EXE\"");
    EXPECT_EQ(plan.arguments, "a");
}

TEST_F(Launch, CommandProcessorWordsNeedTheBatchFile) {
    struct { const char* commands; bool dos330; Lines lines; } cases[] = {
        // After the steps a failed one (a misspelt name) keeps its console open.
        {"DIR~PAUSE", true, {"@ECHO OFF", "CLS", "DIR", "PAUSE", "IF ERRORLEVEL 1 PAUSE", "C:", "CD\\MENU"}},
        {"NOTPAD", true, {"@ECHO OFF", "CLS", "NOTPAD", "IF ERRORLEVEL 1 PAUSE", "C:", "CD\\MENU"}},
        {"CLS~SETUP.BAT", true, {"@ECHO OFF", "CLS", "CLS", "CALL SETUP.BAT", "IF ERRORLEVEL 1 PAUSE", "C:", "CD\\MENU"}},
        {"CLS~setup.bat x", false,
         {"ECHO OFF>NUL", "CLS", "CLS", "COMMAND /C setup.bat x", "IF ERRORLEVEL 1 PAUSE", "C:", "CD\\MENU"}},
        // A program that is not the last part: the batch file from it on.
        {"C:\\WP\\WP.EXE~PAUSE", true, {"@ECHO OFF", "CLS", "WP.EXE", "PAUSE", "IF ERRORLEVEL 1 PAUSE", "C:", "CD\\MENU"}},
    };
    for (auto& c : cases) {
        fakehost::setCurrent("C:\\MENU");
        LaunchPlan plan = planLaunch(c.commands, c.dos330);
        EXPECT_TRUE(plan.batch) << c.commands;
        EXPECT_FALSE(plan.failed) << c.commands;
        EXPECT_EQ(plan.lines, c.lines) << c.commands;
        EXPECT_TRUE(plan.program.empty());
    }
    unit.homeDir = "D:\\";
    EXPECT_EQ(batchReturnLines(unit.homeDir.view()), (Lines{"D:", "CD\\"}));
}

TEST_F(Launch, EveryPartIsCheckedAndEachFailureReported) {
    LaunchPlan plan = planLaunch("C:\\NOPE\\X.EXE", true);
    EXPECT_TRUE(plan.failed);
    EXPECT_EQ(plan.messages, (Lines{"I can't find directory \"CD\\NOPE\"!", "I can't find file \"X.EXE\"!"}));
    plan = planLaunch("Q:\\X.EXE", true);
    ASSERT_FALSE(plan.messages.empty());
    EXPECT_EQ(plan.messages[0], "I can't find drive \"Q:\"!");
    plan = planLaunch("LIST.COM /S", true);
    EXPECT_EQ(plan.messages, (Lines{"I can't find file \"LIST.COM /S\"!"}));
}

TEST_F(Launch, DriveAndDirectoryChangesAloneStartNothing) {
    LaunchPlan plan = planLaunch("C:~CD \\WP", true);
    EXPECT_FALSE(plan.failed);
    EXPECT_FALSE(plan.batch);
    EXPECT_TRUE(plan.program.empty());
    EXPECT_EQ(fakehost::current(), "C:\\WP");
}

// An answer is text: a '~' in it never starts a step (nor a remark), and the
// characters the command processor reads as syntax are escaped for where
// they stand, in the batch file and on the command line of CMD itself.
TEST_F(Launch, AnAnswerIsTextForTheCommandProcessor) {
    fakehost::addFile("C:\\DOS\\NOTEPAD.EXE");
    fakehost::addFile("C:\\DOS\\CMD.EXE");
    fakehost::addFile("C:\\DOS\\REC.EXE");
    struct {
        const char* commands;
        const char* answer;
        bool batch;
        const char* arguments;   // the direct start's, or the batch file's third line
    } cases[] = {
        {"NOTEPAD ^Which file?^", "x.txt~cmd /k echo INJECTED", false, "x.txt~cmd /k echo INJECTED"},
        {"NOTEPAD ^Which file?^", "x.txt~REM", false, "x.txt~REM"},
        {"NOTEPAD ^Which file?^", "a & b % ^ | \"c\"", false, "a & b % ^ | \"c\""},
        {"CMD /C ECHO ^Say?^", "x & notepad", false, "/C ECHO x ^& notepad"},
        {"CMD /C ECHO ^Say?^", "%PATH% \"%PATH% &\"", false, "/C ECHO ^%PATH^% \"\"^%\"PATH\"^%\" &\""},
        {"ECHO a~REC ^Say?^", "b~ECHO INJECTED", true, "REC.EXE b~ECHO INJECTED"},
        {"ECHO a~REC ^Say?^", "x & y | z < i > o ^ %PATH%", true, "REC.EXE x ^& y ^| z ^< i ^> o ^^ %%PATH%%"},
        {"ECHO a~REC \"^Say?^\" & ECHO author", "a & b\" & c", true, "REC.EXE \"a & b\" ^& c\"\" & ECHO author"},
        {"ECHO a~CMD /C ECHO ^Say?^", "x & notepad %P%", true, "CMD.EXE /C ECHO x ^^^& notepad ^^%%P^^%%"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.commands + std::string(" <- ") + c.answer);
        fakehost::setCurrent("C:\\MENU");
        Text t(c.commands);
        int open = 0, close = 0;
        std::string q;
        ASSERT_TRUE(nextQuestion(t, open, close, q));
        putAnswer(t, open, close, menulib::cleanAnswer(c.answer));
        removeRemarks(t);
        LaunchPlan plan = planLaunch(t.view(), true);
        EXPECT_FALSE(plan.failed);
        ASSERT_EQ(plan.batch, c.batch);
        if (c.batch) {
            ASSERT_GE(plan.lines.size(), 4u);
            EXPECT_EQ(plan.lines[2], "ECHO a");
            EXPECT_EQ(plan.lines[3], c.arguments);
        } else {
            EXPECT_EQ(plan.arguments, c.arguments);
        }
    }
    // A typed program name is looked for as typed; a typed menu name is no link.
    Text typed;
    putAnswer(typed = "^Program?^", 0, 9, "C:\\DOS\\REC.EXE");
    LaunchPlan plan = planLaunch(typed.view(), true);
    EXPECT_FALSE(plan.batch);
    EXPECT_EQ(plan.program, "C:\\DOS\\REC.EXE");
    MenuName link;
    putAnswer(typed = "^Menu?^", 0, 6, "GAMES.ZEL");
    EXPECT_EQ(classifyCommands(typed, link), ItemKind::program);
}

}  // namespace
