// What a user meets in the first hour, through the real zel in a real
// terminal: answers are data, children get the host's environment, paths
// with blanks work.
#include <gtest/gtest.h>
#include <chrono>
#include <fstream>
#include <thread>
#include <string>
#include "tests/support/tmux_session.h"

namespace {

using namespace tmuxtest;

class TrustTerminal : public Session {
protected:
    void SetUp() override {
        makeProgramDir("zeltrust", {"zel", "ZEL2", "zelmenu", "zelcmd", "MAINMENU.ZEL"}, true);
    }

    void writeMenu(const std::string& name, const std::string& items) {
        std::ofstream(programDir / (name + ".ZEL"), std::ios::binary) << "\"05551017\r\n\r\n" << items;
    }
    void writeScript(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);
    }
    // Writes each argument in brackets to the file named.
    std::string argsScript(const fs::path& out) {
        return "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > " + shellQuoted(out.string()) + "\n";
    }

    bool menuShown(const std::string& text) { return waitFor("    File    Edit") && waitFor(text); }

    // What a file holds once it holds something (or after the time is up).
    std::string fileText(const fs::path& p, int timeoutMs = 10000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            std::string t = readAll(p);
            if (!t.empty() && t.back() == '\n') return t;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return readAll(p);
    }
    // Runs the item n of the menu with Enter; waits for its output file.
    std::string runItem(int n, const fs::path& out) {
        fs::remove(out);
        keys("Home");
        for (int i = 1; i < n; ++i) keys("Down");
        keys("Enter");
        return fileText(out);
    }

    // Runs the current item, answering its question, and waits for the menu.
    void runAnswering(const std::string& answer, const std::string& back) {
        keys("Enter");
        ASSERT_TRUE(waitFor("Type information, then hit ENTER.")) << screen();
        tmux("send-keys -t t -l " + shellQuoted(answer));
        keys("Enter");
        ASSERT_TRUE(menuShown(back)) << screen();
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
        fs::remove(root / "args.txt");
        runAnswering(answer, item);
        EXPECT_EQ(fileText(root / "args.txt"), words);
        keys("Down");
    }
    fs::remove(root / "args.txt");
    runAnswering("\"a  b\" && touch W", "4 of 4");
    EXPECT_EQ(fileText(root / "args.txt"), "[x a  b && touch W]\n");
    for (const char* made : {"X", "Y", "Z", "W"}) EXPECT_FALSE(fs::exists(programDir / made)) << made;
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

}  // namespace
