/*
 * Checks the main menu screen on a virtual PC whose screen memory is read back as text rows and
 * colour attributes. A test typically fills the shared globals settings, menu, program and screen,
 * calls rebuildMenuScreen for a full drawing and then compares cells. Later changes go through
 * updateHighlight, or through keepCurrentVisible and drawPage when the spacing or the item count
 * changed. The clock and idle tests build their own machine, because its start time has to be in
 * the Setup beforehand. Rows and columns count from 1, except the pointer position kept in
 * console, which counts from 0.
 */
#include "dos/widgets/menu_screen.h"
#include <gtest/gtest.h>
#include <string>
#include "pc/keyboard.h"
#include "pc/video.h"
#include "tests/dos/widgets/screen_fixture.h"

using namespace zel;
using namespace menulib;

namespace {

using namespace screentest;
using pc::virt::attrAt;
using pc::virt::charAt;
using pc::virt::rowText;

// Stands on rows 22 to 24 while all items fit on one page. cp437FromUtf8 gives one byte per box
// character, so a string index is the screen column minus one and substr can cut by column.
const std::string helpBar[3] = {
    cp437FromUtf8("│ ┌──────────────────────────────────────────────────────────────────────────┐ │"),
    cp437FromUtf8("└─┤   Highlight choice (hit arrow keys or first letter).   Then hit ENTER.   ├─┘"),
    cp437FromUtf8("  └──────────────────────────────────────────────────────────────────────────┘  "),
};
// Takes the place of helpBar when paging is on. The scroll marks go over blanks of the middle row,
// << on columns 29-30 and >> on 52-53.
const std::string pagingBar[3] = {
    cp437FromUtf8("│ ┌─────┬────────┬────────┬───────────────────────────┬───────┬────────┬─────┐ │"),
    cp437FromUtf8("└─┤  -  │  PgUp  │  Home  │    keys for more items    │  End  │  PgDn  │  +  ├─┘"),
    cp437FromUtf8("  └─────┴────────┴────────┴───────────────────────────┴───────┴────────┴─────┘  "),
};

struct MenuTest : ScreenTest {
    // The base constructor has just replaced settings as a whole, so the volume has to be set
    // after it. At '0' no tones are recorded; a test that wants them sets another volume itself.
    MenuTest() { settings.soundVolume = '0'; }

    // Has to come before the drawing, which depends on both settings. Tests that skip it get the
    // defaults, and their expected places show single spacing with the left column filled first.
    void arrange(bool single, bool across) {
        settings.singleSpacing = single;
        settings.acrossThenDown = across;
    }

    // The 38-cell strip of an item: three blanks, the name, blanks.
    static std::string strip(int item) {
        // Works for names of up to 35 characters, which "Item n" never reaches: item 10 gives 3
        // blanks, 7 characters and 28 blanks.
        std::string name = "Item " + std::to_string(item);
        return "   " + name + std::string(35 - name.size(), ' ');
    }
};

// Where an item stands, checked through its highlighted strip.
struct PlaceCase {
    // Becomes part of the generated test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* what;
    bool single, across;
    int count, item;
    // x is the column of the name's first letter, 6 on the left and 44 on the right; the strip
    // begins three cells before it.
    int x, row;
};

class ItemPlaces : public MenuTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ItemPlaces, CurrentItemStripStandsAtItsColumnAndRow) {
    const PlaceCase& c = GetParam();
    arrange(c.single, c.across);
    makeMenu(c.count);
    menu.currentItem = static_cast<std::int16_t>(c.item);
    rebuildMenuScreen();
    EXPECT_EQ(cellsText(c.x - 3, c.row, 38), strip(c.item));
    EXPECT_TRUE(attrsAre(c.x - 3, c.row, 38, attrOf(NormalHighlight)));
    // The neighbours must not be highlighted, which pins the strip to exactly 38 cells. For x = 6
    // it covers columns 3-40 and the neighbours are 2 and 41; for x = 44 they are 40 and 79.
    EXPECT_NE(attrAt(c.x - 4, c.row), attrOf(NormalHighlight));
    EXPECT_NE(attrAt(c.x + 35, c.row), attrOf(NormalHighlight));
    // No count in the table exceeds a page, 36 items single spaced or 18 double spaced, so the
    // page has to start at item 1.
    EXPECT_EQ(menu.firstShownItem, 1);
}

// Items use rows 4 to 21. Across, the row is 4 + (item - 1) / 2, so item 36 stands at 4 + 17 = 21;
// double spacing doubles the step and puts item 18 at 4 + 2 * 8 = 20. Down, a column holds 18
// items, or 9 when double spaced, so item 19 or item 10 opens the right column at row 4.
INSTANTIATE_TEST_SUITE_P(MenuScreen, ItemPlaces, ::testing::Values(
    PlaceCase{"AcrossSingleFirst", true, true, 36, 1, 6, 4},
    PlaceCase{"AcrossSingleSecond", true, true, 36, 2, 44, 4},
    PlaceCase{"AcrossSingleThird", true, true, 36, 3, 6, 5},
    PlaceCase{"AcrossSingleLast", true, true, 36, 36, 44, 21},
    PlaceCase{"AcrossDoubleThird", false, true, 18, 3, 6, 6},
    PlaceCase{"AcrossDoubleLast", false, true, 18, 18, 44, 20},
    PlaceCase{"DownDoubleFirst", false, false, 18, 1, 6, 4},
    PlaceCase{"DownDoubleNinth", false, false, 18, 9, 6, 20},
    PlaceCase{"DownDoubleTenth", false, false, 18, 10, 44, 4},
    PlaceCase{"DownSingleEighteenth", true, false, 36, 18, 6, 21},
    PlaceCase{"DownSingleNineteenth", true, false, 36, 19, 44, 4}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MenuTest, FrameStatusLineAndHelpBarCellForCell) {
    makeMenu(10);
    program.userTag = "AB";
    menu.menuName = "GAMES";
    rebuildMenuScreen();

    EXPECT_TRUE(attrsAre(1, 2, 80, attrOf(Frame)));
    EXPECT_EQ(rowText(3), cp437FromUtf8("┌") + std::string(78, '\xC4') + cp437FromUtf8("┐"));
    EXPECT_TRUE(attrsAre(1, 3, 80, attrOf(Frame)));
    // The walls stand beside every item row, and the colour has to change from Frame to Normal
    // directly next to them.
    for (int y = 4; y <= 21; ++y) {
        EXPECT_EQ(charAt(1, y), '\xB3') << y;
        EXPECT_EQ(charAt(80, y), '\xB3') << y;
        EXPECT_EQ(attrAt(1, y), attrOf(Frame));
        EXPECT_EQ(attrAt(80, y), attrOf(Frame));
        EXPECT_EQ(attrAt(2, y), attrOf(Normal));
        EXPECT_EQ(attrAt(79, y), attrOf(Normal));
    }
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(rowText(22 + r), helpBar[r]);
        EXPECT_TRUE(attrsAre(1, 22 + r, 80, attrOf(Frame)));
    }
    // Name centred about column 31, the tag at 39, the counter at 46.
    std::string status = rowText(25);
    EXPECT_EQ(status.substr(28, 5), "GAMES");
    EXPECT_EQ(status.substr(38, 2), "AB");
    // The counter fills 12 cells: the number right-aligned in three, " of ", then the count padded
    // with blanks.
    EXPECT_EQ(status.substr(45, 12), "  1 of 10   ");
    EXPECT_TRUE(attrsAre(1, 25, 80, attrOf(BottomBar)));
    // Items run down by default, so item 10 is still in the left column, at row 4 + 9 = 13.
    EXPECT_EQ(cellsText(6, 4, 7), "Item 1 ");
    EXPECT_EQ(cellsText(6, 13, 8), "Item 10 ");
}

struct PagingCase {
    const char* what;
    bool single;
    int count;
    bool paging;
};

class Paging : public MenuTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(Paging, PagingBarAndScrollBarAppearWithOneItemMoreThanAPage) {
    const PagingCase& c = GetParam();
    arrange(c.single, false);
    makeMenu(c.count);
    rebuildMenuScreen();
    EXPECT_EQ(screen.pagingOn, c.paging);
    if (c.paging) {
        // The first page: marks for the items after it, none before.
        EXPECT_EQ(rowText(22), pagingBar[0].substr(0, 79) + cp437FromUtf8("↓"));
        // Index 51 is column 52. Only the two cells of the mark differ from the plain bar, which
        // goes on at index 53.
        EXPECT_EQ(rowText(23), pagingBar[1].substr(0, 51) + ">>" + pagingBar[1].substr(53));
        EXPECT_EQ(rowText(24), pagingBar[2]);
    } else {
        for (int r = 0; r < 3; ++r) EXPECT_EQ(rowText(22 + r), helpBar[r]);
    }
    // Column 80 is the frame's wall without paging and the scroll bar's track with it. Row 6 is
    // checked apart, because the thumb covers the track there on the first page.
    for (int y = 7; y <= 20; ++y) EXPECT_EQ(charAt(80, y), c.paging ? '\xB0' : '\xB3') << y;
    EXPECT_EQ(charAt(80, 6), c.paging ? '\xFE' : '\xB3');
}

INSTANTIATE_TEST_SUITE_P(MenuScreen, Paging, ::testing::Values(
    PagingCase{"Single36", true, 36, false},
    PagingCase{"Single37", true, 37, true},
    PagingCase{"Double18", false, 18, false},
    PagingCase{"Double19", false, 19, true}),
    [](const auto& info) { return std::string(info.param.what); });

// Items 2 to 37 would fill the 36 places, yet the page starts at 3 and shows 35 items: 3 to 20 on
// the left and 21 to 37 on the right, which leaves row 21 empty on the right.
TEST_F(MenuTest, LastPageOf37ItemsStartsAtItem3WithTheLastPositionBlank) {
    makeMenu(37);
    menu.currentItem = 37;
    rebuildMenuScreen();
    EXPECT_EQ(menu.firstShownItem, 3);
    EXPECT_EQ(cellsText(3, 4, 38), strip(3));
    EXPECT_EQ(cellsText(3, 21, 38), strip(20));
    EXPECT_EQ(cellsText(41, 4, 38), strip(21));
    EXPECT_EQ(cellsText(41, 20, 38), strip(37));
    EXPECT_TRUE(attrsAre(41, 20, 38, attrOf(NormalHighlight)));
    EXPECT_EQ(cellsText(41, 21, 38), std::string(38, ' '));
    EXPECT_TRUE(attrsAre(41, 21, 38, attrOf(Normal)));

    // A page start past the end is pulled back to the last full page.
    menu.firstShownItem = 37;
    // No rebuild comes before this, so updateHighlight has to correct the page start by itself.
    updateHighlight();
    EXPECT_EQ(menu.firstShownItem, 3);
}

struct ScrollCase {
    const char* what;
    bool single;
    int count, first;
    int thumbRow;
    bool up, down;   // scroll marks shown
};

class ScrollBar : public MenuTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollBar, ThumbAndMarksShowWhereThePageIs) {
    const ScrollCase& c = GetParam();
    arrange(c.single, false);
    makeMenu(c.count);
    // With the first shown item also the current one, the rebuild has no reason to move the page.
    // The ASSERT below ends the case if it moved all the same, since the other expectations would
    // then mean nothing.
    menu.currentItem = static_cast<std::int16_t>(c.first);
    menu.firstShownItem = static_cast<std::int16_t>(c.first);
    rebuildMenuScreen();
    ASSERT_EQ(menu.firstShownItem, c.first);
    EXPECT_EQ(screen.thumbRow, c.thumbRow);
    // The track covers rows 6 to 20. Rows 4, 5, 21 and 22 hold the marks, or the plain wall when
    // no items lie in that direction.
    for (int y = 6; y <= 20; ++y) EXPECT_EQ(charAt(80, y), y == c.thumbRow ? '\xFE' : '\xB0') << y;
    for (int y = 4; y <= 22; ++y) EXPECT_EQ(attrAt(80, y), attrOf(Frame)) << y;
    EXPECT_EQ(cellsText(80, 4, 1), c.up ? cp437FromUtf8("↑") : cp437FromUtf8("│"));
    EXPECT_EQ(cellsText(80, 5, 1), c.up ? cp437FromUtf8("▲") : cp437FromUtf8("│"));
    EXPECT_EQ(cellsText(29, 23, 2), c.up ? "<<" : "  ");
    EXPECT_EQ(cellsText(80, 21, 1), c.down ? cp437FromUtf8("▼") : cp437FromUtf8("│"));
    EXPECT_EQ(cellsText(80, 22, 1), c.down ? cp437FromUtf8("↓") : cp437FromUtf8("│"));
    EXPECT_EQ(cellsText(52, 23, 2), c.down ? ">>" : "  ");
    // The marks must leave the rest of the bar alone: columns 1-28 before << and 31-51 between the
    // two marks.
    EXPECT_EQ(cellsText(1, 23, 28), pagingBar[1].substr(0, 28));
    EXPECT_EQ(cellsText(31, 23, 21), pagingBar[1].substr(30, 21));
}

// With 100 items and 36 to a page the last start is 100 - 36 + 1 = 65, which puts the thumb at the
// bottom and drops the down marks. Double spaced, start 19 shows items 19 to 36 of 40, so there is
// more on both sides.
INSTANTIATE_TEST_SUITE_P(MenuScreen, ScrollBar, ::testing::Values(
    ScrollCase{"FirstPage", true, 100, 1, 6, false, true},
    ScrollCase{"Item37", true, 100, 37, 14, true, true},
    ScrollCase{"LastPage", true, 100, 65, 20, true, false},
    ScrollCase{"DoubleSpacing", false, 40, 19, 18, true, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MenuTest, ThumbMovesWithThePageAndLeavesNoTrace) {
    makeMenu(100);
    rebuildMenuScreen();
    EXPECT_EQ(charAt(80, 6), '\xFE');
    // updateHighlight has to notice the new page start, redraw the items and move the thumb. Item
    // 40 is the fourth on a page that starts at 37, hence row 7.
    menu.firstShownItem = 37;
    menu.currentItem = 40;
    updateHighlight();
    EXPECT_EQ(charAt(80, 6), '\xB0');
    EXPECT_EQ(charAt(80, 14), '\xFE');
    EXPECT_EQ(cellsText(3, 7, 38), strip(40));
    EXPECT_TRUE(attrsAre(3, 7, 38, attrOf(NormalHighlight)));
}

TEST_F(MenuTest, ScrollBarComesBackAfterItemsAreAdded) {
    makeMenu(36);
    rebuildMenuScreen();
    menu.itemCount = 40;
    // makeMenu left the names past the old count empty, so they are filled in before the page is
    // drawn.
    for (int i = 37; i <= 40; ++i) {
        menu.itemNames[i] = "Item " + std::to_string(i);
        menu.itemCommands[i] = "PROG";
    }
    // Without a full rebuild, these three calls have to turn the help bar into the paging bar and
    // bring in the thumb and the down mark, since 40 items exceed the 36 places.
    keepCurrentVisible();
    drawPage();
    updateHighlight();
    EXPECT_EQ(rowText(23), pagingBar[1].substr(0, 51) + ">>" + pagingBar[1].substr(53));
    EXPECT_EQ(charAt(80, 6), '\xFE');
    EXPECT_EQ(cellsText(80, 21, 1), cp437FromUtf8("▼"));
}

struct CounterCase {
    const char* what;
    // A current of 0 means that no item is current; the counter then gives the range of items on
    // the page.
    int count, current;
    std::string shown;   // columns 46 to 57
};

class Counter : public MenuTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(Counter, CounterShowsTheItemOrThePageRange) {
    const CounterCase& c = GetParam();
    makeMenu(c.count);
    menu.currentItem = static_cast<std::int16_t>(c.current);
    rebuildMenuScreen();
    EXPECT_EQ(cellsText(46, 25, 12), c.shown);
    EXPECT_TRUE(attrsAre(46, 25, 12, attrOf(BottomBar)));
}

INSTANTIATE_TEST_SUITE_P(MenuScreen, Counter, ::testing::Values(
    CounterCase{"RangeOfFirstPage", 100, 0, "  1 to 36   "},
    CounterCase{"RangeOfShortMenu", 20, 0, "  1 to 20   "},
    CounterCase{"CurrentItem", 100, 12, " 12 of 100  "},
    CounterCase{"ThreeDigits", 500, 500, "500 of 500  "},
    CounterCase{"OneItem", 1, 1, "  1 of 1    "}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MenuTest, ShorterCountLeavesNoStrayDigit) {
    makeMenu(100);
    menu.currentItem = 100;
    rebuildMenuScreen();
    ASSERT_EQ(cellsText(46, 25, 12), "100 of 100  ");
    // " 99 of 99" is one cell shorter than "100 of 100", so without blanks after it the old final
    // 0 would stay at column 55.
    menu.itemCount = 99;
    menu.currentItem = 99;
    updateHighlight();
    EXPECT_EQ(cellsText(46, 25, 12), " 99 of 99   ");
}

struct ClockCase {
    const char* what;
    int year, month, day, hour, minute, second;
    // Fixed widths of 16 and 11 characters: a one-digit day or hour gets a leading blank, so
    // nothing after it shifts.
    std::string date, time;
};

class Clock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(Clock, StatusLineShowsDateAndTwelveHourTime) {
    const ClockCase& c = GetParam();
    // ScreenTest would already have built a machine with the default time, so this test makes its
    // own from the Setup and resets the drawing state by hand.
    pc::virt::Setup s;
    s.year = c.year;
    s.month = c.month;
    s.day = c.day;
    s.hour = c.hour;
    s.minute = c.minute;
    s.second = c.second;
    TestMachine machine(s);
    resetDrawingState();
    drawStatusLine();
    showClock();
    EXPECT_EQ(cellsText(1, 25, 3), "   ");
    EXPECT_EQ(cellsText(4, 25, 17), c.date + " ");
    EXPECT_EQ(cellsText(64, 25, 17), " " + c.time + "     ");
    EXPECT_TRUE(attrsAre(1, 25, 80, attrOf(BottomBar)));
}

// Hour 0 has to show as 12 am, hour 12 as 12 pm and hour 13 as 1 pm; a plain hour modulo 12 would
// give 0 for the first two.
INSTANTIATE_TEST_SUITE_P(MenuScreen, Clock, ::testing::Values(
    ClockCase{"FivePastNoon", 2026, 12, 22, 12, 5, 9, "Tue Dec 22, 2026", "12:05:09 pm"},
    ClockCase{"HalfPastMidnight", 2026, 12, 5, 0, 30, 0, "Sat Dec  5, 2026", "12:30:00 am"},
    ClockCase{"NineInTheMorning", 2027, 1, 1, 9, 0, 0, "Fri Jan  1, 2027", " 9:00:00 am"},
    ClockCase{"OneAfterNoon", 2026, 3, 9, 13, 0, 0, "Mon Mar  9, 2026", " 1:00:00 pm"},
    ClockCase{"LastSecond", 2026, 12, 31, 23, 59, 59, "Thu Dec 31, 2026", "11:59:59 pm"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MenuTest, EmptyMenuShowsItsNoticesAndNoCounter) {
    makeMenu(0);
    rebuildMenuScreen();
    // The 78 cells between the walls are 4 + 18 + 20 + 24 + 12, so the notices start at columns 6
    // and 44, just where the names of the two item columns start.
    EXPECT_EQ(rowText(4).substr(1, 78), std::string(4, ' ') + "The menu is empty." + std::string(20, ' ') +
                                            "Use \"Edit\" to add items." + std::string(12, ' '));
    EXPECT_TRUE(attrsAre(2, 4, 78, attrOf(Normal)));
    for (int y = 5; y <= 21; ++y) EXPECT_EQ(rowText(y).substr(1, 78), std::string(78, ' ')) << y;
    EXPECT_EQ(cellsText(40, 25, 18), std::string(18, ' '));
    // 0 stands for no item, and drawing an empty menu must not raise either value to 1.
    EXPECT_EQ(menu.firstShownItem, 0);
    EXPECT_EQ(menu.currentItem, 0);
    EXPECT_EQ(rowText(23), helpBar[1]);
}

TEST_F(MenuTest, HighlightMovesOnlyBetweenExecutableItems) {
    // An empty command makes item 2 a title. It can be current, but no strip on the page is
    // highlighted for it.
    makeMenu(10, {2});
    settings.soundVolume = '5';
    menu.currentItem = 2;
    rebuildMenuScreen();
    for (int y = 4; y <= 21; ++y) EXPECT_TRUE(attrsAre(2, y, 78, attrOf(Normal))) << y;

    menu.currentItem = 3;
    // Leaves only the tone of the coming move to be counted.
    pc::virt::tones().clear();
    updateHighlight();
    EXPECT_TRUE(attrsAre(3, 6, 38, attrOf(NormalHighlight)));
    EXPECT_TRUE(attrsAre(3, 5, 38, attrOf(Normal)));
    EXPECT_EQ(cellsText(46, 25, 10), "  3 of 10 ");
    ASSERT_EQ(pc::virt::tones().size(), 1u);
    // The pitch follows the item's place in the menu, here 200 + 120 = 320 Hz.
    EXPECT_EQ(pc::virt::tones()[0].first, 200 + 400 * 3 / 10);

    // A dialog that closed leaves its colour behind; the old strip still
    // goes back to Normal.
    draw.textAttr = attrOf(Window2);
    menu.currentItem = 4;
    updateHighlight();
    EXPECT_TRUE(attrsAre(3, 6, 38, attrOf(Normal)));
    EXPECT_TRUE(attrsAre(3, 7, 38, attrOf(NormalHighlight)));
}

TEST_F(MenuTest, HoveredPagingButtonIsHighlighted) {
    makeMenu(100);
    rebuildMenuScreen();
    // Buttons count from the left without the text in the middle: 2 is PgUp on columns 10-17 and 6
    // is + on columns 73-77. The separators beside them keep the frame colour.
    screen.hoveredButton = 2;
    menu.currentItem = 0;
    updateHighlight();
    EXPECT_TRUE(attrsAre(10, 23, 8, attrOf(FrameHighlight)));
    EXPECT_EQ(attrAt(9, 23), attrOf(Frame));
    EXPECT_EQ(attrAt(18, 23), attrOf(Frame));
    // The update has to put PgUp back to Frame as well as light the new button.
    screen.hoveredButton = 6;
    updateHighlight();
    EXPECT_TRUE(attrsAre(10, 23, 8, attrOf(Frame)));
    EXPECT_TRUE(attrsAre(73, 23, 5, attrOf(FrameHighlight)));
    EXPECT_EQ(cellsText(46, 25, 11), "  1 to 36  ");
}

TEST_F(MenuTest, ChangedSpacingClearsTheItemArea) {
    makeMenu(36);
    rebuildMenuScreen();
    // Item 2 moves from row 5 to row 6, so its old row has to be blanked. A column now holds 9
    // items, which takes item 10 from row 13 on the left to the top of the right column.
    settings.singleSpacing = false;
    keepCurrentVisible();
    drawPage();
    EXPECT_EQ(rowText(5).substr(1, 78), std::string(78, ' '));
    EXPECT_EQ(cellsText(3, 6, 38), strip(2));
    EXPECT_EQ(cellsText(41, 4, 38), strip(10));
}

struct TopBarCase {
    const char* what;
    bool fullMenus;
    // Counts only the titles shown, with 0 for none open: Help is 4 in the full menus but 3 in the
    // limited ones, which have no Adapt.
    int highlight;
    bool hintShown, modalPrompt;
    std::string row;
    int highlightFrom, highlightTo;   // columns of the open title, 0 for none
};

class TopBarRow : public MenuTest, public ::testing::WithParamInterface<TopBarCase> {};

TEST_P(TopBarRow, TitlesAndHintInTheirColours) {
    const TopBarCase& c = GetParam();
    program.fullMenus = c.fullMenus;
    // Has to follow the assignment of fullMenus, which decides the titles, and come before the bar
    // is drawn.
    setTopBarTitles();
    screen.hintShown = c.hintShown;
    screen.modalPrompt = c.modalPrompt;
    drawTopBar(c.highlight);
    std::string expect = c.row + std::string(80 - c.row.size(), ' ');
    EXPECT_EQ(rowText(1), expect);
    for (int x = 1; x <= 80; ++x) {
        // With both limits 0 this is false from column 1 on, so the whole row must have the TopBar
        // colour.
        bool open = x >= c.highlightFrom && x <= c.highlightTo;
        EXPECT_EQ(attrAt(x, 1), attrOf(open ? TopBarHighlight : TopBar)) << x;
    }
    EXPECT_EQ(screen.topBarHighlight, c.highlight);
    // The flag is set in each case, even in the modal one, where no hint text appears.
    EXPECT_TRUE(screen.hintShown);
    EXPECT_EQ(input.pressSeenInArea, c.highlight != 0);
}

// The titles take 35 cells and the gap 12, so a hint starts at column 48. The colour of an open
// title includes two blanks on each side: Edit stands on 13-16 and is coloured on 11-18.
const std::string fullTitles = "    File    Edit    Adapt    Help  " + std::string(12, ' ');
const std::string limitedTitles = "    File    Edit    Help  " + std::string(12, ' ');

// The ESC hint needs an open title and hintShown still false. With the flag already true the ALT
// text appears although Help is open, and modalPrompt leaves the hint out.
INSTANTIATE_TEST_SUITE_P(MenuScreen, TopBarRow, ::testing::Values(
    TopBarCase{"FullNoneOpen", true, 0, false, false, fullTitles + "<-- Hit ALT + first letter", 0, 0},
    TopBarCase{"FullEditOpened", true, 2, false, false, fullTitles + "<-- Hit ESC to leave menu", 11, 18},
    TopBarCase{"FullHelpHintSeen", true, 4, true, false, fullTitles + "<-- Hit ALT + first letter", 28, 35},
    TopBarCase{"FullAdaptModal", true, 3, false, true, fullTitles, 19, 27},
    TopBarCase{"LimitedNoneOpen", false, 0, false, false,
               limitedTitles + "Hit \"F1\" key for Help, or \"F5\" to quit", 0, 0},
    TopBarCase{"LimitedHelpOpened", false, 3, false, false, limitedTitles + "<-- Hit ESC to leave menu", 19, 26}),
    [](const auto& info) { return std::string(info.param.what); });

struct PointerCase {
    const char* what;
    bool single, across;
    int item;
    // The pointer stands 16 cells past the first letter of the name: 6 + 16 = 22 on the left and
    // 44 + 16 = 60 on the right.
    int column, row;
};

class Pointer : public MenuTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(Pointer, MouseIsPlacedOnTheCurrentItem) {
    const PointerCase& c = GetParam();
    // The mouse has to be running before the rebuild, because the rebuild is what places the
    // pointer.
    startMouse();
    arrange(c.single, c.across);
    makeMenu(18);
    menu.currentItem = static_cast<std::int16_t>(c.item);
    rebuildMenuScreen();
    EXPECT_EQ(console.mouseColumn + 1, c.column);
    EXPECT_EQ(console.mouseRow + 1, c.row);
}

INSTANTIATE_TEST_SUITE_P(MenuScreen, Pointer, ::testing::Values(
    PointerCase{"AcrossEvenItemRight", true, true, 2, 60, 4},
    PointerCase{"AcrossOddItemLeft", true, true, 5, 22, 6},
    PointerCase{"DownDoubleRightColumn", false, false, 10, 60, 4},
    PointerCase{"DownDoubleLeftColumn", false, false, 9, 22, 20}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MenuTest, RepaintAfterRunDrawsTheSameScreenAndDropsTypedKeys) {
    makeMenu(50);
    menu.currentItem = 7;
    rebuildMenuScreen();
    drawTopBar(0);
    std::string rows;
    // Row 25 is left out because it holds the clock; the time is checked separately below.
    for (int y = 1; y <= 24; ++y) rows += rowText(y);
    putTextAbsolute(1, 1, std::string(80, '#'), 0x07);
    putTextAbsolute(1, 12, std::string(80, '#'), 0x07);
    // The BIOS code of Enter, as if typed while the other program ran. It has to be gone
    // afterwards, or the menu could take it for a choice.
    pc::keyboard::pushKey(0x1C0D);
    input.openMenu = MenuCode::itemReady;
    windows.windowLevel = WindowLevel::one;

    repaintAfterRun();
    std::string after;
    for (int y = 1; y <= 24; ++y) after += rowText(y);
    EXPECT_EQ(after, rows);
    EXPECT_TRUE(attrsAre(3, 10, 38, attrOf(NormalHighlight)));
    EXPECT_EQ(cellsText(65, 25, 11), " 9:00:00 am");
    EXPECT_FALSE(pc::keyboard::keyAvailable());
    EXPECT_EQ(input.openMenu, MenuCode::none);
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    EXPECT_EQ(draw.textAttr, attrOf(Normal));
    EXPECT_FALSE(draw.soundsMuted);
}

TEST_F(MenuTest, RepaintAfterAFailedSwapEndsForTheBatchFile) {
    makeMenu(5);
    rebuildMenuScreen();
    program.swapResult = 1;
    program.batchWritten = true;
    program.programDir = "C:\\MENU\\";
    // The virtual PC reports the end of the program as an exception, so FAIL is reached only if
    // repaintAfterRun returns.
    try {
        repaintAfterRun();
        FAIL() << "the program went on";
    } catch (const pc::virt::ProgramExit& e) {
        EXPECT_EQ(e.code, 3);
    }
    EXPECT_EQ(rowText(1), std::string(80, ' '));
}

// Idle waiting on a clock that starts at 09:59:59.
struct IdleTest : ::testing::Test {
    // Static, because it runs while the fixture's members are still being initialised. The hour
    // stays at the default Setup's 9.
    static pc::virt::Setup lateSetup() {
        pc::virt::Setup s;
        s.minute = 59;
        s.second = 59;
        return s;
    }
    TestMachine machine{lateSetup()};
    IdleTest() {
        resetDrawingState();
        settings.soundVolume = '0';
        makeMenu(3);
        rebuildMenuScreen();
    }
    static std::string shownTime() { return cellsText(65, 25, 11); }
    // Dashes over the time reveal whether a pass redrew it: they stay if it did not.
    static void scratchTime() { putTextAbsolute(65, 25, "-----------", attrOf(BottomBar)); }
};

TEST_F(IdleTest, ClockIsRedrawnOncePerSecondAndInputIsLeftForTheCaller) {
    // These calls queue a script; each idleStep that waits uses up one entry.
    pc::virt::advance(400);
    pc::virt::advance(600);
    pc::virt::key(0x2D78);

    scratchTime();
    EXPECT_TRUE(idleStep());   // the first pass draws at once
    EXPECT_EQ(shownTime(), " 9:59:59 am");
    // Only minutes and seconds count, 3540 + 59 = 3599; the hour takes no part.
    EXPECT_EQ(idle.idleStart, 59 * 60 + 59);

    scratchTime();
    EXPECT_TRUE(idleStep());   // 09:59:59.40: the same second
    EXPECT_EQ(shownTime(), "-----------");

    EXPECT_TRUE(idleStep());   // 10:00:00: a new second
    EXPECT_EQ(shownTime(), "10:00:00 am");
    EXPECT_EQ(cellsText(4, 25, 16), "Tue Dec 22, 2026");
    EXPECT_EQ(pc::virt::pending(), 0u);

    // The key waits for readInput; with it there, a pass does not sleep
    // (an empty script would end the test if it did).
    ASSERT_TRUE(pc::keyboard::keyAvailable());
    EXPECT_TRUE(idleStep());
    EXPECT_TRUE(pc::keyboard::keyAvailable());
    EXPECT_EQ(pc::keyboard::readKey(), 0x2D78);
}

TEST_F(IdleTest, SleepsInThePcLayerBetweenSeconds) {
    pc::virt::advance(1000);
    pc::virt::advance(1000);
    std::uint64_t start = pc::virt::nowMs();
    // A pass draws first and waits afterwards. After two passes the screen therefore shows
    // 10:00:00 although the time is already 10:00:01, which the third pass draws before its wait
    // throws.
    idleStep();
    idleStep();
    EXPECT_EQ(shownTime(), "10:00:00 am");
    EXPECT_THROW(idleStep(), pc::virt::ScriptEnd);   // it waited again, with nothing left to come
    EXPECT_EQ(shownTime(), "10:00:01 am");
    EXPECT_EQ(pc::virt::nowMs() - start, 2000u);
}

TEST_F(IdleTest, ReturnsAtOnceWhenTheViewerMustRedraw) {
    windows.windowLevel = WindowLevel::viewerInterrupted;
    EXPECT_FALSE(idleStep());   // no wait: the script is empty
    restartIdleClock();
    // Negative is also what resetDrawingState sets, the state before any idle time is counted.
    EXPECT_LT(idle.idleStart, 0);
}

}  // namespace
