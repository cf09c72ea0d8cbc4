#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "pc/keyboard.h"
#include "pc/terminal/keys.h"

using pc::term::InputEvent;
using pc::term::decodeInput;
using Kind = InputEvent::Kind;

namespace {
constexpr std::uint8_t S = pc::keyboard::leftShift, C = pc::keyboard::ctrl, A = pc::keyboard::alt;

// Every event of a byte string, as if the Esc timeout passed at its end.
std::vector<InputEvent> decodeAll(std::string bytes, bool utf8 = true) {
    std::vector<InputEvent> out;
    while (!bytes.empty()) {
        InputEvent e;
        std::size_t used = decodeInput(bytes, true, utf8, e);
        if (used == 0) break;
        bytes.erase(0, used);
        out.push_back(e);
    }
    return out;
}
}  // namespace

TEST(KeyDecoder, SequencesBecomeBiosKeys) {
    struct Case { const char* bytes; std::uint16_t key; std::uint8_t flags; } cases[] = {
        {"\x1bOP", 0x3B00, 0}, {"\x1b[[A", 0x3B00, 0}, {"\x1b[11~", 0x3B00, 0}, {"\x1b[21~", 0x4400, 0},
        {"\x1b[15~", 0x3F00, 0}, {"\x1b[[E", 0x3F00, 0}, {"\x1b[24~", 0x8600, 0},
        {"\x1b[1;2P", 0x5400, S}, {"\x1bO2P", 0x5400, S}, {"\x1b[15;5~", 0x6200, C}, {"\x1b[1;3Q", 0x6900, A},
        {"\x1b[A", 0x4800, 0}, {"\x1bOB", 0x5000, 0}, {"\x1b[D", 0x4B00, 0}, {"\x1b[C", 0x4D00, 0},
        {"\x1b[1;2A", 0x4800, S}, {"\x1b[1;5C", 0x7400, C}, {"\x1b[1;3B", 0xA000, A}, {"\x1b[1;6D", 0x7300, S | C},
        {"\x1b[H", 0x4700, 0}, {"\x1b[1~", 0x4700, 0}, {"\x1bOH", 0x4700, 0}, {"\x1b[7~", 0x4700, 0},
        {"\x1b[F", 0x4F00, 0}, {"\x1b[4~", 0x4F00, 0}, {"\x1b[1;5F", 0x7500, C}, {"\x1b[8^", 0x7500, C},
        {"\x1b[5~", 0x4900, 0}, {"\x1b[6~", 0x5100, 0}, {"\x1b[2~", 0x5200, 0}, {"\x1b[3~", 0x5300, 0},
        {"\x1b[3;2~", 0x5300, S}, {"\x1b[a", 0x4800, S}, {"\x1b[Z", 0x0F00, S},
        {"\x1b" "f", 0x2100, A}, {"\x1bq", 0x1000, A}, {"\x1bQ", 0x1000, A}, {"\x1b" "1", 0x7800, A},
        {"\x1b\x7f", 0x0E00, A}, {"\x1b\x1b[A", 0x9800, A},
        {"\x1b[27;5;97~", 0x1E01, C}, {"\x1b[97;3u", 0x1E00, A}, {"\x1b[9;2u", 0x0F00, S},
        {"\x7f", 0x0E08, 0}, {"\x08", 0x0E08, 0}, {"\r", 0x1C0D, 0}, {"\t", 0x0F09, 0}, {" ", 0x3920, 0},
        {"\x03", 0x2E03, C}, {"\x01", 0x1E01, C}, {"\x1a", 0x2C1A, C},
        {"a", 0x1E61, 0}, {"A", 0x1E41, 0}, {"?", 0x353F, 0}, {"7", 0x0837, 0},
        {"\x1b", 0x011B, 0},
    };
    for (const Case& c : cases) {
        std::vector<InputEvent> e = decodeAll(c.bytes);
        ASSERT_EQ(e.size(), 1u) << c.bytes + 1;
        EXPECT_EQ(e[0].kind, Kind::key) << c.bytes + 1;
        EXPECT_EQ(e[0].key, c.key) << std::hex << c.bytes + 1;
        EXPECT_EQ(e[0].flags, c.flags) << c.bytes + 1;
    }
}

TEST(KeyDecoder, LoneEscWaitsForTheTimeoutAndCutSequencesWaitForTheirEnd) {
    InputEvent e;
    EXPECT_EQ(decodeInput("\x1b", false, true, e), 0u);
    EXPECT_EQ(decodeInput("\x1b[1;", false, true, e), 0u);
    EXPECT_EQ(decodeInput("\xe2\x94", false, true, e), 0u);
    EXPECT_EQ(decodeInput("\x1b", true, true, e), 1u);
    EXPECT_EQ(e.key, 0x011B);
    // Two Esc presses stay two Escs; typing goes on after an unknown sequence.
    std::vector<InputEvent> two = decodeAll("\x1b\x1b");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].key, 0x011B);
    std::vector<InputEvent> rest = decodeAll("\x1b[299~x\x1b[?99zy");
    ASSERT_EQ(rest.size(), 4u);
    EXPECT_EQ(rest[0].kind, Kind::ignored);
    EXPECT_EQ(rest[1].key, 0x2D78);
    EXPECT_EQ(rest[2].kind, Kind::ignored);
    EXPECT_EQ(rest[3].key, 0x1579);
}

// Bracketed paste: the marks around it, and inside only text (a line break
// as Enter, a tab as a blank) until the end mark, which may come cut.
TEST(KeyDecoder, APasteIsTextBetweenItsMarks) {
    std::vector<InputEvent> marks = decodeAll("\x1b[200~\x1b[201~");
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].kind, Kind::pasteStart);
    EXPECT_EQ(marks[1].kind, Kind::pasteEnd);

    struct Case { const char* bytes; Kind kind; std::uint16_t key; std::size_t used; } cases[] = {
        {"a", Kind::key, 0x1E61, 1},          {"\r\n", Kind::key, 0x1C0D, 1},
        {"\n", Kind::key, 0x1C0D, 1},         {"\t", Kind::key, 0x3920, 1},
        {"\x1b[A", Kind::ignored, 0, 1},      {"\x03", Kind::ignored, 0, 1},
        {"\xc3\xa9", Kind::key, 0x0082, 2},   {"\x1b[201~x", Kind::pasteEnd, 0, 6},
    };
    for (const Case& c : cases) {
        InputEvent e;
        EXPECT_EQ(pc::term::decodePasted(c.bytes, false, true, e), c.used) << c.bytes;
        EXPECT_EQ(e.kind, c.kind) << c.bytes;
        if (c.kind == Kind::key) {
            EXPECT_EQ(e.key, c.key) << c.bytes;
        }
    }
    InputEvent e;
    EXPECT_EQ(pc::term::decodePasted("\x1b[20", false, true, e), 0u);
    EXPECT_EQ(pc::term::decodePasted("\x1b[20", true, true, e), 1u);
}

TEST(KeyDecoder, CharactersBeyondAsciiComeBackInCodePage437) {
    std::vector<InputEvent> e = decodeAll("\xc3\xa9\xe2\x94\x82\xe2\x82\xac");   // é │ € (no € in 437)
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].key, 0x0082);
    EXPECT_EQ(e[1].key, 0x00B3);
    EXPECT_EQ(e[2].kind, Kind::key);
    EXPECT_EQ(e[2].key, pc::keyboard::noPcCharacter) << "a character 437 lacks is refused, not dropped";
    std::vector<InputEvent> latin = decodeAll("\xe9", false);
    ASSERT_EQ(latin.size(), 1u);
    EXPECT_EQ(latin[0].key, 0x0082);
}

// Glyphs that the set holds only as control codes would act as keys (Tab,
// Enter, Esc) or break a menu file's lines; 255 is the empty-name mark.
TEST(KeyDecoder, CharactersOnlyControlCodesOrTheEmptyNameMarkCouldGiveAreRefused) {
    struct Case { const char* bytes; std::uint16_t key; } cases[] = {
        {"\xc3\xbc", 0x0081},          // u umlaut
        {"\xc2\xa3", 0x009C},          // pound sign
        {"\xe2\x95\x94", 0x00C9},      // double top-left corner
        {"\xe2\x8c\x82", 0x007F},      // house, 127
        {"\xe2\x97\x99", pc::keyboard::noPcCharacter},   // 10, LF
        {"\xe2\x99\xaa", pc::keyboard::noPcCharacter},   // 13, CR
        {"\xe2\x86\x90", pc::keyboard::noPcCharacter},   // 27, Esc
        {"\xe2\x97\x8b", pc::keyboard::noPcCharacter},   // 9, Tab
        {"\xe2\x99\xa5", pc::keyboard::noPcCharacter},   // 3
        {"\xc2\xa0", pc::keyboard::noPcCharacter},        // 255
        {"\xe4\xb8\xad", pc::keyboard::noPcCharacter},   // no glyph at all
        {"\x1b[8364u", pc::keyboard::noPcCharacter},      // the euro sign as CSI u
        {"\x1b[252u", 0x0081},
    };
    for (const Case& c : cases) {
        std::vector<InputEvent> e = decodeAll(c.bytes);
        ASSERT_EQ(e.size(), 1u) << c.bytes;
        EXPECT_EQ(e[0].kind, Kind::key) << c.bytes;
        EXPECT_EQ(e[0].key, c.key) << std::hex << c.key;
    }
}

TEST(KeyDecoder, MouseReportsTrackTheButtons) {
    struct Step { const char* bytes; int column, row, buttons; } steps[] = {
        {"\x1b[<35;10;5M", 9, 4, 0},    // motion, nothing held
        {"\x1b[<0;10;5M", 9, 4, 1},     // left press
        {"\x1b[<32;12;6M", 11, 5, 1},   // drag
        {"\x1b[<2;12;6M", 11, 5, 3},    // right press
        {"\x1b[<0;12;6m", 11, 5, 2},    // left release
        {"\x1b[<64;12;6M", 11, 5, 2},   // wheel: no change
        {"\x1b[M#!!", 0, 0, 0},         // X10 release
    };
    int buttons = 0;
    for (const Step& s : steps) {
        std::vector<InputEvent> e = decodeAll(s.bytes);
        ASSERT_EQ(e.size(), 1u) << s.bytes + 1;
        ASSERT_EQ(e[0].kind, Kind::mouse) << s.bytes + 1;
        buttons = pc::term::buttonsAfter(buttons, e[0]);
        EXPECT_EQ(e[0].column, s.column) << s.bytes + 1;
        EXPECT_EQ(e[0].row, s.row) << s.bytes + 1;
        EXPECT_EQ(buttons, s.buttons) << s.bytes + 1;
    }
}

TEST(KeyDecoder, TheWheelIsAnArrowKey) {
    struct Case { const char* bytes; std::uint16_t key; } cases[] = {
        {"\x1b[<64;5;5M", 0x4800}, {"\x1b[<65;5;5M", 0x5000},   // up, down
        {"\x1b[<66;5;5M", 0}, {"\x1b[<0;5;5M", 0}, {"\x1b[<0;5;5m", 0}, {"\x1b[<32;5;5M", 0},
    };
    for (const Case& c : cases) {
        std::vector<InputEvent> e = decodeAll(c.bytes);
        ASSERT_EQ(e.size(), 1u) << c.bytes + 1;
        EXPECT_EQ(pc::term::wheelArrow(e[0]), c.key) << c.bytes + 1;
    }
}

TEST(KeyDecoder, ShiftStateHeldBesideAPlainSequence) {
    // The Linux console sends the same bytes for End and Ctrl-End.
    std::vector<InputEvent> e = decodeAll("\x1b[4~");
    ASSERT_EQ(e.size(), 1u);
    InputEvent ctrlEnd = pc::term::withFlags(e[0], C);
    EXPECT_EQ(ctrlEnd.key, 0x7500);
    EXPECT_EQ(ctrlEnd.flags, C);
    EXPECT_EQ(pc::term::withFlags(decodeAll("\x1b[[A")[0], S).key, 0x5400);
    EXPECT_EQ(pc::term::withFlags(decodeAll("x")[0], S).key, 0x2D78);
}

TEST(KeyDecoder, TerminalDescriptionSequencesComeFirst) {
    pc::term::ExtraKeys extra = {{"\x1b[25~", pc::term::terminfoKey("kf13")}};
    InputEvent e;
    EXPECT_EQ(decodeInput("\x1b[25~", true, true, e, &extra), 5u);
    EXPECT_EQ(e.key, 0x5400);   // the description's Shift-F1
    EXPECT_EQ(decodeInput("\x1b[25~", true, true, e), 5u);
    EXPECT_EQ(e.key, 0x5600);   // a VT220's F13: Shift-F3
    EXPECT_EQ(pc::term::terminfoKey("kEND5").key, 0x7500);
    EXPECT_EQ(pc::term::terminfoKey("kf49").key, 0x6800);
    EXPECT_EQ(pc::term::terminfoKey("kfoo").kind, Kind::none);
}
