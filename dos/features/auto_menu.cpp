/*
 * Builds a new menu from programs found on drives C to Z or among the host's desktop entries.
 * createMenuAutomatically asks for the kind, starts an untitled menu with fixed items and runs one
 * of the two searches. On the disks, scanDrive takes directories from a pending store, and
 * scanDirectory puts files through name test, kind test, command building and the user's answer
 * before adding an item. These steps share autoMenu, and their order matters: commandsFor reads
 * the prefix that isWantedProgram has just left there. Programs that no item can run are reported
 * before the items are sorted and the screen rebuilt.
 */
#include "dos/features/menu_load.h"
#include "dos/features/auto_menu.h"
#include <algorithm>
#include "common/menu_messages.h"
#include "common/menu_format.h"
#include "common/program_test.h"
#include "dos/services/console.h"
#include "dos/services/launch_plan.h"
#include "dos/services/menu_file.h"
#include "dos/model/settings.h"
#include "dos/widgets/choice_box.h"
#include "dos/widgets/input.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/message_box.h"
#include "dos/widgets/screen.h"
#include "common/desktop_entry.h"
#include "pc/dos.h"
#include "pc/env.h"
#include "pc/host_files.h"
#include "pc/program_search.h"

namespace zel {

using namespace menulib;

// Outlives a single run. createMenuAutomatically resets the fields one by one rather than the
// whole struct, so a new field that must start fresh has to be reset there too.
AutoMenuRun autoMenu;

void resetAutoMenu() { autoMenu = AutoMenuRun{}; }

namespace {

// Fills slot n without a range check; the search loops test itemCounter against maxItems before
// they add. The password is cleared as well, so that one already in the slot can't carry over to
// the new item.
void setItem(int n, std::string_view name, std::string_view commands) {
    menu.itemNames[n] = name;
    menu.itemCommands[n] = commands;
    menu.itemPasswords[n].clear();
}

// Counts up before storing, so the first item is number 1 and itemCounter is the number of the
// last item filled.
void addFixedItem(std::string_view name, std::string_view commands) {
    int n = ++autoMenu.itemCounter;
    setItem(n, name, commands);
    menu.itemCount = static_cast<std::int16_t>(n);
}

void addProgram(std::string_view name, std::string_view commands) {
    int n = ++autoMenu.itemCounter;
    showMessageLine("Item " + numberText(n) + " added");
    setItem(n, name, commands);
    menu.itemCount = static_cast<std::int16_t>(n);
}

// The item's commands for a program of currentDir; false, with a line in
// the report, when no item can run it. Known before the question is asked.
bool commandsFor(std::string_view file, std::string& commands) {
    std::string path = autoMenu.currentDir + std::string(file);
    // The prefix belongs to the file last given to isWantedProgram, so that call must come first
    // and be for this same file.
    ProgramItemFit fit = programItemCommands(autoMenu.commandPrefix.view(), path, commands);
    if (fit == ProgramItemFit::fits) return true;
    autoMenu.leftOut.push_back(leftOutLine(path, fit));
    return false;
}

// Adds the wanted programs of currentDir and queues its subdirectories for scanDrive. A directory
// that can't be read is passed over before a batch is started, and the walk goes on with the next
// one pending.
void scanDirectory() {
    pc::dos::DirListing& listing = autoMenu.listing;
    if (pc::dos::readDirectory(autoMenu.currentDir, true, listing) != pc::dos::ok) return;
    startBatch(autoMenu.pendingDirs);
    for (pc::dos::DirListing::Entry& e : listing.entries) {
        std::string_view name = listing.name(e);
        if (e.attr & pc::dos::directory) {
            // Keeps out "." and "..", which would lead the walk round in circles, and with them
            // any directory whose name begins with a dot.
            if (name[0] != '.') insertPending(autoMenu.pendingDirs, autoMenu.currentDir, name);
            continue;
        }
        // At the limit files are skipped but directories are still queued, so the walk runs on to
        // its end. The name test comes before the steps that have to open the file.
        if (autoMenu.itemCounter >= maxItems || !isProgramName(name)) continue;
        // Links to folders are not followed: a walk must see each folder once.
        if (e.link && (!pc::dos::followLink(listing, e) || (e.attr & pc::dos::directory))) continue;
        std::string commands;
        // The order counts: isWantedProgram sets the prefix that commandsFor uses, and both come
        // before the question, so the user isn't asked about a program that can't become an item.
        if (!isWantedProgram(name) || !commandsFor(name, commands)) continue;
        if (autoMenu.includeAll || askInclude(name)) addProgram(programItemName(name), commands);
    }
    // Turns the batch round: subdirectories A and B are then stored as B, A, and since the last
    // entry is taken first, A is scanned next.
    endBatch(autoMenu.pendingDirs);
}

// False when the user stopped the walk.
bool scanDrive(int drive) {
    // Drive 2 gives "C:\". currentDir must end in a backslash because file and directory names are
    // appended to it directly.
    autoMenu.currentDir = std::string(1, char('A' + drive)) + ":\\";
    clearPending(autoMenu.pendingDirs);
    std::string next;
    for (;;) {
        if (!walkGoesOn(autoMenu.currentDir)) return false;
        scanDirectory();
        if (!takePending(autoMenu.pendingDirs, next)) return true;
        // Pending paths are stored without a final backslash: "C:\" and "GAMES" went in as
        // "C:\GAMES", which becomes "C:\GAMES\" here.
        autoMenu.currentDir = next + "\\";
    }
}

// The text spells out 500 rather than taking it from maxItems, so a change of that limit has to be
// carried over here by hand.
void showLimitMessage() {
    resetFullScreen();
    openCenteredWindow(55, 9);
    writeTitle("Error in running ZEL!");
    for (std::string_view line : {"You exceeded the limit of 500 programs -- and so I",
                                  "didn't include some of your programs.  Try running",
                                  "\"Create menu automatically\" again, but in the mode",
                                  "where you can say which items to include."})
        writeLine(line);
    waitForKeyOrClick();
    closeWindow();
}

// The programs the walk found and left out, a line each, as many as fit.
void showLeftOutReport() {
    if (autoMenu.leftOut.empty()) return;
    std::vector<std::string> lines = leftOutReport(autoMenu.leftOut, 12, 70);
    resetFullScreen();
    // The height follows the report: 6 lines give a window of 11.
    openCenteredWindow(75, int(lines.size()) + 5);
    writeTitle(leftOutHeading);
    writer.writerRow = 3;
    for (const std::string& line : lines) writeLine(line);
    waitForKeyOrClick();
    closeWindow();
}

// The host's own programs, from the desktop's entries: asked about one by
// one as the programs of the disks are.
void addDesktopPrograms() {
    DesktopHost host;
    host.environment = [](std::string_view name) { return pc::env::get(name); };
    host.list = pc::host::listFolder;
    // Passes a limit of 1 << 16, or 65536, for each entry file read.
    host.read = [](const std::string& path, std::string& text) { return pc::host::readFile(path, 1 << 16, text); };
    host.executable = [](const std::string& program) {
        return pc::programs::executableFound(program, pc::programs::hostFolders(pc::env::hostPath()));
    };
    DesktopPrograms found = collectDesktopPrograms(host);
    for (const DesktopProgram& p : found.programs) {
        // Ends the questions at the limit, yet the left-out lines below are still added to the
        // report.
        if (autoMenu.itemCounter >= maxItems) break;
        if (autoMenu.includeAll || askInclude(p.name)) addProgram(p.name, p.commands);
    }
    for (std::string& line : found.leftOut) autoMenu.leftOut.push_back(std::move(line));
    if (found.namesNotShown > 0) autoMenu.leftOut.push_back(namesNotShownLine(found.namesNotShown));
}

char askKind() {
    resetFullScreen();
    openCenteredWindow(53, 8);
    writeTitle("Which programs should I include in the menu?");
    // One letter for each line below, in the same order. createMenuAutomatically tests these
    // letters, so the string, the lines and that test must change together.
    drawChoices("DWAPC", 2);
    writer.writerRow = 3;
    for (std::string_view line : {"DOS programs only", "Windows programs only", "All programs",
                                  "Programs of this computer", "Cancel request to create menu"})
        writeLineAtMargin(line);
    input.inputContext = InputContext::choiceBox;
    placeMouseOnChoice(1);
    char key = runChoice(1);
    closeWindow();
    return key;
}

}  // namespace

// Lets programKindOf fetch parts of the file through a callback, so the file is opened at the
// first read and not at all if none is asked for. The prefix is cleared first and stays empty when
// no kind is found, but it is set even for a kind the user didn't want.
bool isWantedProgram(std::string_view file) {
    autoMenu.commandPrefix.clear();
    int handle = -1;
    bool opened = false;
    std::vector<char>& buffer = autoMenu.headerBuffer;
    // A run sizes the buffer beforehand; this covers a call made outside a run, when it is empty.
    if (buffer.size() < programHeadBytes) buffer.resize(programHeadBytes + 1);
    auto read = [&](std::uint64_t offset, std::size_t size) -> std::optional<std::string_view> {
        if (!opened && pc::dos::open(autoMenu.currentDir + std::string(file), 0, handle) != pc::dos::ok)
            return std::nullopt;
        opened = true;
        long position = 0;
        std::size_t got = 0;
        // A request larger than the buffer is cut down to fit. The returned view points into the
        // buffer, so the next read overwrites what an earlier one returned.
        size = std::min(size, buffer.size());
        // The seek takes a long, which may have just 32 bits: an offset above 2147483647 is
        // refused before the cast could change it.
        if (offset > 0x7FFFFFFF || pc::dos::seek(handle, long(offset), 0, position) != pc::dos::ok ||
            pc::dos::read(handle, buffer.data(), size, got) != pc::dos::ok)
            return std::nullopt;
        return std::string_view(buffer.data(), got);
    };
    std::optional<ProgramKind> kind = programKindOf(file, read);
    if (opened) pc::dos::close(handle);
    if (!kind) return false;
    autoMenu.commandPrefix = kindPrefix(*kind);
    return autoMenu.wantedKind == ProgramKind::all || autoMenu.wantedKind == *kind;
}

bool askInclude(std::string_view file) {
    resetFullScreen();
    openCenteredWindow(40, 8);
    writeTitle(file);
    writeLine("Include in menu?");
    drawChoices("YND", 4);
    writer.writerRow = 5;
    for (std::string_view line : {"YES", "NO", "Don't ask me -- include them all"}) writeLineAtMargin(line);
    input.inputContext = InputContext::choiceBox;
    placeMouseOnChoice(1);
    char key = runChoice(1);
    input.requestedMenu = MenuCode::none;   // a top-bar title answers nothing
    closeWindow();
    if (key == 'D') autoMenu.includeAll = true;
    // "D" counts as a yes for this program too, and so does any other key that isn't "N".
    return key != 'N';
}

void createMenuAutomatically() {
    screen.modalPrompt = true;
    char key = askKind();
    // "C" and any other way out of the box end here, before the current menu is touched.
    // modalPrompt has to be cleared on this path as well as at the end.
    if (key != 'D' && key != 'W' && key != 'A' && key != 'P') {
        screen.modalPrompt = false;
        return;
    }
    // "P" also gets the kind "all"; hostPrograms is what tells the two apart below, for the title
    // and for the search.
    autoMenu.wantedKind = key == 'W' ? ProgramKind::windows : key == 'D' ? ProgramKind::dos : ProgramKind::all;
    autoMenu.hostPrograms = key == 'P';
    drawTopBar(0);
    autoMenu.includeAll = false;
    menu.menuName = "untitled";
    loadMenu();
    fillCells(2, 4, 75, ' ', colors.activeColors[Normal]);
    showMessageLine(menulib::searchingMessage);
    menu.menuChanged = true;

    autoMenu.itemCounter = 0;
    autoMenu.leftOut.clear();
    std::string title = autoMenu.hostPrograms ? std::string(hostProgramsTitle) : kindTitle(autoMenu.wantedKind);
    // The fixed items take the first numbers and count towards maxItems.
    for (const FixedMenuItem& f : createdMenuStart(title, winComFound())) addFixedItem(f.name, f.commands);

    if (autoMenu.hostPrograms) {
        addDesktopPrograms();
    } else {
        autoMenu.headerBuffer.assign(programHeadBytes + 1, 0);
        startWalkProgress();
        // Drives 2 to 25 are C to Z. When the user stops the walk, the remaining drives are
        // skipped too, but the items found so far stay in the menu.
        for (int drive = 2; drive < 26; ++drive)
            if (pc::dos::driveExists(drive) && !scanDrive(drive)) break;
        // Assigning an empty vector gives the memory back, where clear() would keep the capacity.
        // The pending text needs shrink_to_fit for the same reason.
        autoMenu.headerBuffer = std::vector<char>();
        autoMenu.listing = pc::dos::DirListing{};
        clearPending(autoMenu.pendingDirs);
        autoMenu.pendingDirs.text.shrink_to_fit();
    }

    if (autoMenu.itemCounter >= maxItems) showLimitMessage();
    showLeftOutReport();
    menu.itemCount = static_cast<std::int16_t>(autoMenu.itemCounter);
    if (menu.itemCount > 1) sortItems();
    // Set after the sort, so it points at the last item in the sorted order.
    menu.currentItem = menu.itemCount;
    screen.modalPrompt = false;
    rebuildMenuScreen();
}

}  // namespace zel
