/*
 * Feeds scripted keys, clicks and pastes to the line editor and checks the answer buffer, cursor,
 * screen cells, command state and tones it leaves. A test queues its input first and then calls
 * edit or askPassword, which uses it up. Without a closing key the script runs dry and ScriptEnd
 * breaks the wait, leaving a half-edited field to inspect. The fixtures reset the shared editor
 * and draw the dialog, since clicks and screen checks depend on its position. Clicks and reported
 * cursor cells count from 0, while cellsText, charAt and fieldCursor count from 1.
 */
#include "dos/widgets/line_editor.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "dos/widgets/input.h"
#include "pc/keyboard.h"
#include "pc/video.h"
#include "tests/dos/widgets/screen_fixture.h"

using namespace zel;

namespace {

using namespace screentest;
namespace virt = pc::virt;

// Each word holds the scan code in its high byte and the character in its low byte. Keys with no
// character, such as F1 and the arrows, have 0 in the low byte.
constexpr std::uint16_t kEnter = 0x1C0D, kEsc = 0x011B, kF1 = 0x3B00, kLeft = 0x4B00, kRight = 0x4D00,
                        kHome = 0x4700, kEnd = 0x4F00, kIns = 0x5200, kDel = 0x5300, kCtrlEnd = 0x7500,
                        kBackspace = 0x0E08;

// A dialog 48 x 8 like Save As: its text area runs from screen column 19
// and row 10, so the short field stands at columns 36-43 of row 11 and the
// long field at columns 19-58 of row 12.
struct FieldTest : ScreenTest {
    void SetUp() override {
        makeMenu(5);
        rebuildMenuScreen();
        resetFullScreen();
        openCenteredWindow(48, 8);
        editor = LineEditor{};
    }
    // Runs a field; false when the script ran out while it waited.
    bool edit(LineEditorMode mode) {
        // Blanks are put in before every run, so a second edit in one test starts clean. The
        // buffers are longer than what is shown: 8 of 40 places for the short field, 40 of 80 for
        // the long one.
        if (mode == LineEditorMode::shortField) editor.shortAnswer = std::string(40, ' ');
        else editor.longAnswer = std::string(80, ' ');
        input.lineEditorMode = mode;
        input.inputContext = InputContext::fieldOrMessage;
        try {
            runLineEditor();
            return true;
        } catch (const virt::ScriptEnd&) {
            return false;
        }
    }
    static void type(const std::vector<std::uint16_t>& keys) {
        for (std::uint16_t k : keys) virt::key(k);
    }
};

// Gives plain characters with a zero high byte. Going through unsigned char keeps bytes above 0x7F
// from being sign-extended into the scan code half.
std::vector<std::uint16_t> chars(const std::string& s) {
    std::vector<std::uint16_t> keys;
    for (unsigned char c : s) keys.push_back(c);
    return keys;
}

// Takes the left side by value, so a chain of key lists can be joined inside a table entry without
// changing its operands.
std::vector<std::uint16_t> operator+(std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ShortCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only characters
    // GoogleTest accepts in names.
    const char* name;
    bool insert;
    std::vector<std::uint16_t> keys;   // Enter follows
    const char* want;                  // the first 9 places of the buffer
    // Counted from 1: after "abc" it is 4.
    int wantCursor;
};

struct ShortField : FieldTest, ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortField, EditsItsBuffer) {
    const ShortCase& c = GetParam();
    // Must come after SetUp, which replaces the whole editor, and before edit, which leaves the
    // insert mode alone.
    editor.insertMode = c.insert;
    type(c.keys);
    virt::key(kEnter);
    ASSERT_TRUE(edit(LineEditorMode::shortField));
    // Nine places are compared although eight are visible, because the ninth shows what an insert
    // pushed out of sight.
    EXPECT_EQ(editor.shortAnswer.view().substr(0, 9), c.want);
    EXPECT_EQ(editor.shortAnswer.size(), 40u);
    EXPECT_EQ(editor.fieldCursor, c.wantCursor);
    EXPECT_EQ(input.lineEditorMode, LineEditorMode::none);
}

// The cursor stops at place 8. With insert on, the i of "abcdefghi" goes in there and pushes h to
// place 9, giving "abcdefgih"; with insert off it replaces h. Backspace then removes g from place
// 7 and pulls h back into view. End lands on the last character, not after it, so x typed after
// "ab", Home, End goes before b and gives "axb". Ctrl-End from place 3 also clears the hidden
// ninth place.
INSTANTIATE_TEST_SUITE_P(
    Table, ShortField,
    ::testing::Values(
        ShortCase{"Types", true, chars("abc"), "abc      ", 4},
        ShortCase{"NinthTakesTheEighthPlace", true, chars("abcdefghi"), "abcdefgih", 8},
        ShortCase{"NinthOverwritesWithInsertOff", false, chars("abcdefghi"), "abcdefgi ", 8},
        ShortCase{"BackspaceBringsThePushedOutBack", true, chars("abcdefghi") + std::vector<std::uint16_t>{kBackspace},
                  "abcdefih ", 7},
        ShortCase{"HomeThenInsert", true, chars("abc") + std::vector<std::uint16_t>{kHome, 'x'}, "xabc     ", 2},
        ShortCase{"DelAtTheCursor", true, chars("abcd") + std::vector<std::uint16_t>{kLeft, kLeft, kDel}, "abd      ", 3},
        ShortCase{"EndGoesToTheLastCharacter", true, chars("ab") + std::vector<std::uint16_t>{kHome, kEnd, 'x'},
                  "axb      ", 3},
        ShortCase{"EndOfABlankFieldIs1", true, std::vector<std::uint16_t>{kRight, kRight, kEnd}, "         ", 1},
        ShortCase{"CtrlEndBlanksToTheEndOfTheBuffer", true,
                  chars("abcdefghi") + std::vector<std::uint16_t>{kHome, kRight, kRight, kCtrlEnd}, "ab       ", 3},
        ShortCase{"BackspaceAtTheStartDoesNothing", true, std::vector<std::uint16_t>{kBackspace, 'a'}, "a        ", 2},
        ShortCase{"RightStopsAtTheEighth", true, std::vector<std::uint16_t>(10, kRight) + chars("x"), "       x ", 8},
        ShortCase{"InsSwitchesToOverwrite", true, std::vector<std::uint16_t>{kIns} + chars("abc") +
                  std::vector<std::uint16_t>{kHome, 'x'}, "xbc      ", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldTest, InsertModeIsKeptBetweenFields) {
    virt::key(kIns);
    virt::key(kEnter);
    ASSERT_TRUE(edit(LineEditorMode::shortField));
    // Ins has turned insert off, and the next edit doesn't turn it on again, so x replaces a in
    // the long field instead of pushing it along.
    EXPECT_FALSE(editor.insertMode);
    virt::text("ab");
    virt::key(kHome);
    virt::text("x");
    virt::key(kEnter);
    ASSERT_TRUE(edit(LineEditorMode::longField));
    EXPECT_EQ(editor.longAnswer.view().substr(0, 3), "xb ");
}

TEST_F(FieldTest, ShortFieldShowsEightPlacesWithTheCursor) {
    virt::text("abcdefghi");
    ASSERT_FALSE(edit(LineEditorMode::shortField));
    // The buffer holds "abcdefgih" here; the pushed-out h must not spill into column 44.
    EXPECT_EQ(cellsText(36, 11, 8), "abcdefgi");
    EXPECT_TRUE(attrsAre(36, 11, 8, attrOf(Window2Highlight)));
    EXPECT_EQ(virt::charAt(44, 11), ' ');
    // Place 8 is column 43 counted from 1, so 42 counted from 0.
    EXPECT_EQ(virt::cursorColumn(), 35 + 7);
    EXPECT_EQ(virt::cursorRow(), 10);
}

TEST_F(FieldTest, LongFieldTakesFortyPlaces) {
    virt::text(std::string(40, 'x') + "y");
    ASSERT_FALSE(edit(LineEditorMode::longField));
    EXPECT_EQ(cellsText(19, 12, 40), std::string(39, 'x') + "y");
    // These are places 39 to 42. The cursor waits at place 40, so y goes in there and moves the
    // last x to the unseen place 41.
    EXPECT_EQ(editor.longAnswer.view().substr(38, 4), "xyx ");
    EXPECT_EQ(editor.fieldCursor, 40);
    EXPECT_EQ(virt::cursorColumn(), 18 + 39);
    EXPECT_EQ(virt::cursorRow(), 11);
}

TEST_F(FieldTest, LongFieldCtrlEndBlanksAllEightyPlaces) {
    // Five more characters than the field shows, so some lie in hidden places that Ctrl-End has to
    // reach as well.
    virt::text(std::string(45, 'x'));
    type({kHome, kCtrlEnd, kEnter});
    ASSERT_TRUE(edit(LineEditorMode::longField));
    EXPECT_EQ(editor.longAnswer.view(), std::string(80, ' '));
}

TEST_F(FieldTest, EscEmptiesTheShortAnswerButKeepsTheLongOne) {
    virt::text("ab");
    virt::key(kEsc);
    ASSERT_TRUE(edit(LineEditorMode::shortField));
    // Empty means length 0, unlike a field left blank, which keeps its 40 spaces.
    EXPECT_TRUE(editor.shortAnswer.empty());
    EXPECT_EQ(input.lineEditorMode, LineEditorMode::none);
    EXPECT_EQ(input.keyChar, 27);

    virt::text("ab");
    virt::key(kEsc);
    ASSERT_TRUE(edit(LineEditorMode::longField));
    EXPECT_EQ(editor.longAnswer.view().substr(0, 3), "ab ");
}

TEST_F(FieldTest, F1AbandonsTheFieldForHelp) {
    virt::text("ab");
    virt::key(kF1);
    // True here means only that the editor returned by itself; no Enter was queued. The command
    // code and letter carry the request for help to the caller.
    ASSERT_TRUE(edit(LineEditorMode::shortField));
    EXPECT_EQ(input.lineEditorMode, LineEditorMode::none);
    EXPECT_EQ(input.commandCode, 4);
    EXPECT_EQ(input.pendingLetter, 'H');
}

TEST_F(FieldTest, MenuShortcutsAbandonTheField) {
    for (std::uint16_t k : {0x3F00, 0x1200, 0x1E00}) {   // F5, Alt-E, Alt-A
        virt::key(k);
        ASSERT_TRUE(edit(LineEditorMode::longField)) << k;
        EXPECT_GT(input.commandCode, 0) << k;
    }
}

TEST_F(FieldTest, ClickOnTheFieldMovesTheCursor) {
    startMouse();
    virt::text("abcdefgh");
    // Place 1 is cell 35 counted from 0, so place 6 is cell 40. X goes in before f and pushes h to
    // place 9.
    virt::click(18 + 16 + 6, 10);   // place 6 of the short field
    virt::text("X");
    virt::key(kEnter);
    ASSERT_TRUE(edit(LineEditorMode::shortField));
    EXPECT_EQ(editor.shortAnswer.view().substr(0, 9), "abcdeXfgh");

    virt::click(18 + 5 - 1, 11);    // place 5 of the long field
    virt::text("Y");
    virt::key(kEnter);
    ASSERT_TRUE(edit(LineEditorMode::longField));
    EXPECT_EQ(editor.longAnswer.view().substr(0, 6), "    Y ");
}

TEST_F(FieldTest, ClickElsewhereInTheDialogIsNotEnter) {
    startMouse();
    virt::text("ab");
    virt::click(30, 14);
    // False shows that the editor was still waiting after the click.
    EXPECT_FALSE(edit(LineEditorMode::shortField));
}

TEST_F(FieldTest, PasswordIsMaskedAndNormalised) {
    virt::text("se c");
    ASSERT_THROW(askPassword(), virt::ScriptEnd);
    EXPECT_EQ(cellsText(25, 11, 9), "PASSWORD:");
    // The blank is masked like the other characters, so four stars stand for "se c".
    EXPECT_EQ(cellsText(36, 11, 8), "****    ");

    // The first prompt was broken off by the exception, so the editor is reset before the second
    // one.
    editor = LineEditor{};
    virt::text("se cret");
    virt::key(kEnter);
    askPassword();
    // The answer comes back in capitals with its inner blank removed.
    EXPECT_EQ(editor.passwordAnswer, "SECRET");
    EXPECT_FALSE(editor.masked);
}

TEST_F(FieldTest, PasswordEscLeavesItEmpty) {
    // An old answer is set first, so that an empty result proves Esc cleared it.
    editor.passwordAnswer = "OLD";
    virt::text("abc");
    virt::key(kEsc);
    askPassword();
    EXPECT_TRUE(editor.passwordAnswer.empty());
}

// The Open dialog: a window 73 x 19 lists the menus from window row 6, the
// columns 10 apart; its text area starts at screen column 6 and row 5.
struct OpenListTest : FieldTest {
    void SetUp() override {
        FieldTest::SetUp();
        resetFullScreen();
        openCenteredWindow(73, 19);
        // Positions are relative to the window: column 1, row 6 is screen cell 5, 9 counted from
        // 0, which is where the clicks aim.
        putText(1, 6, "GAMES", draw.textAttr);
        putText(11, 6, "WP", draw.textAttr);
        putText(1, 7, "MAINMENU", draw.textAttr);
        input.openMenu = MenuCode::file;
        startMouse();
    }
};

struct PickCase {
    int column, row;   // 0-based screen cell clicked
    const char* want;
};

struct PickWord : OpenListTest, ::testing::WithParamInterface<PickCase> {};

TEST_P(PickWord, ClickingAListedNamePicksIt) {
    const PickCase& c = GetParam();
    virt::click(c.column, c.row);
    virt::key(kEnter);
    ASSERT_TRUE(edit(LineEditorMode::shortField));
    EXPECT_EQ(editor.shortAnswer.view().substr(0, 8), c.want);
}

// GAMES covers cells 5 to 9 and WP cells 15 and 16 of row 9, so a click on any letter, first or
// last, picks the whole name. Cell 12 of that row lies in the gap and leaves the field blank,
// while in row 10 it is the last letter of MAINMENU.
INSTANTIATE_TEST_SUITE_P(Table, PickWord,
                         ::testing::Values(PickCase{7, 9, "GAMES   "}, PickCase{5, 9, "GAMES   "},
                                           PickCase{16, 9, "WP      "}, PickCase{12, 10, "MAINMENU"},
                                           PickCase{12, 9, "        "}));

TEST_F(OpenListTest, PickingOutsideTheListRowsDoesNothing) {
    // The same click picks GAMES while the file menu is open, so the open menu alone makes the
    // difference here.
    input.openMenu = MenuCode::none;
    virt::click(7, 9);
    virt::key(kEnter);
    ASSERT_TRUE(edit(LineEditorMode::shortField));
    EXPECT_EQ(editor.shortAnswer.view().substr(0, 8), "        ");
}

}  // namespace

namespace {

// What a terminal gives for characters typed in UTF-8: the PC's byte, or
// the key no PC has for one the set lacks.
TEST_F(FieldTest, CharactersOfThePcSetAreTakenAsTheirBytesOthersRefusedWithATone) {
    settings.soundVolume = '5';
    type({0x0082, pc::keyboard::noPcCharacter, 0x00C9, kEnter});
    ASSERT_TRUE(edit(LineEditorMode::longField));
    // The refused key takes no place, so the two bytes stand side by side.
    EXPECT_EQ(editor.longAnswer.view().substr(0, 3), "\x82\xC9 ");
    int refusals = 0;
    for (auto [hz, ms] : virt::tones()) refusals += hz == 110;
    EXPECT_EQ(refusals, 1);
}

}  // namespace

namespace {

// Counts the tones of 110 Hz, the pitch that marks a refused character.
int refusalTones() {
    int n = 0;
    for (auto [hz, ms] : virt::tones()) n += hz == 110;
    return n;
}

// A paste fills the field up to its end and stops there with one tone;
// typing keeps its rule (the last place takes each further character).
TEST_F(FieldTest, APasteIsCutAtTheFieldsEndWithOneTone) {
    settings.soundVolume = '5';
    virt::paste("toolongforthisfield" + std::string(53, 'x'));
    type({kEnter});
    ASSERT_TRUE(edit(LineEditorMode::shortField));
    // The ninth place stays blank: unlike typing, a paste pushes nothing past the field's end. Of
    // its 72 characters 64 are dropped, yet only one tone sounds.
    EXPECT_EQ(editor.shortAnswer.view().substr(0, 9), "toolongf ");
    EXPECT_EQ(refusalTones(), 1);

    type(chars("abcdefghij") + std::vector<std::uint16_t>{kEnter});
    ASSERT_TRUE(edit(LineEditorMode::shortField));
    // Typed i and j each go in at place 8 and push the one before out of view, so j is what shows
    // there.
    EXPECT_EQ(editor.shortAnswer.view().substr(0, 8), "abcdefgj");
}

// A line break ends the paste: the rest is dropped and it is no Enter.
TEST_F(FieldTest, ALineBreakEndsAPaste) {
    settings.soundVolume = '5';
    virt::paste("one\ntwo");
    type(chars("!"));
    EXPECT_FALSE(edit(LineEditorMode::longField));   // still waiting: no Enter came
    // The typed "!" follows "one" directly, so the editor takes keys again after dropping "two",
    // and the dropping makes no tone.
    EXPECT_EQ(editor.longAnswer.view().substr(0, 5), "one! ");
    EXPECT_EQ(refusalTones(), 0);
}

}  // namespace
