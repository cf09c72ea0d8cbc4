#include <gtest/gtest.h>
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/env.h"
#include "pc/input.h"
#include "pc/keyboard.h"
#include "pc/process.h"
#include "pc/speaker.h"
#include "pc/video.h"
#include "tests/support/machine.h"

TEST(VirtualMachine, ProgramSeesItselfOnDriveC) {
    TestMachine m;
    EXPECT_EQ(pc::dos::programPath(), "C:\\MENU\\ZELMENU");
    EXPECT_EQ(pc::env::get("COMSPEC"), "C:\\MENU\\ZELCMD");
    EXPECT_EQ(pc::env::get("PROMPT"), "$P$G");
    EXPECT_EQ(pc::dos::fullPath("mainmenu.zel"), "C:\\MENU\\MAINMENU.ZEL");
    m.writeFile("MAINMENU.ZEL", "x");
    EXPECT_TRUE(pc::dos::fileExists("C:\\menu\\mainmenu.zel"));
}

TEST(VirtualMachine, ScriptReachesTheProgramOnlyWhenItWaits) {
    TestMachine m;
    pc::virt::key(0x1C0D);
    pc::virt::text("ab");
    EXPECT_FALSE(pc::keyboard::keyAvailable());
    pc::keyboard::flush();
    EXPECT_EQ(pc::virt::pending(), 3u);
    EXPECT_EQ(pc::keyboard::readKey(), 0x1C0D);
    EXPECT_EQ(pc::keyboard::readKey(), 0x1E61);
    EXPECT_TRUE(pc::waitForInput(100));
    EXPECT_EQ(pc::keyboard::readKey(), 0x3062);
    EXPECT_THROW(pc::keyboard::readKey(), pc::virt::ScriptEnd);
}

TEST(VirtualMachine, ClockStepsAndDelaysMoveVirtualTime) {
    pc::virt::Setup s;
    s.hour = 23;
    s.minute = 59;
    s.second = 59;
    s.month = 12;
    s.day = 31;
    TestMachine m(s);
    pc::virt::advance(1500);
    EXPECT_FALSE(pc::waitForInput(50));
    EXPECT_EQ(pc::virt::nowMs(), 1500u);
    pc::clock::DateTime t = pc::clock::now();
    EXPECT_EQ(t.year, 2027);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.hundredths, 50);
    pc::speaker::toneOn(440);
    pc::clock::delay(12);
    pc::speaker::toneOff();
    ASSERT_EQ(pc::virt::tones().size(), 1u);
    EXPECT_EQ(pc::virt::tones()[0], std::make_pair(440, 12));
}

TEST(VirtualMachine, ShiftIsHeldForTheKeyThatFollows) {
    TestMachine m;
    pc::virt::shift(true);
    pc::virt::key(0x5000);
    pc::virt::shift(false);
    pc::virt::key(0x4800);
    EXPECT_EQ(pc::keyboard::readKey(), 0x5000);
    EXPECT_TRUE(pc::keyboard::shiftFlags() & pc::keyboard::leftShift);
    EXPECT_EQ(pc::keyboard::readKey(), 0x4800);
    EXPECT_FALSE(pc::keyboard::shiftFlags() & pc::keyboard::leftShift);
    EXPECT_TRUE(pc::keyboard::shiftFlags() & pc::keyboard::numLock);
}

TEST(VirtualMachine, ScreenExitAndStdoutAreObservable) {
    TestMachine m;
    EXPECT_EQ(pc::virt::rowText(1), std::string(80, ' '));
    EXPECT_EQ(pc::virt::attrAt(80, 25), 0x07);
    std::uint8_t* v = pc::video::memory();
    v[(1 * 80 + 2) * 2] = 'Z';
    v[(1 * 80 + 2) * 2 + 1] = 0x1E;
    EXPECT_EQ(pc::virt::charAt(3, 2), 'Z');
    EXPECT_EQ(pc::virt::attrAt(3, 2), 0x1E);
    pc::process::writeStdout("refused\r\n");
    EXPECT_EQ(pc::virt::stdoutText(), "refused\r\n");
    try {
        pc::process::exit(3);
        FAIL();
    } catch (const pc::virt::ProgramExit& e) {
        EXPECT_EQ(e.code, 3);
    }
}

TEST(VirtualMachine, ChildProgramsAreRecordedWithTheirExitCode) {
    TestMachine m;
    m.writeFile("zelcmd", "");
    pc::virt::childExitCode(4);
    int code = -1;
    EXPECT_EQ(pc::process::run("C:\\MENU\\ZELCMD", "/C WP LETTER.TXT", code), pc::dos::ok);
    EXPECT_EQ(code, 4);
    ASSERT_EQ(pc::virt::childRuns().size(), 1u);
    EXPECT_EQ(pc::virt::childRuns()[0].program, "C:\\MENU\\ZELCMD");
    EXPECT_EQ(pc::virt::childRuns()[0].parameters, "/C WP LETTER.TXT");
    EXPECT_EQ(pc::process::run("C:\\MENU\\NOPE.EXE", "", code), pc::dos::fileNotFound);
    EXPECT_EQ(pc::process::run("C:\\NODIR\\NOPE.EXE", "", code), pc::dos::pathNotFound);
}
