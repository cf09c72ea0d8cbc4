#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include "winshell/shell_menu.h"

using namespace zelw;
using namespace menulib;

namespace {

struct MenuFile : ::testing::Test {
    std::string path;
    void SetUp() override {
        // Fresh records whatever ran before in this process.
        resetShellMenu();
        freeItemStore();
        char dir[] = "/tmp/zelwmenuXXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        path = std::string(dir) + "/TEST.ZEL";
    }
    void TearDown() override {
        std::remove(path.c_str());
        rmdir(path.substr(0, path.rfind('/')).c_str());
    }
    void write(const std::string& bytes) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    void load() { readShellMenu(path.c_str()); }
    static std::string settings(char confirm, char after, char text, char back) {
        std::string line(100, ' ');
        line[0] = '"';
        line[1] = confirm;
        line[38] = after;
        line[39] = text;
        line[40] = back;
        return line;
    }
};

TEST_F(MenuFile, TakesTheShellsSettingsPasswordAndItems) {
    write(settings('0', '2', 'P', 'E') + "\r\nsecret12xx\r\n  Word\r\nC:\\WP\\WP.EXE\r\npw\r\nTitle\r\n\r\n\r\n");
    load();
    EXPECT_TRUE(shellMenu.opened);
    EXPECT_EQ(shellMenu.confirmMode, '0');
    EXPECT_EQ(shellMenu.afterLaunch, '2');
    EXPECT_EQ(shellMenu.textColor, 15);
    EXPECT_EQ(shellMenu.backgroundColor, 4);
    EXPECT_EQ(shellMenu.menuPassword.str(), "secret12");
    ASSERT_EQ(shellMenu.nameCount, 2);
    EXPECT_EQ(shellMenu.names[0].str(), "  Word");      // leading blanks kept
    EXPECT_EQ(itemStore.itemCount, 2);
    EXPECT_STREQ(storedCommands(1), "C:\\WP\\WP.EXE");
    EXPECT_STREQ(storedPassword(1), "pw");
    EXPECT_STREQ(storedCommands(2), "");
    EXPECT_EQ(itemStore.commandSize, 13u + 1u);
}

TEST_F(MenuFile, SettingValuesOutOfRangeOrBeyondAShortLineMeanTheDefaults) {
    struct { std::string line1; char confirm, after; int text, back; } cases[] = {
        {settings('1', '3', 'Q', 'a'), '1', '0', 16, 16},
        {settings('1', '1', 'A', 'P'), '1', '1', 0, 15},
        {std::string("\"0") + std::string(36, ' ') + "2PE", '0', '2', 15, 4},   // 41 long: padded, still read
        {"\"0", '0', '0', 16, 16},
        {"", ' ', '0', 16, 16},
    };
    for (auto& c : cases) {
        write(c.line1 + "\r\n\r\nItem\r\nX\r\n\r\n");
        load();
        EXPECT_EQ(shellMenu.confirmMode, c.confirm) << c.line1;
        EXPECT_EQ(shellMenu.afterLaunch, c.after) << c.line1;
        EXPECT_EQ(shellMenu.textColor, c.text) << c.line1;
        EXPECT_EQ(shellMenu.backgroundColor, c.back) << c.line1;
    }
}

TEST_F(MenuFile, FontFieldFollowsPosition51) {
    std::string fifty(50, ' ');
    write(settings('1', '0', ' ', ' ') + "\r\n" + fifty + "3\r\n");
    load();
    EXPECT_FALSE(shellMenu.font.custom);
    EXPECT_EQ(shellMenu.font.stockFont, 3);
    write(settings('1', '0', ' ', ' ') + "\r\n" + fifty + "Arial 34 2 2 7 0 0 1 0 700 0 0 0 -24\r\n");
    load();
    EXPECT_TRUE(shellMenu.font.custom);
    EXPECT_EQ(shellMenu.font.faceName, "Arial");
    EXPECT_EQ(shellMenu.font.height, -24);
    EXPECT_EQ(shellMenu.font.weight, 700);
    EXPECT_EQ(shellMenu.font.underline, 1);
    write(settings('1', '0', ' ', ' ') + "\r\npass\r\n");
    load();
    EXPECT_FALSE(shellMenu.font.custom);
    EXPECT_EQ(shellMenu.font.stockFont, 1);
}

TEST_F(MenuFile, OldFormatSkipsEmptyNamesWithTheirLines) {
    std::string old = std::string(1, '\x1f') + std::string(50, ' ');
    write(old + "\r\n\r\nA\r\nRUNA\r\n\r\n\r\nLOST\r\nlost\r\n\xFF\r\nLOST2\r\n\r\nB\r\nRUNB\r\nbpw\r\n");
    load();
    ASSERT_EQ(shellMenu.nameCount, 2);
    EXPECT_EQ(shellMenu.names[1].str(), "B");
    EXPECT_STREQ(storedCommands(2), "RUNB");
    EXPECT_STREQ(storedPassword(2), "bpw");
    // The current format lists an empty name like any other, but for one at
    // the end, which no other program keeps.
    write(settings('1', '0', ' ', ' ') + "\r\n\r\nA\r\nRUNA\r\n\r\n\r\nKEPT\r\n\r\nZ\r\n\r\n\r\n\r\nLAST\r\n\r\n");
    load();
    EXPECT_EQ(shellMenu.nameCount, 3);
    EXPECT_STREQ(storedCommands(2), "KEPT");
}

TEST_F(MenuFile, NeverStoresMoreThan500AndNeverReachesPastThem) {
    std::string text = settings('1', '0', ' ', ' ') + "\r\n\r\n";
    for (int i = 1; i <= 502; ++i) text += "Item " + std::to_string(i) + "\r\nRUN" + std::to_string(i) + "\r\n\r\n";
    write(text);
    load();
    EXPECT_EQ(shellMenu.nameCount, 500);
    EXPECT_EQ(itemStore.itemCount, 500);
    EXPECT_STREQ(storedCommands(500), "RUN500");
    for (int n : {0, -1, 501, 502, 32767}) EXPECT_STREQ(storedCommands(n), "") << n;
    EXPECT_STREQ(storedPassword(501), "");
}

TEST_F(MenuFile, LinesEndAnyDosWayAndAreCutToTheirFields) {
    std::string longName(300, 'n');
    write(settings('1', '0', ' ', ' ') + "\n\r" + longName + "\rCMD\nPW");
    load();
    ASSERT_EQ(shellMenu.nameCount, 1);
    EXPECT_EQ(shellMenu.names[0].size(), 32u);
    EXPECT_STREQ(storedCommands(1), "CMD");
    EXPECT_STREQ(storedPassword(1), "PW");
    // The editor's limits: a notepad.exe line of 300 characters gives 128.
    write(settings('1', '0', ' ', ' ') + "\r\n\r\nN\r\nnotepad.exe " + std::string(300, 'a') + "\r\n" +
          std::string(20, 'p') + "\r\n");
    load();
    EXPECT_EQ(std::string(storedCommands(1)).size(), 128u);
    EXPECT_EQ(std::string(storedPassword(1)), std::string(8, 'p'));
}

TEST_F(MenuFile, AMissingFileGivesNothingToRunAndKeepsTheColours) {
    write(settings('1', '0', 'B', 'C') + "\r\n\r\nA\r\nX\r\n\r\n");
    load();
    ASSERT_EQ(itemStore.itemCount, 1);
    std::remove(path.c_str());
    load();
    EXPECT_FALSE(shellMenu.opened);
    EXPECT_EQ(itemStore.itemCount, 0);
    EXPECT_EQ(shellMenu.nameCount, 0);
    EXPECT_EQ(shellMenu.textColor, 1);
    EXPECT_STREQ(storedCommands(1), "");
}

}  // namespace
