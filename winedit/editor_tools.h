// The editor's colours, fonts, automatic creation, find file and the step
// that turns a file into an item: the parts that need no window.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "common/desktop_entry.h"
#include "common/menu_format.h"
#include "common/program_test.h"

namespace zelwedit {

// ---- Colours ------------------------------------------------------------------

// "12 -- Blue", "16 -- Default".
std::string colorLine(int index);
int colorUp(int index);
int colorDown(int index);
// A default beside a chosen colour becomes black, or white beside black.
void normalizeColorPair(int& text, int& background);
bool colorsReadable(int text, int background);

// ---- Fonts --------------------------------------------------------------------

// Three fifths of the Name field's height, as a character height (negative).
int clampFontHeight(int height, int fieldPixelHeight);
// Line 2 with a stock font (1..5) or a custom font.
std::string lineWithStockFont(std::string_view line2, int choice);
std::string lineWithCustomFont(std::string_view line2, const menulib::FontField& font);

// ---- Files as items -------------------------------------------------------------

// The associated program's profile value made a command prefix: cut before
// its first "^", ending in one blank. "" when there is none.
std::string associationPrefix(std::string_view profileValue);
// The item name made from commands: after the last "\", before the first
// ".", letters after the first in small letters.
std::string nameFromCommands(std::string_view commands);
std::string notAProgramMessage(std::string_view path);
// For a file whose path no item can run (programItemCommands' answer).
std::string notAnItemMessage(std::string_view path, menulib::ProgramItemFit fit);

// ---- Automatic creation ---------------------------------------------------------

// The walk's items, made by the one program test (common/program_test.h):
// the fixed items, then each program found that the kind asked for takes
// and the question lets in, in walk order.
struct CreatedMenu {
    std::vector<menulib::FixedMenuItem> items;
    bool limitReached = false;          // the 500th item was added: the walk ended there
    std::vector<std::string> leftOut;   // programs no item can run, a line each
};
enum class IncludeAnswer : std::uint8_t { yes, no, yesToAll };
// The reader of a program file by its path.
using ProgramReaderFor = std::function<menulib::ProgramFileRead(const std::string& path)>;
// A reader over a file opened with stdio (the editor's own, and tests').
menulib::ProgramFileRead stdioProgramReader(const std::string& path);
std::string limitMessage();

// ---- The walk -------------------------------------------------------------------

struct DirEntry {
    std::string name;
    bool directory = false;
    bool hidden = false;     // hidden or system
    bool link = false;       // a symbolic link or other reparse point
};
// Lists a folder ("C:\X\", ending in "\"). False when it cannot be read.
using DirectoryLister = std::function<bool(const std::string& dir, std::vector<DirEntry>& entries)>;
// Called for each folder in walk order, with its entries; return false to
// stop the walk. Subfolders are visited depth-first in listed order.
using FolderVisitor = std::function<bool(const std::string& dir, const std::vector<DirEntry>& entries)>;
// Walks from root; the pending folders grow as needed; linked folders and
// folders skip() refuses are not entered.
void walkTree(const std::string& root, const DirectoryLister& list, const FolderVisitor& visit,
              const std::function<bool(const std::string& dir)>& skip = nullptr);

// Automatic creation over the drives' trees (the letters given, in order).
// ask: the include question for one file (nullptr: none asked; yesToAll
// stops asking); added: after each item taken, with the count of items.
struct CreateWalk {
    menulib::ProgramKind kind = menulib::ProgramKind::all;
    std::string drives;
    DirectoryLister list;
    ProgramReaderFor reader;
    std::function<IncludeAnswer(const std::string& fileName)> ask;
    std::function<void(int count)> added;
    std::function<bool(const std::string& dir)> skip;
    // Asked after each question and item: true ends the walk (nullptr: never).
    std::function<bool()> stop;
};
CreatedMenu createProgramMenu(const CreateWalk& walk);

// Programs of this computer, under Wine: the items start the host's
// programs with `start /unix` (common/desktop_entry.h). locate: a program
// name's full host path along the host's PATH ("" when none); a terminal
// program runs in x-terminal-emulator or xterm, else it is left out.
menulib::DesktopItemCommands unixStartCommandsFor(const std::function<std::string(const std::string& name)>& locate);
// The menu of the programs found, asked about, limited and stopped as the
// walk's (walk's ask, added and stop).
CreatedMenu createDesktopMenu(const menulib::DesktopPrograms& found, const CreateWalk& walk);

// ---- Find file --------------------------------------------------------------------

bool wildcardMatch(std::string_view pattern, std::string_view name);
struct FindRequest {
    bool oneFolder = false;          // a pattern with ":" or "\"
    std::string folder;              // with oneFolder: ending in "\"
    std::string pattern;             // file name pattern ("" = list subfolders)
};
FindRequest findRequest(std::string_view typed);
constexpr int findListLimit = 100;
// The lines of the FIND list for the request, at most findListLimit.
// drives: the letters searched for a pattern without a folder.
std::vector<std::string> findLines(const FindRequest& request, const std::string& drives,
                                   const DirectoryLister& list,
                                   const std::function<bool(const std::string& dir)>& skip = nullptr);
std::string findCountText(const FindRequest& request, int lines);
extern const char* const findHelpLines[18];
// The Add of a list line: "" when the line is ignored; folder is set (with
// "\*.*") for a "<DIR> " line.
std::string findLineToAdd(std::string_view line, std::string& folder);

}  // namespace zelwedit
