/*
 * Decides which files are programs and which of those are for Windows, and builds the menu texts
 * for them. The kind comes from the name first and, for an .EXE, from bytes fetched through the
 * caller's reader. programItemCommands then makes the item's commands or gives a reason for
 * refusing, which leftOutLine puts into words and leftOutReport fits to the rows and width at
 * hand. Nothing is kept between calls.
 */
#include "common/program_test.h"
#include <algorithm>
#include "common/menu_format.h"
#include "common/text.h"

namespace menulib {

namespace {

// The tail must be given in upper case, since only the name's end is converted. The size test
// comes first because the subtraction would wrap for a name shorter than the tail.
bool endsWithUpper(std::string_view name, std::string_view tail) {
    return name.size() >= tail.size() && upperAscii(name.substr(name.size() - tail.size())) == tail;
}

// Needs four bytes in p. Putting the value together by shifts gives the same result on a host of
// any byte order, and the step through unsigned char keeps a byte such as FFh from widening with
// its sign.
std::uint32_t little32(std::string_view p) {
    auto b = [p](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(p[i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

bool hasNewStyleMark(std::string_view head) {
    // The size test must come before the subtraction, which would wrap for a head of 0 or 1 bytes.
    // In a full head of 4000 bytes the last offset tried is 3984.
    for (std::size_t at = 16; head.size() >= 2 && at <= head.size() - 2; at += 16)
        if (head[at] == 'N' && head[at + 1] == 'E') return true;
    return false;
}

// The programs of today's Windows: "PE\0\0" where the DOS header's pointer
// at 3Ch says. The pointer is any 32-bit value: compared with what was read
// by subtraction, so that no sum wraps.
bool hasPortableHeader(std::string_view head, const ProgramFileRead& read) {
    if (head.size() < 0x40 || head[0] != 'M' || head[1] != 'Z') return false;
    const std::uint64_t at = little32(head.substr(0x3C, 4));
    // The length is given because a view made from the bare literal would end at the first zero
    // byte and hold only "PE".
    constexpr std::string_view mark("PE\0\0", 4);
    // The mark must lie wholly within the head to be compared here: of 4000 bytes, 3996 is the
    // last offset that does, and 3997 already takes the second read.
    if (at <= head.size() && head.size() - at >= mark.size()) return head.substr(std::size_t(at), mark.size()) == mark;
    std::optional<std::string_view> there = read(at, mark.size());
    // A read cut short by the end of the file counts as no mark, not as an unreadable program.
    return there && there->size() >= mark.size() && there->substr(0, mark.size()) == mark;
}

}  // namespace

bool isProgramName(std::string_view fileName) {
    return endsWithUpper(fileName, ".EXE") || endsWithUpper(fileName, ".COM") || endsWithUpper(fileName, ".BAT");
}

std::optional<ProgramKind> programKindOf(std::string_view fileName, const ProgramFileRead& read) {
    // Other files are never opened, so a .COM or .BAT that cannot be read still counts as a DOS
    // program.
    if (!endsWithUpper(fileName, ".EXE")) return ProgramKind::dos;
    std::optional<std::string_view> got = read(0, programHeadBytes);
    if (!got) return std::nullopt;
    std::string_view head = got->substr(0, programHeadBytes);
    if (upperAscii(fileName) == "WINHELP.EXE" || hasNewStyleMark(head)) return ProgramKind::windows;
    // The head is the caller's storage: the pointer is taken before a second read.
    return hasPortableHeader(head, read) ? ProgramKind::windows : ProgramKind::dos;
}

std::string_view kindPrefix(ProgramKind kind) { return kind == ProgramKind::windows ? "~~~~" : ""; }

// commands is written only when the result is fits; after a refusal it still holds the caller's
// old text.
ProgramItemFit programItemCommands(std::string_view prefix, std::string_view path, std::string& commands) {
    if (path.find_first_of("~^") != std::string_view::npos) return ProgramItemFit::cannotCarry;
    std::string quoted = path.find(' ') == std::string_view::npos ? std::string(path) : "\"" + std::string(path) + "\"";
    // Prefix and quotes count towards the width: with "~~~~" and a blank in the path, 122 of the
    // 128 characters are left for the path.
    std::string c = std::string(prefix) + quoted;
    // Cut, it would run something else or nothing.
    if (c.size() > std::size_t(menulib::itemCommandsWidth)) return ProgramItemFit::tooLong;
    commands = std::move(c);
    return ProgramItemFit::fits;
}

std::string leftOutLine(std::string_view path, ProgramItemFit fit) {
    std::string_view why = fit == ProgramItemFit::tooLong ? "too long for an item" : "~ or ^ in its path";
    return std::string(path) + "  (" + std::string(why) + ")";
}

std::vector<std::string> leftOutReport(const std::vector<std::string>& leftOut, std::size_t rows, std::size_t width) {
    std::size_t shown = std::min(leftOut.size(), rows);
    // When not all lines fit, one row is given up for the count: 10 paths in 4 rows show 3 and
    // then "and 7 more".
    if (shown < leftOut.size() && shown > 0) --shown;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < shown; ++i) {
        const std::string& l = leftOut[i];
        // A line of 20 characters at width 10 becomes "..." and its last 7. Below width 4 the dots
        // would leave no room for text, so the line's start is shown instead.
        lines.push_back(l.size() <= width || width < 4 ? l.substr(0, width) : "..." + l.substr(l.size() - (width - 3)));
    }
    if (shown < leftOut.size()) lines.push_back("and " + std::to_string(leftOut.size() - shown) + " more");
    return lines;
}

std::string programItemName(std::string_view fileName) {
    // The last four characters go unexamined, so the name should have passed isProgramName, whose
    // extensions all have that length: ARTS.EXE becomes Arts.
    std::string name(fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0));
    for (std::size_t i = 1; i < name.size(); ++i)
        if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
    if (name.size() > std::size_t(menulib::itemNameWidth)) name.resize(std::size_t(menulib::itemNameWidth));
    return name;
}

std::vector<FixedMenuItem> createdMenuStart(std::string_view title, bool withWindows) {
    // The rule under the title is a blank and 31 signs, 32 characters, the most an item name
    // holds.
    std::vector<FixedMenuItem> items{
        {std::string(title), ""},
        {" " + std::string(31, '='), ""},
        {"1.  Go to MAINMENU", "MAINMENU.ZEL"},
        {"DOS prompt", "dos"},
    };
    if (withWindows) {
        items.push_back({"Quit Windows", "quit"});
        items.push_back({"Windows", "win"});
    }
    return items;
}

std::string_view kindWords(ProgramKind kind) {
    switch (kind) {
    case ProgramKind::windows: return "Windows";
    case ProgramKind::dos: return "DOS";
    default: return "Windows and DOS";
    }
}

std::string kindTitle(ProgramKind kind) { return "  My " + std::string(kindWords(kind)) + " programs"; }

std::string markedItemsMessage(int marked) {
    if (marked == 0) return "All the items seem OK!";
    return "I marked " + std::to_string(marked) + " bad item" + (marked == 1 ? "." : "s.");
}

}  // namespace menulib
