// Running items through zel in a real terminal: a tmux server of its own,
// a copy of the program directory and a drive map with C: and Z: (= /).
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include "tests/support/tmux_session.h"

namespace {

using namespace tmuxtest;

class LaunchTerminal : public Session {
protected:
    void SetUp() override {
        makeProgramDir("zellaunch", {"zel", "ZEL2", "zelmenu", "zelcmd", "WIN.COM"}, true, {"MAINMENU.ZEL", "TOOLS.ZEL"});
    }

    void writeMenu(const std::string& name, const std::string& items) {
        std::ofstream(programDir / (name + ".ZEL"), std::ios::binary) << "\"05551017\r\n\r\n" << items;
    }

    bool menuShown(const std::string& text) { return waitFor("    File    Edit") && waitFor(text); }
};

TEST_F(LaunchTerminal, Mode1ItemRunsAndTheMenuComesBackOnItsItemAndPage) {
    std::string items;
    for (int i = 1; i <= 40; ++i) {
        std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        items += "Item " + n + "\r\necho ran-item-" + n + "~PAUSE\r\n\r\n";
    }
    writeMenu("MAINMENU", items);
    startShell();
    type("./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(menuShown(" 1 of 40")) << screen();
    keys("End");
    ASSERT_TRUE(waitFor("40 of 40")) << screen();
    keys("Up Up");
    ASSERT_TRUE(waitFor("38 of 40")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("ran-item-38")) << screen();
    ASSERT_TRUE(waitFor("Press any key to continue")) << screen();
    EXPECT_EQ(processes().count("zelmenu"), 0u) << "the menu program ended for the batch file";
    keys("x");
    ASSERT_TRUE(menuShown("38 of 40")) << screen();
    ASSERT_TRUE(waitFor("Item 40")) << screen();
    EXPECT_NE(line(4).find("Item 05"), std::string::npos) << "the page of the last item: " << screen();
    EXPECT_NE(colourBefore("Item 38"), colourBefore("Item 37"));
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

// A user tag is made of letters, digits, '_' and '-' only: shell syntax in
// ZEL once named a batch file whose command line split and ended the session.
TEST_F(LaunchTerminal, AUserTagWithShellSyntaxStillRunsItsItems) {
    writeMenu("MAINMENU", "Tagged\r\necho tag-run~PAUSE\r\n\r\n");
    startShell();
    type("ZEL='a&b;$(id)' ./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(menuShown("ABID")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("tag-run")) << screen();
    ASSERT_TRUE(waitFor("Press any key to continue")) << screen();
    keys("x");
    ASSERT_TRUE(menuShown("ABID")) << screen();
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
    for (const auto& f : fs::directory_iterator(programDir))
        EXPECT_EQ(f.path().filename().string().find_first_of("&;()"), std::string::npos) << f.path();
}

// Another program changes the menu while a mode-1 item runs (here the item
// itself): the menu comes back on the item that ran, by its name, and on the
// item of that place where the name is gone.
TEST_F(LaunchTerminal, Mode1ReturnFindsItsItemInAMenuChangedMeanwhile) {
    const std::string menuFile = (programDir / "MAINMENU.ZEL").string();
    std::ofstream(root / "WIDER.ZEL", std::ios::binary)
        << "\"05551017\r\n\r\nAlpha\r\necho a\r\n\r\nBravo\r\ncp " << (root / "NARROW.ZEL").string() << " " << menuFile
        << "\r\n\r\nCharlie\r\necho c\r\n\r\n";
    std::ofstream(root / "NARROW.ZEL", std::ios::binary) << "\"05551017\r\n\r\nDelta\r\necho d\r\n\r\n";
    writeMenu("MAINMENU", "Bravo\r\ncp " + (root / "WIDER.ZEL").string() + " " + menuFile + "\r\n\r\nCharlie\r\necho c\r\n\r\n");
    startShell();
    type("./zel");
    ASSERT_TRUE(menuShown("1 of 2")) << screen();
    keys("Enter");   // Bravo puts Alpha before itself
    ASSERT_TRUE(menuShown("2 of 3")) << screen();
    keys("Enter");   // and now goes itself: its place stays
    ASSERT_TRUE(waitFor("Delta")) << screen();
    EXPECT_TRUE(menuShown("1 of 1")) << screen();
    keys("F5");
}

TEST_F(LaunchTerminal, LinkLoadsTheOtherMenuAndBack) {
    startShell();
    type("./zel");
    ASSERT_TRUE(menuShown("MAINMENU")) << screen();
    keys("M");   // More tools
    ASSERT_TRUE(waitFor("7 of 8")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("More tools?")) << screen();
    keys("y");
    ASSERT_TRUE(waitFor("=== More tools ===")) << screen();
    EXPECT_NE(line(25).find("TOOLS"), std::string::npos) << line(25);
    keys("B Enter");
    ASSERT_TRUE(waitFor("Back to the main menu?")) << screen();
    keys("y");
    ASSERT_TRUE(waitFor("=== Welcome to ZEL ===")) << screen();
    EXPECT_NE(line(25).find("MAINMENU"), std::string::npos) << line(25);
}

TEST_F(LaunchTerminal, DosPromptOpensTheShellWhereTheMenuIsRefusedAndExitReturns) {
    startShell();
    type("./zel");
    ASSERT_TRUE(menuShown("MAINMENU")) << screen();
    keys("Down Down");   // Disk space, DOS prompt
    ASSERT_TRUE(waitFor("4 of 8")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("DOS prompt?")) << screen();
    keys("y");
    ASSERT_TRUE(waitFor("Type EXIT to return to menu.")) << screen();
    ASSERT_TRUE(waitFor("zel$")) << screen();
    type((programDir / "zel").string() + "; echo \"inner\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("inner-exit=0")) << screen();
    EXPECT_NE(screen().find("Menu already loaded!\ninner-exit=0"), std::string::npos) << screen();
    type("exit");
    ASSERT_TRUE(menuShown("4 of 8")) << screen();
    ASSERT_TRUE(waitFor("Who is logged in")) << screen();
    EXPECT_NE(colourBefore("DOS prompt"), colourBefore("Disk space"));
}

TEST_F(LaunchTerminal, Mode2RunsTheChildBeneathTheMenuAndRepaints) {
    startShell();
    type("./zel TOOLS");
    ASSERT_TRUE(menuShown("TOOLS")) << screen();
    keys("T");
    ASSERT_TRUE(waitFor("4 of 5")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("Today's date (Piggyback)?")) << screen();
    keys("y");
    ASSERT_TRUE(waitFor("Press any key to continue")) << screen();
    EXPECT_EQ(screen().find("Highlight choice"), std::string::npos) << "the child has the terminal: " << screen();
    std::multiset<std::string> p = processes();
    EXPECT_EQ(p.count("zelmenu"), 1u) << "the menu stays beneath the child";
    EXPECT_EQ(p.count("zelcmd"), 1u);
    std::string batch = readAll(programDir / "ZEL$.BAT");
    EXPECT_NE(batch.find("\r\nEXIT\r\nZEL2 4 1 TOOLS\r\n"), std::string::npos) << batch;
    keys("x");
    ASSERT_TRUE(menuShown("4 of 5")) << screen();
    ASSERT_TRUE(waitFor("Your user and groups")) << screen();
    EXPECT_EQ(line(1).substr(0, 10), "    File  ");
    EXPECT_EQ(line(3).rfind("┌──", 0), 0u) << line(3);
    EXPECT_NE(line(7).find("Today's date (Piggyback)"), std::string::npos) << screen();
    EXPECT_NE(colourBefore("Today's date"), colourBefore("Your user"));
    keys("Down");   // the menu answers keys again
    EXPECT_TRUE(waitFor("5 of 5")) << screen();
}

struct SwapCase { const char* what; const char* dospc; bool beneath; };
std::ostream& operator<<(std::ostream& o, const SwapCase& c) { return o << c.what; }

class LaunchTerminalSwap : public LaunchTerminal, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(LaunchTerminalSwap, Mode3SwapsOrFallsBackToTheBatchFile) {
    writeMenu("SWAP", "Swap date\r\n~~~CD\\~date~PAUSE\r\n\r\nSwap plain\r\n~~~echo plain-run~PAUSE\r\n\r\n");
    startShell(GetParam().dospc);
    type("./zel SWAP");
    ASSERT_TRUE(menuShown("SWAP")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("Press any key to continue")) << screen();
    EXPECT_EQ(processes().count("zelmenu"), GetParam().beneath ? 1u : 0u);
    std::string batch = readAll(programDir / "ZEL$.BAT");
    if (GetParam().beneath) {
        EXPECT_NE(batch.find("\r\nEXIT\r\n"), std::string::npos) << batch;
    } else {
        // Fit for the outer loop: it starts where the launcher had gone, no EXIT.
        EXPECT_EQ(batch.find("EXIT"), std::string::npos) << batch;
        EXPECT_NE(batch.find("CLS\r\nC:\r\nCD\\\r\n"), std::string::npos) << batch;
    }
    keys("x");
    ASSERT_TRUE(menuShown("SWAP")) << screen();
    EXPECT_NE(line(25).find("1 of 2"), std::string::npos) << line(25);
    keys("Down Enter");
    ASSERT_TRUE(waitFor("plain-run")) << screen();
    keys("x");
    EXPECT_TRUE(menuShown("2 of 2")) << screen();
}

INSTANTIATE_TEST_SUITE_P(Ems, LaunchTerminalSwap,
                         ::testing::Values(SwapCase{"WithEms", "", true}, SwapCase{"WithoutEms", "DOSPC=ems=0", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LaunchTerminal, Mode4IsRefusedInsideWindowsAndWithoutZelw) {
    writeMenu("WIN", "Windows\r\nWIN\r\n\r\n");
    startShell("windir=C:\\\\WINDOWS");
    type("./zel WIN");
    ASSERT_TRUE(menuShown("WIN")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("Hit \"Alt-Tab\" to switch to Windows -- which is now running!")) << screen();
    keys("x F5");
    ASSERT_TRUE(waitFor("zel$")) << screen();
    type("unset windir; ./zel WIN");
    ASSERT_TRUE(menuShown("WIN")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("To run this, I need ZELW.EXE (ZEL for Windows).")) << screen();
    EXPECT_FALSE(fs::exists(programDir / "ZEL$.BAT"));
}

}  // namespace
