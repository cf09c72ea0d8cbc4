/*
 * Tests how a menu file is read into the global records menu and settings, written back and
 * sorted. A typical test puts bytes into the program folder of a TestMachine, loads them, checks
 * the records, then saves and compares the file with the bytes expected. The records are global,
 * so the fixture MenuFile resets them before each of its tests, and MenuSaveFailure builds on it
 * with a loaded and changed menu. Where a dialog waits for a key, the keys and callbacks have to
 * be queued before the call that opens it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>
#include "common/menu_format.h"
#include "dos/features/file_menu.h"
#include "dos/services/console.h"
#include "dos/services/menu_file.h"
#include "dos/model/program.h"
#include "dos/services/text_file.h"
#include "dos/model/settings.h"
#include "pc/memory.h"
#include "pc/virtual.h"
#include "tests/support/machine.h"

using namespace zel;
using namespace menulib;

namespace {

// Reads in binary, so that line ends and odd bytes arrive unchanged. A fixture that can't be
// opened gives an empty string, which is why some tests first assert that the bytes aren't empty.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ZEL_SOURCE_DIR) + "/tests/fixtures/menus/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text isn't replaced again. The searched text must not be empty, or the loop would match
    // forever.
    for (std::size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
    return s;
}

// Splits at CR LF only. A line end at the very end adds no empty line, but an empty line before it
// counts: "a\r\n\r\n" gives "a" and "". Text behind the last line end becomes a line of its own.
std::vector<std::string> lines(const std::string& crlfText) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t p; (p = crlfText.find("\r\n", start)) != std::string::npos; start = p + 2)
        out.push_back(crlfText.substr(start, p - start));
    if (start < crlfText.size()) out.push_back(crlfText.substr(start));
    return out;
}

// Puts a line end behind the last line too. A list that ends in "" therefore ends the file with an
// empty line, which in the tests is usually the empty password of the last item.
std::string crlf(const std::vector<std::string>& ls) {
    std::string out;
    for (const auto& l : ls) out += l + "\r\n";
    return out;
}

// The settings line of the fixtures, as the DOS program writes it.
const std::string fixtureSettings = lines(fixture("NORMAL.ZEL")).at(0);

struct Item { std::string name, commands, password; };

// Copies the items out of the global menu, whose arrays count from 1, in the order of a menu file:
// name, commands, password.
std::vector<Item> loadedItems() {
    std::vector<Item> out;
    for (int i = 1; i <= menu.itemCount; ++i)
        out.push_back({menu.itemNames[i].str(), menu.itemCommands[i].str(), menu.itemPasswords[i].str()});
    return out;
}

// Lets EXPECT_EQ compare whole vectors of items.
bool operator==(const Item& a, const Item& b) {
    return a.name == b.name && a.commands == b.commands && a.password == b.password;
}
// GoogleTest finds this by its name and uses it to print items when a comparison fails.
void PrintTo(const Item& i, std::ostream* os) { *os << '{' << i.name << '|' << i.commands << '|' << i.password << '}'; }

// Gives each test a machine of its own and fresh records. The helpers load through the disk,
// except setItems, which fills the menu in memory.
class MenuFile : public ::testing::Test {
protected:
    TestMachine machine;

    void SetUp() override {
        // Fresh records even when several tests share one process.
        menu = MenuModel{};
        settings = MenuSettings{};
        program.programDir = "C:\\MENU\\";
        program.startFirstShown = 0;
        // Class 1 is a colour display with all 256 attributes. The colour tests switch to 2, which
        // has 128, and to 0, which is monochrome.
        console.displayClass = 1;
        settings.colorScheme = '1';
        // A failed ASSERT in SetUp keeps GoogleTest from running the test body, so no test goes on
        // without the block for the commands.
        ASSERT_TRUE(allocateCommandsBlock());
    }

    void load(const std::string& name) {
        menu.menuName = name;
        loadMenu();
    }
    // Copies tests/fixtures/menus/<name>.ZEL into the program folder and loads it.
    void loadFixture(const std::string& name) {
        machine.writeFile(name + ".ZEL", fixture(name + ".ZEL"));
        load(name);
    }
    // Overwrites the same file on repeated calls, so a loop over cases can load, save and read
    // back TEST.ZEL each time.
    void loadBytes(const std::string& bytes, const std::string& name = "TEST") {
        machine.writeFile(name + ".ZEL", bytes);
        load(name);
    }
    // Moves from counting at 0 to counting at 1: items[0] lands in slot 1. currentItem stays as it
    // was, so a test that depends on it sets it after this call.
    void setItems(const std::vector<Item>& items) {
        menu.itemCount = static_cast<std::int16_t>(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            menu.itemNames[i + 1] = items[i].name;
            menu.itemCommands[i + 1] = items[i].commands;
            menu.itemPasswords[i + 1] = items[i].password;
        }
    }
    bool screenShows(const std::string& text) { return pc::virt::screenText().find(text) != std::string::npos; }
};

TEST_F(MenuFile, ReadsEverySettingAndItemOfAFixture) {
    loadFixture("NORMAL");
    EXPECT_EQ(menu.menuName, "NORMAL");
    EXPECT_EQ(settings.promptBeforeRun, '1');
    EXPECT_EQ(settings.soundVolume, '5');
    EXPECT_EQ(settings.storedColorScheme, '1');
    EXPECT_EQ(settings.colorScheme, '1');
    EXPECT_FALSE(settings.slowScreen);
    EXPECT_EQ(settings.defaultMode, '1');
    EXPECT_EQ(settings.blankerStyle, '7');
    EXPECT_FALSE(settings.acrossThenDown);
    EXPECT_TRUE(settings.singleSpacing);
    EXPECT_TRUE(settings.numLockOff);
    EXPECT_EQ(std::string(menu.windowsSettings, 5), "1BHPA");
    EXPECT_EQ(settings.fullMenuPassword, "FULL");
    // The message comes back with its padding: 10 characters and 30 blanks fill its 40 columns.
    EXPECT_EQ(settings.blankerMessage, "Back soon." + std::string(30, ' '));
    std::uint8_t custom[11] = {0x8F, 0xF8, 0x0A, 0xF8, 0x1E, 0x70, 0x70, 0x1F, 0x30, 0x4F, 0x1E};
    EXPECT_TRUE(std::equal(custom, custom + 11, settings.customColors));
    // The scheme in effect is '1', so the active colours are the built-in ones, while the custom
    // colours of the file are only kept in settings.
    EXPECT_TRUE(std::equal(colors.activeColors, colors.activeColors + 11, builtInSchemes[1]));
    std::vector<Item> want = {
        {"Accounting", "CD \\ACCT ACCT", ""},
        {"DOS prompt", "DOS", ""},
        {"Games and fun", "", ""},
        {"Tetris", "TETRIS", "kids"},
        {"Word processor \x82t\xE9", "WP /N %1", "SECRET"},
    };
    EXPECT_EQ(loadedItems(), want);
    EXPECT_EQ(menu.currentItem, 1);
    EXPECT_EQ(menu.firstShownItem, 1);
    EXPECT_FALSE(menu.menuChanged);
}

TEST_F(MenuFile, SaveWritesBackByteForByteWithTheFontOfLineTwo) {
    for (const char* name : {"NORMAL.ZEL", "FONT.ZEL"}) {
        std::string bytes = fixture(name);
        ASSERT_FALSE(bytes.empty()) << name;
        // Both fixtures are loaded under the name M, so the second one replaces the saved file of
        // the first.
        loadBytes(bytes, "M");
        // Set by hand, since a load leaves it false; only so does the check after the save show
        // that saving clears it.
        menu.menuChanged = true;
        saveMenu();
        EXPECT_EQ(machine.readFile("M.ZEL"), bytes) << name;
        EXPECT_FALSE(menu.menuChanged);
        EXPECT_FALSE(machine.exists("M.$$$"));
        EXPECT_TRUE(screenShows("Saving the menu changes . . .")) << name;
    }
    // The font survives a change to the DOS part of line 2.
    settings.fullMenuPassword = "NEWPW";
    settings.blankerMessage = "Gone fishing";
    // FONT.ZEL was the last file of the loop, so its font is the one in memory. The flag
    // menuChanged is false by now, and the save writes all the same.
    saveMenu();
    std::string line2 = lines(machine.readFile("M.ZEL")).at(1);
    // The password fills 10 columns and the message 40 ("Gone fishing" is 12, plus 28 blanks), so
    // the font text starts at offset 50.
    EXPECT_EQ(line2, "NEWPW     Gone fishing" + std::string(28, ' ') + "Courier New 49 1 2 1 0 0 0 0 700 0 0 8 -12");
    EXPECT_TRUE(readFontField(line2).custom);
}

// The reader and the writer need no disk and draw nothing: bytes in, the
// records filled, the same bytes out. (The machine only shows the screen
// stays as it was.)
TEST(MenuFileReader, ReadsAndWritesBytesWithoutTheScreen) {
    TestMachine machine;
    ASSERT_TRUE(allocateCommandsBlock());
    const std::string blankScreen = pc::virt::screenText();
    for (const char* name : {"NORMAL.ZEL", "FONT.ZEL"}) {
        std::string bytes = fixture(name);
        ASSERT_FALSE(bytes.empty()) << name;
        // Clears what the previous file left in settings, so a setting the reader missed can't
        // pass with the value of the file before.
        settings = MenuSettings{};
        TextFile in;
        openTextBytes(in, bytes);
        MenuFileRead r = readMenuFile(in, menu, settings, 1);
        EXPECT_EQ(r.error, 0);
        EXPECT_FALSE(r.oldFormat);
        EXPECT_FALSE(textOpen(in)) << "the reader closes the file";
        EXPECT_GT(menu.itemCount, 0) << name;
        // The TextFile opened below writes into this string, so the string is declared first and
        // outlives it.
        std::string out;
        TextFile written;
        openTextMemory(written, out);
        EXPECT_EQ(writeMenuFile(written, menu, settings, 1), 0);
        EXPECT_EQ(out, bytes) << name;
    }
    EXPECT_EQ(pc::virt::screenText(), blankScreen);
}

// A menu kept elsewhere and linked into the program directory: saving writes
// the file the link leads to and leaves the link in place.
TEST_F(MenuFile, SavingAMenuThatIsALinkWritesTheFileItLeadsTo) {
    std::filesystem::create_directories(machine.driveC / "KEEP");
    std::string bytes = fixture("NORMAL.ZEL");
    { std::ofstream(machine.driveC / "KEEP" / "real.zel", std::ios::binary) << bytes; }
    // A relative target is resolved from the folder that holds the link, so ".." leads from the
    // program directory to drive C.
    std::filesystem::create_symlink("../KEEP/real.zel", machine.programDir / "LINKED.ZEL");
    load("LINKED");
    settings.blankerMessage = "Linked";
    menu.menuChanged = true;
    saveMenu();
    EXPECT_TRUE(std::filesystem::is_symlink(machine.programDir / "LINKED.ZEL"));
    // Reading goes through the link. As the link is still one, the new message found here must
    // have been written to real.zel.
    std::string saved = machine.readFile("LINKED.ZEL");
    EXPECT_NE(saved, bytes);
    EXPECT_NE(lines(saved).at(1).find("Linked"), std::string::npos);
    // The temporary name is checked in both folders, beside the real file and beside the link.
    EXPECT_FALSE(std::filesystem::exists(machine.driveC / "KEEP" / "real.$$$"));
    EXPECT_FALSE(machine.exists("LINKED.$$$"));
}

TEST_F(MenuFile, LineEndsOfEveryKindReadTheSame) {
    std::string normal = fixture("NORMAL.ZEL");
    loadFixture("NORMAL");
    // The CR LF fixture supplies the items that the other kinds of line ends must give as well.
    std::vector<Item> want = loadedItems();
    struct { const char* what; std::string bytes; } cases[] = {
        {"LF only (fixture)", fixture("LFONLY.ZEL")},
        {"CR only", replaceAll(normal, "\r\n", "\r")},
        {"mixed", replaceAll(replaceAll(normal, "DOS\r\n", "DOS\n"), "kids\r\n", "kids\r")},
        {"no line end at the end", normal.substr(0, normal.size() - 2)},
    };
    for (auto& c : cases) {
        loadBytes(c.bytes);
        EXPECT_EQ(loadedItems(), want) << c.what;
        EXPECT_EQ(settings.fullMenuPassword, "FULL") << c.what;
        EXPECT_EQ(std::string(menu.windowsSettings, 5), "1BHPA") << c.what;
        // Whatever the line ends were, the save writes CR LF, and it adds the one cut off at the
        // end of the last case. Each case must therefore come out equal to NORMAL.ZEL.
        saveMenu();
        EXPECT_EQ(machine.readFile("TEST.ZEL"), normal) << c.what;
    }
}

TEST_F(MenuFile, EveryByteOfANameOrCommandIsKept) {
    const char oddBytes[] = "\0nul \x1A eof \xFF\xFE \x07";
    // The length is passed because the text starts with a zero byte, where a plain C string would
    // end. The 1 taken off is the zero that closes the literal.
    std::string odd(oddBytes, sizeof oddBytes - 1);
    std::string bytes = crlf({fixtureSettings, std::string(50, ' '), odd, odd, "\x01", "\xFF" "last", "\t", ""});
    loadBytes(bytes);
    ASSERT_EQ(menu.itemCount, 2);
    EXPECT_EQ(menu.itemNames[1], odd);
    EXPECT_EQ(menu.itemCommands[1], odd);
    saveMenu();
    EXPECT_EQ(machine.readFile("TEST.ZEL"), bytes);
}

TEST_F(MenuFile, LongLinesKeepTheirFieldAndSkipTheRest) {
    std::string settingsLine = fixtureSettings + std::string(300, 'x');
    std::string line2 = "pw        " + std::string(40, 'm') + std::string(250, 'f');
    std::string longName = std::string(32, 'N') + "cut off here";
    std::string longCommands = std::string(128, 'C') + std::string(5000, 'c');
    // Each long line must be read to its end before the next field starts. If the rest of one were
    // taken as a new line, the later fields would shift and "Next" would not be item 2.
    loadBytes(crlf({settingsLine, line2, longName, longCommands, "password-too-long", "Next", "NEXT", ""}));
    ASSERT_EQ(menu.itemCount, 2);
    EXPECT_EQ(menu.itemNames[1], std::string(32, 'N'));
    EXPECT_EQ(menu.itemCommands[1], std::string(128, 'C'));
    EXPECT_EQ(menu.itemPasswords[1], "password");
    EXPECT_EQ(menu.itemNames[2], "Next");
    EXPECT_EQ(std::string(menu.windowsSettings, 5), "1BHPA");
    EXPECT_EQ(menu.secondLine.size(), 255u);
    saveMenu();
    std::vector<std::string> saved = lines(machine.readFile("TEST.ZEL"));
    ASSERT_EQ(saved.size(), 8u);
    EXPECT_EQ(saved[0], fixtureSettings);
    // The password is written in capitals. Its 10 columns and the 245 characters behind them are
    // the 255 that were kept.
    EXPECT_EQ(saved[1], "PW        " + line2.substr(10, 245));
    EXPECT_EQ(saved[2], std::string(32, 'N'));
    EXPECT_EQ(saved[3], std::string(128, 'C'));
    EXPECT_EQ(saved[4], "password");
}

TEST_F(MenuFile, FiveHundredItemsAtMost) {
    std::vector<std::string> ls = {fixtureSettings, ""};
    for (int i = 1; i <= 501; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Item %03d", i);
        // Three lines for each item: the name, its commands and an empty password.
        ls.insert(ls.end(), {name, "CMD" + std::to_string(i), ""});
    }
    // The load says one was left out (a key ends the message); the save asks
    // before it writes the shorter file.
    std::string told, asked;
    // The callback is queued before the key, so it copies the screen while the message is still
    // up; the key then ends the message.
    pc::virt::call([&] { told = pc::virt::screenText(); });
    pc::virt::key(' ');
    loadBytes(crlf(ls));
    EXPECT_NE(told.find("Read 500 of the menu's 501 items: 1 was left out."), std::string::npos) << told;
    ASSERT_EQ(menu.itemCount, 500);
    EXPECT_EQ(menu.leftOutItems, 1);
    EXPECT_EQ(menu.itemNames[500], "Item 500");
    EXPECT_EQ(menu.itemCommands[500], "CMD500");
    pc::virt::call([&] { asked = pc::virt::screenText(); });
    pc::virt::key('y');
    saveMenu();
    EXPECT_NE(asked.find("Saving drops the 1 item left out. Save anyway?"), std::string::npos) << asked;
    // Once the shorter file is written, memory and disk agree again, and the next save has nothing
    // to ask.
    EXPECT_EQ(menu.leftOutItems, 0);
    std::vector<std::string> saved = lines(machine.readFile("TEST.ZEL"));
    // Two lines of settings and three for each of the 500 items. The name of the last item is
    // therefore the third line from the end.
    ASSERT_EQ(saved.size(), 2u + 1500u);
    EXPECT_EQ(saved.back(), "");
    EXPECT_EQ(saved[saved.size() - 3], "Item 500");
}

TEST_F(MenuFile, AnEmptyFileGivesAnEmptyMenuWithBlankPaddedSettings) {
    // All of these differ from what an empty file should leave, so the checks can tell a value
    // that was reset from one that was kept.
    settings.soundVolume = '3';
    settings.defaultMode = '2';
    settings.acrossThenDown = true;
    settings.singleSpacing = false;
    settings.numLockOff = false;
    std::copy_n("12345", 5, menu.windowsSettings);
    settings.fullMenuPassword = "OLD";
    settings.blankerMessage = "old message";
    menu.currentItem = 4;
    loadBytes("");
    EXPECT_EQ(menu.itemCount, 0);
    EXPECT_EQ(menu.currentItem, 0);
    EXPECT_EQ(menu.firstShownItem, 0);
    EXPECT_FALSE(settings.acrossThenDown);
    EXPECT_TRUE(settings.singleSpacing);
    EXPECT_TRUE(settings.numLockOff);
    EXPECT_EQ(std::string(menu.windowsSettings, 5), "     ");
    // Sound volume and default mode have no usable character in an empty line and keep their
    // values. The three layout switches above are set afresh: blank means off for acrossThenDown
    // and on for the other two.
    EXPECT_EQ(settings.soundVolume, '3');
    EXPECT_EQ(settings.defaultMode, '2');
    EXPECT_EQ(settings.fullMenuPassword, "");
    EXPECT_EQ(settings.blankerMessage, "Click mouse or hit key to continue.");

    saveMenu();
    std::vector<std::string> saved = lines(machine.readFile("TEST.ZEL"));
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].size(), 99u);
    // After the quote come prompt, sound volume, mouse speed, blanker delay, colour scheme, slow
    // screen, default mode and blanker style. The 3 and the 2 are the values kept from before the
    // load.
    EXPECT_EQ(saved[0].substr(0, 9), "\"13550027");
    // The standard message has 35 characters, so 5 blanks fill its 40 columns; the 10 in front are
    // the empty password.
    EXPECT_EQ(saved[1], std::string(10, ' ') + "Click mouse or hit key to continue." + std::string(5, ' '));
}

TEST_F(MenuFile, AMissingFileKeepsTheSettingsAndEmptiesTheMenu) {
    loadFixture("NORMAL");
    // Changed after the load, so the values below can only come from memory and not from a reset
    // or from NORMAL.ZEL.
    settings.acrossThenDown = true;
    settings.soundVolume = '9';
    load("NOSUCH");
    EXPECT_EQ(menu.menuName, "NOSUCH");
    EXPECT_EQ(menu.itemCount, 0);
    EXPECT_TRUE(settings.acrossThenDown);
    EXPECT_EQ(settings.soundVolume, '9');
    EXPECT_EQ(std::string(menu.windowsSettings, 5), "1BHPA");
    EXPECT_EQ(settings.fullMenuPassword, "");
    EXPECT_EQ(settings.blankerMessage, "Click mouse or hit key to continue.");
    EXPECT_TRUE(menu.secondLine.empty());

    // "untitled" is never read from disk, even when such a file exists.
    machine.writeFile("untitled.ZEL", fixture("NORMAL.ZEL"));
    load("untitled");
    EXPECT_EQ(menu.menuName, "untitled");
    EXPECT_EQ(menu.itemCount, 0);
    EXPECT_EQ(std::string(menu.windowsSettings, 5), "1BHPA");
}

TEST_F(MenuFile, GarbageAndOutOfRangeSettingsKeepTheirValues) {
    // Positions 2-9 all out of range; 34-36 not '1' / '0'.
    std::string line = "\"x:a;\x01" "1" "5" "0" + std::string(24, ' ') + "2x-" + std::string(20, '\0');
    settings.slowScreen = true;
    loadBytes(crlf({line, "", "Item", "CMD", ""}));
    // SetUp gave settings the same starting values as this fresh record, so a value that was kept
    // equals the one in it.
    MenuSettings d;
    EXPECT_EQ(settings.promptBeforeRun, d.promptBeforeRun);
    EXPECT_EQ(settings.soundVolume, d.soundVolume);
    EXPECT_EQ(settings.mouseSpeed, d.mouseSpeed);
    EXPECT_EQ(settings.blankerDelay, d.blankerDelay);
    EXPECT_EQ(settings.storedColorScheme, d.storedColorScheme);
    EXPECT_TRUE(settings.slowScreen);           // only '0' switches it off
    EXPECT_EQ(settings.defaultMode, d.defaultMode);
    EXPECT_EQ(settings.blankerStyle, d.blankerStyle);
    EXPECT_FALSE(settings.acrossThenDown);
    EXPECT_TRUE(settings.singleSpacing);
    EXPECT_TRUE(settings.numLockOff);
    EXPECT_EQ(menu.itemCount, 1);

    std::string zeros = fixtureSettings;
    // Covers the first nine characters. Each '0' is tried where it is allowed, and also as the
    // default mode, where it isn't. The ':' that was refused as a sound volume above is accepted
    // as a colour scheme.
    zeros.replace(0, 9, "\"0000:003");
    loadBytes(crlf({zeros, ""}));
    EXPECT_EQ(settings.promptBeforeRun, '0');
    EXPECT_EQ(settings.mouseSpeed, '0');
    EXPECT_EQ(settings.storedColorScheme, ':');
    EXPECT_FALSE(settings.slowScreen);
    EXPECT_EQ(settings.defaultMode, '1');      // '0' is no mode: kept
    EXPECT_EQ(settings.blankerStyle, '3');
}

// A custom colour takes two characters, the low half first, each counted from '('. In "7)" the '7'
// is 15 and the ')' is 1, which gives 0x1F. The '8' would be 16, too much for a half, so that
// colour keeps its value. Element n starts at offset 11 + 2n.
TEST_F(MenuFile, CustomColoursFollowTheAttributeLimitOfTheDisplay) {
    std::string line = fixtureSettings;
    line.replace(11, 2, "7)");                   // element 0: 1F
    line.replace(13, 2, "8)");                   // element 1: out of range, kept
    line.replace(31, 2, "(0");                   // element 10: background 8
    struct { std::uint8_t displayClass; int limit; std::uint8_t element10; } cases[] = {
        {1, 256, 0x80}, {2, 128, 0x00}, {0, 128, 0x00},
    };
    for (auto& c : cases) {
        console.displayClass = c.displayClass;
        // A known value for element 1, set again for each case, to show that the bad pair leaves
        // it alone.
        settings.customColors[1] = 0x4E;
        loadBytes(crlf({line, ""}));
        EXPECT_EQ(colors.colorLimit, c.limit);
        EXPECT_EQ(settings.customColors[0], 0x1F);
        EXPECT_EQ(settings.customColors[1], 0x4E);
        // With 128 attributes bit 7 is dropped, so 0x80 becomes 0x00.
        EXPECT_EQ(settings.customColors[10], c.element10) << int(c.displayClass);
    }
}

TEST_F(MenuFile, UnreadableCustomColoursComeBackReadable) {
    std::string line = fixtureSettings;
    // Scheme '9' puts the custom colours into effect, so the repaired values must show up in
    // activeColors too.
    line[5] = '9';
    std::uint8_t stored[11] = {0x44, 0x1E, 0x1E, 0x1E, 0x00, 0x70, 0x70, 0x1F, 0x30, 0x4F, 0x44};
    line.replace(11, 22, encodeCustomColors(stored));
    loadBytes(crlf({line, ""}));
    // Equal halves get a bright foreground: 0x44 becomes 0x4F and 0x00 becomes 0x0F. Element 3
    // equals element 2, so its halves are exchanged: 0x1E gives 0xE1, and without bit 7 that is
    // 0x61. Element 10 stays at 0x44.
    std::uint8_t want[11] = {0x4F, 0x1E, 0x1E, 0x61, 0x0F, 0x70, 0x70, 0x1F, 0x30, 0x4F, 0x44};
    EXPECT_TRUE(std::equal(want, want + 11, settings.customColors));
    EXPECT_EQ(settings.colorScheme, '9');
    EXPECT_TRUE(std::equal(want, want + 11, colors.activeColors));
}

// Custom colours a load made readable stay as they are through save and
// load, on every display.
TEST_F(MenuFile, CustomColoursStayTheSameThroughSaveAndLoad) {
    struct Case { std::uint8_t normal, highlight, wantNormal, wantHighlight; };
    const Case cases[] = {
        {0x10, 0x10, 0x10, 0x0F},   // the exchange gives 01, itself replaced
        {0x19, 0x19, 0x19, 0x1F},
        {0x89, 0x89, 0x89, 0x1F},
        {0x7F, 0x7F, 0x7F, 0x77},   // replacing 77 would give 7F again
        {0x77, 0x77, 0x7F, 0x77},
        {0x01, 0x10, 0x0F, 0x10},
        {0x1E, 0x70, 0x1E, 0x70},
    };
    for (std::uint8_t displayClass : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "display " << int(displayClass) << std::hex << " normal " << int(c.normal)
                                              << " highlight " << int(c.highlight));
            console.displayClass = displayClass;
            // Normal and highlight are elements 2 and 3. For 0x19 in both, the exchange gives
            // 0x91, without bit 7 that is 0x11, and its equal halves turn it into 0x1F.
            std::uint8_t stored[11] = {0x1E, 0x70, c.normal, c.highlight, 0x4F, 0x70, 0x70, 0x1F, 0x31, 0x2F, 0x4F};
            std::string line = fixtureSettings;
            line.replace(11, 22, encodeCustomColors(stored));
            loadBytes(crlf({line, ""}));
            if (displayClass == 1) {   // a CGA drops bit 7 first
                EXPECT_EQ(settings.customColors[2], c.wantNormal);
                EXPECT_EQ(settings.customColors[3], c.wantHighlight);
            }
            // What the first load made of the colours. The next load has to give the same, and the
            // second save the same file, or the colours would change a little with each round.
            std::uint8_t first[11];
            std::copy(settings.customColors, settings.customColors + 11, first);
            saveMenu();
            const std::string saved = machine.readFile("TEST.ZEL");
            load("TEST");
            EXPECT_TRUE(std::equal(first, first + 11, settings.customColors));
            saveMenu();
            EXPECT_EQ(machine.readFile("TEST.ZEL"), saved);
        }
    }
}

TEST_F(MenuFile, ColourSchemeOnColourAndMonochromeDisplays) {
    std::string stored5 = fixtureSettings;
    stored5[5] = '5';
    std::string stored0 = fixtureSettings;
    stored0[5] = '0';
    struct { std::uint8_t displayClass; std::string line; char before, loaded, saved; } cases[] = {
        {1, stored5, '1', '5', '3'},   // colour: the file's scheme, and the scheme in effect is saved
        {2, stored0, '1', '0', '3'},
        {0, stored5, '0', '0', '5'},   // monochrome: stays, and the file keeps its scheme
        {0, stored0, '0', '0', '0'},
    };
    for (auto& c : cases) {
        console.displayClass = c.displayClass;
        // The scheme in effect before the load, which a monochrome display must keep whatever the
        // file says.
        settings.colorScheme = c.before;
        loadBytes(crlf({c.line, ""}));
        EXPECT_EQ(settings.colorScheme, c.loaded);
        // Choosing another scheme after the load shows which one is saved on a colour display:
        // '3', not the one from the file.
        if (c.displayClass != 0) settings.colorScheme = '3';
        saveMenu();
        EXPECT_EQ(lines(machine.readFile("TEST.ZEL")).at(0)[5], c.saved) << int(c.displayClass) << c.line[5];
    }
}

TEST_F(MenuFile, BlankNamesInTheMiddleStayAndAtTheEndGo) {
    // The last two items go, the one named " " too, although it has the command C1. The unnamed
    // item with CM stays because B follows it.
    loadBytes(crlf({fixtureSettings, "", "A", "CA", "", "", "CM", "", "B", "CB", "", " ", "C1", "", "", "", ""}));
    std::vector<Item> want = {{"A", "CA", ""}, {"", "CM", ""}, {"B", "CB", ""}};
    EXPECT_EQ(loadedItems(), want);
}

TEST_F(MenuFile, MenuNameIsCutAtItsDot) {
    machine.writeFile("GAME.ZEL", fixture("NORMAL.ZEL"));
    machine.writeFile("MAINMENU.ZEL", fixture("FONT.ZEL"));
    // Shows three rules: the name ends at the dot, a small-letter name finds the file in capitals,
    // and nothing before the dot means MAINMENU. Both fixtures hold five items, so a count of 5
    // shows that a file was found.
    struct { const char* given; const char* name; } cases[] = {
        {"GAME.ZEL", "GAME"}, {"game", "game"}, {".ZEL", "MAINMENU"},
    };
    for (auto& c : cases) {
        load(c.given);
        EXPECT_EQ(menu.menuName, c.name);
        EXPECT_EQ(menu.itemCount, 5) << c.given;
    }
    // The file name is upper-cased on save, the menu name is not touched.
    menu.menuName = "newmenu";
    saveMenu();
    EXPECT_EQ(menu.menuName, "newmenu");
    EXPECT_TRUE(std::filesystem::exists(machine.programDir / "NEWMENU.ZEL"));
}

TEST_F(MenuFile, OldFormatIsConvertedAndSorted) {
    loadFixture("OLDFMT");
    std::vector<Item> want = {{"Apple", "APPLE", ""}, {"DOS shell", "DOS", ""}, {"Word", "WP", ""}};
    EXPECT_EQ(loadedItems(), want);
    EXPECT_TRUE(settings.acrossThenDown);
    EXPECT_FALSE(settings.singleSpacing);
    EXPECT_FALSE(menu.menuChanged);
    saveMenu();
    // The quote opens a settings line of the new format; the old format, as in the lines built
    // below, opens with '!'.
    EXPECT_EQ(machine.readFile("OLDFMT.ZEL")[0], '"');

    // Single spacing is kept from 37 converted items on.
    for (int count : {36, 37}) {
        std::vector<std::string> ls = {"!1555101" "7", ""};
        // This item leads back to the main menu through "zel" and is dropped by the conversion, so
        // the number of items left equals count.
        ls.insert(ls.end(), {"Back to main", "zel", ""});
        for (int i = 1; i <= count; ++i) ls.insert(ls.end(), {"Game " + std::to_string(100 + i), "G", ""});
        loadBytes(crlf(ls));
        EXPECT_EQ(menu.itemCount, count);
        EXPECT_EQ(settings.singleSpacing, count == 37) << count;
    }
}

// A sort can leave a blank name last, where the next load would drop it:
// what runs something keeps a name, and saving and loading again keeps all.
TEST_F(MenuFile, BlankNamesLeftLastBySortingSurviveTheNextLoad) {
    const std::string old = lines(fixture("OLDFMT.ZEL")).at(0);
    struct Case { const char* what; std::string bytes; std::vector<Item> want; };
    const Case cases[] = {
        {"fixture", fixture("OLDBLANK.ZEL"), {{" ", "", ""}, {"WP", "WP", ""}}},
        {"alone", crlf({old, "", " ", "~~~ WP /X", "pw", "Main", "ZEL", ""}), {{"WP /X", "~~~ WP /X", "pw"}}},
        {"before a blank title",
         crlf({old, "", "  ", "", "", " ", "WP", "", "Main", "ZEL", ""}), {{"WP", "WP", ""}}},
        {"title only", crlf({old, "", " ", "", "pw", "Main", "ZEL", ""}), {}},
        {"runs nothing", crlf({old, "", " ", "~~ ~", "", "Main", "ZEL", ""}), {}},
        {"after a control character", crlf({old, "", " ", "WP", "", "\x01", "X", "", "Main", "ZEL", ""}),
         {{"\x01", "X", ""}, {"WP", "WP", ""}}},
    };
    // A blank name survives only if something still stands behind it after the sort. If it would
    // be last, an item with a command gets that command, without its tildes, as its name, and an
    // item that runs nothing is dropped, even with a password. In the last case "\x01" sorts
    // before the blank, which puts the blank last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadBytes(c.bytes);
        EXPECT_EQ(loadedItems(), c.want);
        saveMenu();
        // The second load is the real check: it must find nothing more to drop.
        load("TEST");
        EXPECT_EQ(loadedItems(), c.want);
    }
}

TEST_F(MenuFile, FirstShownItemComesFromTheCommandLineOnlyOnce) {
    std::vector<std::string> ls = {fixtureSettings, ""};
    for (int i = 1; i <= 60; ++i) ls.insert(ls.end(), {"Item " + std::to_string(100 + i), "CMD", ""});
    std::string bytes = crlf(ls);
    // The first load uses this value up and leaves 1 in its place, so the second load of the same
    // bytes starts at the top.
    program.startFirstShown = 7;
    menu.currentItem = 8;
    loadBytes(bytes);
    EXPECT_EQ(menu.firstShownItem, 7);
    EXPECT_EQ(program.startFirstShown, 1);
    loadBytes(bytes);
    EXPECT_EQ(menu.firstShownItem, 1);
}

TEST_F(MenuFile, CurrentItemMovesToAnItemThatRuns) {
    // Commands: 1 title, 2 runs, 3 and 4 titles, 5 runs, 6 title.
    std::string bytes = crlf({fixtureSettings, "", "a", "", "", "b", "CB", "", "c", "", "", "d", "", "", "e", "CE", "",
                              "f", "", ""});
    // A number outside 1 to 6 becomes 1 and stays there, although item 1 is a title. A valid
    // number moves forward to the next item with commands: 1 to 2, 3 to 5. From 6 there is none,
    // so it stays.
    struct { std::int16_t before, after; } cases[] = {{0, 1}, {7, 1}, {-3, 1}, {1, 2}, {3, 5}, {5, 5}, {6, 6}};
    for (auto& c : cases) {
        menu.currentItem = c.before;
        loadBytes(bytes);
        EXPECT_EQ(menu.currentItem, c.after) << c.before;
    }
}

TEST_F(MenuFile, LoadClearsTheRememberedAnswerAndReleasesItsBuffer) {
    // Measured before the load and compared after the save; a buffer that either of them kept
    // would make the largest free block smaller.
    std::size_t free = pc::memory::largestFreeBlock();
    menu.rememberedAnswer = "yes";
    menu.rememberedAnswerItem = 3;
    menu.menuChanged = true;
    loadFixture("NORMAL");
    EXPECT_TRUE(menu.rememberedAnswer.empty());
    EXPECT_EQ(menu.rememberedAnswerItem, 0);
    EXPECT_FALSE(menu.menuChanged);
    EXPECT_FALSE(menu.loading);
    saveMenu();
    EXPECT_EQ(pc::memory::largestFreeBlock(), free);
}

TEST_F(MenuFile, MouseSettingFollowsTheLoadedMenu) {
    std::string off = fixtureSettings;
    // Offset 3 is the mouse speed, and '0' there means no mouse.
    off[3] = '0';
    loadBytes(crlf({fixtureSettings, ""}));
    EXPECT_TRUE(menu.mouseInUse);
    loadBytes(crlf({off, ""}));
    EXPECT_FALSE(menu.mouseInUse);
    EXPECT_EQ(settings.mouseSpeed, '0');
    // Loads the first menu again, since the switch has to work in both directions.
    loadBytes(crlf({fixtureSettings, ""}));
    EXPECT_TRUE(menu.mouseInUse);
}

// A save that cannot be written must leave the old file as it was, keep
// the menu marked changed and say why when the host knows.
class MenuSaveFailure : public MenuFile {
protected:
    std::string old;
    void SetUp() override {
        MenuFile::SetUp();
        old = fixture("NORMAL.ZEL");
        loadBytes(old, "MAINMENU");
        // The fixture has '5', so a file that was written after all would differ from old.
        settings.soundVolume = '9';
        menu.menuChanged = true;
    }
    // Checks what a failed save must leave: the message on the screen, the old bytes on disk, the
    // menu still marked as changed, and no file whose name starts with a dot, as the new file's
    // does while it is being written.
    void saveAndExpect(const std::string& message) {
        // The message box waits for a key; the script is empty, so it stays up.
        try {
            saveMenu();
        } catch (const pc::virt::ScriptEnd&) {
        }
        EXPECT_TRUE(screenShows(message)) << pc::virt::screenText();
        EXPECT_EQ(machine.readFile("MAINMENU.ZEL"), old);
        EXPECT_TRUE(menu.menuChanged) << "the changes are only in memory";
        for (const auto& e : std::filesystem::directory_iterator(machine.programDir))
            EXPECT_NE(e.path().filename().string()[0], '.') << "no new file left: " << e.path();
    }
};

TEST_F(MenuSaveFailure, TheHostsReasonIsTheMessage) {
    // An error without a text of its own, here EIO, ends in the general advice to check the disk.
    struct { int hostErrno; const char* message; } cases[] = {
        {ENOSPC, "Save didn't work!  The disk is full."},
        {EACCES, "Save didn't work!  Permission denied."},
        {EROFS, "Save didn't work!  The disk is read-only."},
        {EIO, "Save didn't work!  Check your disk!"},
    };
    for (const auto& c : cases) {
        pc::virt::failWrites(c.hostErrno);
        menu.menuChanged = true;
        saveAndExpect(c.message);
    }
}

TEST_F(MenuSaveFailure, FolderThatIsAFile) {
    machine.writeFile("NOTADIR", "x");
    // The program directory now names a plain file, so no file can be created in it.
    program.programDir = "C:\\MENU\\NOTADIR\\";
    try {
        saveMenu();
    } catch (const pc::virt::ScriptEnd&) {
    }
    EXPECT_TRUE(screenShows("Save didn't work!  Check your disk!"));
    EXPECT_EQ(machine.readFile("NOTADIR"), "x");
    EXPECT_TRUE(menu.menuChanged);
}

TEST_F(MenuSaveFailure, AReadOnlyMenuIsNeitherWrittenNorReplaced) {
    namespace fs = std::filesystem;
    fs::path file = machine.programDir / "MAINMENU.ZEL";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    saveAndExpect("MAINMENU.ZEL is read-only: I didn't save the menu.");
    // The permissions must be unchanged too: a save that lifted the write protection for a moment
    // and failed would show here.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// Names another user of the folder can plant are never written through:
// the new file has a name nobody knows beforehand.
TEST_F(MenuSaveFailure, WhatIsPlantedAtTheOldFixedNameIsLeftAlone) {
    namespace fs = std::filesystem;
    machine.writeFile("VICTIM", "the owner's file");
    // Writing through this link would overwrite VICTIM, so the text of VICTIM is the proof. The
    // directory on the next line takes a second such name.
    fs::create_symlink(machine.programDir / "VICTIM", machine.programDir / "MAINMENU.$$$");
    fs::create_directory(machine.programDir / "MAINMENU.$$0");
    // Gives the group write access, so that a new file with ordinary permissions can be told from
    // one that took over the mode of the old menu.
    fs::permissions(machine.programDir / "MAINMENU.ZEL", fs::perms::owner_read | fs::perms::owner_write |
                                                             fs::perms::group_read | fs::perms::group_write);
    EXPECT_TRUE(saveMenu());
    EXPECT_FALSE(menu.menuChanged);
    EXPECT_EQ(machine.readFile("VICTIM"), "the owner's file");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(machine.programDir / "MAINMENU.$$$")));
    // Had the planted link been moved into place as the new menu, MAINMENU.ZEL would now be a
    // link.
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(machine.programDir / "MAINMENU.ZEL")));
    EXPECT_NE(machine.readFile("MAINMENU.ZEL"), old);
    EXPECT_EQ(fs::status(machine.programDir / "MAINMENU.ZEL").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write)
        << "the menu keeps its mode";
    int files = 0;
    for (const auto& e : fs::directory_iterator(machine.programDir)) files += e.path().filename().string()[0] == '.';
    EXPECT_EQ(files, 0) << "no new file left behind";
}

TEST_F(MenuFile, UntitledAsksForANameAndStopsWhenCancelled) {
    load("untitled");
    menu.menuChanged = true;
    pc::virt::key(0x011B);   // Esc in the name dialog
    try {
        saveMenu();
    } catch (const pc::virt::ScriptEnd&) {
    }
    EXPECT_EQ(menu.menuName, "untitled");
    EXPECT_TRUE(menu.menuChanged);
    // Cancelling must leave no menu file at all, neither under "untitled" nor under another name.
    for (const auto& e : std::filesystem::directory_iterator(machine.programDir))
        EXPECT_NE(upperAscii(e.path().extension().string()), ".ZEL") << e.path();
}

TEST_F(MenuFile, SortKeepsItemsTogetherDropsEmptyNamesAndFollowsTheCurrentItem) {
    setItems({{"beta", "B", "pb"}, {"", "X", ""}, {"Alpha", "A", "pa"}, {"alpha2", "A2", ""}, {"", "Y", "py"}});
    menu.currentItem = 1;
    sortItems();
    // Capitals and small letters sort alike. Items without a name go together with their commands
    // and passwords, even if they have both.
    std::vector<Item> want = {{"Alpha", "A", "pa"}, {"alpha2", "A2", ""}, {"beta", "B", "pb"}};
    EXPECT_EQ(loadedItems(), want);
    // "beta" was item 1 and is now item 3; the current item follows the entry, not the position.
    EXPECT_EQ(menu.currentItem, 3);
    EXPECT_TRUE(screenShows("Alphabetizing menu items . . ."));

    // The current item among the dropped ones ends on the last item left.
    setItems({{"b", "B", ""}, {"", "", ""}, {"a", "A", ""}});
    menu.currentItem = 2;
    sortItems();
    EXPECT_EQ(menu.itemCount, 2);
    EXPECT_EQ(menu.currentItem, 2);

    setItems({{"", "", ""}});
    sortItems();
    EXPECT_EQ(menu.itemCount, 0);
}

TEST_F(MenuFile, SortOfAFullMenuMatchesTheNameOrder) {
    // The fixed seed gives the same names on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::vector<Item> items;
    for (int i = 0; i < 500; ++i) {
        std::string name;
        int len = static_cast<int>(rng() % 6);
        // Names of 0 to 5 characters from only nine different ones make empty and equal names
        // likely. They also bring in blanks, bytes above 0x7F and 0xFF, which has a special part
        // in the sort.
        for (int k = 0; k < len; ++k) name += static_cast<char>(" aAbB\x82\xFF~z"[rng() % 9]);
        // Commands and password carry the index the item started with, which shows later where it
        // came from and whether its parts stayed together.
        items.push_back({name, "C" + std::to_string(i), "P" + std::to_string(i)});
    }
    setItems(items);
    menu.currentItem = 250;
    // Item 250 of the menu is items[249], as the vector counts from 0.
    std::string currentCommands = items[249].commands;
    sortItems();
    for (int i = 1; i < menu.itemCount; ++i)
        EXPECT_LE(compareItemNames(menu.itemNames[i].view(), menu.itemNames[i + 1].view()), 0) << i;
    for (int i = 1; i <= menu.itemCount; ++i) {
        int from = std::stoi(menu.itemCommands[i].str().substr(1));
        EXPECT_EQ(menu.itemPasswords[i], "P" + std::to_string(from));
        // An empty name would turn up here as a single 0xFF, and the last check of the loop allows
        // no name that starts with that byte. So neither empty names nor names beginning with 0xFF
        // may be left after the sort.
        std::string original = items[from].name.empty() ? std::string(1, '\xFF') : items[from].name;
        EXPECT_EQ(menu.itemNames[i], original);
        EXPECT_NE(menu.itemNames[i].at1(1), '\xFF');
    }
    // Such a name means that the current item was itself dropped, and then there is no entry to
    // follow.
    if (menu.currentItem >= 1 && !items[249].name.empty() && items[249].name[0] != '\xFF') {
        EXPECT_EQ(menu.itemCommands[menu.currentItem], currentCommands);
    }
}


// One file, three programs: what the Windows editor saved (its Wine test
// checks it writes exactly these bytes) is the same menu here.
TEST_F(MenuFile, ReadsTheMenuTheWindowsEditorSaved) {
    // This file lies in another folder than the one fixture() reads from, so it is opened here.
    std::ifstream in(std::string(ZEL_SOURCE_DIR) + "/tests/fixtures/win/EDITED.ZEL", std::ios::binary);
    loadBytes(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "EDITED");
    EXPECT_EQ(settings.promptBeforeRun, '0');
    EXPECT_EQ(settings.blankerStyle, '7');
    EXPECT_EQ(std::string(menu.windowsSettings, 5), "1BHPA");
    EXPECT_EQ(settings.fullMenuPassword, "FULL");
    EXPECT_EQ(settings.blankerMessage, "Back soon." + std::string(30, ' '));
    // The password "Pw" of an item keeps its small letter, unlike the full menu password, which a
    // save writes in capitals.
    std::vector<Item> want = {{"Bookkeeping", "CD \\ACCT ACCT", ""}, {"Calculator", "CALC.EXE", "Pw"},
                              {"DOS prompt", "DOS", ""}, {"Games and fun", "", ""},
                              {"Word processor \x82t\xE9", "WP /N %1", "SECRET"}};
    EXPECT_EQ(loadedItems(), want);
}

}  // namespace
