// The launch plan of an item, apart from the dialogs that ask for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "common/literal_words.h"
#include "dos/services/launch_plan.h"

using namespace zel;
using namespace menulib;

namespace {

const LaunchFacts facts{'2', false, "C:\\ZEL\\", "MAINMENU", "$P$G", "C:\\COMMAND.COM"};

// The item is named "Word" and has number 3; both come back in the text of the Windows command
// below.
ItemPlan plan(std::string_view commands, const std::vector<std::string>& answers = {}, const LaunchFacts& f = facts) {
    return planItem(ItemToPlan{"Word", commands, 3}, answers, f);
}

TEST(LaunchPlan, TildesNameTheRunModeAndNoneTakesTheMenusDefault) {
    struct Case { const char* commands; RunMode mode; const char* rest; } cases[] = {
        {"WP", RunMode::piggyback, "WP"},
        {"~WP", RunMode::noRam, "WP"},
        {"~~ WP", RunMode::piggyback, "WP"},
        {"~~~WP", RunMode::swap, "WP"},
        {"~~~~~~WP", RunMode::windows, "ECHO Loading Windows and ZEL for Windows and \"Word\" . . .~WIN C:\\ZEL\\ZELW.EXE MAINMENU 3 !"},
    };
    // A plain "WP" takes its mode from the '2' in facts, the same mode that two tildes name. The
    // tildes and the blank after them are gone from the commands.
    for (const Case& c : cases) {
        ItemPlan p = plan(c.commands);
        EXPECT_EQ(p.action, ItemAction::run) << c.commands;
        EXPECT_EQ(p.mode, c.mode) << c.commands;
        EXPECT_EQ(p.commands, c.rest) << c.commands;
        EXPECT_EQ(p.needsWindows, c.mode == RunMode::windows) << c.commands;
        EXPECT_EQ(p.confirm, c.mode == RunMode::windows) << c.commands;
    }
    LaunchFacts asking = facts;
    asking.promptBeforeRun = true;
    EXPECT_TRUE(plan("WP", {}, asking).confirm);
}

// planItem keeps nothing between calls: each call gets the answers so far and returns the first
// question still open. With two answers it runs, and the commands stop after the "~" in front of
// REM, so the question behind REM isn't reached.
TEST(LaunchPlan, QuestionsAreAskedInOrderAndTheAnswersGoInAsLiteralWords) {
    const char* commands = "~~COPY ^From?^ ^To?^~REM ^never asked^";
    ItemPlan first = plan(commands);
    ASSERT_EQ(first.action, ItemAction::askQuestion);
    EXPECT_EQ(first.question, "From?");
    ItemPlan second = plan(commands, {"A.TXT"});
    ASSERT_EQ(second.action, ItemAction::askQuestion);
    EXPECT_EQ(second.question, "To?");
    ItemPlan done = plan(commands, {"A.TXT", "B DIR"});
    ASSERT_EQ(done.action, ItemAction::run);
    EXPECT_EQ(done.commands, "COPY " + literalWords("A.TXT") + " " + literalWords("B DIR") + "~");
    EXPECT_EQ(plan(std::string("^") + std::string(80, 'q') + "^").question, std::string(menulib::questionWidth, 'q'));
    // Leading and inner blanks count: 10 characters of "  typed   " plus 30 of the x's make the 40
    // that are kept.
    EXPECT_EQ(menulib::cleanAnswer("  typed   " + std::string(60, 'x')), "  typed   " + std::string(30, 'x'));
}

TEST(LaunchPlan, DosQuitLinksAndWindowsCommands) {
    ItemPlan dos = plan("~~~~DOS");
    EXPECT_EQ(dos.action, ItemAction::run);
    EXPECT_EQ(dos.mode, RunMode::noRam);
    // The prompt from facts appears twice, first behind the EXIT message and then alone, to put it
    // back when the shell ends.
    EXPECT_EQ(dos.commands, "CD\\~PROMPT Type EXIT to return to menu.$_$P$G~C:\\COMMAND.COM~PROMPT $P$G~REM");

    EXPECT_EQ(plan("QUIT").action, ItemAction::refuseQuit);

    ItemPlan link = plan("~~games.zel");
    EXPECT_EQ(link.action, ItemAction::openMenu);
    EXPECT_EQ(link.linkTo, "GAMES");
    // Two tildes mean piggyback for a program, but a link to a menu comes out as noRam.
    EXPECT_EQ(link.mode, RunMode::noRam);
    EXPECT_EQ(plan("C:GAMES.ZEL").linkTo, "GAMES") << "a link stays in the program directory";

    ItemPlan win = plan("WIN /3");
    EXPECT_EQ(win.mode, RunMode::windows);
    EXPECT_TRUE(win.needsWindows);
    EXPECT_EQ(win.commands, "WIN /3") << "a Windows command of its own runs as written";
}

}  // namespace
