#include <gtest/gtest.h>

#include <string>
#include "tests/win/support/fake_host.h"
#include "wincommon/command_checker.h"
#include "wincommon/common_unit.h"

using namespace wincommon;
using namespace menulib;

namespace {

struct Disk : ::testing::Test {
    void SetUp() override {
        unit.cdForm = false;
        fakehost::reset();
        fakehost::addFile("C:\\WP\\WP.EXE");
        fakehost::addFile("C:\\WP.EXE");
        fakehost::addFile("C:\\UTIL\\LIST.COM");
        fakehost::addFile("Z:\\GAMES\\X.EXE");
        fakehost::addFile("C:\\MENU\\ZELW.EXE");
        fakehost::addDirectory("Z:\\GAMES");
        fakehost::setPath("C:\\DOS;C:\\WP");
        fakehost::setCurrent("C:\\MENU");
    }
    static std::string normalized(const char* command) {
        Text t(command);
        normalizeCommand(t);
        return t.str();
    }
};

TEST_F(Disk, NormalizeGivesTheExplicitDriveCdProgramForm) {
    fakehost::addDirectory("Z:\\");
    struct { const char* before; const char* after; bool cdForm; } cases[] = {
        {"C:\\WP\\WP.EXE /X", "C:~CD \\WP~WP.EXE /X", true},
        {"C:\\WP.EXE", "C:~CD\\~WP.EXE", true},
        {"\\UTIL\\LIST.COM", "CD \\UTIL~LIST.COM", true},
        {"\\X.COM", "CD\\~X.COM", true},
        {"C:WP.EXE", "C:~WP.EXE", true},
        {"WP", "C:~CD \\WP~WP.EXE", true},                 // found on PATH
        {"WP/X", "C:~CD \\WP~WP.EXE/X", true},
        {"~~ C:\\WP\\WP.EXE ~ ~", "C:~CD \\WP~WP.EXE", true},
        {"Z:\\GAMES\\X.EXE", "Z:~CD \\GAMES~X.EXE", true},
        // Already explicit, a CD, or a blank third character: left alone.
        {"C:~CD \\WP~WP.EXE", "C:~CD \\WP~WP.EXE", false},
        {"CD \\WP~WP", "CD \\WP~WP", false},
        {"cd\\wp", "cd\\wp", false},
        {"WP FILE.TXT", "WP FILE.TXT", false},
        {"PAUSE", "PAUSE", false},                         // nowhere to be found
        {"~ ~~ ", "", false},
    };
    for (auto& c : cases) {
        unit.cdForm = !c.cdForm;
        EXPECT_EQ(normalized(c.before), c.after) << c.before;
        EXPECT_EQ(unit.cdForm, c.cdForm) << c.before;
    }
}

TEST_F(Disk, SearchTriesEachSuffixEverywhereBeforeTheNext) {
    // The current directory comes before PATH for one suffix...
    fakehost::addFile("C:\\MENU\\WP.EXE");
    EXPECT_EQ(normalized("WP"), "C:~CD \\MENU~WP.EXE");
    // ...but an earlier suffix on PATH beats a later one here.
    fakehost::addFile("C:\\DOS\\WP.BAT");
    EXPECT_EQ(normalized("WP"), "C:~CD \\DOS~WP.BAT");
    // The name exactly as written comes first of all.
    fakehost::addFile("C:\\WP\\WP");
    EXPECT_EQ(normalized("WP"), "C:~CD \\WP~WP");
}

TEST_F(Disk, PartsAreClassifiedAndFoundProgramsRenamed) {
    fakehost::addFile("C:\\DOS\\MORE.COM");
    struct { const char* part; PartCheck code; const char* after; } cases[] = {
        {"   ~~", partEmpty, ""},
        {"c:", partDrive, "c:"},
        {" D: ~", partDrive, "D:"},
        {"CD \\WP", partCd, "CD\\WP"},
        {"cd\\u t", partCd, "cd\\ut"},
        {":X", partPlain, ":X"},
        {"PAUSE", partPlain, "PAUSE"},
        {"GAMES.ZEL", partPlain, "GAMES.ZEL"},
        {"LIST.COM", partMissing, "LIST.COM"},
        {"LIST.COMX", partPlain, "LIST.COMX"},          // the suffix must end the word
        {"more /p", partFound, "more.COM /p"},          // on PATH, the word gets its suffix
        {"C:\\WP\\WP /X", partFound, "C:\\WP\\WP.EXE /X"},
        {"C:\\WP", partFound, "C:\\WP.EXE"},            // "C:\" stays whole as the folder
        {"C:\\WP\\NOPE.EXE", partMissing, "C:\\WP\\NOPE.EXE"},
        {"C:\\WP\\NOPE", partMissing, "C:\\WP\\NOPE"},  // a path makes it a program
    };
    for (auto& c : cases) {
        Text t(c.part);
        EXPECT_EQ(checkCommandPart(t), c.code) << c.part;
        EXPECT_EQ(t.str(), c.after) << c.part;
    }
}

TEST_F(Disk, ProgramPlacedAfterCdMustExistOnlyForTheNextBareWord) {
    Text command("C:\\GONE\\PROG");
    normalizeCommand(command);
    ASSERT_EQ(command.str(), "C:~CD \\GONE~PROG");
    Text drive("C:"), cd("CD \\GONE"), prog("PROG"), again("PROG");
    EXPECT_EQ(checkCommandPart(drive), partDrive);
    EXPECT_EQ(checkCommandPart(cd), partCd);
    EXPECT_EQ(checkCommandPart(prog), partMissing);
    EXPECT_EQ(checkCommandPart(again), partPlain);   // the fact was used up
}

TEST_F(Disk, ReturnHomeSelectsTheDriveThenTheDirectory) {
    unit.homeDir = "C:\\";
    fakehost::setCurrent("C:\\WP");
    returnHome();
    EXPECT_EQ(fakehost::current(), "C:\\");
    unit.homeDir = "Z:\\GAMES\\";
    returnHome();
    EXPECT_EQ(fakehost::current(), "Z:\\GAMES");
}

TEST(TextHelpers, WordsNumbersAndPositions) {
    struct { const char* text; int word; } words[] = {
        {"WP.EXE /X", 6}, {"A~B", 1}, {"/X", 0}, {"C:\\WP\\WP.EXE", 12}, {"", 0}, {"PROG", 4}};
    for (auto& w : words) EXPECT_EQ(firstWordLength(w.text), w.word) << w.text;
    struct { const char* text; bool ok; int value; } numbers[] = {
        {"3", true, 3}, {"+12", true, 12}, {"-1", true, -1}, {"X", false, 0}, {"", false, 0},
        {"3X", false, 0}, {"32767", true, 32767}, {"32768", false, 0}, {"99999999999", false, 0}};
    for (auto& n : numbers) {
        int v = 0;
        EXPECT_EQ(textToInt(n.text, v), n.ok) << n.text;
        if (n.ok) {
            EXPECT_EQ(v, n.value) << n.text;
        }
    }
    EXPECT_EQ(charPosition('~', "AB~C~"), 3);
    EXPECT_EQ(charPosition('^', "ABC"), 0);
    EXPECT_EQ(fromCString(std::string(300, 'x').c_str()).size(), 255u);
    char small[4];
    toCString("ABCDEF", small, sizeof small);
    EXPECT_STREQ(small, "ABC");
}

TEST(DriveExists, AsksByChangingAndPuttingTheDriveBack) {
    fakehost::reset();
    fakehost::setCurrent("D:\\");
    EXPECT_TRUE(driveExists('c'));
    EXPECT_FALSE(driveExists('Q'));
    EXPECT_EQ(fakehost::current(), "D:\\");
}

}  // namespace
