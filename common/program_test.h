// What automatic menus take from a disk, one rule for the terminal menu and
// the Windows editor: which files are programs, which of them are Windows
// programs, the item a program becomes, and the fixed items a created menu
// starts with.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace menulib {

enum class ProgramKind : std::uint8_t { windows = 1, dos = 2, all = 3 };

// A name that ends in .EXE, .COM or .BAT, in any case ("arts.com.xml" is none).
bool isProgramName(std::string_view fileName);

// How much of a program's start the Windows test reads.
inline constexpr std::size_t programHeadBytes = 4000;

// Reads up to size bytes of the file from offset into storage the caller
// keeps (valid until the next call); nullopt when the file cannot be opened
// or read there. Fewer bytes than asked at the end of the file.
using ProgramFileRead = std::function<std::optional<std::string_view>(std::uint64_t offset, std::size_t size)>;

// The kind of one program file, or nullopt when it is to be left out (an .EXE
// that cannot be read). Windows: WINHELP.EXE, or an .EXE with "NE" on a
// 16-byte step of its first 4000 bytes, or "PE\0\0" where its DOS header's
// pointer at 3Ch says (read there when it lies past the first bytes).
// .COM and .BAT files are DOS programs. Every offset is checked against the
// bytes read.
std::optional<ProgramKind> programKindOf(std::string_view fileName, const ProgramFileRead& read);

// The commands prefix of a program of that kind: "~~~~" (mode 4) for Windows.
std::string_view kindPrefix(ProgramKind kind);

// Why a found program gets no item.
enum class ProgramItemFit : std::uint8_t {
    fits,
    tooLong,        // the commands would not fit an item's 128 characters
    cannotCarry,    // '~' or '^' in the path: the item language would split it or ask
};

// The commands of the item for a program at path (a DOS path, "C:\X\Y.EXE"):
// the prefix and the path, quoted when it holds a blank (the launchers take
// quoted paths).
ProgramItemFit programItemCommands(std::string_view prefix, std::string_view path, std::string& commands);
// The report's line for a program left out: its path and why.
std::string leftOutLine(std::string_view path, ProgramItemFit fit);
// The walk's report of the programs left out, at most rows lines (the last
// then counts the rest), each at most width characters (a long line keeps
// its end, which says more).
inline constexpr std::string_view leftOutHeading = "Programs left out of the menu";
std::vector<std::string> leftOutReport(const std::vector<std::string>& leftOut, std::size_t rows, std::size_t width);

// The item name: the file name without its last four characters, letters
// after the first in small letters, at most 32 characters ("" for a name
// that is only an extension).
std::string programItemName(std::string_view fileName);

// The items a created menu starts with: the title for the kind asked, the
// rule, the way back to MAINMENU, the DOS prompt and, where Windows can be
// started, "Quit Windows" and "Windows".
struct FixedMenuItem {
    std::string name, commands;
};
std::vector<FixedMenuItem> createdMenuStart(std::string_view title, bool withWindows);
// "Windows", "DOS", "Windows and DOS" (the editor's caption's words).
std::string_view kindWords(ProgramKind kind);
// "  My Windows programs" and the like.
std::string kindTitle(ProgramKind kind);

// What Prune says at its end: how many items it marked.
std::string markedItemsMessage(int marked);

}  // namespace menulib
