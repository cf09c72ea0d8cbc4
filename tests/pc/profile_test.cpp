#include <gtest/gtest.h>
#include "pc/dos.h"
#include "pc/memory.h"
#include "pc/mouse.h"
#include "pc/profile.h"
#include "pc/video.h"
#include "tests/support/machine.h"

TEST(Profile, ParsesDospcOverDefaults) {
    using pc::Display;
    struct Case {
        const char* text;
        int major, minor;
        Display display;
        bool mouse;
        unsigned ems, mem;
    } cases[] = {
        {"", 5, 0, Display::vga, true, 1024, 420},
        {"dos=3.20 display=cga mouse=off ems=0 mem=200", 3, 20, Display::cga, false, 0, 200},
        {"  DOS=3.3\tDisplay=MONO  ", 3, 30, Display::mono, true, 1024, 420},
        {"dos=6 display=ega", 6, 0, Display::ega, true, 1024, 420},
        // Typos and bad values change nothing.
        {"dos=five display=hercules mouse=maybe ems=-1 mem=99999 colour=on junk", 5, 0, Display::vga, true, 1024, 420},
        {"mem=64 mem=128", 5, 0, Display::vga, true, 1024, 128},
    };
    for (const Case& c : cases) {
        pc::Profile p = pc::parseProfile(c.text, pc::Profile{});
        EXPECT_EQ(p.dosMajor, c.major) << c.text;
        EXPECT_EQ(p.dosMinor, c.minor) << c.text;
        EXPECT_EQ(p.display, c.display) << c.text;
        EXPECT_EQ(p.mouse, c.mouse) << c.text;
        EXPECT_EQ(p.emsKB, c.ems) << c.text;
        EXPECT_EQ(p.memKB, c.mem) << c.text;
    }
}

// A larger terminal shows the screen in its middle unless told the corner.
TEST(Profile, WhereTheScreenStands) {
    using pc::ScreenPlace;
    EXPECT_EQ(pc::parseProfile("", pc::Profile{}).blankUnitSeconds, 15);
    EXPECT_EQ(pc::parseProfile("blankunit=1", pc::Profile{}).blankUnitSeconds, 1);
    EXPECT_EQ(pc::parseProfile("blankunit=0 blankunit=16", pc::Profile{}).blankUnitSeconds, 15);
    EXPECT_EQ(pc::parseProfile("", pc::Profile{}).screen, ScreenPlace::centre);
    EXPECT_EQ(pc::parseProfile("screen=corner", pc::Profile{}).screen, ScreenPlace::corner);
    EXPECT_EQ(pc::parseProfile("SCREEN=Corner screen=center", pc::Profile{}).screen, ScreenPlace::centre);
}

// The program refuses to start on a word it does not understand, naming it.
TEST(Profile, TheFirstWordNotUnderstoodIsNamed) {
    struct Case { const char* text; const char* bad; } cases[] = {
        {"dos=3.20 display=cga mouse=off ems=0 mem=200", ""},
        {"display=vga mouse=of", "mouse=of"},
        {"DOS=five display=hercules", "DOS=five"},
        {"ems=-1", "ems=-1"},
        {"mem=99999", "mem=99999"},
        {"colour=on", "colour=on"},
        {"  junk dos=5", "junk"},
        {"display=", "display="},
        {"screen=corner screen=center screen=centre", ""},
        {"screen=middle", "screen=middle"},
    };
    for (const Case& c : cases) {
        std::string bad;
        pc::parseProfile(c.text, pc::Profile{}, &bad);
        EXPECT_EQ(bad, c.bad) << c.text;
    }
}

TEST(Profile, DisplayShapesTheVideoAnswers) {
    using pc::Display;
    struct Case { Display d; bool ega; int font; int mode; } cases[] = {
        {Display::vga, true, 16, 3}, {Display::ega, true, 14, 3}, {Display::cga, false, 8, 3}, {Display::mono, false, 14, 7},
    };
    for (const Case& c : cases) {
        pc::virt::Setup s;
        s.profile.display = c.d;
        s.profile.mouse = c.d != Display::cga;
        s.profile.dosMajor = 3;
        s.profile.dosMinor = 20;
        TestMachine m(s);
        EXPECT_EQ(pc::video::egaInfoAnswers(), c.ega);
        EXPECT_EQ(pc::video::fontHeight(), c.font);
        EXPECT_EQ(pc::video::startMode(), c.mode);
        EXPECT_EQ(pc::video::mode(), c.mode);
        EXPECT_EQ(pc::mouse::vectorInstalled(), c.d != Display::cga);
        EXPECT_EQ(pc::dos::version().major, 3);
        EXPECT_EQ(pc::dos::version().minor, 20);
    }
}

TEST(Memory, LargestFreeBlockShrinksWithWhatIsHeld) {
    pc::virt::Setup s;
    s.profile.memKB = 10;
    TestMachine m(s);
    EXPECT_EQ(pc::memory::largestFreeBlock(), 10240u);
    void* a = pc::memory::allocate(4001);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pc::memory::largestFreeBlock(), 10240u - 4001u);
    EXPECT_EQ(pc::memory::allocate(10240 - 4000), nullptr);
    void* b = pc::memory::allocate(10240 - 4001);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pc::memory::largestFreeBlock(), 0u);
    pc::memory::release(a, 4001);
    pc::memory::release(b, 10240 - 4001);
    EXPECT_EQ(pc::memory::largestFreeBlock(), 10240u);
}
