// The menu library's rules in a real terminal, through zel: Save As names
// (blanks removed, devices refused) and a menu of more than 500 items.
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include "tests/support/tmux_session.h"

namespace {

using namespace tmuxtest;

// Saves menus through the menu program, under a typed name or over their own file, and compares
// the file with text built here. The same builder gives the input and the expected result: a menu
// goes to disk before zel starts and is read back after the save. Where a save took place only the
// item lines are compared, so the head it writes does not matter. Names count from 1001 to have
// one width.
std::string menuOf(int items) {
    std::string s = "\"05551017";
    s.resize(99, ' ');
    s += "\r\n\r\n";
    for (int i = 1; i <= items; ++i) s += "Item " + std::to_string(1000 + i) + "\r\necho " + std::to_string(i) + "\r\n\r\n";
    return s;
}

// The item lines of a menu file (after its two first lines).
std::string itemLines(const std::string& file) {
    // The inner search finds the first line end, the outer one the second. With no line end at
    // all, npos + 2 wraps round to 1 and the outer search fails too, which gives an empty result.
    std::size_t second = file.find("\r\n", file.find("\r\n") + 2);
    return second == std::string::npos ? std::string() : file.substr(second + 2);
}

class MenuLibraryTerminal : public Session {
protected:
    void SetUp() override { makeProgramDir("zelmenulib", {"zel", "ZEL2", "zelmenu", "zelcmd"}); }
    void writeMenu(const std::string& name, int items) {
        std::ofstream(programDir / (name + ".ZEL"), std::ios::binary) << menuOf(items);
    }
    // A failed ASSERT in here leaves only this helper; the calling test goes on to its own next
    // wait.
    void saveAs(const std::string& typed) {
        keys("M-f");
        ASSERT_TRUE(waitFor("Save menu As...")) << screen();
        keys("a");
        ASSERT_TRUE(waitFor("MENUNAME:")) << screen();
        // With -l tmux sends the text as it is, so a name like Space or Enter would be typed and
        // not pressed as a key.
        keys("-l " + shellQuoted(typed));
        keys("Enter");
    }
};

TEST_F(MenuLibraryTerminal, SaveAsTakesMyMenuAsMymenuAndRefusesADevice) {
    writeMenu("MAINMENU", 2);
    startShell();
    type("./zel");
    ASSERT_TRUE(waitFor("Item 1001")) << screen();
    saveAs("my menu");
    ASSERT_TRUE(waitFor("MYMENU")) << screen();
    EXPECT_EQ(screen().find("contains a"), std::string::npos) << screen();
    EXPECT_EQ(itemLines(readAll(programDir / "MYMENU.ZEL")), itemLines(menuOf(2)));

    saveAs("nul");
    ASSERT_TRUE(waitFor("\"NUL\" is the name of a device!")) << screen();
    keys("Space");
    ASSERT_TRUE(waitFor("What shall I call the menu?")) << screen();
    keys("Escape");
    ASSERT_TRUE(waitForGone("What shall I call the menu?")) << screen();
    EXPECT_NE(screen().find("MYMENU"), std::string::npos) << screen();
}

TEST_F(MenuLibraryTerminal, AMenuOfMoreThan500ItemsSaysSoAndAsksBeforeTheSave) {
    writeMenu("MAINMENU", 612);
    startShell();
    type("./zel");
    ASSERT_TRUE(waitFor("Read 500 of the menu's 612 items: 112 were left out.")) << screen();
    keys("Space");
    ASSERT_TRUE(waitFor("1 of 500")) << screen();
    keys("M-s");
    ASSERT_TRUE(waitFor("Saving drops the 112 items left out. Save anyway?")) << screen();
    keys("n");
    ASSERT_TRUE(waitForGone("Save anyway?")) << screen();
    // The whole file is compared here, head included, because No must not write at all.
    EXPECT_EQ(readAll(programDir / "MAINMENU.ZEL"), menuOf(612));
    keys("M-s");
    ASSERT_TRUE(waitFor("Save anyway?")) << screen();
    keys("y");
    ASSERT_TRUE(waitForGone("Save anyway?")) << screen();
    ASSERT_TRUE(waitFor("1 of 500")) << screen();
    // 612 - 500 = 112 items are gone for good after Yes, and the file equals a menu built with
    // 500.
    EXPECT_EQ(itemLines(readAll(programDir / "MAINMENU.ZEL")), itemLines(menuOf(500)));
}

}  // namespace
