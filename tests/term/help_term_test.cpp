// The Help menu and the screen blanker through zel in a real terminal: each
// shipped document opened, scrolled and closed, the About box, and the
// blanker starting on a menu with the shortest delay and ending on a key.
#include <gtest/gtest.h>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "tests/support/tmux_session.h"
#include "tests/support/poll.h"

namespace {

using namespace tmuxtest;

// The lines of a document as the viewer shows them: CR LF ends, cut to 65.
std::vector<std::string> documentLines(const fs::path& file) {
    std::string text = readAll(file), line;
    std::vector<std::string> lines;
    std::istringstream s(text);
    while (std::getline(s, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line.substr(0, 65));
    }
    return lines;
}

// Drops trailing blanks: tmux leaves them out anyway.
std::string trimmedRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

class HelpTerminal : public Session {
protected:
    void SetUp() override {
        makeProgramDir("zelhelp", {"zel", "ZEL2", "zelmenu", "zelcmd", "ZEL.DOC", "ZEL-ED.DOC", "ZEL-LITE.DOC"}, false,
                       {"MAINMENU.ZEL"});
    }
    bool menuShown() { return waitFor("    File    Edit") && waitFor("Welcome to ZEL"); }
    // The document's text row r (1-16) as the viewer shows it on the screen.
    std::string viewerRow(int r) {
        std::string l = line(4 + r);
        // Columns 8 to 72, each one cell; the frame's characters are several bytes.
        std::size_t start = l.find("\xE2\x95\x91");   // the window's left edge
        if (start == std::string::npos) return {};
        std::string rest = l.substr(start + 3);
        std::size_t end = rest.find("\xE2\x95\x91");
        return trimmedRight(rest.substr(2, end == std::string::npos ? std::string::npos : end - 2));
    }
    // Waits until the viewer's row r shows the text.
    bool rowShows(int r, const std::string& text) {
        return pollUntil([&] { return viewerRow(r) == text; }, 5000);
    }
    // Opens a document with the keys given, checks its first and last page,
    // and closes it with Esc.
    void checkDocument(const std::string& openKeys, const std::string& name) {
        std::vector<std::string> lines = documentLines(programDir / name);
        ASSERT_GT(lines.size(), 16u) << name;
        keys(openKeys);
        ASSERT_TRUE(waitFor("Scroll keys:")) << screen();
        ASSERT_TRUE(waitFor(trimmedRight(lines[0]))) << screen();
        EXPECT_EQ(viewerRow(1), trimmedRight(lines[0])) << screen();
        EXPECT_EQ(viewerRow(16), trimmedRight(lines[15])) << screen();
        keys("Down");
        EXPECT_TRUE(rowShows(1, trimmedRight(lines[1]))) << screen();
        keys("PageDown");   // 14 lines on
        EXPECT_TRUE(rowShows(1, trimmedRight(lines[15]))) << screen();
        keys("End");
        // The last page: the document's last line, then the empty line after
        // its final line end.
        std::size_t n = lines.size();
        EXPECT_TRUE(rowShows(15, trimmedRight(lines[n - 1]))) << screen();
        EXPECT_EQ(viewerRow(16), "") << screen();
        keys("Up");
        EXPECT_TRUE(rowShows(16, trimmedRight(lines[n - 1]))) << screen();
        keys("Home");
        EXPECT_TRUE(rowShows(1, trimmedRight(lines[0]))) << screen();
        keys("Escape");
        ASSERT_TRUE(waitForGone("Scroll keys:")) << screen();
        EXPECT_TRUE(waitFor("Welcome to ZEL")) << screen();
    }
};

TEST_F(HelpTerminal, EachDocumentOpensScrollsAndCloses) {
    startShell();
    type("./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(menuShown()) << screen();
    checkDocument("F1", "ZEL.DOC");
    checkDocument("F2", "ZEL-ED.DOC");
    keys("M-h");
    ASSERT_TRUE(waitFor("How to edit menu items...   F2")) << screen();
    checkDocument("e", "ZEL-ED.DOC");
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

TEST_F(HelpTerminal, LimitedMenusShowTheShortDocument) {
    startShell();
    type("./ZEL2 -1 1 MAINMENU; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(menuShown()) << screen();
    ASSERT_TRUE(waitFor("Hit \"F1\" key for Help")) << screen();
    checkDocument("F1", "ZEL-LITE.DOC");
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

TEST_F(HelpTerminal, TheMouseScrollsClosesAndLeavesTheViewer) {
    std::vector<std::string> lines = documentLines(programDir / "ZEL.DOC");
    startShell();
    type("./zel");
    ASSERT_TRUE(menuShown()) << screen();
    keys("F1");
    ASSERT_TRUE(waitFor("Scroll keys:")) << screen();
    // The key line is screen row 22: the arrows at columns 22 and 24, PgDn at
    // 31-34, Home 36-39, "ESC" 51-55.
    click(24, 22);
    EXPECT_TRUE(rowShows(1, trimmedRight(lines[1]))) << screen();
    click(32, 22);
    EXPECT_TRUE(rowShows(1, trimmedRight(lines[15]))) << screen();
    click(22, 22);
    EXPECT_TRUE(rowShows(1, trimmedRight(lines[14]))) << screen();
    click(37, 22);
    EXPECT_TRUE(rowShows(1, trimmedRight(lines[0]))) << screen();
    click(53, 22);
    ASSERT_TRUE(waitForGone("Scroll keys:")) << screen();
    EXPECT_TRUE(waitFor("Welcome to ZEL")) << screen();
    // A press on another title leaves the viewer for that menu.
    keys("F1");
    ASSERT_TRUE(waitFor("Scroll keys:")) << screen();
    click(6, 1);   // "File"
    ASSERT_TRUE(waitFor("Open old menu...")) << screen();
    EXPECT_EQ(screen().find("Scroll keys:"), std::string::npos) << screen();
}

TEST_F(HelpTerminal, AMissingDocumentIsNamed) {
    fs::remove(programDir / "ZEL-ED.DOC");
    startShell();
    type("./zel");
    ASSERT_TRUE(menuShown()) << screen();
    keys("F2");
    ASSERT_TRUE(waitFor("I can't find file ZEL-ED.DOC!")) << screen();
    keys("x");
    ASSERT_TRUE(waitForGone("I can't find file")) << screen();
    EXPECT_TRUE(waitFor("Welcome to ZEL")) << screen();
}

TEST_F(HelpTerminal, AboutShowsItsBoxUntilAKey) {
    startShell();
    type("./zel");
    ASSERT_TRUE(menuShown()) << screen();
    keys("M-h");
    ASSERT_TRUE(waitFor("About ZEL...")) << screen();
    keys("a");
    ASSERT_TRUE(waitFor("ABOUT ZEL 3.1 for DOS")) << screen();
    EXPECT_TRUE(waitFor("ZEL is a menu system to make it easier to run programs.")) << screen();
    EXPECT_TRUE(waitFor("There's also a ZEL 3.1 for Windows.")) << screen();
    EXPECT_TRUE(waitFor("Click mouse or hit key to continue.")) << screen();
    keys("x");
    ASSERT_TRUE(waitForGone("ABOUT ZEL")) << screen();
    EXPECT_TRUE(waitFor("About ZEL...")) << "the Help menu stays open: " << screen();
    keys("Escape");
    EXPECT_TRUE(waitForGone("About ZEL...")) << screen();
}

// A menu whose settings line has the shortest blanker delay (15 s) and the
// Message style.
TEST_F(HelpTerminal, TheBlankerStartsAfterItsDelayAndAKeyBringsTheScreenBack) {
    std::ofstream(programDir / "BLANK.ZEL", std::ios::binary)
        << "\"10510012" << std::string(90, ' ') << "\r\n"
        << "          Blanker test message                    \r\n"
        << "First\r\necho 1\r\n\r\nSecond\r\necho 2\r\n\r\n";
    startShell();
    // Its 15 seconds as 1: the test waits a second for the blanker.
    type("DOSPC=blankunit=1 ./zel BLANK");
    ASSERT_TRUE(waitFor("Second")) << screen();
    ASSERT_TRUE(waitFor(" 1 of 2")) << screen();
    const std::string litBar = colourBefore("File");
    auto withoutClock = [this] {
        std::string s = screen(true);
        return s.substr(0, s.rfind("\n", s.size() - 2));   // all rows but the status line
    };
    const std::string before = withoutClock();
    ASSERT_TRUE(waitFor("Blanker test message", 25000)) << screen();
    const std::string darkBar = colourBefore("File");
    EXPECT_NE(darkBar, litBar);
    EXPECT_NE(screen(true).find("\x1b[30m"), std::string::npos) << "dark text somewhere";
    keys("Down");   // wakes the screen and does nothing else
    ASSERT_TRUE(waitForGone("Blanker test message")) << screen();
    EXPECT_TRUE(pollUntil([&] { return colourBefore("File") == litBar; }, 2000));
    EXPECT_EQ(withoutClock(), before);
    EXPECT_NE(screen().find(" 1 of 2"), std::string::npos) << screen();
    keys("Down");
    EXPECT_TRUE(waitFor(" 2 of 2")) << "the menu takes keys again: " << screen();

    // Blanked again, a click on the highlighted item wakes the screen and
    // runs nothing.
    // (The pointer is drawn where the click was: the text is compared.)
    auto textWithoutClock = [this] {
        std::string s = screen();
        return s.substr(0, s.rfind("\n", s.size() - 2));
    };
    const std::string before2 = textWithoutClock();
    ASSERT_TRUE(waitFor("Blanker test message", 25000)) << screen();
    click(10, 5);   // "Second"
    ASSERT_TRUE(waitForGone("Blanker test message")) << screen();
    // A while for an item to start, which none must: nothing to wait for.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(textWithoutClock(), before2);
    EXPECT_EQ(processes().count("zelmenu"), 1u) << "the menu did not end to run the item";
}

}  // namespace
