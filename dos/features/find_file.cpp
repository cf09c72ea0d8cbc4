/*
 * Runs the file search dialog: a loop asks for a pattern, searches and prints the hits in columns
 * until the pattern comes back empty. The pattern decides between reading one directory and
 * walking the drives from C on; both go through listDirectory, which hands each hit to addResult.
 * The shared finder state carries the pattern, the print position and the count between these
 * steps, so a search must reset position and count before it lists anything.
 */
#include "dos/features/find_file.h"
#include <algorithm>
#include "common/menu_messages.h"
#include "common/menu_format.h"
#include "dos/services/console.h"
#include "dos/widgets/input.h"
#include "dos/widgets/line_editor.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/screen.h"
#include "pc/dos.h"

namespace zel {

using namespace menulib;

FindFileState finder;

void resetFindFile() { finder = FindFileState{}; }

namespace {

constexpr int lastColumn = 70;
constexpr int firstResultRow = 5, lastResultRow = 18;

// addResult moves columnX only when a column is full, so this can turn true only right after a hit
// on row 18.
bool columnsRanOut() { return finder.columnX > lastColumn; }

void showCount() {
    std::string text = columnsRanOut() ? "only first " : "";
    text += numberText(finder.foundCount);
    bool one = finder.foundCount == 1;
    if (finder.listMode == ListMode::files) text += one ? " file" : " files";
    else text += one ? " directory" : " directories";
    text += " listed";
    putText(44, 3, text, draw.textAttr);
}

void showExamples() {
    static constexpr std::string_view examples[] = {
        "type \"WP.EXE\" to find WP.EXE on the disk",
        "type \"W*.*\" to find all files starting with \"W\"",
        "type \"*.COM\" to list all COM-files on the disk",
        "type \"C:\\DOS\\*.COM\" to list all COM-files in \"C:\\DOS\"",
        "type \"C:\\\" to list subdirectories under \"C:\\\"",
        "type \"C:\\*.*\" to list files in \"C:\\\"",
        "type \"C:\\DOS\\\" to list subdirectories under \"C:\\DOS\"",
        "type \"C:\\DOS\" to see if C:\\ has a file called \"DOS\"",
    };
    int row = 6;
    // Each pair is followed by a blank row: 6 and 7, 9 and 10, 12 and 13, 15 and 16, which leaves
    // row 18 for the closing line.
    for (std::size_t i = 0; i < std::size(examples); ++i) {
        putText(1, row++, examples[i], draw.textAttr);
        if (i % 2 == 1) ++row;
    }
    putText(1, row, "Hit ESC to exit.", draw.textAttr);
}

// The user's pattern; false when the dialog is to end.
void editPattern() {
    putText(1, 1, "Enter filename to find.  Wildcards are OK.  Hit \"F1\" for examples.", draw.textAttr);
    std::string start(80, ' ');
    // The field stays 80 characters long, since the old pattern replaces just as many blanks as it
    // has characters.
    start.replace(0, finder.findPattern.size(), finder.findPattern.view());
    editor.longAnswer = start;
    input.lineEditorMode = LineEditorMode::longField;
    input.inputContext = InputContext::fieldOrMessage;
    runLineEditor();
    std::string typed = withoutBlanks(editor.longAnswer.view());
    // Esc empties the pattern, which ends the loop in findFile. With a command code set the typed
    // text is kept, so F1 can show the examples without losing it.
    if (input.keyChar == 27 && input.commandCode <= 0) typed.clear();
    finder.findPattern = typed;
    // Old hits or examples are erased only after the edit, so they stay readable while the user
    // types.
    clearWindow();
}

// The walk notes its progress on the screen's row 2, above the dialog: the
// output window is the whole screen while it writes there.
struct WholeScreen {
    // Copied before the constructor's body runs, so it holds the dialog's window and not the whole
    // screen.
    ConsoleState saved = console;
    WholeScreen() { resetFullScreen(); }
    ~WholeScreen() {
        setOutputWindow(saved.windowLeft + 1, saved.windowTop + 1, saved.windowRight + 1, saved.windowBottom + 1);
    }
    WholeScreen(const WholeScreen&) = delete;
    WholeScreen& operator=(const WholeScreen&) = delete;
};

bool walkGoesOnOverDialog(std::string_view dir);

void search() {
    std::string pattern = finder.findPattern.str();
    putText(1, 3, menulib::searchingMessage, draw.textAttr);
    finder.foundCount = 0;
    finder.columnX = 1;
    finder.columnWidth = 0;
    finder.resultRow = firstResultRow;
    startWalkProgress();
    if (pattern.find_first_of(":\\") != std::string::npos) {
        if (pattern.size() == 2 && pattern[1] == ':') pattern += '\\';
        // The cut falls after the last colon or backslash: "C:\DOS\*.COM" gives the directory
        // "C:\DOS\" and the name pattern "*.COM", while "C:\DOS\" leaves no name and so lists
        // subdirectories.
        std::size_t cut = pattern.find_last_of(":\\");
        finder.namePattern = pattern.substr(cut + 1);
        finder.listMode = finder.namePattern.empty() ? ListMode::directories : ListMode::files;
        listDirectory(pattern.substr(0, cut + 1), false);
        return;
    }
    finder.listMode = ListMode::files;
    finder.namePattern = pattern;
    // Drive 0 is A, so 2 to 25 are C to Z. Once the columns are full, listDirectory returns at
    // once for the drives that remain.
    for (int drive = 2; drive < 26 && !walkProgress.stopped; ++drive)
        if (pc::dos::driveExists(drive)) listDirectory(std::string(1, char('A' + drive)) + ":\\", true);
    // Hits are printed in the dialog's window, so the whole screen is selected only after the last
    // drive.
    WholeScreen whole;
    endWalkProgress();
}

bool walkGoesOnOverDialog(std::string_view dir) {
    WholeScreen whole;
    return walkGoesOn(dir);
}

}  // namespace

void findFile() {
    resetFullScreen();
    openCenteredWindow(75, 19);
    finder.findPattern.clear();
    finder.foundCount = -2;
    do {
        if (finder.foundCount >= 0) showCount();
        if (finder.foundCount == -1) showExamples();
        editPattern();
        if (input.commandCode > 0) {
            nextRequestedMenu();
            if (input.requestedMenu == menuAtPlace(screen.topMenuCount)) {
                // Help shows the examples instead, and the dialog goes on.
                input.requestedMenu = MenuCode::none;
                input.pendingLetter = 0;
                finder.foundCount = -1;
                // The continue jumps to the loop's condition, where an empty pattern would end the
                // dialog. A single blank gets past it, and editPattern strips it again.
                if (finder.findPattern.empty()) finder.findPattern = " ";
                continue;
            }
            // Any other menu ends the dialog: the empty pattern stops the loop, and requestedMenu
            // stays set.
            finder.findPattern.clear();
        }
        if (!finder.findPattern.empty()) search();
    } while (!finder.findPattern.empty());
    closeWindow();
}

// With walk set, the tree is covered by a loop over finder.pending instead of recursion. Names are
// appended directly to dirText, so it must end in a backslash or a colon. A directory that can't
// be read is passed over and the walk goes on.
void listDirectory(std::string_view dirText, bool walk) {
    if (columnsRanOut()) return;
    std::string dir = upperAscii(dirText);
    clearPending(finder.pending);
    pc::dos::DirListing& listing = finder.listing;
    std::string next;
    for (;;) {
        if (walk && !walkGoesOnOverDialog(dir)) break;
        if (pc::dos::readDirectory(dir, walk, listing) == pc::dos::ok) {
            startBatch(finder.pending);
            const bool directories = finder.listMode == ListMode::directories;
            for (pc::dos::DirListing::Entry& e : listing.entries) {
                std::string_view name = listing.name(e);
                // The dot test drops "." and ".."; without it a walk would queue the directory
                // itself and its parent again and again.
                if ((e.attr & pc::dos::hidden) || name[0] == '.') continue;
                // A link to a folder is listed as one, never walked into.
                if (directories && e.link) pc::dos::followLink(listing, e);
                if (!(e.attr & pc::dos::directory)) continue;
                if (directories) addResult("<DIR> " + dir + std::string(name));
                if (walk && !e.link) insertPending(finder.pending, dir, name);
            }
            endBatch(finder.pending);
            if (!directories)
                for (pc::dos::DirListing::Entry& e : listing.entries) {
                    std::string_view name = listing.name(e);
                    if ((e.attr & pc::dos::hidden) || !pc::dos::matchesPattern(finder.namePattern, name)) continue;
                    // The name is matched first, so only links that match are followed. The
                    // attribute test has to wait, as followLink may change the entry.
                    if (e.link) pc::dos::followLink(listing, e);
                    if (e.attr & pc::dos::archive) addResult(dir + std::string(name));
                }
        }
        // Once the columns are full nothing more can be listed.
        if (!walk || columnsRanOut() || !takePending(finder.pending, next)) break;
        dir = next + "\\";
    }
    clearPending(finder.pending);
    finder.listing = pc::dos::DirListing{};
}

void addResult(std::string_view text) {
    if (columnsRanOut()) return;
    putText(finder.columnX, finder.resultRow, text.substr(0, std::size_t(lastColumn + 1 - finder.columnX)), draw.textAttr);
    finder.columnWidth = std::max(finder.columnWidth, static_cast<int>(text.size()));
    if (++finder.resultRow > lastResultRow) {
        // The width is that of the longest uncut text. If it is 20, the next column starts at 1 +
        // 20 + 2 = 23 and has room for 48 characters; from 68 on, the start would be 71 or more
        // and the list ends.
        finder.columnX += finder.columnWidth + 2;
        finder.columnWidth = 0;
        finder.resultRow = firstResultRow;
    }
    ++finder.foundCount;
}

}  // namespace zel
