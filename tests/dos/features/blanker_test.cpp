// The screen blanker: when it starts, what each style draws, and that the
// screen, the cursor and the pointer come back exactly, with the waking key
// or button swallowed.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "dos/widgets/choice_box.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/video.h"
#include "tests/dos/widgets/screen_fixture.h"

using namespace zel;

namespace {

using namespace screentest;
namespace virt = pc::virt;

constexpr std::uint16_t keyX = 0x2D78, keyY = 0x1579;

// Cells of the screen that are not dark.
struct Lit {
    int column, row;
    char ch;
    std::uint8_t attr;
};
std::vector<Lit> litCells() {
    std::vector<Lit> lit;
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c)
            if (virt::attrAt(c, r) != 0) lit.push_back({c, r, virt::charAt(c, r), virt::attrAt(c, r)});
    return lit;
}

// The screen is the one given, cell for cell, but for the clock on the
// status line, which moved on while the screen was dark.
::testing::AssertionResult sameScreen(const std::string& before) {
    const std::string now = videoCopy();
    for (int i = 0; i < 2000; ++i) {
        int column = i % 80 + 1, row = i / 80 + 1;
        if (row == 25 && column >= 65 && column <= 75) continue;
        if (now[2 * i] != before[2 * i] || now[2 * i + 1] != before[2 * i + 1])
            return ::testing::AssertionFailure() << "cell (" << column << "," << row << ") differs";
    }
    return ::testing::AssertionSuccess();
}

struct BlankerTest : ::testing::Test {
    static virt::Setup setupAt(int minute, int second) {
        virt::Setup s;
        s.minute = minute;
        s.second = second;
        return s;
    }
    TestMachine machine;
    explicit BlankerTest(virt::Setup s = setupAt(0, 0)) : machine(s) {
        resetDrawingState();
        resetBlankerState();
        choice = ChoiceBox{};
        settings.soundVolume = '0';
        settings.blankerDelay = '1';
        settings.blankerStyle = '3';
        makeMenu(6);
        rebuildMenuScreen();
    }
    // Ticks of the blanker: it sleeps 20 ms a tick in the PC layer.
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) virt::advance(20);
    }
    // Whether the screen is dark at this point of the script.
    static void expectDark(bool* dark) {
        virt::call([dark] { *dark = virt::attrAt(1, 1) == 0 && virt::attrAt(80, 25) == 0 && virt::attrAt(40, 12) == 0; });
    }
};

// ---- When it starts --------------------------------------------------------

struct DelayCase {
    const char* name;
    char digit;
    int seconds;
    int minute = 0, second = 0;   // the clock at the start, after 09:00
};

struct BlankerDelays : BlankerTest, ::testing::WithParamInterface<DelayCase> {
    BlankerDelays() : BlankerTest(setupAt(GetParam().minute, GetParam().second)) {}
};

TEST_P(BlankerDelays, StartAtTheFirstRefreshAfterMoreThanTheDelay) {
    settings.blankerDelay = GetParam().digit;
    bool darkAtDelay = true, darkAfter = false;
    virt::advance(GetParam().seconds * 1000);   // exactly the delay: not yet
    expectDark(&darkAtDelay);
    virt::advance(1000);                         // one second more: the next refresh blanks
    ticks(3);
    expectDark(&darkAfter);
    virt::key(keyX);
    virt::key(keyY);
    EXPECT_EQ(readInput(), 'y');
    EXPECT_FALSE(darkAtDelay);
    EXPECT_TRUE(darkAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlankerDelays,
    ::testing::Values(DelayCase{"15s", '1', 15}, DelayCase{"30s", '2', 30}, DelayCase{"1min", '3', 60},
                      DelayCase{"2min", '4', 120}, DelayCase{"4min", '5', 240}, DelayCase{"7min", '6', 420},
                      DelayCase{"10min", '7', 600}, DelayCase{"15min", '8', 900}, DelayCase{"20min", '9', 1200},
                      // Idle time is measured modulo the hour: 09:59:50 to 10:00:06.
                      DelayCase{"AcrossTheHour", '1', 15, 59, 50},
                      DelayCase{"20minAcrossTheHour", '9', 1200, 50, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlankerTest, OffNeverBlanks) {
    settings.blankerDelay = '0';
    bool dark = true;
    for (int s = 0; s < 3700; s += 60) virt::advance(60000);   // more than an hour, a minute at a time
    expectDark(&dark);
    virt::key(keyX);
    EXPECT_EQ(readInput(), 'x');
    EXPECT_FALSE(dark);
}

TEST_F(BlankerTest, InputRestartsTheIdlePeriod) {
    bool dark = true;
    virt::advance(10000);
    virt::key(keyX);
    EXPECT_EQ(readInput(), 'x');
    virt::advance(10000);   // 20 s since the start, 10 s since the key
    expectDark(&dark);
    virt::key(keyY);
    EXPECT_EQ(readInput(), 'y');
    EXPECT_FALSE(dark);
}

// ---- What comes back -------------------------------------------------------

TEST_F(BlankerTest, ScreenCursorAndPointerComeBackAndTheWakingKeyIsSwallowed) {
    startMouse();
    ASSERT_TRUE(console.mousePresent);
    placeMouse(30, 7);
    input.keysSinceMouse = 0;
    const std::string before = videoCopy();
    pc::video::setCursor(12, 4);
    bool dark = false, pointerHidden = false;
    virt::advance(16000);
    ticks(150);   // past the end of the first cycle
    expectDark(&dark);
    virt::call([&] { pointerHidden = !pc::mouse::pointerShown(); });
    virt::mouseMove(60, 20);   // moving does not wake it
    ticks(2);
    virt::key(keyX);
    virt::call([&] {
        // Back already while the next key is on its way.
        EXPECT_TRUE(sameScreen(before));
        EXPECT_EQ(pc::video::cursorColumn(), 12);
        EXPECT_EQ(pc::video::cursorRow(), 4);
        int x, y, b;
        pc::mouse::position(x, y, b);
        EXPECT_EQ(x / 8, 29);
        EXPECT_EQ(y / 8, 6);
        EXPECT_TRUE(pc::mouse::pointerShown());
    });
    virt::key(keyY);
    EXPECT_EQ(readInput(), 'y');
    EXPECT_TRUE(dark);
    EXPECT_TRUE(pointerHidden);
    EXPECT_LT(idle.idleStart, 0);
}

TEST_F(BlankerTest, AMouseButtonWakesItAndIsNotAClick) {
    startMouse();
    ASSERT_TRUE(console.mousePresent);
    const std::string before = videoCopy();
    bool dark = false;
    virt::advance(16000);
    ticks(5);
    expectDark(&dark);
    virt::mouseMove(20, 8);   // onto item 6: a click there would run it
    virt::mouseButtons(1);
    virt::call([&] { EXPECT_TRUE(sameScreen(before)); });
    virt::mouseButtons(0);
    virt::key(keyY);
    EXPECT_EQ(readInput(), 'y');
    EXPECT_TRUE(dark);
    EXPECT_TRUE(virt::childRuns().empty());
}

TEST_F(BlankerTest, ShiftAloneWakesItWhereTheHostReportsShift) {
    const std::string before = videoCopy();
    bool dark = false, back = false;
    virt::advance(16000);
    ticks(5);
    expectDark(&dark);
    virt::shift(true);
    virt::advance(20);
    virt::call([&] { back = sameScreen(before); });
    virt::shift(false);
    virt::key(keyY);
    EXPECT_EQ(readInput(), 'y');
    EXPECT_TRUE(dark);
    EXPECT_TRUE(back);
}

TEST_F(BlankerTest, SleepsTwentyMillisecondsATick) {
    bool dark = false;
    virt::advance(16000);
    for (int i = 0; i < 50; ++i) virt::advance(20);
    expectDark(&dark);
    virt::key(keyX);
    virt::key(keyY);
    std::uint64_t start = virt::nowMs();
    EXPECT_EQ(readInput(), 'y');
    EXPECT_TRUE(dark);
    EXPECT_EQ(virt::nowMs() - start, 16000u + 50 * 20);
    // One tick drawn per 20 ms waited, and the first at once.
    EXPECT_EQ(blanker.blankTick, 51);
}

TEST_F(BlankerTest, InterruptingTheViewerMakesItRedraw) {
    windows.windowLevel = WindowLevel::viewerShowing;
    virt::advance(16000);
    ticks(3);
    virt::key(keyX);
    EXPECT_EQ(readInput(), 0);   // at once, for the viewer to redraw
    EXPECT_EQ(windows.windowLevel, WindowLevel::viewerInterrupted);
    EXPECT_EQ(virt::pending(), 0u);
    EXPECT_FALSE(pc::keyboard::keyAvailable());
}

// ---- What each style draws -------------------------------------------------

struct StyleCase {
    const char* name;
    char style;
    std::string chars;          // what may be drawn; empty: nothing
    int lastStartColumn;        // figures start in columns 1 up to this
    int every;                  // a figure on every n-th tick
    int runMin, runMax;         // length of one figure
};

struct BlankerStyles : BlankerTest, ::testing::WithParamInterface<StyleCase> {};

// Splits the lit cells into horizontal runs of one character.
struct Figure {
    int column, row, length;
    char ch;
};
std::vector<Figure> figuresOf(const std::vector<Lit>& lit) {
    std::vector<Figure> runs;
    for (const Lit& l : lit) {
        if (!runs.empty() && runs.back().row == l.row && runs.back().column + runs.back().length == l.column &&
            runs.back().ch == l.ch)
            ++runs.back().length;
        else
            runs.push_back({l.column, l.row, 1, l.ch});
    }
    return runs;
}

TEST_P(BlankerStyles, DrawTheirFiguresOnADarkScreen) {
    const StyleCase& c = GetParam();
    settings.blankerStyle = c.style;
    blanker.style = c.style - '0';
    for (int cycle = 0; cycle < 3; ++cycle) {
        pc::clock::delay(2040);
        for (int tick = 0; tick < 102; ++tick) {
            // One figure at a time, so that each can be measured.
            setCellAttributes(2000, 1, 1, 0);
            blankerTick();
            std::vector<Lit> lit = litCells();
            for (const Lit& l : lit) {
                EXPECT_NE(c.chars.find(l.ch), std::string::npos) << c.name << " drew " << int(l.ch);
                EXPECT_GE(l.attr, 2);
                EXPECT_LE(l.attr, 15);
            }
            std::vector<Figure> runs = figuresOf(lit);
            if (c.chars.empty() || tick % c.every != 0) {
                EXPECT_TRUE(lit.empty()) << c.name << " tick " << tick;
                continue;
            }
            ASSERT_EQ(runs.size(), 1u) << c.name << " tick " << tick;
            EXPECT_GE(runs[0].column, 1);
            EXPECT_LE(runs[0].column, c.lastStartColumn);
            EXPECT_GE(runs[0].length, c.runMin);
            EXPECT_LE(runs[0].length, c.runMax);
        }
    }
}

const std::string message40 = "Forty characters of a message, exactly!!";

INSTANTIATE_TEST_SUITE_P(
    Table, BlankerStyles,
    ::testing::Values(StyleCase{"Blank", '1', "", 0, 0, 0, 0},
                      StyleCase{"Stars", '3', "\xF9\xFA", 79, 1, 1, 1},
                      StyleCase{"Faces", '4', "\x01\x02", 79, 2, 1, 1},
                      StyleCase{"Bars", '5', "\xDB\xDC", 55, 5, 5, 24},
                      StyleCase{"Lines", '6', "\xC4\xCD", 55, 3, 5, 24}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlankerTest, TheMessageOfFortyCharactersLandsInColumnsOneTo39OncePerCycle) {
    settings.blankerStyle = '2';
    settings.blankerMessage = message40;
    blanker.style = 2;
    std::set<int> columns, rows;
    for (int cycle = 0; cycle < 600; ++cycle) {
        pc::clock::delay(2040);   // a cycle's time: a new seed from the clock
        for (int tick = 0; tick < 102; ++tick) {
            setCellAttributes(2000, 1, 1, 0);
            blankerTick();
            std::vector<Lit> lit = litCells();
            if (tick != 0) {
                ASSERT_TRUE(lit.empty()) << "tick " << tick;
                continue;
            }
            ASSERT_EQ(lit.size(), 40u);
            std::string text;
            for (const Lit& l : lit) text += l.ch;
            EXPECT_EQ(text, message40);
            EXPECT_EQ(lit.front().row, lit.back().row);
            columns.insert(lit.front().column);
            rows.insert(lit.front().row);
        }
    }
    EXPECT_EQ(*columns.begin(), 1);
    EXPECT_EQ(*columns.rbegin(), 39);
    EXPECT_EQ(*rows.begin(), 1);
    EXPECT_EQ(*rows.rbegin(), 25);
}

TEST_F(BlankerTest, EachCycleDarkensTheScreenAgainKeepingItsCharacters) {
    const std::string before = videoCopy();
    settings.blankerStyle = '1';
    blanker.style = 1;
    blankerTick();
    std::string dark = videoCopy();
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(dark[2 * i], before[2 * i]);
        EXPECT_EQ(dark[2 * i + 1], 0);
    }
    putTextAbsolute(1, 1, "lit", 0x1E);
    for (int tick = 1; tick < 102; ++tick) blankerTick();
    EXPECT_EQ(virt::attrAt(1, 1), 0x1E);   // still lit at the cycle's last tick
    blankerTick();
    EXPECT_EQ(virt::attrAt(1, 1), 0);      // the next cycle starts dark
}

TEST_F(BlankerTest, MixedPicksOneOfTheFiveFiguresEachCycle) {
    settings.blankerStyle = '7';
    std::set<int> styles;
    for (int cycle = 0; cycle < 200; ++cycle) {
        pc::clock::delay(2040);   // a new seed from the clock each cycle
        for (int tick = 0; tick < 102; ++tick) {
            blankerTick();
            if (tick == 0) styles.insert(blanker.style);
        }
    }
    EXPECT_EQ(styles, (std::set<int>{2, 3, 4, 5, 6}));
}

TEST_F(BlankerTest, MonochromeDrawsEverythingInAttribute7) {
    settings.colorScheme = '0';
    settings.blankerStyle = '3';
    blanker.style = 3;
    for (int tick = 0; tick < 102; ++tick) blankerTick();
    std::vector<Lit> lit = litCells();
    ASSERT_FALSE(lit.empty());
    for (const Lit& l : lit) EXPECT_EQ(l.attr, 0x07);
}

}  // namespace
