// The one program test of both automatic menus: which names are programs,
// which files Windows programs, and the item a found program becomes.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include "common/program_test.h"
#include "tests/support/program_bytes.h"

using namespace menulib;

namespace {

using programbytes::exe;
using programbytes::little32;

// The length is given because a string made from the literal alone would end at the first zero
// byte. It must stand above kindCases, which uses it while both are set up at program start in the
// order written.
const std::string pe("PE\0\0", 4);

// A file in memory, read as the programs read theirs.
ProgramFileRead bytesReader(const std::optional<std::string>& file, int* reads = nullptr) {
    // The three results differ: nullopt for a file that cannot be read, an empty view for an
    // offset past its end, and fewer bytes than asked for near the end. The reader holds its own
    // copy of the file, so its views stay valid while it lives.
    return [file, reads](std::uint64_t offset, std::size_t size) -> std::optional<std::string_view> {
        if (reads) ++*reads;
        if (!file) return std::nullopt;
        std::string_view all(*file);
        // Must come before substr, which throws for an offset beyond the size; an offset equal to
        // the size gives an empty view.
        if (offset > all.size()) return std::string_view();
        return all.substr(std::size_t(offset), size);
    };
}

struct KindCase {
    const char* what;
    const char* name;
    std::optional<std::string> bytes;   // nullopt: cannot be read
    // nullopt means that no kind can be told, which is not the same as dos.
    std::optional<ProgramKind> kind;
};

// 0x80 and 3984 are multiples of 16, 0x81 is not; 4000 is one too, but lies just past the first
// 4000 bytes, offsets 0 to 3999. For PE the four bytes at 0x3C, low byte first, give the offset.
// In a file of 0x43 bytes an offset of 0x40 leaves three bytes, one short of the signature.
// WINHELP.EXE is known by its name, yet still has to be readable, while .COM and .BAT are settled
// without looking at the bytes.
const KindCase kindCases[] = {
    {"NE on a step", "A.EXE", exe(4000, {{0x80, "NE"}}), ProgramKind::windows},
    {"NE on the last step read", "A.EXE", exe(4000, {{3984, "NE"}}), ProgramKind::windows},
    {"NE past the bytes read", "A.EXE", exe(4100, {{4000, "NE"}}), ProgramKind::dos},
    {"NE off the steps", "A.EXE", exe(512, {{0x81, "NE"}}), ProgramKind::dos},
    {"PE where the header points", "A.EXE", exe(512, {{0x3C, little32(0x80)}, {0x80, pe}}), ProgramKind::windows},
    {"PE past the first 4000 bytes", "A.EXE", exe(64, {{0x3C, little32(5000)}, {5000, pe}}), ProgramKind::windows},
    {"PE at the very end", "A.EXE", exe(64, {{0x3C, little32(0x40)}, {0x40, pe}}), ProgramKind::windows},
    {"pointer 3 bytes from the end", "A.EXE", exe(0x43, {{0x3C, little32(0x40)}, {0x40, "PE\0"}}), ProgramKind::dos},
    // A pointer near 4 GB once wrapped the bounds check and read far past the buffer.
    {"pointer FFFFFFFC", "A.EXE", exe(512, {{0x3C, little32(0xFFFFFFFC)}}), ProgramKind::dos},
    {"pointer FFFFFFFF", "A.EXE", exe(512, {{0x3C, little32(0xFFFFFFFF)}}), ProgramKind::dos},
    {"pointer 7FFFFFFF", "A.EXE", exe(512, {{0x3C, little32(0x7FFFFFFF)}}), ProgramKind::dos},
    {"PE without MZ", "A.EXE", std::string(64, '\0').replace(0x3C, 4, little32(0x20)).replace(0x20, 4, pe), ProgramKind::dos},
    {"too short for a pointer", "A.EXE", std::string("MZ"), ProgramKind::dos},
    {"empty", "A.EXE", std::string(), ProgramKind::dos},
    {"WINHELP.EXE by its name", "winhelp.exe", exe(64), ProgramKind::windows},
    {"an .EXE that cannot be read", "GONE.EXE", std::nullopt, std::nullopt},
    {"WINHELP.EXE that cannot be read", "WINHELP.EXE", std::nullopt, std::nullopt},
    {"a .COM is DOS, even with NE", "A.COM", exe(64, {{16, "NE"}}), ProgramKind::dos},
    {"a .BAT needs no reading", "GO.bat", std::nullopt, ProgramKind::dos},
};

class ProgramKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ProgramKinds, OfTheFile) {
    const KindCase& k = GetParam();
    EXPECT_EQ(programKindOf(k.name, bytesReader(k.bytes)), k.kind);
}

INSTANTIATE_TEST_SUITE_P(Files, ProgramKinds, ::testing::ValuesIn(kindCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "NE on
                             // a step" becomes NE_on_a_step. Two cases whose texts differ only in
                             // punctuation would get the same name, which the framework refuses.
                             // The cast is needed because isalnum is undefined for negative
                             // values.
                             std::string n;
                             for (const char* p = info.param.what; *p; ++p) n += std::isalnum((unsigned char)*p) ? *p : '_';
                             return n;
                         });

// Only the last suffix counts: A.EXE.BAT is a program, A.EXE.TXT is not. The dot is needed, but
// nothing has to stand before it.
TEST(ProgramNames, EndInAProgramSuffixInAnyCase) {
    for (const char* yes : {"WP.EXE", "x.com", "Go.Bat", ".EXE", "A.EXE.BAT"}) EXPECT_TRUE(isProgramName(yes)) << yes;
    for (const char* no : {"arts.com.xml", "app.exe.config", "A.EXE.TXT", "README.TXT", "EXE", "BAT"})
        EXPECT_FALSE(isProgramName(no)) << no;
}

struct CommandsCase {
    const char* prefix;
    std::string path;
    ProgramItemFit fit;
    const char* commands;
};

TEST(ProgramItems, CommandsRunTheProgram) {
    // 3 for "C:\", 119 letters and 6 for "\A.BAT" make the 128. One more character, or the four of
    // the prefix, is too long. The path with the blank has 128 itself and reaches 130 with its
    // quotes. The table keeps a pointer into this string, so it must outlive the cases.
    const std::string full = "C:\\" + std::string(119, 'D') + "\\A.BAT";   // 128 characters, an item's whole commands
    const CommandsCase cases[] = {
        {"", "C:\\WP\\WP.EXE", ProgramItemFit::fits, "C:\\WP\\WP.EXE"},
        {"~~~~", "C:\\WIN\\FAR.EXE", ProgramItemFit::fits, "~~~~C:\\WIN\\FAR.EXE"},
        // A blank would split the program's name: the launchers take a quoted path.
        {"", "C:\\My Tools\\run.bat", ProgramItemFit::fits, "\"C:\\My Tools\\run.bat\""},
        {"~~~~", "Y:\\Program Files\\My App\\APP.EXE", ProgramItemFit::fits, "~~~~\"Y:\\Program Files\\My App\\APP.EXE\""},
        // '~' splits the steps, '^' starts a question: no item can hold them.
        {"", "C:\\PROG~1\\A.EXE", ProgramItemFit::cannotCarry, ""},
        {"", "C:\\A^B\\A.EXE", ProgramItemFit::cannotCarry, ""},
        {"", full, ProgramItemFit::fits, full.c_str()},
        {"", full + "X", ProgramItemFit::tooLong, ""},
        {"~~~~", full, ProgramItemFit::tooLong, ""},
        // The quotes count too.
        {"", "C:\\" + std::string(118, 'D') + " \\A.BAT", ProgramItemFit::tooLong, ""},
    };
    for (const CommandsCase& k : cases) {
        std::string commands;
        ProgramItemFit fit = programItemCommands(k.prefix, k.path, commands);
        EXPECT_EQ(fit, k.fit) << k.path;
        // The commands are compared only for a path that fits; for the other results the table
        // says nothing about them.
        if (fit == ProgramItemFit::fits) {
            EXPECT_EQ(commands, k.commands);
        }
    }
}

TEST(ProgramItems, NamesAndFixedItems) {
    // In a name all in capitals the first letter stays and the rest become small; "tool" is not
    // given a capital. Names are cut to 32 characters, here one 'A' and 31 'a'.
    EXPECT_EQ(programItemName("WINHELP.EXE"), "Winhelp");
    EXPECT_EQ(programItemName("tool.exe"), "tool");
    EXPECT_EQ(programItemName(".EXE"), "");
    EXPECT_EQ(programItemName(std::string(40, 'A') + ".EXE"), "A" + std::string(31, 'a'));
    auto withWindows = createdMenuStart(kindTitle(ProgramKind::all), true);
    // Copied into pairs of plain strings so that the whole list can be compared, order included,
    // and printed on a mismatch.
    std::vector<std::pair<std::string, std::string>> items;
    for (auto& i : withWindows) items.emplace_back(i.name, i.commands);
    EXPECT_EQ(items, (std::vector<std::pair<std::string, std::string>>{
                         {"  My Windows and DOS programs", ""},
                         {" ===============================", ""},
                         {"1.  Go to MAINMENU", "MAINMENU.ZEL"},
                         {"DOS prompt", "dos"},
                         {"Quit Windows", "quit"},
                         {"Windows", "win"}}));
    EXPECT_EQ(createdMenuStart("  My DOS programs", false).size(), 4u);
    EXPECT_EQ(kindTitle(ProgramKind::windows), "  My Windows programs");
    EXPECT_EQ(kindTitle(ProgramKind::dos), "  My DOS programs");
}

// A list within the limits comes back unchanged. Each long path has 3 + 80 + 6 = 89 characters and
// is cut at the front to 70, "..." and its last 67, so the program's name stays readable. Of five
// paths only two are shown, as the third line is needed for the count of the remaining three.
TEST(ProgramItems, TheLeftOutReport) {
    std::vector<std::string> few{"C:\\A~B\\X.EXE  (~ or ^ in its path)"};
    EXPECT_EQ(leftOutReport(few, 3, 70), few);
    std::vector<std::string> many(5, "C:\\" + std::string(80, 'L') + "\\X.EXE");
    std::vector<std::string> lines = leftOutReport(many, 3, 70);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 70u);
    EXPECT_TRUE(lines[0].starts_with("...")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("\\X.EXE")) << lines[0];
    EXPECT_EQ(lines[2], "and 3 more");
}

}  // namespace
