// The item editor and limited menus in a real terminal, through zel.
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include "tests/support/tmux_session.h"

namespace {

using namespace tmuxtest;

// Line 1 as the menu program writes it for these settings (no question
// before running), and line 2 with a password and the default message.
std::string settingsLine() {
    std::string s = "\"05551017  70072(076)(/(/7)(+7,6)011";
    s.resize(99, ' ');
    return s;
}
std::string secondLine(std::string password) {
    password.resize(10, ' ');
    std::string message = "Click mouse or hit key to continue.";
    message.resize(40, ' ');
    return password + message;
}

class EditTerminal : public Session {
protected:
    void SetUp() override { makeProgramDir("zeledit", {"zel", "ZEL2", "zelmenu", "zelcmd"}); }

    void writeMenu(const std::string& password, const std::string& items) {
        std::ofstream(programDir / "MAINMENU.ZEL", std::ios::binary)
            << settingsLine() << "\r\n" << secondLine(password) << "\r\n" << items;
    }
    std::string menuFile() { return readAll(programDir / "MAINMENU.ZEL"); }
    bool editorOn(const std::string& item) { return waitFor("EDIT KEYS:") && waitFor("Item " + item + " "); }
    // A left click as the terminal reports it (SGR, 1-based cell).
    void click(int column, int row) {
        std::string at = std::to_string(column) + ";" + std::to_string(row);
        keys("-l " + shellQuoted("\x1b[<35;" + at + "M"));
        keys("-l " + shellQuoted("\x1b[<0;" + at + "M"));
        keys("-l " + shellQuoted("\x1b[<0;" + at + "m"));
    }
};

TEST_F(EditTerminal, AddRunChangeCopyAndDeleteItemsWithoutLeavingZel) {
    writeMenu("", "Alpha\r\necho alpha-ran~PAUSE\r\n\r\n");
    startShell();
    type("./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("Alpha") && waitFor("1 of 1")) << screen();

    // Add: a new item, its name typed in UTF-8 with letters of the PC set.
    keys("M-m");
    ASSERT_TRUE(editorOn("1")) << screen();
    EXPECT_NE(screen().find("NAME: Alpha"), std::string::npos) << screen();
    click(45, 18);   // "F7 = Add a new item"
    ASSERT_TRUE(waitFor("(new item)")) << screen();
    // Keys typed while the menu is busy are dropped, as on DOS: each step
    // waits until the one before shows.
    keys("-l 'Grüße€'");   // the euro sign is not in the PC set: refused
    ASSERT_TRUE(waitFor("NAME: Grüße  ")) << screen();
    click(10, 8);    // left of the commands field: its start
    ASSERT_TRUE(waitFor("COMMANDS:")) << screen();
    keys("-l 'echo hello-'");
    ASSERT_TRUE(waitFor("COMMANDS: echo hello-")) << screen();
    keys("-l 'from-editor~PAUSE'");
    ASSERT_TRUE(waitFor("echo hello-from-editor~PAUSE")) << screen();
    keys("Escape");
    ASSERT_TRUE(waitForGone("EDIT KEYS:")) << screen();
    keys("Escape");
    ASSERT_TRUE(waitFor("Grüße") && waitFor("of 2")) << screen();
    ASSERT_TRUE(waitFor("Use \"Save\" on the \"File\" menu")) << screen();

    // Run it: the unsaved change is offered for saving first.
    keys("G");
    ASSERT_TRUE(waitFor("2 of 2")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("Do you want to save changes to the menu?")) << screen();
    keys("y");
    ASSERT_TRUE(waitFor("hello-from-editor")) << screen();
    ASSERT_TRUE(waitFor("Press any key to continue")) << screen();
    keys("x");
    ASSERT_TRUE(waitFor("    File    Edit") && waitFor("2 of 2")) << screen();
    EXPECT_EQ(menuFile(), settingsLine() + "\r\n" + secondLine("") + "\r\n" +
                              "Alpha\r\necho alpha-ran~PAUSE\r\n\r\n"
                              "Gr\x81\xE1" "e\r\necho hello-from-editor~PAUSE\r\n\r\n");

    // Change it: a word before the name and a password typed in lower case.
    keys("M-m");
    ASSERT_TRUE(editorOn("2")) << screen();
    keys("-l 'My '");
    ASSERT_TRUE(waitFor("NAME: My Grüße")) << screen();
    keys("Tab");
    ASSERT_TRUE(waitFor("PASSWORD:")) << screen();
    keys("-l 'p w'");
    ASSERT_TRUE(waitFor("Name: My Grüße") && waitFor("PASSWORD: **")) << screen();
    keys("Escape");
    ASSERT_TRUE(waitForGone("EDIT KEYS:")) << screen();

    // Copy it, with a mark at the end of the copy's name.
    keys("m");
    ASSERT_TRUE(editorOn("2")) << screen();
    keys("F9");
    ASSERT_TRUE(waitFor("(new item)") && waitFor("Item 3 ")) << screen();
    keys("End Right Space 2");   // End stands on the last character
    ASSERT_TRUE(waitFor("My Grüße 2")) << screen();

    // Delete the first item: Ctrl and its letter, then F8.
    keys("C-a");
    ASSERT_TRUE(waitFor("NAME: Alpha")) << screen();
    keys("F8");
    ASSERT_TRUE(waitFor("Item 2 ")) << screen();
    keys("Escape");
    ASSERT_TRUE(waitForGone("EDIT KEYS:")) << screen();
    keys("Escape");
    ASSERT_TRUE(waitForGone("Alpha")) << screen();
    ASSERT_TRUE(waitFor("My Grüße 2")) << screen();

    keys("M-s");
    ASSERT_TRUE(waitForGone("Use \"Save\"")) << screen();
    const std::string item = "echo hello-from-editor~PAUSE";
    const std::string expected = settingsLine() + "\r\n" + secondLine("") + "\r\n" +
                                 "My Gr\x81\xE1" "e\r\n" + item + "\r\nPW\r\n" +
                                 "My Gr\x81\xE1" "e 2\r\n" + item + "\r\nPW\r\n";
    pollUntil([&] { return menuFile() == expected; });
    EXPECT_EQ(menuFile(), expected);

    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

// The item editor opens on the highlighted item whichever way Edit was
// opened and its line chosen.
TEST_F(EditTerminal, ModifyOpensTheHighlightedItemFromTheMouseToo) {
    writeMenu("", "Alpha\r\necho a\r\n\r\nBeta\r\necho b\r\n\r\nGamma\r\necho c\r\n\r\n");
    startShell();
    type("./zelmenu 1 1; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("Gamma") && waitFor("1 of 3")) << screen();
    keys("Down");
    ASSERT_TRUE(waitFor("2 of 3")) << screen();
    for (bool clickLine : {false, true}) {
        click(12, 1);   // "  Edit  "
        ASSERT_TRUE(waitFor("Modify menu items")) << screen();
        if (clickLine) click(20, 3);
        else keys("m");
        ASSERT_TRUE(editorOn("2")) << clickLine << "\n" << screen();
        EXPECT_NE(screen().find("NAME: Beta"), std::string::npos) << screen();
        EXPECT_EQ(screen().find("(new item)"), std::string::npos) << screen();
        keys("Escape");
        ASSERT_TRUE(waitForGone("EDIT KEYS:")) << screen();
        keys("Escape");
        ASSERT_TRUE(waitForGone("Modify menu items")) << screen();
        ASSERT_TRUE(waitFor("2 of 3")) << screen();
    }
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

// A paste is one piece: it stays in the field where it starts, cut at the
// field's end, and a line break ends it (it presses no Enter).
TEST_F(EditTerminal, APasteStaysInTheFieldWhereItStarts) {
    writeMenu("", "Alpha\r\necho a\r\n\r\n");
    startShell();
    type("./zelmenu 1 1; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("Alpha") && waitFor("1 of 1")) << screen();

    keys("M-m");
    ASSERT_TRUE(editorOn("1")) << screen();
    keys("C-End");
    ASSERT_TRUE(waitFor("NAME:" + std::string(36, ' ') + "Password:")) << screen();
    paste(std::string(40, 'n') + "\nrm -rf x");
    ASSERT_TRUE(waitFor("NAME: " + std::string(32, 'n'))) << screen();
    EXPECT_NE(screen().find("Commands: echo a "), std::string::npos) << screen();
    EXPECT_EQ(screen().find("rm -rf"), std::string::npos) << screen();
    keys("-l X");   // typing at the last place keeps its rule: on into the password
    ASSERT_TRUE(waitFor(std::string(31, 'n') + "X   PASSWORD:")) << screen();
    keys("Escape");
    ASSERT_TRUE(waitForGone("EDIT KEYS:")) << screen();
    keys("Escape");
    ASSERT_TRUE(waitForGone("Modify menu items")) << screen();

    // Save As: a 72-character paste gives its first 8 letters.
    keys("M-f");
    ASSERT_TRUE(waitFor("Save menu As")) << screen();
    keys("a");
    ASSERT_TRUE(waitFor("MENUNAME:")) << screen();
    paste("longname" + std::string(64, 'z'));
    ASSERT_TRUE(waitFor("MENUNAME:  longname")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("LONGNAME")) << screen();
    EXPECT_TRUE(fs::exists(programDir / "LONGNAME.ZEL"));
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

TEST_F(EditTerminal, LimitedMenusWithTheirPassword) {
    writeMenu("SECRET", "Alpha\r\necho alpha\r\n\r\n");
    startShell();
    type("./zelmenu -1 1; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("Alpha")) << screen();
    EXPECT_EQ(line(1).substr(0, 24), "    File    Edit    Help") << line(1);
    EXPECT_NE(line(1).find("Hit \"F1\" key for Help, or \"F5\" to quit"), std::string::npos) << line(1);

    keys("M-f");
    ASSERT_TRUE(waitFor("Exit program (Quit)")) << screen();
    EXPECT_EQ(screen().find("Open old menu"), std::string::npos) << screen();
    keys("Escape");
    ASSERT_TRUE(waitForGone("Exit program (Quit)")) << screen();
    keys("M-e");
    ASSERT_TRUE(waitFor("W  Switch to full menus  Alt-W")) << screen();
    EXPECT_EQ(screen().find("Modify menu items"), std::string::npos) << screen();
    keys("Escape");
    ASSERT_TRUE(waitForGone("Switch to full menus")) << screen();

    // A wrong password is told for two seconds; the menus stay limited.
    keys("M-w");
    ASSERT_TRUE(waitFor("What is the required password")) << screen();
    keys("-l 'gu ess'");
    ASSERT_TRUE(waitFor("PASSWORD:  ******")) << screen();   // typed, and the menu waits again
    keys("Enter");
    // One mask character for each character typed, the blank too.
    ASSERT_TRUE(waitFor("\"******\" isn't the right password!")) << screen();
    ASSERT_TRUE(waitForGone("isn't the right password")) << screen();
    EXPECT_EQ(line(1).substr(0, 24), "    File    Edit    Help") << line(1);

    keys("M-w");
    ASSERT_TRUE(waitFor("What is the required password")) << screen();
    keys("-l secret");
    ASSERT_TRUE(waitFor("PASSWORD:  ******")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("Adapt")) << screen();
    EXPECT_EQ(line(1).substr(0, 33), "    File    Edit    Adapt    Help") << line(1);

    // "none" removes the password: the way back is open, and saved so.
    keys("M-e");
    ASSERT_TRUE(waitFor("Set password for using full menus")) << screen();
    keys("p");
    ASSERT_TRUE(waitFor("Type \"NONE\" if you don't want a password.")) << screen();
    keys("-l none");
    ASSERT_TRUE(waitFor("PASSWORD:  ****")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitForGone("Type \"NONE\"")) << screen();
    keys("w");
    ASSERT_TRUE(waitForGone("Adapt")) << screen();
    keys("M-w");
    ASSERT_TRUE(waitFor("Adapt")) << screen();
    EXPECT_EQ(screen().find("required password"), std::string::npos);
    keys("M-s");
    const std::string expected = settingsLine() + "\r\n" + secondLine("") + "\r\nAlpha\r\necho alpha\r\n\r\n";
    pollUntil([&] { return menuFile() == expected; });
    EXPECT_EQ(menuFile(), expected);
    // The menu may still be busy after the save.
    EXPECT_TRUE(keysUntil("F5", "zel-exit=0")) << screen();
}

// Limited menus last across the runs of items: the restart carries them.
TEST_F(EditTerminal, LimitedMenusSurviveARunThroughZel) {
    writeMenu("", "Alpha\r\necho alpha-ran~PAUSE\r\n\r\n");
    startShell();
    type("./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("Alpha") && waitFor("Adapt")) << screen();
    keys("M-w");
    ASSERT_TRUE(waitForGone("Adapt")) << screen();
    keys("Enter");
    ASSERT_TRUE(waitFor("alpha-ran")) << screen();
    ASSERT_TRUE(waitFor("Press any key to continue")) << screen();
    keys("x");
    ASSERT_TRUE(waitFor("Alpha") && waitFor("1 of 1")) << screen();
    EXPECT_EQ(line(1).substr(0, 24), "    File    Edit    Help") << line(1);
    EXPECT_EQ(line(1).find("Adapt"), std::string::npos) << line(1);
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

}  // namespace
