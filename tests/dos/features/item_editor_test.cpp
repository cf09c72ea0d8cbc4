// The item editor, run through the whole program from the Edit menu.
#include "dos/features/item_editor.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "common/cp437.h"
#include "dos/services/menu_file.h"
#include "dos/model/settings.h"
#include "dos/widgets/input.h"
#include "dos/widgets/line_editor.h"
#include "dos/widgets/screen.h"
#include "pc/keyboard.h"
#include "pc/virtual.h"
#include "tests/support/menu_program.h"

using namespace zel;
using namespace menulib;

namespace {

using namespace menuprogram;
namespace k = menuprogram::keys;
namespace virt = pc::virt;

// The form's text area starts at screen column 6, row 6.
int screenColumn(int column) { return column + 5; }
// Form coordinates start at 1, and so do the screen coordinates returned here: form row 1 is
// screen row 6. Cursor and mouse positions start at 0, so the tests subtract 1 from these results
// for those and pass them unchanged to attrAt and rowText.
int screenRow(int row) { return row + 5; }
std::string formText(int column, int row, std::size_t length) {
    // substr counts from 0, hence the 1 taken off the column. Form column 18 is screen column 23
    // and so offset 22 in the row's text.
    return virt::rowText(screenRow(row)).substr(std::size_t(screenColumn(column) - 1), length);
}
std::uint8_t formAttr(int column, int row) { return virt::attrAt(screenColumn(column), screenRow(row)); }

// Each item lists its name, its commands and then its password, which is not the order the form
// shows them in. The names are already sorted, so a test that stores nothing sees the same numbers
// before and after the editor. "Games" has no commands and serves as a title; it also shares its
// first letter with "Gamma" for the Ctrl-letter search.
std::vector<Item> sampleItems() {
    return {{"Alpha", "ALPHA.EXE", ""}, {"Beta", "CD\\BETA~BETA", "SECRET"}, {"Games", "", ""},
            {"Gamma", "GAMMA", ""}, {"Zulu", "ZULU", ""}};
}

class ItemEditorTest : public MenuProgram {
protected:
    // Opens the editor on item `item` (the highlight moves there first).
    void openOn(int item, std::vector<Item> items = sampleItems()) {
        // Items are numbered from 1. The keys a test queues after this are handled with the editor
        // already open, because Alt-M comes before them in the queue.
        start(items, {std::to_string(item), "1"});
        press({k::altM});
    }
    // The order matters: the first Esc stores the item shown and returns to the Edit menu, the
    // second closes that menu, which is when erased items are dropped and the rest sorted. Alt-S
    // then writes the finished list.
    void leaveAndSave() { press({k::esc, k::esc, k::altS}); }
    std::string savedItems() {
        std::string f = menuFile();
        // The file starts with two lines that are not items. The inner find gives the end of the
        // first line, and searching from 2 bytes further on, past its CR and LF, gives the end of
        // the second. The items follow that one.
        std::size_t second = f.find("\r\n", f.find("\r\n") + 2);
        return f.substr(second + 2);
    }
};

// ---- the form ------------------------------------------------------------

TEST_F(ItemEditorTest, FormShowsTheItemWithItsLabelsHelpAndKeySummary) {
    openOn(2);
    run();
    // The window's own colour and its highlight colour tell plain form text from the input fields
    // in the attribute checks below.
    const std::uint8_t w2 = colors.activeColors[Window2], field = colors.activeColors[Window2Highlight];
    // These two CP437 bytes are the double-line top left and bottom right corners, so together
    // they pin down the place and size of the frame.
    EXPECT_EQ(virt::charAt(3, 5), '\xC9');
    EXPECT_EQ(virt::charAt(78, 23), '\xBC');
    // Each text is compared over its own length, so trailing blanks count. The blanks after "Beta"
    // fill the name to its 32 positions, and the ten blanks in row 2 show that "(new item)" is
    // absent for a stored item.
    struct Text { int column, row; std::string text; } texts[] = {
        {1, 1, "Item 2  "},
        {12, 1, "NAME: "},
        {18, 1, "Beta" + std::string(28, ' ')},
        {53, 1, "Password:"},
        {63, 1, "******  "},   // the password is masked
        {29, 2, std::string(10, ' ')},
        {3, 3, "Commands: CD\\BETA~BETA"},
        {1, 6, "  Type the name as you want it to display in the menu." + std::string(16, ' ')},
        {1, 9, "  To delete an item from the menu, erase its name."},
        {1, 10, std::string(70, '\xCD')},
        {1, 11, cp437FromUtf8("EDIT KEYS: ENTER Tab ← ↑ ↓ → Home End Ins Del ◄- Ctrl-End  INSERT: ON ")},
        {1, 13, "      ESC  = Exit from editor           F7 = Add a new item"},
        {1, 14, "      PgUp = Go to previous item        F8 = Delete item"},
        {1, 15, "      PgDn = Go to next item            F9 = Copy to a new item"},
        {1, 17, "To edit a specific item, hold down Ctrl and type its first letter."},
    };
    for (const Text& t : texts) EXPECT_EQ(formText(t.column, t.row, t.text.size()), t.text) << "row " << t.row;
    // The fields show their whole widths in the highlight colour.
    for (int c : {18, 49, 63, 70}) EXPECT_EQ(formAttr(c, 1), field) << c;
    // The commands take 58 positions in row 3, columns 13 to 70, and go on over the full 70
    // columns of row 4, which has no label before it.
    for (int c : {13, 70}) EXPECT_EQ(formAttr(c, 3), field) << c;
    for (int c : {1, 70}) EXPECT_EQ(formAttr(c, 4), field) << c;
    // These are the label's first column and the columns directly beside the fields: 17 and 50
    // enclose the name at 18 to 49, and 62 lies just before the password. They catch a field
    // painted one column too wide.
    for (int c : {12, 17, 50, 62}) EXPECT_EQ(formAttr(c, 1), w2) << c;
    EXPECT_EQ(formAttr(1, 11), w2);
    // The cursor stands on the name's first position.
    EXPECT_EQ(virt::cursorColumn(), screenColumn(18) - 1);
    // The hardware cursor counts rows from 0, so form row 1, which is screen row 6, is expected as
    // 5.
    EXPECT_EQ(virt::cursorRow(), screenRow(1) - 1);
    EXPECT_FALSE(menu.menuChanged);
}

struct FieldCase {
    const char* what;
    std::vector<std::uint16_t> keys;
    // The three labels are compared with case, which is what marks the current field: exactly one
    // of them is in capitals in each case.
    const char* name;
    const char* password;
    const char* commands;
    // The first and the fourth line of the help, in form rows 6 and 9. An empty text means that
    // the row must be blank.
    const char* help1;
    const char* help4;
};

class ItemEditorFields : public ItemEditorTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(ItemEditorFields, TheCurrentFieldsLabelIsInCapitalsWithItsHelp) {
    const FieldCase& c = GetParam();
    openOn(2);
    for (auto key : c.keys) virt::key(key);
    run();
    EXPECT_EQ(formText(12, 1, 5), c.name);
    EXPECT_EQ(formText(53, 1, 9), c.password);
    EXPECT_EQ(formText(3, 3, 9), c.commands);
    // Help lines are indented by two blanks. For the password both texts are empty, leaving just
    // the indent, and the padding to 70 columns then demands a blank row. This shows that the help
    // of the name field was wiped and not merely left unprinted.
    std::string help1 = std::string("  ") + c.help1, help4 = std::string("  ") + c.help4;
    EXPECT_EQ(formText(1, 6, 70), help1 + std::string(70 - help1.size(), ' '));
    EXPECT_EQ(formText(1, 9, 70), help4 + std::string(70 - help4.size(), ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ItemEditorFields,
    ::testing::Values(
        FieldCase{"Name", {}, "NAME:", "Password:", "Commands:",
                  "Type the name as you want it to display in the menu.",
                  "To delete an item from the menu, erase its name."},
        FieldCase{"Password", {k::tab}, "Name:", "PASSWORD:", "Commands:", "", ""},
        FieldCase{"Commands", {k::enter, k::tab}, "Name:", "Password:", "COMMANDS:",
                  "Type commands needed for the program; separate items with \"~\"; e.g.,",
                  "To load another menu, type its full \".ZEL\"-name (e.g., \"GAME.ZEL\")."},
        FieldCase{"BackToNameAfterTheCommands", {k::tab, k::tab, k::tab}, "NAME:", "Password:", "Commands:",
                  "Type the name as you want it to display in the menu.",
                  "To delete an item from the menu, erase its name."}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- the cursor ----------------------------------------------------------

struct CursorCase {
    const char* what;
    std::vector<std::uint16_t> keys;
    // One number runs through all three fields: 1 to 32 is the name, 33 to 40 the password and 41
    // to 168 the commands. Within the commands, 41 to 98 lie in form row 3 from column 13, and 99
    // to 168 in row 4 from column 1.
    int cursor;
    int column, row;   // where the hardware cursor stands in the form
};

class ItemEditorCursor : public ItemEditorTest, public ::testing::WithParamInterface<CursorCase> {};

// Up and Down keep the screen column where they can. From the name's start in column 18, Down
// gives 41 + (18 - 13) = 46 and a second Down gives 99 + 17 = 116. From column 13, Up reaches row
// 1 left of the name and so lands on its first position. End stands on the last character, not
// behind it: "Beta" gives 4.
TEST_P(ItemEditorCursor, MovesOverTheThreeFields) {
    const CursorCase& c = GetParam();
    openOn(2);   // Beta / SECRET / CD\BETA~BETA
    for (auto key : c.keys) virt::key(key);
    run();
    EXPECT_EQ(editor.fieldCursor, c.cursor);
    // The logical position and the hardware cursor are checked separately, since the first could
    // be right while the screen shows the cursor elsewhere.
    EXPECT_EQ(virt::cursorColumn(), screenColumn(c.column) - 1);
    EXPECT_EQ(virt::cursorRow(), screenRow(c.row) - 1);
}

// With 33 presses of Right the cursor goes from 1 to 34, the password's second position. With 170
// it would pass the end and has to stop at 168.
std::vector<std::uint16_t> repeat(std::uint16_t key, int n) { return std::vector<std::uint16_t>(std::size_t(n), key); }
// Two braced lists cannot be added, so the cases below spell out the vector type on the left where
// they join keys to typed text. The left side is taken by value and extended, which lets several
// parts be chained.
std::vector<std::uint16_t> operator+(std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ItemEditorCursor,
    ::testing::Values(
        CursorCase{"TabToPassword", {k::tab}, 33, 63, 1},
        CursorCase{"EnterToCommands", {k::enter, k::enter}, 41, 13, 3},
        CursorCase{"ShiftTabFromNameToCommands", {k::shiftTab}, 41, 13, 3},
        CursorCase{"ShiftTabFromCommandsToPassword", {k::shiftTab, k::shiftTab}, 33, 63, 1},
        CursorCase{"ShiftTabFromPasswordToName", {k::tab, k::shiftTab}, 1, 18, 1},
        CursorCase{"LeftStopsAtTheStart", {k::left}, 1, 18, 1},
        CursorCase{"RightPassesIntoThePassword", repeat(k::right, 33), 34, 64, 1},
        CursorCase{"RightStopsAtTheLastPosition", repeat(k::right, 170), 168, 70, 4},
        CursorCase{"LeftPassesBackIntoTheName", {k::tab, k::left}, 32, 49, 1},
        CursorCase{"EndOfTheName", {k::end}, 4, 21, 1},
        CursorCase{"EndOfTheCommands", {k::shiftTab, k::end}, 52, 24, 3},
        CursorCase{"EndOfAnEmptyFieldIsItsStart", {k::tab, k::tab, k::ctrlEnd, k::end}, 41, 13, 3},
        CursorCase{"HomeInTheName", {k::end, k::home}, 1, 18, 1},
        CursorCase{"HomeAtThePasswordsStartGoesToTheName", {k::tab, k::home}, 1, 18, 1},
        CursorCase{"HomeInThePassword", {k::tab, k::right, k::home}, 33, 63, 1},
        CursorCase{"HomeAtTheCommandsStartGoesToThePassword", {k::shiftTab, k::home}, 33, 63, 1},
        CursorCase{"HomeInTheCommands", {k::shiftTab, k::right, k::home}, 41, 13, 3},
        CursorCase{"DownKeepsTheColumn", {k::down}, 46, 18, 3},
        CursorCase{"DownTwice", {k::down, k::down}, 116, 18, 4},
        CursorCase{"DownWrapsToTheTop", {k::down, k::down, k::down}, 1, 18, 1},
        CursorCase{"UpWrapsToTheBottom", {k::up}, 116, 18, 4},
        CursorCase{"UpFromTheBottomRow", {k::up, k::up}, 46, 18, 3},
        CursorCase{"DownFromThePassword", {k::tab, k::down}, 91, 63, 3},
        CursorCase{"DownFromThePasswordTwice", {k::tab, k::down, k::down}, 161, 63, 4},
        CursorCase{"DownFromThePasswordWraps", {k::tab, k::down, k::down, k::down}, 33, 63, 1},
        CursorCase{"UpFromThePassword", {k::tab, k::up}, 161, 63, 4},
        CursorCase{"UpFromTheCommandsStart", {k::shiftTab, k::up}, 1, 18, 1},
        CursorCase{"UpUnderTheLabel", {k::shiftTab, k::down, k::up}, 41, 13, 3},
        CursorCase{"DownFromTheRowBelowTheLabel", {k::shiftTab, k::down, k::down}, 1, 18, 1}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- typing and deleting -------------------------------------------------

struct TypingCase {
    const char* what;
    std::vector<std::uint16_t> keys;
    // The commands double as the key by which the test finds the item again, so in every case they
    // must differ from those of the two other items, "A" and "G".
    Item stored;   // item 2 afterwards
    // False is for keys that leave all the texts as they were, such as Backspace at the start of a
    // field.
    bool changed = true;
};

class ItemEditorTyping : public ItemEditorTest, public ::testing::WithParamInterface<TypingCase> {};

std::vector<std::uint16_t> chars(const std::string& s) {
    std::vector<std::uint16_t> keys;
    // The loop variable is unsigned so that a character above 0x7F reaches keyForChar as 128 to
    // 255 and not as a negative number where char is signed.
    for (unsigned char c : s) keys.push_back(pc::keyboard::keyForChar(c));
    return keys;
}

// Typing runs on from one field into the next: after 32 letters n the name is full, so "pw" goes
// in front of SECRET and gives PWSECRET, exactly the 8 positions of the password. To append to a
// text the keys are End and then Right, because End alone leaves the cursor on the last character
// and an insert would go before it.
TEST_P(ItemEditorTyping, ChangesTheStoredItem) {
    const TypingCase& c = GetParam();
    openOn(2, {{"Alpha", "A", ""}, {"Beta", "CD\\BETA~BETA", "SECRET"}, {"Gamma", "G", ""}});
    for (auto key : c.keys) virt::key(key);
    press({k::esc});   // leaves the editor; the Edit menu is open again
    run();
    ASSERT_EQ(menu.itemCount, 3);
    // Slots count from 1, so 0 can stand for "not found". The assertion below stops the test
    // before that value is used as an index.
    int i = 0;
    for (int n = 1; n <= 3; ++n)
        if (menu.itemCommands[n] == c.stored.commands) i = n;
    ASSERT_NE(i, 0) << "no item with the commands " << c.stored.commands;
    EXPECT_EQ(menu.itemNames[i].str(), c.stored.name);
    EXPECT_EQ(menu.itemPasswords[i].str(), c.stored.password);
    // The flag is compared as well as the texts, so an edit that was stored without marking the
    // menu as changed would fail here, and so would a mark without an edit.
    EXPECT_EQ(menu.menuChanged, c.changed);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ItemEditorTyping,
    ::testing::Values(
        TypingCase{"InsertAtTheStart", chars("My "), {"My Beta", "CD\\BETA~BETA", "SECRET"}},
        TypingCase{"OverwriteWithInsertOff", std::vector<std::uint16_t>{k::ins} + chars("Ze"),
                   {"Zeta", "CD\\BETA~BETA", "SECRET"}},
        TypingCase{"ThirtyThreeCharactersGoOnIntoThePassword",
                   std::vector<std::uint16_t>{k::ctrlEnd} + chars(std::string(32, 'n') + "pw"),
                   {std::string(32, 'n'), "CD\\BETA~BETA", "PWSECRET"}},
        TypingCase{"PasswordUpperCasedWithoutBlanks",
                   std::vector<std::uint16_t>{k::tab, k::ctrlEnd} + chars("a b c"),
                   {"Beta", "CD\\BETA~BETA", "ABC"}},
        TypingCase{"BackQuoteInTheCommandsIsATilde",
                   std::vector<std::uint16_t>{k::shiftTab, k::end, k::right} + chars("`X"),
                   {"Beta", "CD\\BETA~BETA~X", "SECRET"}},
        TypingCase{"BackQuoteInTheNameStays", std::vector<std::uint16_t>{k::end, k::right} + chars("`"),
                   {"Beta`", "CD\\BETA~BETA", "SECRET"}},
        TypingCase{"DelClosesTheGap", {k::right, k::del}, {"Bta", "CD\\BETA~BETA", "SECRET"}},
        TypingCase{"BackspaceDeletesBehind", {k::right, k::right, k::backspace}, {"Bta", "CD\\BETA~BETA", "SECRET"}},
        TypingCase{"BackspaceAtAFieldsStartDoesNothing", {k::tab, k::backspace}, {"Beta", "CD\\BETA~BETA", "SECRET"}, false},
        TypingCase{"CtrlEndBlanksTheRestOfTheField", {k::shiftTab, k::right, k::right, k::ctrlEnd},
                   {"Beta", "CD", "SECRET"}},
        // An insert pushes the name's end out of sight; Del brings it back.
        TypingCase{"TextPushedOutOfSightComesBack",
                   std::vector<std::uint16_t>{k::ctrlEnd} + chars(std::string(30, 'x') + "yz") +
                       std::vector<std::uint16_t>{k::home} + chars("A") + std::vector<std::uint16_t>{k::home, k::del},
                   {std::string(30, 'x') + "yz", "CD\\BETA~BETA", "SECRET"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ItemEditorTest, InsertKeyShowsItsStateAndIsKeptForTheLineEditor) {
    openOn(1);
    press({k::ins});
    run();
    // The text is one letter longer than "INSERT: ON", which is drawn with a blank after it to
    // cover the same 11 columns, 60 to 70.
    EXPECT_EQ(formText(60, 11, 11), "INSERT: OFF");
    EXPECT_EQ(formAttr(69, 11), colors.activeColors[Window2]);
    // The state is held in the shared editor object and not in the form, so it outlasts the item
    // editor.
    EXPECT_FALSE(editor.insertMode);
}

// ---- going from item to item -----------------------------------------------

struct MoveCase {
    const char* what;
    int startItem;
    std::vector<std::uint16_t> keys;
    // For a new item this is one more than the number of stored items: 6 in the sample menu of
    // five. PgDn and PgUp treat that slot as part of the ring, between item 5 and item 1.
    int shown;
    bool isNew;
};

class ItemEditorMoves : public ItemEditorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ItemEditorMoves, ShowsTheItem) {
    const MoveCase& c = GetParam();
    openOn(c.startItem);
    for (auto key : c.keys) virt::key(key);
    run();
    EXPECT_EQ(itemEditor.editedItem, c.shown);
    // The number follows "Item " and so starts in form column 6. The two blanks make sure that
    // nothing is left standing right behind it.
    std::string number = std::to_string(c.shown) + "  ";
    EXPECT_EQ(formText(6, 1, number.size()), number);
    EXPECT_EQ(formText(29, 2, 10), c.isNew ? "(new item)" : std::string(10, ' '));
    // A new item has no stored name to compare with: slot 6 lies beyond the item count of 5.
    if (!c.isNew) {
        EXPECT_EQ(formText(18, 1, 32), menu.itemNames[c.shown].str() + std::string(32 - menu.itemNames[c.shown].size(), ' '));
    }
    // Showing the new slot must not add it. The count stays at 5 even in the cases that end on
    // item 6.
    EXPECT_EQ(menu.itemCount, 5);
    EXPECT_FALSE(menu.menuChanged) << "looking at items changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ItemEditorMoves,
    ::testing::Values(MoveCase{"PgDn", 2, {k::pgDn}, 3, false},
                      MoveCase{"PgDnFromTheLastGoesToANewItem", 5, {k::pgDn}, 6, true},
                      MoveCase{"PgDnFromTheNewItemWraps", 5, {k::pgDn, k::pgDn}, 1, false},
                      MoveCase{"PgUp", 2, {k::pgUp}, 1, false},
                      MoveCase{"PgUpFromTheFirstGoesToANewItem", 1, {k::pgUp}, 6, true},
                      MoveCase{"F7", 2, {k::f7}, 6, true},
                      MoveCase{"F7OnTheNewItemStays", 2, {k::f7, k::f7}, 6, true},
                      MoveCase{"F9ShowsANewItem", 2, {k::f9}, 6, true}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- pastes ----------------------------------------------------------------

int refusalTones() {
    int n = 0;
    // 110 Hz is the refusal tone. Item tones start above 200 Hz, so counting by frequency keeps
    // the two kinds apart.
    for (auto [hz, ms] : virt::tones()) n += hz == 110;
    return n;
}

// A paste goes into the field where it starts and is cut at its end with one
// tone (typing goes on into the next field); a line break ends it, and the
// keys after a paste are typed as ever.
TEST_F(ItemEditorTest, APasteStaysInItsFieldCutAtItsEndWithOneTone) {
    openOn(2, {{"Alpha", "A", ""}, {"Beta", "CD\\BETA~BETA", "SECRET"}, {"Gamma", "G", ""}});
    press({k::ctrlEnd});
    // The name was just blanked, so 32 of the 40 letters fit and the other 8 are dropped with one
    // tone, not eight. The cursor stays in the name, on its last position, which is why the
    // Backspace that follows works there and leaves 31 letters.
    virt::paste(std::string(40, 'n'));
    press({k::backspace});
    // Inserted at position 31, X and Y take the last two places and push out the n standing there.
    // Z finds no room and causes the second tone. That leaves 30 letters n and "XY".
    virt::paste("XYZ");
    press({k::shiftTab, k::ctrlEnd});
    // Shift-Tab from the name wraps to the commands. The line break ends this paste after "ls -l"
    // without a refusal tone, and the rest is dropped; it must not turn up as typed keys.
    virt::paste("ls -l\nrm -rf ~");
    press({'!'});
    run();
    EXPECT_EQ(formText(18, 1, 32), std::string(30, 'n') + "XY");
    // Six stars, as before: neither paste into the name ran on into the password.
    EXPECT_EQ(formText(63, 1, 8), "******  ");
    EXPECT_EQ(formText(13, 3, 8), "ls -l!  ");
    EXPECT_EQ(refusalTones(), 2);
    EXPECT_EQ(itemEditor.currentField, 3);
}

TEST_F(ItemEditorTest, TheItemShownSoundsItsTone) {
    openOn(2);
    press({k::pgDn});
    run();
    // 200 + 400 x 3 / 5 Hz for item 3 of 5 (the sound length of volume 5).
    ASSERT_FALSE(virt::tones().empty());
    // The last tone is the one for the item paged to. Item 2 would give 200 + 400 x 2 / 5 = 360
    // Hz.
    EXPECT_EQ(virt::tones().back().first, 440);
}

// Ctrl and a letter: the next item by its first letter, titles included, wrapping.
TEST_F(ItemEditorTest, CtrlLetterFindsTheNextItemByItsFirstLetter) {
    // The letters act one after another on the item shown. The second G goes on from 3 to 4 and
    // the third wraps back to 3. No name starts with Q, so the editor stays on item 1.
    struct Step { char letter; int shown; } steps[] = {{'G', 3}, {'G', 4}, {'G', 3}, {'A', 1}, {'Q', 1}, {'Z', 5}, {'A', 1}};
    // The screen can be looked at once the queued keys are used up, so each round starts the
    // program again and replays one step more than the round before.
    for (std::size_t n = 1; n <= std::size(steps); ++n) {
        start(sampleItems());
        // Tab moves to the password first, so the search is made from a field other than the name.
        press({k::altM, k::tab});
        for (std::size_t i = 0; i < n; ++i) ctrlLetter(steps[i].letter);
        run();
        EXPECT_EQ(itemEditor.editedItem, steps[n - 1].shown) << "after step " << n;
        EXPECT_FALSE(menu.menuChanged);
    }
}

// ---- storing ---------------------------------------------------------------

TEST_F(ItemEditorTest, NewItemIsAddedWhenSomethingIsTypedAndSortedOnTheWayOut) {
    openOn(2);
    press({k::f7});
    type("Delta");
    // Two Tabs go past the password, which stays empty, to the commands.
    press({k::tab, k::tab});
    type("DELTA");
    leaveAndSave();
    run();
    // Delta was typed into slot 6 but must be written between Beta and Games. The item lines are
    // compared first and the whole file after them, which tells an error in the items from one in
    // the lines above them.
    EXPECT_EQ(savedItems(), itemLines({{"Alpha", "ALPHA.EXE", ""}, {"Beta", "CD\\BETA~BETA", "SECRET"},
                                       {"Delta", "DELTA", ""}, {"Games", "", ""}, {"Gamma", "GAMMA", ""},
                                       {"Zulu", "ZULU", ""}}));
    EXPECT_EQ(menuFile(), menuFileText({{"Alpha", "ALPHA.EXE", ""}, {"Beta", "CD\\BETA~BETA", "SECRET"},
                                        {"Delta", "DELTA", ""}, {"Games", "", ""}, {"Gamma", "GAMMA", ""},
                                        {"Zulu", "ZULU", ""}}));
    // Saving clears the mark that the new item had set.
    EXPECT_FALSE(menu.menuChanged);
}

TEST_F(ItemEditorTest, AnEmptyMenuGetsItsFirstItem) {
    start({});
    press({k::altM});
    run();
    EXPECT_EQ(formText(1, 1, 8), "Item 1  ");
    EXPECT_EQ(formText(29, 2, 10), "(new item)");

    // The program is started again because the first run looked at the empty form, while this one
    // fills it in and leaves.
    start({});
    press({k::altM});
    type("First");
    press({k::tab, k::tab});
    type("RUN1");
    press({k::esc, k::esc});
    run();
    EXPECT_EQ(menu.itemCount, 1);
    EXPECT_EQ(textAt(6, 4, 18), "First" + std::string(13, ' ')) << "the empty-menu notice is gone";
    // The new item also carries the highlight, although the menu had nothing to highlight when the
    // editor was opened.
    EXPECT_EQ(virt::attrAt(6, 4), colors.activeColors[NormalHighlight]);
    EXPECT_EQ(textAt(46, 25, 8), "  1 of 1");
}

TEST_F(ItemEditorTest, NewItemLeftWithAnEmptyNameIsNotAdded) {
    openOn(2);
    // The name stays empty and just the commands are filled in. An item without a name counts as
    // erased, so moving on with PgDn drops the text and adds nothing.
    press({k::f7, k::tab, k::tab});
    type("ORPHAN");
    press({k::pgDn});
    run();
    EXPECT_EQ(menu.itemCount, 5);
    EXPECT_FALSE(menu.menuChanged);
}

TEST_F(ItemEditorTest, CopyTakesTheShownItemsTextsAndIsAddedOnlyOnceChanged) {
    openOn(2);
    press({k::f9});
    run();
    EXPECT_EQ(formText(18, 1, 4), "Beta");
    EXPECT_EQ(formText(63, 1, 6), "******");
    // The form shows stars, which would look the same for any six characters, so the password's
    // text is read from the edit buffer.
    EXPECT_EQ(std::string(itemEditor.passwordBuffer, 6), "SECRET");
    EXPECT_EQ(formText(13, 3, 12), "CD\\BETA~BETA");
    EXPECT_EQ(menu.itemCount, 5);

    // Both ways of leaving the copy are tried: going on to another item and leaving the editor.
    // Each compares the texts with the copied ones, finds no difference and stores nothing.
    for (std::uint16_t after : {k::pgDn, k::esc}) {
        openOn(2);
        press({k::f9, after});
        run();
        EXPECT_EQ(menu.itemCount, 5) << "a copy left untouched adds nothing";
        EXPECT_FALSE(menu.menuChanged);
    }

    openOn(2);
    // Typing one character makes the copy differ from its source, and that is enough for it to be
    // added with the copied password and commands.
    press({k::f9, k::end, k::right});
    type("2");
    leaveAndSave();
    run();
    EXPECT_EQ(savedItems(), itemLines({{"Alpha", "ALPHA.EXE", ""}, {"Beta", "CD\\BETA~BETA", "SECRET"},
                                       {"Beta2", "CD\\BETA~BETA", "SECRET"}, {"Games", "", ""},
                                       {"Gamma", "GAMMA", ""}, {"Zulu", "ZULU", ""}}));
}

TEST_F(ItemEditorTest, ErasingTheNameDeletesTheItemOnceTheEditorIsLeft) {
    openOn(2);
    press({k::ctrlEnd, k::pgDn});
    run();
    // The slot is kept until the editor is left, so the numbers of the items behind it do not
    // shift. PgDn from 2 therefore shows 3, Games, and skips nothing.
    EXPECT_EQ(menu.itemCount, 5) << "stored with an empty name while the editor runs";
    EXPECT_TRUE(menu.itemNames[2].empty());
    EXPECT_EQ(itemEditor.editedItem, 3);

    openOn(4);
    // F8 has the same effect as erasing the name. Here the editor is left too, so Gamma's slot is
    // gone when the file is written.
    press({k::f8});
    leaveAndSave();
    run();
    EXPECT_EQ(savedItems(), itemLines({{"Alpha", "ALPHA.EXE", ""}, {"Beta", "CD\\BETA~BETA", "SECRET"},
                                       {"Games", "", ""}, {"Zulu", "ZULU", ""}}));
}

TEST_F(ItemEditorTest, F8ShowsTheNextItem) {
    openOn(4);
    press({k::f8});
    run();
    EXPECT_EQ(itemEditor.editedItem, 5);
    EXPECT_TRUE(menu.itemNames[4].empty());
    EXPECT_TRUE(menu.menuChanged);
}

TEST_F(ItemEditorTest, LeavingUnchangedKeepsTheMenuUnchanged) {
    openOn(2);
    // PgDn and PgUp leave the item and come back, so the comparison with the stored texts is made
    // several times, for two items, without finding a change.
    press({k::right, k::tab, k::pgDn, k::pgUp, k::esc, k::esc});
    run();
    EXPECT_FALSE(menu.menuChanged);
    EXPECT_EQ(input.openMenu, MenuCode::none);
    // Retyping the same text stores nothing either.
    openOn(2);
    // Del takes the B away and typing puts it back. The menu stays unchanged because the texts are
    // compared when the item is left, not because no key was pressed.
    press({k::del});
    type("B");
    press({k::esc});
    run();
    EXPECT_FALSE(menu.menuChanged);
}

TEST_F(ItemEditorTest, AFullMenuHasNoNewSlot) {
    // 500 items is the most a menu holds, so the ring of PgDn and PgUp has no slot for a new item
    // and closes directly from 500 to 1.
    std::vector<Item> items = numberedItems(500);
    // F7 stays on item 500 and shows it.
    start(items, {"500", "1"});
    press({k::altM, k::f7});
    run();
    EXPECT_EQ(itemEditor.editedItem, 500);
    // Row 2 must not say "(new item)", because what F7 shows here is the stored item 500.
    EXPECT_EQ(formText(29, 2, 10), std::string(10, ' '));
    EXPECT_EQ(formText(18, 1, 8), "Item 500");
    // PgDn from item 500 wraps to 1; PgUp from 1 goes to 500.
    start(items, {"500", "1"});
    press({k::altM, k::pgDn});
    run();
    EXPECT_EQ(itemEditor.editedItem, 1);
    start(items, {"1", "1"});
    press({k::altM, k::pgUp});
    run();
    EXPECT_EQ(itemEditor.editedItem, 500);
}

TEST_F(ItemEditorTest, CopyInAFullMenuLeavesEveryItemAndSaysTheMenuIsFull) {
    std::vector<Item> items = numberedItems(500);
    // Item 7 is neither the first nor the last, so staying on it cannot be mistaken for a wrap to
    // 1 or a move to 500.
    start(items, {"7", "1"});
    press({k::altM, k::f9});
    run();
    EXPECT_EQ(itemEditor.editedItem, 7);
    EXPECT_EQ(formText(18, 1, 8), "Item 007");
    EXPECT_EQ(formText(1, 16, 43), "The menu is full: it already has 500 items.");
    EXPECT_EQ(virt::tones().back().first, 110) << "the refusal tone";
    // The last slot is checked because a copy made without testing for room could overwrite it.
    EXPECT_EQ(menu.itemNames[500].str(), "Item 500");
    EXPECT_FALSE(menu.menuChanged);

    // The note goes with the next key; typing then changes item 7 only.
    start(items, {"7", "1"});
    press({k::altM, k::f9, k::end, k::right});
    type("x");
    leaveAndSave();
    run();
    // The vector counts from 0, so index 6 is the menu's item 7. Comparing the whole file
    // afterwards shows that the other 499 items are untouched.
    items[6].name += "x";
    EXPECT_EQ(menuFile(), menuFileText(items));
}

TEST_F(ItemEditorTest, CopyOfAChangedItemInAMenuOf499StoresItAndSaysTheMenuIsFull) {
    std::vector<Item> items = numberedItems(499);
    start(items, {"499", "1"});
    // With 499 items there is still one free slot, and F7 shows it as item 500.
    press({k::altM, k::f7});
    type("New");
    // F9 stores the item shown before it makes a copy. That takes the last free slot, so the check
    // for room must come after the storing: the count goes from 499 to 500 and the copy is then
    // refused.
    press({k::f9});
    run();
    EXPECT_EQ(menu.itemCount, 500);
    EXPECT_EQ(menu.itemNames[500].str(), "New");
    EXPECT_EQ(itemEditor.editedItem, 500);
    // The item has been stored, so the "(new item)" mark must be gone even though the editor did
    // not move.
    EXPECT_EQ(formText(29, 2, 10), std::string(10, ' '));
    EXPECT_EQ(formText(1, 16, 17), "The menu is full:");
}

// ---- leaving -----------------------------------------------------------------

TEST_F(ItemEditorTest, EscReturnsToTheEditMenuAndTheMenuScreenIsLaidOutAfresh) {
    openOn(2);
    press({k::f7});
    type("Aardvark");
    press({k::tab, k::tab});
    type("ARD");
    press({k::esc});
    run();
    EXPECT_EQ(windows.windowLevel, WindowLevel::one) << "the Edit menu again";
    EXPECT_EQ(textAt(9, 3, 9), "M  Modify");
    EXPECT_EQ(virt::attrAt(20, 3), colors.activeColors[Window1Highlight]) << "the line chosen last";
    // A single Esc leaves the new item in slot 6, where it was added, although its name comes
    // first in the alphabet.
    EXPECT_EQ(menu.itemNames[6].str(), "Aardvark") << "not sorted while the Edit menu is open";

    openOn(2);
    press({k::f7});
    type("Aardvark");
    press({k::tab, k::tab});
    type("ARD");
    // The second Esc closes the Edit menu. Now the items are sorted, the screen is drawn again and
    // the highlight goes to item 1.
    press({k::esc, k::esc});
    run();
    EXPECT_EQ(windows.windowLevel, WindowLevel::none);
    EXPECT_EQ(textAt(6, 4, 8), "Aardvark");
    EXPECT_EQ(textAt(6, 5, 5), "Alpha");
    // Items are listed from screen row 4 downwards, so the sixth one, Zulu, stands in row 9.
    EXPECT_EQ(textAt(6, 9, 4), "Zulu");
    EXPECT_EQ(menu.itemNames[1].str(), "Aardvark");
    EXPECT_EQ(textAt(46, 25, 8), "  1 of 6");
    EXPECT_TRUE(onScreen("Use \"Save\" on the \"File\" menu to save the changes you made."));
}

TEST_F(ItemEditorTest, AMenuShortcutLeavesAtOnceAndOpensItsMenu) {
    openOn(2);
    press({k::end, k::right});
    type("x");
    // No Esc comes first: the shortcut itself has to store the item, end the editor's mode and
    // open the File menu.
    press({k::altF});
    run();
    EXPECT_EQ(input.openMenu, MenuCode::file);
    EXPECT_EQ(input.lineEditorMode, LineEditorMode::none);
    EXPECT_EQ(menu.itemNames[2].str(), "Betax") << "the item left was stored";
    EXPECT_EQ(textAt(4, 3, 11), "N  New menu");
}

TEST_F(ItemEditorTest, F5FromTheEditorOffersToSaveTheChangesAndSavesThemSorted) {
    openOn(2);
    press({k::home});
    type("Z");
    press({k::f5});
    press({'y'});
    // The program ends by itself here, so it is run directly and its exit code is checked.
    EXPECT_EQ(runMenuProgram(), 0);
    // The editor was left through F5 and not through the Edit menu, and the items still have to be
    // sorted before they are written: ZBeta moves from second place to just before Zulu.
    EXPECT_EQ(savedItems(), itemLines({{"Alpha", "ALPHA.EXE", ""}, {"Games", "", ""}, {"Gamma", "GAMMA", ""},
                                       {"ZBeta", "CD\\BETA~BETA", "SECRET"}, {"Zulu", "ZULU", ""}}));
}

TEST_F(ItemEditorTest, ALinkOffersToSaveTheEditorsChanges) {
    start({{"Alpha", "ALPHA.EXE", ""}, {"Other menu", "OTHER.ZEL", ""}}, {"2", "1"});
    machine->writeFile("OTHER.ZEL", menuFileText({{"Elsewhere", "X", ""}}));
    // The editor opens on the link, item 2. PgUp goes to Alpha, which becomes Alpha2, so the link
    // itself stays as it was.
    press({k::altM, k::pgUp, k::end, k::right});
    type("2");
    // After a change the highlight is back on item 1 when the menu is shown again, and one Down
    // reaches the link.
    press({k::esc, k::esc, k::down, k::enter});   // run the link
    press({'y', 'y'});                             // keep the changes; go there
    run();
    EXPECT_EQ(menu.menuName.str(), "OTHER");
    // The program is in the other menu by now. The file checked is the one it came from, which
    // must hold the change.
    EXPECT_EQ(menuFile(), menuFileText({{"Alpha2", "ALPHA.EXE", ""}, {"Other menu", "OTHER.ZEL", ""}}));
}

// ---- the mouse ---------------------------------------------------------------

struct ClickCase {
    const char* what;
    std::vector<std::uint16_t> before;
    int column, row;   // in the form's text area
    // Both cursor positions and item numbers start at 1, which leaves 0 free to mean "skip this
    // check".
    int cursor;        // afterwards, 0: not looked at
    int shown;         // item shown afterwards, 0: not looked at
};

class ItemEditorMouse : public ItemEditorTest, public ::testing::WithParamInterface<ClickCase> {};

// A click beside a field goes to the nearest end of that part: column 73 is right of the password
// and gives 40, and column 74 in row 3 gives 98, the end of the first commands row. Inside a field
// the column counts: 65 gives 33 + 2 = 35. The words in the key summary act as the keys they name,
// so a click on ENTER moves to 33.
TEST_P(ItemEditorMouse, AClickSetsTheCursorOrActsAsAKey) {
    const ClickCase& c = GetParam();
    openOn(2);
    for (auto key : c.before) virt::key(key);
    // The mouse, like the hardware cursor, counts from 0.
    virt::click(screenColumn(c.column) - 1, screenRow(c.row) - 1);
    run();
    if (c.cursor) {
        EXPECT_EQ(editor.fieldCursor, c.cursor);
    }
    if (c.shown) {
        EXPECT_EQ(itemEditor.editedItem, c.shown);
    }
    EXPECT_EQ(input.lineEditorMode, LineEditorMode::itemEditor) << "still in the editor";
}

INSTANTIATE_TEST_SUITE_P(
    Map, ItemEditorMouse,
    ::testing::Values(ClickCase{"LeftOfTheName", {k::tab}, 5, 1, 1, 0},
                      ClickCase{"InTheName", {}, 21, 1, 4, 0},
                      ClickCase{"InThePassword", {}, 65, 1, 35, 0},
                      ClickCase{"RightOfThePassword", {}, 73, 1, 40, 0},
                      ClickCase{"BeforeTheCommands", {}, 5, 3, 41, 0},
                      ClickCase{"InTheCommands", {}, 20, 3, 48, 0},
                      ClickCase{"AfterTheCommandsFirstRow", {}, 74, 3, 98, 0},
                      ClickCase{"CommandsSecondRow", {}, 10, 4, 108, 0},
                      ClickCase{"AfterTheCommandsSecondRow", {}, 74, 4, 168, 0},
                      ClickCase{"EnterKey", {}, 12, 11, 33, 0},
                      ClickCase{"LeftKey", {k::tab}, 22, 11, 32, 0},
                      ClickCase{"UpKey", {}, 24, 11, 116, 0},
                      ClickCase{"DownKey", {}, 26, 11, 46, 0},
                      ClickCase{"RightKey", {}, 28, 11, 2, 0},
                      ClickCase{"HomeKey", {k::tab, k::right}, 31, 11, 33, 0},
                      ClickCase{"EndKey", {}, 36, 11, 4, 0},
                      ClickCase{"BackspaceKey", {k::right}, 47, 11, 1, 0},
                      ClickCase{"NextItem", {}, 10, 15, 0, 3},
                      ClickCase{"PreviousItem", {}, 10, 14, 0, 1},
                      ClickCase{"AddItem", {}, 40, 13, 1, 6},
                      ClickCase{"CopyItem", {}, 40, 15, 1, 6}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ItemEditorTest, MouseClicksOnTheKeysThatChangeText) {
    openOn(2);
    // In row 11 the words Ins, Del and Ctrl-End cover columns 39 to 41, 43 to 45 and 50 to 57. The
    // clicks go to columns inside them.
    virt::click(screenColumn(40) - 1, screenRow(11) - 1);   // Ins
    run();
    EXPECT_FALSE(editor.insertMode);

    openOn(2);
    virt::click(screenColumn(44) - 1, screenRow(11) - 1);   // Del at the name's start
    run();
    EXPECT_EQ(formText(18, 1, 4), "eta ");
    openOn(2);
    virt::click(screenColumn(53) - 1, screenRow(11) - 1);   // Ctrl-End
    // Ctrl-End changes just the edit buffer. Esc stores it, and the slot is still there with an
    // empty name because the Edit menu has not been closed.
    press({k::esc});
    run();
    EXPECT_TRUE(menu.itemNames[2].empty());

    openOn(2);
    // The lower summary has two halves: in row 14, column 40 lies in the text for F8, while column
    // 10 would be PgUp. In the same way column 10 in row 13, used below, is Esc and not F7.
    virt::click(screenColumn(40) - 1, screenRow(14) - 1);   // F8
    run();
    EXPECT_TRUE(menu.itemNames[2].empty());
    EXPECT_EQ(itemEditor.editedItem, 3);

    openOn(2);
    virt::click(screenColumn(10) - 1, screenRow(13) - 1);   // Esc
    run();
    EXPECT_EQ(input.lineEditorMode, LineEditorMode::none);
    EXPECT_EQ(windows.windowLevel, WindowLevel::one);
}

// ---- characters the PC cannot show ----------------------------------------------

TEST_F(ItemEditorTest, CharactersOfThePcSetAreStoredAsTheirBytesOthersAreRefusedWithATone) {
    openOn(2);
    // Right after End puts the cursor behind "Beta", so the characters are appended in the order
    // they come.
    press({k::end, k::right});
    virt::key(0x0082);                           // é as the terminal gives it
    virt::key(0x009C);                           // £
    virt::key(pc::keyboard::noPcCharacter);      // €: no byte for it
    virt::key(0x00C9);                           // ╔
    run();
    // The refused character leaves no gap between the two accepted ones around it. A hex escape
    // takes in every hex digit that follows, so a letter from A to F directly after one of these
    // bytes would change its value; the blank ends the last escape.
    EXPECT_EQ(formText(18, 1, 8), "Beta\x82\x9C\xC9 ");
    bool refused = false;
    for (auto [hz, ms] : virt::tones()) refused |= hz == 110;
    EXPECT_TRUE(refused);

    openOn(2);
    press({k::end, k::right});
    virt::key(0x0082);
    virt::key(pc::keyboard::noPcCharacter);
    // This run follows one accepted and one refused character into the file, where the accepted
    // one must be the single byte 0x82 and the refused one must leave nothing.
    leaveAndSave();
    run();
    EXPECT_EQ(savedItems(), itemLines({{"Alpha", "ALPHA.EXE", ""}, {"Beta\x82", "CD\\BETA~BETA", "SECRET"},
                                       {"Games", "", ""}, {"Gamma", "GAMMA", ""}, {"Zulu", "ZULU", ""}}));
}

}  // namespace
