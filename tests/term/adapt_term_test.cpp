// The Adapt menu through zel in a real terminal: each dialog opened, a
// setting changed and seen, the menu saved and its settings line read back.
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include "tests/support/tmux_session.h"

namespace {

using namespace tmuxtest;

// Five items; the settings line keeps every default but a slow screen.
const std::string menuText = [] {
    std::string s = "\"15551117\r\n\r\n";
    for (int i = 1; i <= 5; ++i) s += "Item " + std::to_string(i) + "\r\necho " + std::to_string(i) + "\r\n\r\n";
    return s;
}();

class AdaptTerminal : public Session {
protected:
    void SetUp() override {
        makeProgramDir("zeladapt", {"zel", "ZEL2", "zelmenu", "zelcmd", "WIN.COM"});
        if (root.empty()) return;
        std::ofstream(programDir / "MAINMENU.ZEL", std::ios::binary) << menuText;
    }

    // zel on the menu, then the Adapt menu open.
    void openAdapt(const std::string& environment = "") {
        startShell(environment);
        type("./zel; echo \"zel\"\"-exit=$?\"");
        ASSERT_TRUE(waitFor("    File    Edit") && waitFor("Item 5")) << screen();
        keys("M-a");
        ASSERT_TRUE(waitFor("Prompt when execute program:")) << screen();
    }

    // Leaves the Adapt menu, saves and ends; returns the saved settings line.
    std::string saveAndQuit() {
        keys("Escape");
        waitForGone("Prompt when execute program:");
        const auto before = fs::last_write_time(programDir / "MAINMENU.ZEL");
        keys("M-s");
        waitForGone("Use \"Save\"");   // the reminder goes once the menu is saved
        // With nothing changed there is no reminder to wait for: the file
        // tells, and a key sent while the program still saves may be dropped.
        pollUntil([&] { return fs::last_write_time(programDir / "MAINMENU.ZEL") != before; });
        EXPECT_TRUE(keysUntil("F5", "zel-exit=0")) << screen();
        std::string file = readAll(programDir / "MAINMENU.ZEL");
        return file.substr(0, file.find("\r\n"));
    }
};

struct DialogCase {
    const char* what;
    const char* environment;   // DOSPC and the like
    const char* open;          // the Adapt line's letter
    const char* dialogText;    // a text of the dialog
    const char* choose;        // keys in the dialog
    const char* shown;         // the Adapt line afterwards
    int position;              // in the settings line
    char stored;
};

class AdaptDialogs : public AdaptTerminal, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(AdaptDialogs, ChangeShowsAtOnceAndSaves) {
    const DialogCase& c = GetParam();
    openAdapt(c.environment);
    keys(c.open);
    ASSERT_TRUE(waitFor(c.dialogText)) << screen();
    keys(c.choose);
    ASSERT_TRUE(waitForGone(c.dialogText)) << screen();
    ASSERT_TRUE(waitFor(c.shown)) << screen();
    std::string line = saveAndQuit();
    ASSERT_EQ(line.size(), 99u) << line;
    EXPECT_EQ(line[c.position - 1], c.stored) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, AdaptDialogs,
    ::testing::Values(
        DialogCase{"Prompt", "", "p", "before a program is executed?", "n", "Prompt when execute program: NO ...", 2, '0'},
        DialogCase{"Order", "", "a", "alphabetized?", "a", "Alphabetize items: Across, then down ...", 34, '1'},
        DialogCase{"Spacing", "", "l", "menu items spaced?", "d", "Line spacing: Double ...", 35, '0'},
        DialogCase{"Sound", "", "s", "the sound effects?", "0", "Sound: OFF ...", 3, '0'},
        DialogCase{"Mouse", "", "m", "mouse to move?", "7", "Mouse speed: 7 ...", 4, '7'},
        DialogCase{"MouseOff", "", "m", "mouse to move?", "0", "Mouse: OFF ...", 4, '0'},
        DialogCase{"NumLock", "", "n", "Any changes will start next time.", "l", "NumLock: Leave alone ...", 36, '0'},
        DialogCase{"Color", "", "c", "What main color do you want?", "5", "Color: Red ...", 6, '5'},
        DialogCase{"ScreenSpeedOnCga", "DOSPC=display=cga", "r", "screen display?", "f", "Screen speed: FAST ...", 7, '0'},
        DialogCase{"BlankerDelay", "", "b", "the screen blanker?", "8", "Screen blanker: 15 min ...", 5, '8'},
        DialogCase{"BlankerStyle", "", "y", "the screen blanker?", "s", "Blanker style: Stars ...", 9, '3'}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdaptTerminal, ColorSchemeRepaintsTheMenu) {
    openAdapt();
    // The background the terminal was last given before Item 5's name.
    auto background = [this] {
        const std::string s = screen(true);
        const std::size_t end = s.find("Item 5");
        int bg = 49;
        for (std::size_t at = s.find("\x1b["); at < end; at = s.find("\x1b[", at + 1)) {
            std::size_t close = s.find('m', at);
            std::string params = s.substr(at + 2, close - at - 2) + ";";
            for (std::size_t from = 0, semi; (semi = params.find(';', from)) != std::string::npos; from = semi + 1) {
                int n = std::atoi(params.substr(from, semi - from).c_str());
                if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107) || n == 49) bg = n;
                if (n == 0) bg = 49;
            }
        }
        return bg;
    };
    EXPECT_EQ(background(), 44) << "Blue: items on blue";
    keys("c");
    ASSERT_TRUE(waitFor("see colors")) << screen();
    keys("4");
    ASSERT_TRUE(waitFor("Color: Green ...")) << screen();
    EXPECT_EQ(background(), 42) << "Green: items on green";
    EXPECT_EQ(saveAndQuit()[5], '4');
}

struct EditorCase { const char* what; const char* environment; const char* keys; const char* shown; std::string code; };

class AdaptCustomColors : public AdaptTerminal, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(AdaptCustomColors, EditorChangesAnElementAndTheSchemeIsSaved) {
    const EditorCase& c = GetParam();
    openAdapt(c.environment);
    keys("c");
    ASSERT_TRUE(waitFor("see colors")) << screen();
    keys("9");
    ASSERT_TRUE(waitFor("to pick elements.")) << screen();
    EXPECT_NE(line(1).find("15=█"), std::string::npos) << line(1);
    keys("e");
    ASSERT_TRUE(waitFor("Color 14 on  1")) << screen();
    keys(c.keys);
    ASSERT_TRUE(waitFor(c.shown)) << screen();
    keys("z");
    ASSERT_TRUE(waitForGone("to pick elements.")) << screen();
    ASSERT_TRUE(waitFor("Color: Custom ...")) << screen();
    EXPECT_NE(line(1).find("File"), std::string::npos) << "the top bar is back: " << line(1);
    std::string line1 = saveAndQuit();
    EXPECT_EQ(line1[5], '9');
    // Window-1 (element 4) and the open title (element 10), two characters each from position 12.
    EXPECT_EQ(line1.substr(11 + 2 * 4, 2), c.code) << line1;
    EXPECT_EQ(line1.substr(11 + 2 * 10, 2), c.code) << line1;
}

INSTANTIATE_TEST_SUITE_P(
    Displays, AdaptCustomColors,
    ::testing::Values(EditorCase{"Vga", "", "4 4 4 4 4 4 4", "Color 14 on  8", std::string{char(40 + 14), char(40 + 8)}},
                      EditorCase{"Cga", "DOSPC=display=cga", "4 4 4 4 4 4 4", "Color 14 on  0",
                                 std::string{char(40 + 14), char(40 + 0)}},
                      EditorCase{"Foreground", "", "2 2", "Color  0 on  1", std::string{char(40 + 0), char(40 + 1)}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdaptTerminal, ByMouse) {
    startShell();
    type("./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(waitFor("    File    Edit") && waitFor("Item 5")) << screen();
    click(22, 1);   // "Adapt"
    ASSERT_TRUE(waitFor("Prompt when execute program: YES")) << screen();
    click(30, 3);   // its first line
    ASSERT_TRUE(waitFor("before a program is executed?")) << screen();
    click(30, 15);  // "NO"
    ASSERT_TRUE(waitFor("Prompt when execute program: NO ...")) << screen();
    // The custom colour editor: the arrows beside the picked element.
    keys("c");
    ASSERT_TRUE(waitFor("see colors")) << screen();
    keys("9");
    ASSERT_TRUE(waitFor("to pick elements.")) << screen();
    click(30, 12);  // E, Window-1
    ASSERT_TRUE(waitFor("Color 14 on  1")) << screen();
    click(53, 12);  // background up
    ASSERT_TRUE(waitFor("Color 14 on  2")) << screen();
    click(42, 12);  // foreground down
    ASSERT_TRUE(waitFor("Color 13 on  2")) << screen();
    click(30, 18);  // Exit
    ASSERT_TRUE(waitFor("Color: Custom ...")) << screen();
    const std::string line1 = saveAndQuit();
    EXPECT_EQ(line1[1], '0');
    EXPECT_EQ(line1[5], '9');
    EXPECT_EQ(line1.substr(11 + 2 * 4, 2), std::string({char(40 + 13), char(40 + 2)})) << line1;
}

TEST_F(AdaptTerminal, MonochromeHasNoColorLine) {
    openAdapt("DOSPC=display=mono");
    EXPECT_NE(screen().find("{    Color: Monochrome ..."), std::string::npos) << screen();
    keys("c");
    keys("p");
    ASSERT_TRUE(waitFor("before a program is executed?")) << screen();
    EXPECT_EQ(screen().find("What main color"), std::string::npos);
    keys("Escape");
    EXPECT_EQ(saveAndQuit()[5], '1') << "the file's own scheme is kept";
}

TEST_F(AdaptTerminal, BlankerMessage) {
    openAdapt();
    keys("g");
    ASSERT_TRUE(waitFor("Type blanker message, then hit ENTER.")) << screen();
    keys("C-End");
    type("Back at four");
    ASSERT_TRUE(waitFor("Blanker message: Back at four ...")) << screen();
    saveAndQuit();
    std::string file = readAll(programDir / "MAINMENU.ZEL");
    std::size_t second = file.find("\r\n") + 2;
    EXPECT_EQ(file.substr(second + 10, 40), "Back at four" + std::string(28, ' '));
}

}  // namespace
