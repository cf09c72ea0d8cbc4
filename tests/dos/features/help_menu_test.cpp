// The Help menu through the whole program: its lines, the document viewer's
// keys and mouse, a missing document, the About box, and the blanker over
// the viewer.
#include "dos/features/help_menu.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>
#include "dos/widgets/choice_box.h"
#include "tests/dos/widgets/screen_fixture.h"
#include "tests/support/program.h"

using namespace zel;

namespace {

namespace virt = pc::virt;

// Each code has the BIOS form, scan code in the high byte and ASCII in the low one: 0x2D78 is the
// X key with 'x' (0x78). Keys without a character, such as F1 or Alt-H, have 0 there.
constexpr std::uint16_t kEsc = 0x011B, kEnter = 0x1C0D, kF1 = 0x3B00, kF2 = 0x3C00, kUp = 0x4800,
                        kDown = 0x5000, kHome = 0x4700, kEnd = 0x4F00, kPgUp = 0x4900, kPgDn = 0x5100,
                        kAltH = 0x2300, kA = 0x1E61, kX = 0x2D78;

// Prompt off, sound off, mouse on, blanker after 15 s in the Stars style.
const std::string settingsLine = "\"00515013" + std::string(90, ' ');

// The settings line, a blank line, then four items of title, command and blank line. Tests look
// for "Item 4" to tell that the menu screen is drawn.
std::string menuFile() {
    std::string s = settingsLine + "\r\n\r\n";
    for (int i = 1; i <= 4; ++i) s += "Item " + std::to_string(i) + "\r\nECHO " + std::to_string(i) + "\r\n\r\n";
    return s;
}

// A document of numbered lines "Line 001" ...
std::string numberedLines(int n, const std::string& end = "\r\n") {
    std::string s;
    for (int i = 1; i <= n; ++i) {
        char buf[16];
        // Up to 999 the text is 8 characters, so a line with CR LF is 10 bytes. firstShown and the
        // byte limit test count on that.
        std::snprintf(buf, sizeof buf, "Line %03d", i);
        s += buf + end;
    }
    return s;
}

// Window row 1 is screen row 5, and the 65 text columns begin at offset 7 of the screen row.
std::string textRow(int windowRow) { return virt::rowText(4 + windowRow).substr(7, 65); }
std::string firstShown() { return textRow(1).substr(0, 8); }
bool onScreen(const std::string& text) { return virt::screenText().find(text) != std::string::npos; }

// The program keeps its state in globals, so start() puts back what an earlier test may have
// changed. Every test calls it before anything else: machine is null until then, and documents are
// written through it.
struct HelpMenu : ::testing::Test {
    std::unique_ptr<TestMachine> machine;
    // The first argument chooses the menus: "1" gives the full ones, "-1" the limited ones.
    void start(std::vector<std::string> args = {"1", "1"}) {
        virt::Setup s;
        s.args = std::move(args);
        machine = std::make_unique<TestMachine>(s);
        screentest::resetDrawingState();
        help = HelpState{};
        resetBlankerState();
        choice = ChoiceBox{};
        setTopBarTitles();
        menu.mouseInUse = false;
        machine->writeFile("MAINMENU.ZEL", menuFile());
    }
    void keys(std::initializer_list<std::uint16_t> list) {
        for (auto k : list) virt::key(k);
    }
    // Records what a check gives at this point of the script.
    template <class T>
    void record(std::vector<T>& into, std::function<T()> f) {
        // f is copied, since the parameter is gone when the script runs; into is a reference and
        // must outlive run(). Callers name T themselves, because it can't be deduced from a
        // lambda.
        virt::call([&into, f] { into.push_back(f()); });
    }
    // A failed ASSERT returns from this helper only, so the checks after run() in the test are
    // still made.
    void run() { ASSERT_EQ(runMenuProgram(), -1) << virt::screenText(); }
};

// ---- The pull-down ---------------------------------------------------------

TEST_F(HelpMenu, FullMenusOfferBothDocumentsAndAbout) {
    start();
    keys({kAltH});
    run();
    EXPECT_EQ(virt::rowText(2).substr(21, 39), "\xC9" + std::string(37, '\xCD') + "\xBB");
    EXPECT_EQ(virt::rowText(3).substr(21, 39), "\xBA  H  How to use this program...  F1  \xBA");
    EXPECT_EQ(virt::rowText(4).substr(21, 39), "\xBA  E  How to edit menu items...   F2  \xBA");
    // A dividing line stands between the documents and About, and it takes a row of its own.
    EXPECT_EQ(virt::rowText(5).substr(21, 3), "\xC7\xC4\xC4");
    EXPECT_EQ(virt::rowText(6).substr(21, 18), "\xBA  A  About ZEL...");
    EXPECT_EQ(virt::rowText(7).substr(21, 1), "\xC8");
}

// Without the E line the divider and About move up one row. The box also starts 8 columns further
// left than with the full menus, at offset 13 in place of 21.
TEST_F(HelpMenu, LimitedMenusOfferOnlyHowToUseAndAbout) {
    start({"-1", "1"});
    keys({kAltH});
    run();
    EXPECT_EQ(virt::rowText(2).substr(13, 39), "\xC9" + std::string(37, '\xCD') + "\xBB");
    EXPECT_EQ(virt::rowText(3).substr(13, 39), "\xBA  H  How to use this program...  F1  \xBA");
    EXPECT_EQ(virt::rowText(4).substr(13, 3), "\xC7\xC4\xC4");
    EXPECT_EQ(virt::rowText(5).substr(13, 18), "\xBA  A  About ZEL...");
    EXPECT_FALSE(onScreen("How to edit"));
}

// ---- Which document --------------------------------------------------------

struct DocumentCase {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::uint16_t> keys;
    const char* shown;   // the document's first line, or nothing for no viewer
};

// Adds the parameter to the same fixture, so start(), keys() and run() work as in the plain tests.
struct HelpDocuments : HelpMenu, ::testing::WithParamInterface<DocumentCase> {};

// All three documents exist in every case, so a wrong choice shows as wrong text and not as a
// missing file.
TEST_P(HelpDocuments, TheRightDocumentForTheRequest) {
    const DocumentCase& c = GetParam();
    start(c.args);
    machine->writeFile("ZEL.DOC", "How to use, full\r\n");
    machine->writeFile("ZEL-ED.DOC", "How to edit\r\n");
    machine->writeFile("ZEL-LITE.DOC", "How to use, limited\r\n");
    for (auto k : c.keys) virt::key(k);
    run();
    // An empty string means that no viewer may open. Otherwise no key closes the viewer, and it
    // still stands on the final screen.
    if (*c.shown) {
        EXPECT_EQ(textRow(1).substr(0, std::string(c.shown).size()), c.shown);
        EXPECT_EQ(windows.windowLevel, WindowLevel::viewerShowing);
    } else {
        EXPECT_FALSE(onScreen("Scroll keys"));
        EXPECT_NE(windows.windowLevel, WindowLevel::viewerShowing);
    }
}

// 0x2368 and 0x1265 are the letters h and e, pressed in the open pull-down. The case names become
// part of the test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, HelpDocuments,
    ::testing::Values(DocumentCase{"F1", {"1", "1"}, {kF1}, "How to use, full"},
                      DocumentCase{"F2", {"1", "1"}, {kF2}, "How to edit"},
                      DocumentCase{"H", {"1", "1"}, {kAltH, 0x2368}, "How to use, full"},
                      DocumentCase{"E", {"1", "1"}, {kAltH, 0x1265}, "How to edit"},
                      DocumentCase{"LimitedF1", {"-1", "1"}, {kF1}, "How to use, limited"},
                      DocumentCase{"LimitedF2", {"-1", "1"}, {kF2}, ""},
                      DocumentCase{"LimitedE", {"-1", "1"}, {kAltH, 0x1265}, ""}),
    [](const auto& info) { return std::string(info.param.what); });

// The message is gone by the end of the run, so it has to be read in the middle of the script,
// between F2 and the key that dismisses it.
TEST_F(HelpMenu, AMissingDocumentIsNamedAndTheMenuComesBack) {
    start();
    std::vector<bool> message;
    keys({kF2});
    record<bool>(message, [] { return onScreen("I can't find file ZEL-ED.DOC!"); });
    keys({kX});
    run();
    // Proves that the script got as far as the check, and guards the index below.
    ASSERT_EQ(message.size(), 1u);
    EXPECT_TRUE(message[0]);
    EXPECT_FALSE(onScreen("I can't find"));
    EXPECT_TRUE(onScreen("Item 4"));
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
}

// ---- Scrolling -------------------------------------------------------------

struct ScrollCase {
    const char* what;
    int lines;                           // of the document
    std::vector<std::uint16_t> keys;
    // One entry for each key, in the same order: the top line after that key.
    std::vector<std::string> firstAfterEach;
};

struct ViewerKeys : HelpMenu, ::testing::WithParamInterface<ScrollCase> {};

// Takes the top line after every key, so a wrong step is seen where it happens and not only in the
// final position.
TEST_P(ViewerKeys, MoveTheTopLine) {
    const ScrollCase& c = GetParam();
    start();
    machine->writeFile("ZEL.DOC", numberedLines(c.lines));
    std::vector<std::string> seen;
    keys({kF1});
    for (auto k : c.keys) {
        virt::key(k);
        record<std::string>(seen, firstShown);
    }
    run();
    EXPECT_EQ(seen, c.firstAfterEach);
}

// 40 lines and the CR LF the viewer appends: 41 lines, the last 16 from 026.
INSTANTIATE_TEST_SUITE_P(
    Table, ViewerKeys,
    ::testing::Values(
        ScrollCase{"DownAndUp", 40, {kDown, kDown, kUp, kUp, kUp}, {"Line 002", "Line 003", "Line 002", "Line 001", "Line 001"}},
        ScrollCase{"Pages", 40, {kPgDn, kPgDn, kPgUp, kPgUp, kPgUp}, {"Line 015", "Line 026", "Line 012", "Line 001", "Line 001"}},
        ScrollCase{"EndAndHome", 40, {kEnd, kDown, kHome}, {"Line 026", "Line 026", "Line 001"}},
        ScrollCase{"UpFromTheEnd", 40, {kEnd, kUp, kPgUp}, {"Line 026", "Line 025", "Line 011"}},
        ScrollCase{"ShortDocumentStays", 15, {kEnd, kPgDn, kDown}, {"Line 001", "Line 001", "Line 001"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(HelpMenu, TheLastPageEndsWithTheDocument) {
    start();
    machine->writeFile("ZEL.DOC", numberedLines(40));
    keys({kF1, kEnd});
    run();
    EXPECT_EQ(textRow(15).substr(0, 8), "Line 040");
    EXPECT_EQ(textRow(16), std::string(65, ' '));
}

// The text area is 65 wide inside a frame of 70, and the viewer cuts a longer line there without
// wrapping it: "Last" must follow directly in row 3.
TEST_F(HelpMenu, ViewerFrameKeyLineAndLongLines) {
    start();
    std::string longLine;
    for (int i = 0; i < 100; ++i) longLine += char('0' + i % 10);
    machine->writeFile("ZEL.DOC", "Short\r\n" + longLine + "\r\nLast\r\n\x1A");
    keys({kF1});
    run();
    EXPECT_EQ(virt::rowText(4).substr(4, 70), "\xC9" + std::string(68, '\xCD') + "\xBB");
    EXPECT_EQ(virt::rowText(23).substr(4, 1), "\xC8");
    EXPECT_EQ(textRow(1), "Short" + std::string(60, ' '));
    EXPECT_EQ(textRow(2), longLine.substr(0, 65));
    EXPECT_EQ(virt::rowText(6).substr(72, 2), " \xBA");   // nothing past column 65 of the text
    EXPECT_EQ(textRow(3), "Last" + std::string(61, ' '));
    EXPECT_EQ(textRow(4), std::string(65, ' '));   // the end-of-file mark is not shown
    // Rows 1 to 16 hold text; row 17 is the dividing line and row 18 the key line.
    EXPECT_EQ(textRow(17), std::string(64, '\xCD') + " ");
    EXPECT_EQ(textRow(18).substr(0, 63), " Scroll keys: \x18 \x19 PgUp PgDn Home End.  Hit \"ESC\" key to finish.");
    EXPECT_GE(virt::cursorRow(), 25);   // hidden
}

TEST_F(HelpMenu, OnlyTheFirst8000BytesAreShown) {
    start();
    // This makes a little over 10000 bytes, so the limit falls well inside the document, exactly
    // at a line's end.
    std::string doc = numberedLines(1000);   // 10 bytes a line
    machine->writeFile("ZEL.DOC", doc);
    keys({kF1, kEnd});
    run();
    // Byte 8000 ends line 800; the appended CR LF makes an empty line 801.
    EXPECT_EQ(textRow(15).substr(0, 8), "Line 800");
    EXPECT_EQ(textRow(16), std::string(65, ' '));
}

// Clicks count columns and rows from 0, while rowText counts rows from 1, so the key line in
// screen row 22 is clicked at 21.
TEST_F(HelpMenu, ClicksOnTheKeyLineScrollAndEscCloses) {
    start();
    machine->writeFile("ZEL.DOC", numberedLines(40));
    std::vector<std::string> seen;
    keys({kF1});
    // The text begins at column 7, which puts the down arrow at 7 + 16 = 23 and the up arrow at
    // 21. Columns 31, 41 and 36 lie in PgDn, End and Home. PgDn moves 14 lines, from 002 to 016.
    for (int column : {23, 23, 21, 31, 41, 36}) {
        virt::click(column, 21);
        record<std::string>(seen, firstShown);
    }
    // Column 52 is the middle of the word ESC in the key line.
    virt::click(52, 21);
    record<std::string>(seen, [] { return std::string(onScreen("Scroll keys") ? "open" : "closed"); });
    run();
    EXPECT_EQ(seen, (std::vector<std::string>{"Line 002", "Line 003", "Line 002", "Line 016", "Line 026", "Line 001",
                                              "closed"}));
    EXPECT_TRUE(onScreen("Item 4"));
}

// Separates pointing from pressing: the first check is taken between the move and the click, when
// the viewer must still be open.
TEST_F(HelpMenu, PressingAnotherTitleLeavesTheViewerForThatMenu) {
    start();
    machine->writeFile("ZEL.DOC", numberedLines(40));
    std::vector<bool> stillOpen;
    keys({kF1});
    virt::mouseMove(3, 0);   // pointing at File is not enough
    record<bool>(stillOpen, [] { return onScreen("Scroll keys"); });
    virt::click(3, 0);
    run();
    ASSERT_EQ(stillOpen.size(), 1u);
    EXPECT_TRUE(stillOpen[0]);
    EXPECT_FALSE(onScreen("Scroll keys"));
    EXPECT_TRUE(onScreen("Open old menu..."));
}

// Enter closes the viewer as Esc does. It must go back to the menu screen itself, with no
// pull-down left open, even though the viewer belongs to the Help menu.
TEST_F(HelpMenu, EnterClosesTheViewerAndTheMenuScreenIsRedrawn) {
    start();
    machine->writeFile("ZEL.DOC", numberedLines(40));
    keys({kF1, kEnter});
    run();
    EXPECT_FALSE(onScreen("Scroll keys"));
    EXPECT_FALSE(onScreen("How to use"));
    EXPECT_TRUE(onScreen("Item 4"));
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    EXPECT_TRUE(program.windowBuffer);
}

TEST_F(HelpMenu, TheBlankerOverTheViewerGivesTheSameViewBack) {
    start();
    machine->writeFile("ZEL.DOC", numberedLines(40));
    std::vector<std::string> screens;
    // A screen row is 81 characters with its line end, so this keeps the first 24 rows. The clock
    // moves on while the blanker runs and would make equal views differ.
    auto shot = [] { return virt::screenText().substr(0, 81 * 24); };   // all but the clock's row
    keys({kF1, kPgDn});
    record<std::string>(screens, shot);
    // 16 seconds without input goes past the 15 set in the settings line.
    virt::advance(16000);
    for (int i = 0; i < 5; ++i) virt::advance(20);
    // Attribute 0 is black on black, so the middle of the screen, covered by the viewer before,
    // now shows nothing.
    record<std::string>(screens, [] { return std::string(virt::attrAt(40, 12) == 0 ? "dark" : "lit"); });
    // The x only wakes the screen. The shot after it must equal the first one, and Down then moves
    // from 015 to 016.
    keys({kX});
    record<std::string>(screens, shot);
    keys({kDown});
    record<std::string>(screens, firstShown);
    run();
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[1], "dark");
    EXPECT_EQ(screens[2], screens[0]);
    EXPECT_EQ(screens[3], "Line 016");   // the waking key did not scroll; the next one did
}

// ---- About -----------------------------------------------------------------

TEST_F(HelpMenu, AboutShowsItsBoxAndGoesBackToTheMenu) {
    start();
    std::vector<bool> box;
    keys({kAltH, kA});
    record<bool>(box, [] {
        return onScreen("ABOUT ZEL 3.1 for DOS") &&
               onScreen("ZEL is a menu system to make it easier to run programs.") &&
               onScreen("There's also a ZEL 3.1 for Windows.") && onScreen("Click mouse or hit key to continue.");
    });
    keys({kX});
    run();
    ASSERT_EQ(box.size(), 1u);
    EXPECT_TRUE(box[0]);
    EXPECT_FALSE(onScreen("ABOUT ZEL"));
    EXPECT_TRUE(onScreen("About ZEL..."));   // the pull-down is back, on its About line
    // The divider counts as a line: H is 1, E is 2, the divider 3 and About 4.
    EXPECT_EQ(choice.choiceLine, 4);
}

// The size in the name is the distance between the corners. With both edges counted the frame
// takes 65 columns and 14 rows.
TEST_F(HelpMenu, AboutBoxIs64By13) {
    start();
    keys({kAltH, kA});
    run();
    // Centred: columns 8 to 72, rows 7 to 20.
    EXPECT_EQ(virt::rowText(7).substr(7, 65), "\xC9" + std::string(63, '\xCD') + "\xBB");
    EXPECT_EQ(virt::rowText(20).substr(7, 1), "\xC8");
    EXPECT_NE(virt::rowText(8).find("ABOUT ZEL 3.1 for DOS"), std::string::npos);
}

// ---- The documents that ship --------------------------------------------

std::string stagedFile(const std::string& name) {
    // Binary mode keeps the CR LF pairs as they are in the file, which the test below checks. A
    // file that can't be opened gives an empty string, not an error.
    std::ifstream f(std::filesystem::path(ZEL_STAGE_DIR) / name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Holds the real documents to the viewer's limits, so that none of their text is cut off at the
// right or at the end. A failure names the document and the line.
TEST(HelpDocumentsShipped, FitTheViewerAsPlainCrLfText) {
    for (const char* name : {"ZEL.DOC", "ZEL-ED.DOC", "ZEL-LITE.DOC"}) {
        SCOPED_TRACE(name);
        const std::string doc = stagedFile(name);
        ASSERT_FALSE(doc.empty()) << "not staged";
        EXPECT_LE(doc.size(), 8000u);   // the viewer shows no more
        EXPECT_EQ(doc.substr(doc.size() - 2), "\r\n");
        std::size_t start = 0;
        int line = 1;
        for (std::size_t p = 0; p < doc.size(); ++p) {
            // Unsigned, so that characters from 128 up pass the test for control characters; as
            // negative values they would count as less than 32.
            unsigned char c = static_cast<unsigned char>(doc[p]);
            if (c == '\r') {
                // If CR is the very last byte, doc[p + 1] is the string's closing null, so the
                // check fails without reading outside.
                ASSERT_EQ(doc[p + 1], '\n') << "line " << line;
                EXPECT_LE(p - start, 65u) << "line " << line << " is cut in the viewer";
                start = p + 2;
                // Steps over the LF of the pair. An LF without a CR is not skipped and is reported
                // below as a control character, as a tab is.
                ++p;
                ++line;
            } else {
                EXPECT_FALSE(c < 32 || c == 127) << "control character " << int(c) << " on line " << line;
            }
        }
    }
}

}  // namespace
