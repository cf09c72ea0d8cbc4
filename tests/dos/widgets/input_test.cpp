/*
 * Checks how readInput turns scripted keys, mouse events and pastes into a key, a command code and
 * a queued letter, and how the menu's highlight and page follow. A test builds the menu screen
 * first, starts the mouse if it needs one, queues events and then drains them, mostly through
 * readAll. Moves within the menu are carried out during the read and show in the globals menu and
 * screen, while choices such as opening a top bar menu come back to the caller as codes. Some
 * table tests skip the input and call the navigation functions directly, to pin down wrapping,
 * paging and the passing over of titles.
 */
#include "dos/widgets/input.h"
#include "dos/widgets/menu_navigation.h"
#include "dos/features/file_menu.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "dos/widgets/choice_box.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/video.h"
#include "tests/dos/widgets/screen_fixture.h"

using namespace zel;

namespace {

using namespace screentest;
namespace virt = pc::virt;

constexpr std::uint16_t kEnter = 0x1C0D, kF1 = 0x3B00, kF2 = 0x3C00, kF3 = 0x3D00, kF4 = 0x3E00,
                        kF5 = 0x3F00, kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00,
                        kHome = 0x4700, kEnd = 0x4F00, kSpace = 0x3920;
// With Alt the low byte is 0, so the scan code in the high byte is all there is to tell these keys
// apart.
constexpr std::uint16_t kAltQ = 0x1000, kAltW = 0x1100, kAltE = 0x1200, kAltI = 0x1700, kAltA = 0x1E00,
                        kAltS = 0x1F00, kAltF = 0x2100, kAltH = 0x2300, kAltM = 0x3200;

// What one readInput gave.
struct Got {
    // A key of 0 means the input was no plain character; what it asked for is then in code, and
    // letter can name a line in the menu to be opened.
    int key, code;
    char letter;
};

struct InputTest : ScreenTest {
    // choice is a global, so what an earlier test left in it has to be cleared.
    InputTest() { choice = ChoiceBox{}; }
    void showMenu(int count, std::initializer_list<int> titles = {}, bool across = false, bool single = true) {
        // Both settings decide the layout, so they must be in place before the screen is rebuilt.
        settings.acrossThenDown = across;
        settings.singleSpacing = single;
        makeMenu(count, titles);
        rebuildMenuScreen();
    }
    void withMouse() {
        startMouse();
        ASSERT_TRUE(console.mousePresent);
    }
    // Reads inputs until the script runs out.
    std::vector<Got> readAll() {
        std::vector<Got> got;
        try {
            for (;;) {
                int k = readInput();
                // Code and letter are copied at once, because they are globals that the next read
                // can change.
                got.push_back({k, input.commandCode, input.pendingLetter});
            }
        } catch (const virt::ScriptEnd&) {
        }
        // The read that the end of the script breaks off is not in the list. An empty list
        // therefore means that the events were dealt with, or ignored, without readInput
        // returning.
        return got;
    }
};

// ---- Moves ---------------------------------------------------------------

struct MoveCase {
    const char* name;
    // across numbers the items row by row, 1 on the left and 2 on the right; otherwise they run
    // down the left column first. single puts 18 rows in a column, double spacing 9.
    bool across, single;
    int count;
    // Numbers of the items that are titles, which the highlight must not rest on.
    std::vector<int> titles;
    int current, first;
    void (*move)();
    int wantCurrent, wantFirst;
};

struct MenuMoves : InputTest, ::testing::WithParamInterface<MoveCase> {};

TEST_P(MenuMoves, LandOnTheRightItemAndPage) {
    const MoveCase& c = GetParam();
    settings.acrossThenDown = c.across;
    settings.singleSpacing = c.single;
    makeMenu(c.count);
    // An item with an empty command is a title. This comes before the rebuild so that the screen
    // is made from the finished menu.
    for (int t : c.titles) menu.itemCommands[t] = "";
    rebuildMenuScreen();
    // Set after the rebuild, so the move starts from exactly the item and page of the case.
    menu.currentItem = static_cast<std::int16_t>(c.current);
    menu.firstShownItem = static_cast<std::int16_t>(c.first);
    c.move();
    EXPECT_EQ(menu.currentItem, c.wantCurrent);
    EXPECT_EQ(menu.firstShownItem, c.wantFirst);
}

// A single spaced page holds 36 items, so 40 items end with the page from 5. Wrapping keeps odd
// and even apart in both layouts: 7 goes to 1, 8 to 2. Turning a page moves 34 items and keeps the
// highlight's place: item 40 on the page from 35 would go to a page from 69, which is held at 65,
// giving item 70. When a move lands on a title it goes on, as from 7 past title 1 to 3, or stays
// put if nothing lies beyond.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuMoves,
    ::testing::Values(
        MoveCase{"DownAcrossOddLastWrapsTo1", true, true, 7, {}, 7, 1, moveDown, 1, 1},
        MoveCase{"DownAcrossEvenLastWrapsTo2", true, true, 8, {}, 8, 1, moveDown, 2, 1},
        MoveCase{"DownAcrossFromLeftOfLastRowWraps", true, true, 8, {}, 7, 1, moveDown, 1, 1},
        MoveCase{"DownDownwardsEvenLastWrapsTo2", false, true, 8, {}, 8, 1, moveDown, 2, 1},
        MoveCase{"DownDownwardsOddLastWrapsTo1", false, true, 7, {}, 7, 1, moveDown, 1, 1},
        MoveCase{"DownWrapsOnPastATitle", true, true, 7, {1}, 7, 1, moveDown, 3, 1},
        MoveCase{"DownDoubleSpacingWraps", true, false, 18, {}, 17, 1, moveDown, 1, 1},
        MoveCase{"DownScrollsThePage", true, true, 40, {}, 35, 1, moveDown, 37, 3},
        MoveCase{"DownStopsAtTheEndWithPaging", true, true, 40, {}, 39, 5, moveDown, 39, 5},
        MoveCase{"DownDownwardsStopsAtTheEndWithPaging", false, true, 40, {}, 40, 5, moveDown, 40, 5},
        MoveCase{"UpAcrossWrapsToLastOfThePage", true, true, 7, {}, 1, 1, moveUp, 7, 1},
        MoveCase{"UpAcrossWrapsPastATitle", true, true, 7, {7}, 1, 1, moveUp, 5, 1},
        MoveCase{"UpAcrossEvenWrapsToTheRightColumn", true, true, 7, {}, 2, 1, moveUp, 6, 1},
        MoveCase{"UpDownwardsWraps", false, true, 7, {}, 1, 1, moveUp, 7, 1},
        MoveCase{"UpDoubleSpacingWraps", false, false, 5, {}, 1, 1, moveUp, 5, 1},
        MoveCase{"UpWithPagingStaysOnItem1", true, true, 40, {}, 1, 1, moveUp, 1, 1},
        MoveCase{"UpWithPagingScrollsBack", true, true, 40, {}, 4, 3, moveUp, 2, 1},
        MoveCase{"UpWithNothingAboveShowsTheFirstPage", true, true, 40, {1}, 3, 3, moveUp, 3, 1},
        MoveCase{"RightDownwardsJumpsToTheOtherColumn", false, true, 20, {}, 2, 1, moveRight, 20, 1},
        MoveCase{"RightDownwardsWithoutItemThereStays", false, true, 20, {}, 3, 1, moveRight, 3, 1},
        MoveCase{"RightDownwardsDoubleSpacing", false, false, 12, {}, 2, 1, moveRight, 11, 1},
        MoveCase{"LeftDownwardsJumpsBack", false, true, 20, {}, 20, 1, moveLeft, 2, 1},
        MoveCase{"LeftDownwardsWithoutItemThereStays", false, true, 20, {}, 3, 1, moveLeft, 3, 1},
        MoveCase{"RightAcrossWraps", true, true, 7, {}, 7, 1, moveRight, 1, 1},
        MoveCase{"RightAcrossSkipsATitle", true, true, 5, {2}, 1, 1, moveRight, 3, 1},
        MoveCase{"RightOntoTitleAtEndWithPagingGoesBack", true, true, 40, {40}, 39, 5, moveRight, 39, 5},
        MoveCase{"LeftAcrossWraps", true, true, 7, {}, 1, 1, moveLeft, 7, 1},
        MoveCase{"PageDownOnePageOdd", true, true, 10, {}, 3, 1, pageDown, 9, 1},
        MoveCase{"PageDownOnePageEven", true, true, 10, {}, 4, 1, pageDown, 10, 1},
        MoveCase{"PageDownOnePageDoubleSpacing", true, false, 10, {}, 3, 1, pageDown, 9, 1},
        MoveCase{"PageDownTurnsAPage", false, true, 100, {}, 1, 1, pageDown, 35, 35},
        MoveCase{"PageDownNearTheEndGoesToTheLastPage", false, true, 100, {}, 40, 35, pageDown, 70, 65},
        MoveCase{"PageDownDoubleSpacingLastPage", false, false, 40, {}, 1, 1, pageDown, 23, 23},
        MoveCase{"PageDownOnTitleMovesUp", false, true, 100, {35}, 1, 1, pageDown, 34, 33},
        MoveCase{"PageUpTurnsAPage", false, true, 100, {}, 70, 65, pageUp, 36, 31},
        MoveCase{"PageUpNearTheStartGoesToTheFirstPage", false, true, 100, {}, 40, 35, pageUp, 6, 1},
        MoveCase{"PageUpOnePageOdd", true, true, 10, {}, 7, 1, pageUp, 1, 1},
        MoveCase{"PageUpOnePageEven", true, true, 10, {}, 8, 1, pageUp, 2, 1},
        MoveCase{"PageUpOnTitleMovesDown", true, true, 10, {1}, 7, 1, pageUp, 3, 1},
        MoveCase{"OtherColumnFromTheRight", false, true, 30, {}, 25, 1, otherColumnItem, 7, 1},
        MoveCase{"OtherColumnFromTheLeft", false, true, 30, {}, 7, 1, otherColumnItem, 25, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The paging buttons move the page, and only 2 and 5 move the highlight.
struct ButtonCase {
    int button, first, wantFirst, wantCurrent;
};

struct PagingButtons : InputTest, ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PagingButtons, MoveThePage) {
    const ButtonCase& c = GetParam();
    showMenu(100);
    menu.firstShownItem = static_cast<std::int16_t>(c.first);
    // The highlight starts on the fifth item of the page, so a button that moves it along with the
    // page can be told from one that leaves it.
    menu.currentItem = static_cast<std::int16_t>(c.first + 4);
    applyPagingButton(c.button);
    EXPECT_EQ(menu.firstShownItem, c.wantFirst);
    EXPECT_EQ(menu.currentItem, c.wantCurrent);
}

// Buttons 1 and 6 shift the page by two and stop at the ends, 2 and 5 turn a page, 3 and 4 show
// the first and the last page. Buttons 3 and 4 can leave the highlight out of sight: from the page
// at 35, button 3 shows items 1 to 36 while the current item stays 39.
INSTANTIATE_TEST_SUITE_P(Table, PagingButtons,
                         ::testing::Values(ButtonCase{1, 5, 3, 9}, ButtonCase{1, 1, 1, 5},
                                           ButtonCase{2, 35, 1, 5}, ButtonCase{3, 35, 1, 39},
                                           ButtonCase{4, 1, 65, 5}, ButtonCase{5, 1, 35, 39},
                                           ButtonCase{6, 5, 7, 9}, ButtonCase{6, 65, 65, 69}));

// ---- Keys on the menu screen ---------------------------------------------

struct KeyCase {
    const char* name;
    bool across;
    int count;
    std::vector<int> titles;
    int current;      // -1: no highlight
    std::vector<std::uint16_t> keys;
    int wantCurrent, wantFirst;
};

struct MenuKeys : InputTest, ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeys, MoveTheHighlight) {
    const KeyCase& c = GetParam();
    settings.acrossThenDown = c.across;
    makeMenu(c.count);
    for (int t : c.titles) menu.itemCommands[t] = "";
    if (c.current > 0) menu.currentItem = static_cast<std::int16_t>(c.current);
    rebuildMenuScreen();
    if (c.current < 0) {
        // Item 0 means no highlight. updateHighlight takes the drawn one off too, so the first key
        // finds menu and screen in agreement.
        menu.currentItem = 0;
        updateHighlight();
    }
    for (std::uint16_t k : c.keys) virt::key(k);
    readAll();
    EXPECT_EQ(menu.currentItem, c.wantCurrent);
    EXPECT_EQ(menu.firstShownItem, c.wantFirst);
    // What is drawn must have followed the current item; checking the menu alone would miss a
    // highlight left behind on the screen.
    EXPECT_EQ(screen.drawnCurrent, c.wantCurrent);
}

// For 41 items the last page would start at 6, but a page starts on an odd item, so End shows it
// from 7. Its left column holds 7 to 24, which is why Left from title 41 lands on 23. Plus moves
// the page from 1 to 3 and takes the highlight along, since item 1 is no longer shown; Minus then
// brings the page back but leaves the highlight on 3.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuKeys,
    ::testing::Values(
        KeyCase{"SpaceIsRightAcross", true, 20, {}, 1, {kSpace}, 2, 1},
        KeyCase{"SpaceIsDownDownwards", false, 20, {}, 1, {kSpace}, 2, 1},
        KeyCase{"HomeOnTitleMovesRightAcross", true, 10, {1}, 5, {kHome}, 2, 1},
        KeyCase{"HomeOnTitleMovesDownDownwards", false, 10, {1}, 5, {kHome}, 2, 1},
        KeyCase{"EndShowsTheLastPage", false, 41, {}, 1, {kEnd}, 41, 7},
        KeyCase{"EndOnTitleMovesLeft", false, 41, {41}, 1, {kEnd}, 23, 7},
        KeyCase{"UpWithoutHighlightGoesToTheLast", false, 10, {}, -1, {kUp}, 10, 1},
        KeyCase{"DownWithoutHighlightGoesToTheFirstShown", false, 10, {}, -1, {kDown}, 1, 1},
        KeyCase{"LeftWithoutHighlightGoesToTheLast", false, 10, {}, -1, {kLeft}, 10, 1},
        // Without a highlight a key never lands on a title.
        KeyCase{"DownWithoutHighlightPassesATitle", false, 10, {1, 2}, -1, {kDown}, 3, 1},
        KeyCase{"RightWithoutHighlightPassesATitle", true, 10, {1}, -1, {kRight}, 2, 1},
        KeyCase{"UpWithoutHighlightPassesATitle", false, 10, {10}, -1, {kUp}, 9, 1},
        KeyCase{"SpaceWithoutHighlightPassesATitle", false, 10, {1}, -1, {kSpace}, 2, 1},
        KeyCase{"RightThenLeftAcross", true, 10, {}, 3, {kRight, kRight, kLeft}, 4, 1},
        KeyCase{"PlusScrollsOnTwo", false, 40, {}, 1, {'+'}, 3, 3},
        KeyCase{"PlusThenMinusScrollsBack", false, 40, {}, 1, {'+', '-'}, 3, 1},
        KeyCase{"PlusStopsAtTheLastPage", false, 40, {}, 1, {'+', '+', '+'}, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

struct LetterCase {
    int current;
    char key;
    int want;
};

struct FirstLetter : InputTest, ::testing::WithParamInterface<LetterCase> {};

TEST_P(FirstLetter, JumpsToTheNextExecutableItemWithThatLetter) {
    const LetterCase& c = GetParam();
    // Items 2 and 6 are titles, so Banana and Avocado match by letter but must be passed over.
    makeMenu(6, {2, 6});
    // Items count from 1, so the entry at 0 is a filler.
    const char* names[] = {"", "Apple", "Banana", "berry", "apricot", "Cherry", "Avocado"};
    for (int i = 1; i <= 6; ++i) menu.itemNames[i] = names[i];
    menu.currentItem = static_cast<std::int16_t>(c.current);
    rebuildMenuScreen();
    virt::key(static_cast<std::uint16_t>(c.key));
    readAll();
    EXPECT_EQ(menu.currentItem, c.want);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstLetter,
                         ::testing::Values(LetterCase{1, 'b', 3},     // the title Banana is skipped
                                           LetterCase{3, 'a', 4},     // letter case does not matter
                                           LetterCase{4, 'A', 1},     // wraps, skipping the title Avocado
                                           LetterCase{1, 'a', 4},     // its own letter moves on
                                           LetterCase{5, 'c', 5},     // the only match stays
                                           LetterCase{3, 'z', 3}));   // no match: stays

TEST_F(InputTest, FirstLetterWithoutHighlightSearchesFromItem1) {
    makeMenu(5);
    menu.itemNames[1] = "Word";
    menu.itemNames[4] = "Works";
    rebuildMenuScreen();
    menu.currentItem = 0;
    updateHighlight();
    virt::key('w');
    readAll();
    // Both names start with W, yet item 4 wins: without a highlight the search takes item 1 as its
    // starting point and looks at the items after it first.
    EXPECT_EQ(menu.currentItem, 4);
}

// The pointer has left the items on a later page: a letter no item starts
// with leaves that page and the missing highlight alone.
TEST_F(InputTest, LetterThatMatchesNothingKeepsThePageAndTheHighlight) {
    for (int current : {0, 40}) {
        SCOPED_TRACE(current);
        makeMenu(100);
        menu.firstShownItem = 37;
        // The page is first drawn with an item that is on it. The highlight is changed only
        // afterwards, so the pass with 0 begins on page 37 and not on the first page.
        menu.currentItem = 40;
        rebuildMenuScreen();
        menu.currentItem = static_cast<std::int16_t>(current);
        updateHighlight();
        virt::key('q');
        readAll();
        EXPECT_EQ(menu.firstShownItem, 37);
        EXPECT_EQ(screen.drawnFirst, 37);
        EXPECT_EQ(menu.currentItem, current);
        EXPECT_EQ(screen.drawnCurrent, current);
    }
}

TEST_F(InputTest, FirstLetterBringsAnItemOnAnotherPageIntoView) {
    makeMenu(100);
    menu.itemNames[80] = "Zebra";
    rebuildMenuScreen();
    virt::key('z');
    readAll();
    EXPECT_EQ(menu.currentItem, 80);
    EXPECT_LE(menu.firstShownItem, 80);
    // Only being in view is asked for, not an exact page: the item must lie between the first and
    // the last one shown.
    EXPECT_GE(menu.firstShownItem + itemsPerPage() - 1, 80);
    EXPECT_EQ(screen.drawnFirst, menu.firstShownItem);
}

TEST_F(InputTest, ArrowCodesAreUsedUpOnTheMenuScreen) {
    showMenu(10);
    for (std::uint16_t k : {kUp, kDown, kLeft, kRight, kHome, kEnd}) virt::key(k);
    // The move is already done when the read returns. A code left behind would let the caller act
    // on the same arrow a second time.
    for (const Got& g : readAll()) EXPECT_EQ(g.code, 0);
}

TEST_F(InputTest, KeysTypedBeforeTheWaitAreDiscarded) {
    input.inputContext = InputContext::fieldOrMessage;
    // These go straight into the keyboard buffer before readInput is called, while the scripted a
    // arrives during the wait.
    pc::keyboard::pushKey('q');
    pc::keyboard::pushKey('r');
    virt::text("a");
    std::vector<Got> got = readAll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].key, 'a');
}

// Keys the host hands over in one go while the menu waits (a terminal's
// burst read together with the key that ends the wait) were all typed then:
// none is dropped as typed ahead; keys that come while it is busy still are.
TEST_F(InputTest, KeysThatArriveTogetherDuringTheWaitAreAllKept) {
    input.inputContext = InputContext::fieldOrMessage;
    // Both keys are pushed in one scripted step, so they are in the buffer together when the wait
    // ends. Emptying the buffer before the second read would lose b.
    virt::call([] {
        pc::keyboard::pushKey('a');
        pc::keyboard::pushKey('b');
    });
    virt::advance(0);
    virt::keyWhileBusy('q');   // after a and b were read: typed while busy
    virt::text("c");
    std::string keys;
    for (const Got& g : readAll()) keys += char(g.key);
    EXPECT_EQ(keys, "abc");
}

// A paste is text for a field: on the menu screen its letters move nothing
// and its line break runs nothing; it gets one tone.
TEST_F(InputTest, APasteOnTheMenuScreenIsDroppedWithOneTone) {
    showMenu(10);
    settings.soundVolume = '5';
    menu.currentItem = 3;
    updateHighlight();
    virt::tones().clear();
    virt::paste("item\n7\n");
    // A real key after the paste shows that only the paste was dropped: the highlight goes from 3
    // to 4, and this key gives the single result.
    virt::key(kDown);
    std::vector<Got> got = readAll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(menu.currentItem, 4);
    EXPECT_NE(input.openMenu, MenuCode::itemReady);
    int refusals = 0;
    // The refusal tone is 110 Hz. The tones are filtered by pitch because moving the highlight can
    // sound as well.
    for (auto [hz, ms] : virt::tones()) refusals += hz == 110;
    EXPECT_EQ(refusals, 1);
}

TEST_F(InputTest, EnterOnAnItemRunsItAndReturnsEnter) {
    // With this setting Enter runs the item without asking first, so no further key has to be
    // scripted.
    settings.promptBeforeRun = '0';
    showMenu(10);
    menu.currentItem = 4;
    updateHighlight();
    virt::key(kEnter);
    std::vector<Got> got = readAll();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].key, 13);
    EXPECT_EQ(menu.currentItem, 4);
}

// ---- Shortcuts -------------------------------------------------------------

struct ShortcutCase {
    const char* name;
    std::uint16_t key;
    bool full;
    // Place of the menu in the top bar, counted from 1; 0 when the key opens none.
    int code;
    // Letter of the line to choose in the opened menu; 0 when the menu is only opened.
    char letter;
};

struct KeyShortcuts : InputTest, ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(KeyShortcuts, OpenTheirMenuWithTheirLetter) {
    const ShortcutCase& c = GetParam();
    // The titles depend on this flag, so it is set before setTopBarTitles.
    program.fullMenus = c.full;
    setTopBarTitles();
    showMenu(5);
    virt::key(c.key);
    std::vector<Got> got = readAll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].key, 0);
    EXPECT_EQ(got[0].code, c.code);
    EXPECT_EQ(got[0].letter, c.letter);
}

// The full bar has four titles and the limited one three, so Help is 4 or 3 and F1 changes its
// code with it. Rows with 0 and 0 are keys that open nothing in that mode; they still end the
// read, so one result is expected for them too.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyShortcuts,
    ::testing::Values(ShortcutCase{"F1", kF1, true, 4, 'H'}, ShortcutCase{"F1Limited", kF1, false, 3, 'H'},
                      ShortcutCase{"F2", kF2, true, 4, 'E'}, ShortcutCase{"F2Limited", kF2, false, 0, 0},
                      ShortcutCase{"F3", kF3, true, 0, 0}, ShortcutCase{"F4", kF4, true, 0, 0},
                      ShortcutCase{"F5", kF5, true, 1, 'X'}, ShortcutCase{"F5Limited", kF5, false, 1, 'X'},
                      ShortcutCase{"AltQ", kAltQ, true, 1, 'X'}, ShortcutCase{"AltF", kAltF, true, 1, 0},
                      ShortcutCase{"AltS", kAltS, true, 1, 'S'}, ShortcutCase{"AltI", kAltI, true, 1, 'I'},
                      ShortcutCase{"AltE", kAltE, true, 2, 0}, ShortcutCase{"AltM", kAltM, true, 2, 'M'},
                      ShortcutCase{"AltMLimited", kAltM, false, 0, 0},
                      ShortcutCase{"AltWLimited", kAltW, false, 2, 'W'}, ShortcutCase{"AltA", kAltA, true, 3, 0},
                      ShortcutCase{"AltALimited", kAltA, false, 0, 0}, ShortcutCase{"AltH", kAltH, true, 4, 0},
                      ShortcutCase{"AltHLimited", kAltH, false, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RequestCase {
    // Place of the open menu, 0 for none, and the command code that was read with it.
    int openMenu, code;
    bool full;
    int want;
};

struct NextRequested : InputTest, ::testing::WithParamInterface<RequestCase> {};

TEST_P(NextRequested, WrapsLeftAndRightOverTheTitles) {
    const RequestCase& c = GetParam();
    program.fullMenus = c.full;
    setTopBarTitles();
    // Places are turned into menu codes and back, because the same place can stand for another
    // menu when the bar is limited.
    input.openMenu = menuAtPlace(c.openMenu);
    input.commandCode = c.code;
    nextRequestedMenu();
    EXPECT_EQ(placeOf(input.requestedMenu), c.want);
}

// Left from place 1 wraps to 4, or to 3 when limited. A code that is itself a place asks for that
// title, so 2 gives 2, but 4 in the limited bar gives 0 because it has only three. Codes that are
// neither a place nor left or right also give 0.
INSTANTIATE_TEST_SUITE_P(Table, NextRequested,
                         ::testing::Values(RequestCase{1, cmdLeft, true, 4}, RequestCase{3, cmdLeft, true, 2},
                                           RequestCase{4, cmdRight, true, 1}, RequestCase{2, cmdRight, true, 3},
                                           RequestCase{3, cmdRight, false, 1}, RequestCase{1, cmdLeft, false, 3},
                                           RequestCase{0, cmdRight, true, 1}, RequestCase{1, 2, true, 2},
                                           RequestCase{1, 4, false, 0}, RequestCase{1, cmdDown, true, 0},
                                           RequestCase{1, -40, true, 0}));

// ---- The mouse on the menu screen ------------------------------------------

TEST_F(InputTest, PointerOverATitleHighlightsItAndAPressOpensIt) {
    showMenu(5);
    withMouse();
    virt::mouseMove(12, 0);   // "  Edit  "
    // Hovering alone returns nothing to the caller; it only changes the highlight while the read
    // goes on waiting.
    EXPECT_TRUE(readAll().empty());
    EXPECT_EQ(screen.topBarHighlight, 2);
    EXPECT_TRUE(attrsAre(11, 1, 8, attrOf(TopBarHighlight)));
    EXPECT_TRUE(attrsAre(1, 1, 10, attrOf(TopBar)));

    virt::mouseMove(30, 0);   // "  Help  "
    // The button is not let go in this script: the press is enough to open the menu.
    virt::mouseButtons(1);
    std::vector<Got> got = readAll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 4);
    EXPECT_TRUE(attrsAre(28, 1, 8, attrOf(TopBarHighlight)));
}

TEST_F(InputTest, LeavingTheTopBarTakesTheTitleHighlightAway) {
    showMenu(5);
    withMouse();
    virt::mouseMove(3, 0);
    virt::mouseMove(20, 8);
    readAll();
    // 0 means that no title is highlighted.
    EXPECT_EQ(screen.topBarHighlight, 0);
    EXPECT_TRUE(attrsAre(1, 1, 10, attrOf(TopBar)));
}

struct TitleCase {
    int column;
    bool full;
    int want;
};

struct TopBarColumns : InputTest, ::testing::WithParamInterface<TitleCase> {};

TEST_P(TopBarColumns, ChooseTheTitle) {
    const TitleCase& c = GetParam();
    program.fullMenus = c.full;
    setTopBarTitles();
    showMenu(5);
    withMouse();
    virt::mouseMove(c.column, 0);
    virt::mouseButtons(1);
    std::vector<Got> got = readAll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, c.want);
}

// Each title is tested at its edges: 0 to 9 is the first, 10 to 17 the second, 18 to 26 the third.
// The last one takes the rest of the row, so 78 gives 4, or 3 in the limited bar. Column 79 is
// left out because it is the Esc corner.
INSTANTIATE_TEST_SUITE_P(Table, TopBarColumns,
                         ::testing::Values(TitleCase{0, true, 1}, TitleCase{9, true, 1}, TitleCase{10, true, 2},
                                           TitleCase{17, true, 2}, TitleCase{18, true, 3}, TitleCase{26, true, 3},
                                           TitleCase{27, true, 4}, TitleCase{78, true, 4},
                                           TitleCase{27, false, 3}, TitleCase{78, false, 3}));

TEST_F(InputTest, TopRightCornerIsEsc) {
    showMenu(5);
    withMouse();
    virt::mouseMove(79, 0);
    // No button is pressed: reaching the corner is enough.
    std::vector<Got> got = readAll();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].key, 27);
}

TEST_F(InputTest, WithAMenuOpenMovingOntoAnotherTitleOpensIt) {
    showMenu(5);
    withMouse();
    input.openMenu = MenuCode::file;
    input.inputContext = InputContext::choiceBox;
    // Marks the first title as the open one, so that the pointer over it asks for nothing and only
    // the step onto Edit ends a read.
    drawTopBar(1);
    openWindow(1, 2, 37, 14);
    virt::mouseMove(3, 0);    // its own title: nothing
    virt::mouseMove(12, 0);   // Edit
    std::vector<Got> got = readAll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 2);
    // readAll went on to another read after this result, so the code is put back before
    // nextRequestedMenu looks at it.
    input.commandCode = got[0].code;
    nextRequestedMenu();
    EXPECT_EQ(input.requestedMenu, MenuCode::edit);
}

struct HoverCase {
    const char* name;
    bool across, single;
    int column, row;
    int want;   // the current item afterwards; the pointer starts on item 2
};

struct MenuHover : InputTest, ::testing::WithParamInterface<HoverCase> {};

TEST_P(MenuHover, PointerChoosesTheItemUnderIt) {
    const HoverCase& c = GetParam();
    settings.acrossThenDown = c.across;
    settings.singleSpacing = c.single;
    // Item 5 is a title, which the pointer must not highlight.
    makeMenu(30, {5});
    menu.currentItem = 2;
    rebuildMenuScreen();
    withMouse();
    virt::mouseMove(c.column, c.row);
    EXPECT_TRUE(readAll().empty());
    EXPECT_EQ(menu.currentItem, c.want);
    EXPECT_EQ(screen.drawnCurrent, c.want);
}

// The first item is on mouse row 3. Downwards, row 5 is item 3, and row 4 in the right column is 2
// + 18 = 20. With double spacing the blank row below belongs to its item, so across, row 6 on the
// right is still item 4. A title or an empty place inside the list keeps item 2, while the frame,
// the message line and the bottom bar clear the highlight.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuHover,
    ::testing::Values(HoverCase{"DownwardsLeftColumn", false, true, 10, 5, 3},
                      HoverCase{"DownwardsRightColumn", false, true, 50, 4, 20},
                      HoverCase{"AcrossLeftColumn", true, true, 10, 4, 3},
                      HoverCase{"AcrossRightColumn", true, true, 50, 4, 4},
                      HoverCase{"AcrossDoubleSpacingBetweenRows", true, false, 50, 6, 4},
                      HoverCase{"DownwardsDoubleSpacingRightColumn", false, false, 50, 3, 10},
                      HoverCase{"TitleKeepsThePreviousItem", false, true, 10, 7, 2},
                      HoverCase{"BeyondTheLastItemKeepsIt", false, true, 50, 20, 2},
                      HoverCase{"MessageLineTakesTheHighlightAway", false, true, 10, 1, 0},
                      HoverCase{"FrameTakesTheHighlightAway", false, true, 0, 8, 0},
                      HoverCase{"BottomBarTakesTheHighlightAway", false, true, 30, 23, 0},
                      HoverCase{"TopBarKeepsTheItem", false, true, 12, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, PressAloneHighlightsAndTheReleaseRunsTheItem) {
    settings.promptBeforeRun = '0';
    showMenu(10);
    withMouse();
    virt::mouseMove(10, 6);   // item 4
    virt::mouseButtons(1);
    // The button is still down at the end of this script, so nothing has run yet and no result
    // came back.
    EXPECT_TRUE(readAll().empty());
    EXPECT_EQ(menu.currentItem, 4);

    virt::mouseButtons(0);
    std::vector<Got> got = readAll();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].key, 13);
    EXPECT_EQ(menu.currentItem, 4);
}

TEST_F(InputTest, ReleaseWithoutAPressIsNoClick) {
    showMenu(10);
    withMouse();
    // The event skips the script, so the button is already down at the first look and no press is
    // ever seen. The release that follows must not run the item.
    pc::mouse::hostEvent(10, 6, 1);   // held before the program looked
    virt::mouseMove(10, 6);
    virt::mouseButtons(0);
    EXPECT_TRUE(readAll().empty());
}

TEST_F(InputTest, ThumbFollowsThePointerWhileHeld) {
    showMenu(100);
    withMouse();
    virt::mouseMove(79, 12);
    virt::mouseButtons(1);
    readAll();
    // A page of 36 out of 100 items leaves 65 as the last start. 6 rows below the first one the
    // division gives 28, and 29 is odd, so it is used as it is.
    EXPECT_EQ(menu.firstShownItem, 29);   // ((12 - 6) * 62 + 1) div 13 + 1
    EXPECT_EQ(virt::charAt(80, 13), '\xFE');
    EXPECT_EQ(screen.drawnFirst, 29);

    // The button is still held from the first script, so moving is enough. The same sum gives 57 +
    // 1 = 58 here.
    virt::mouseMove(79, 18);
    readAll();
    EXPECT_EQ(menu.firstShownItem, 59);   // 58 is even: on by one
    EXPECT_EQ(virt::charAt(80, 19), '\xFE');
    // The old place of the thumb must be drawn as plain track again.
    EXPECT_EQ(virt::charAt(80, 13), '\xB0');

    virt::mouseMove(79, 5);               // dragged onto the Home button
    readAll();
    EXPECT_EQ(menu.firstShownItem, 1);
}

TEST_F(InputTest, MovingOverTheScrollBarWithoutAButtonChangesNoPage) {
    showMenu(100);
    withMouse();
    virt::mouseMove(79, 12);
    readAll();
    EXPECT_EQ(menu.firstShownItem, 1);
}

TEST_F(InputTest, HoveringAPagingButtonHighlightsIt) {
    showMenu(100);
    withMouse();
    virt::mouseMove(66, 22);   // PgDn
    readAll();
    // The pointer marks the button, but without a press the page stays.
    EXPECT_EQ(screen.hoveredButton, 5);
    EXPECT_TRUE(attrsAre(64, 23, 8, attrOf(FrameHighlight)));
    EXPECT_EQ(menu.firstShownItem, 1);
}

TEST_F(InputTest, ClickOnPlusScrollsByTwo) {
    showMenu(100);
    withMouse();
    virt::click(74, 22);
    readAll();
    EXPECT_EQ(menu.firstShownItem, 3);
}

TEST_F(InputTest, ClickOnTheScrollBarArrowScrollsByTwo) {
    showMenu(100);
    withMouse();
    virt::click(79, 21);   // '+' at the foot of the scroll bar
    // The page starts at 3 here, so this click has two items to go back.
    readAll();
    EXPECT_EQ(menu.firstShownItem, 3);
    virt::click(79, 3);    // '-' at its head
    readAll();
    EXPECT_EQ(menu.firstShownItem, 1);
}

TEST_F(InputTest, HoldingPlusRepeatsAfterAPause) {
    showMenu(100);
    withMouse();
    virt::mouseMove(74, 22);
    virt::mouseButtons(1);
    // Ten steps of 50 ms hold the button for 500 ms. Four scrolls of two items in that time take
    // the page from 1 to 9.
    for (int i = 0; i < 10; ++i) virt::advance(50);
    virt::mouseButtons(0);
    readAll();
    // Steps at 0, 300, 400 and 500 ms.
    EXPECT_EQ(menu.firstShownItem, 9);
}

TEST_F(InputTest, PointerHidesAfterTwentyKeysAndComesBackWithTheMouse) {
    makeMenu(5);
    rebuildMenuScreen();
    withMouse();
    // In this context each z comes back as a key and does not search the menu.
    input.inputContext = InputContext::fieldOrMessage;
    // The counter is a global and the limit is tested to the key, so it has to start from 0.
    input.keysSinceMouse = 0;
    virt::text(std::string(19, 'z'));
    readAll();
    EXPECT_TRUE(pc::mouse::pointerShown()) << "after 19 keys";
    // The count goes on from the first readAll, so this is key number 20.
    virt::text("z");
    readAll();
    EXPECT_FALSE(pc::mouse::pointerShown()) << "after 20 keys";
    virt::mouseMove(40, 10);
    readAll();
    EXPECT_TRUE(pc::mouse::pointerShown()) << "after the mouse moved";
    EXPECT_EQ(input.keysSinceMouse, 0);
}

TEST_F(InputTest, PointerIsHiddenOnceTheInputIsRead) {
    showMenu(5);
    withMouse();
    // Starts the count afresh, so the pointer cannot be hidden by the rule of twenty keys.
    input.keysSinceMouse = 0;
    virt::key(kDown);
    // Called once and not through readAll, whose last read would wait again with the pointer
    // shown.
    EXPECT_EQ(readInput(), 0);
    EXPECT_FALSE(pc::mouse::pointerShown());
}

// ---- Fields and the viewer -------------------------------------------------

TEST_F(InputTest, ClickOnTheViewerKeyLineGivesItsKey) {
    showMenu(5);
    withMouse();
    input.inputContext = InputContext::viewer;
    // Columns on mouse row 21. The movement keys come back as a command code with key 0, Esc as
    // key 27 with code 0.
    struct { int column; int code; int key; } cases[] = {
        {21, cmdUp, 0}, {23, cmdDown, 0}, {26, cmdPgUp, 0}, {31, cmdPgDn, 0},
        {36, cmdHome, 0}, {41, cmdEnd, 0}, {52, 0, 27},
    };
    for (const auto& c : cases) {
        virt::click(c.column, 21);
        std::vector<Got> got = readAll();
        ASSERT_EQ(got.size(), 1u) << c.column;
        EXPECT_EQ(got[0].code, c.code) << c.column;
        EXPECT_EQ(got[0].key, c.key) << c.column;
    }
}

TEST_F(InputTest, SayGoodbyeEndsTheProgramWithCode0) {
    showMenu(5);
    menu.menuChanged = false;
    try {
        sayGoodbye();
        // Reached only if sayGoodbye comes back; the exit should arrive here as a ProgramExit
        // exception instead.
        FAIL() << "sayGoodbye returned";
    } catch (const virt::ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    // The flag is set before the exit and stays set, so it can be checked after the exception is
    // caught.
    EXPECT_TRUE(screen.modalPrompt);
}

}  // namespace
