#include "dos/features/auto_menu.h"
#include <algorithm>
#include "common/menu_format.h"
#include "dos/services/console.h"
#include "dos/features/launcher.h"
#include "dos/model/menu_file.h"
#include "dos/model/settings.h"
#include "dos/widgets/choice_box.h"
#include "dos/widgets/input.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/message_box.h"
#include "dos/widgets/screen.h"
#include "pc/dos.h"

AutoMenuRun autoMenu;

void resetAutoMenu() { autoMenu = AutoMenuRun{}; }

namespace {

constexpr std::size_t headerBytes = 4000;
constexpr std::string_view windowsPrefix = "~~~~";

// A host name is longer than a DOS one: its extension is what follows the
// last dot ("ARTS.COM.XML" is no program).
bool endsWithUpper(std::string_view name, std::string_view tail) {
    if (name.size() < tail.size()) return false;
    for (std::size_t k = 0; k < tail.size(); ++k)
        if (upperAscii(name[name.size() - tail.size() + k]) != tail[k]) return false;
    return true;
}

bool hasProgramSuffix(std::string_view name) {
    return endsWithUpper(name, ".EXE") || endsWithUpper(name, ".COM") || endsWithUpper(name, ".BAT");
}

std::uint32_t little32(const char* p) {
    auto b = [p](int i) { return std::uint32_t(static_cast<unsigned char>(p[i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

// The programs of today's Windows: a "PE" header where the DOS header's
// pointer at 3Ch says.
bool hasPortableHeader(int handle, const char* header, std::size_t got) {
    if (got < 0x40 || header[0] != 'M' || header[1] != 'Z') return false;
    std::uint32_t at = little32(header + 0x3C);
    char sign[4];
    if (at + 4 <= got) {
        std::copy(header + at, header + at + 4, sign);
    } else {
        long position = 0;
        std::size_t n = 0;
        if (at > 0x7FFFFFFF || pc::dos::seek(handle, long(at), 0, position) != pc::dos::ok ||
            pc::dos::read(handle, sign, 4, n) != pc::dos::ok || n != 4)
            return false;
    }
    return sign[0] == 'P' && sign[1] == 'E' && sign[2] == 0 && sign[3] == 0;
}

// Item names are the file name without its extension, capital first.
std::string itemNameFor(std::string_view file) {
    std::string name(file.substr(0, file.size() >= 4 ? file.size() - 4 : 0));
    for (std::size_t i = 1; i < name.size(); ++i)
        if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
    return name;
}

void setItem(int n, std::string_view name, std::string_view commands) {
    menu.itemNames[n] = name;
    menu.itemCommands[n] = commands;
    menu.itemPasswords[n].clear();
}

void addFixedItem(std::string_view name, std::string_view commands) {
    int n = ++autoMenu.itemCounter;
    setItem(n, name, commands);
    menu.itemCount = static_cast<std::int16_t>(n);
}

void addProgram(std::string_view file) {
    std::string commands = std::string(autoMenu.commandPrefix.view()) + autoMenu.currentDir + std::string(file);
    // A host path may be longer than an item's commands; cut, it would run
    // something else or nothing.
    if (commands.size() > menu.itemCommands[0].capacity()) return;
    int n = ++autoMenu.itemCounter;
    showMessageLine("Item " + numberText(n) + " added");
    setItem(n, itemNameFor(file), commands);
    menu.itemCount = static_cast<std::int16_t>(n);
}

void scanDirectory() {
    pc::dos::DirListing& listing = autoMenu.listing;
    if (pc::dos::readDirectory(autoMenu.currentDir, true, listing) != pc::dos::ok) return;
    startBatch(autoMenu.pendingDirs);
    for (pc::dos::DirListing::Entry& e : listing.entries) {
        std::string_view name = listing.name(e);
        if (e.attr & pc::dos::directory) {
            if (name[0] != '.') insertPending(autoMenu.pendingDirs, autoMenu.currentDir, name);
            continue;
        }
        if (autoMenu.itemCounter >= maxItems || !hasProgramSuffix(name)) continue;
        // Links to folders are not followed: a walk must see each folder once.
        if (e.link && (!pc::dos::followLink(listing, e) || (e.attr & pc::dos::directory))) continue;
        if (isWantedProgram(name) && (autoMenu.includeAll || askInclude(name))) addProgram(name);
    }
    endBatch(autoMenu.pendingDirs);
}

// False when the user stopped the walk.
bool scanDrive(int drive) {
    autoMenu.currentDir = std::string(1, char('A' + drive)) + ":\\";
    clearPending(autoMenu.pendingDirs);
    std::string next;
    for (;;) {
        if (!walkGoesOn(autoMenu.currentDir)) return false;
        scanDirectory();
        if (!takePending(autoMenu.pendingDirs, next)) return true;
        autoMenu.currentDir = next + "\\";
    }
}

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

char askKind() {
    resetFullScreen();
    openCenteredWindow(53, 7);
    writeTitle("Which programs should I include in the menu?");
    drawChoices("DWAC", 2);
    writer.writerRow = 3;
    for (std::string_view line : {"DOS programs only", "Windows programs only", "All programs",
                                  "Cancel request to create menu"})
        writeLineAtMargin(line);
    input.inputContext = InputContext::choiceBox;
    placeMouseOnChoice(1);
    char key = runChoice(1);
    closeWindow();
    return key;
}

}  // namespace

bool isWantedProgram(std::string_view file) {
    autoMenu.commandPrefix.clear();
    ProgramKind kind = ProgramKind::dos;
    if (upperAscii(file) == "WINHELP.EXE") kind = ProgramKind::windows;
    if (endsWithUpper(file, ".EXE")) {
        int handle = -1;
        if (pc::dos::open(autoMenu.currentDir + std::string(file), 0, handle) != pc::dos::ok) return false;
        if (autoMenu.headerBuffer.size() < headerBytes) autoMenu.headerBuffer.resize(headerBytes + 1);
        const char* header = autoMenu.headerBuffer.data();
        std::size_t got = 0;
        pc::dos::read(handle, autoMenu.headerBuffer.data(), headerBytes, got);
        // A new-style header on a 16-byte boundary.
        for (std::size_t at = 16; at + 2 <= got && kind != ProgramKind::windows; at += 16)
            if (header[at] == 'N' && header[at + 1] == 'E') kind = ProgramKind::windows;
        if (kind != ProgramKind::windows && hasPortableHeader(handle, header, got)) kind = ProgramKind::windows;
        pc::dos::close(handle);
    }
    if (kind == ProgramKind::windows) autoMenu.commandPrefix = windowsPrefix;
    return autoMenu.wantedKind == ProgramKind::all || autoMenu.wantedKind == kind;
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
    return key != 'N';
}

void createMenuAutomatically() {
    screen.modalPrompt = true;
    char key = askKind();
    if (key != 'D' && key != 'W' && key != 'A') {
        screen.modalPrompt = false;
        return;
    }
    autoMenu.wantedKind = key == 'W' ? ProgramKind::windows : key == 'D' ? ProgramKind::dos : ProgramKind::all;
    drawTopBar(0);
    autoMenu.includeAll = false;
    menu.menuName = "untitled";
    loadMenu();
    fillCells(2, 4, 75, ' ', colors.activeColors[Normal]);
    showMessageLine("Searching hard disk . . .");
    menu.menuChanged = true;

    autoMenu.itemCounter = 0;
    static constexpr std::string_view titles[] = {"  My Windows programs", "  My DOS programs",
                                                  "  My Windows and DOS programs"};
    addFixedItem(titles[static_cast<int>(autoMenu.wantedKind) - 1], "");
    addFixedItem(" ===============================", "");
    addFixedItem("1.  Go to MAINMENU", "MAINMENU.ZEL");
    addFixedItem("DOS prompt", "dos");
    if (winComFound()) {
        addFixedItem("Quit Windows", "quit");
        addFixedItem("Windows", "win");
    }

    autoMenu.headerBuffer.assign(headerBytes + 1, 0);
    startWalkProgress();
    for (int drive = 2; drive < 26; ++drive)
        if (pc::dos::driveExists(drive) && !scanDrive(drive)) break;
    autoMenu.headerBuffer = std::vector<char>();
    autoMenu.listing = pc::dos::DirListing{};
    clearPending(autoMenu.pendingDirs);
    autoMenu.pendingDirs.text.shrink_to_fit();

    if (autoMenu.itemCounter >= maxItems) showLimitMessage();
    menu.itemCount = static_cast<std::int16_t>(autoMenu.itemCounter);
    if (menu.itemCount > 1) sortItems();
    menu.currentItem = menu.itemCount;
    screen.modalPrompt = false;
    rebuildMenuScreen();
}

void pruneItems() {
    for (int i = 1; i <= menu.itemCount; ++i) {
        returnToProgramDirectory();
        std::string c = menu.itemCommands[i].str();
        c.erase(0, std::min(c.size(), c.find_first_not_of("~ ")));
        prepareFirstCommand(c);
        bool bad = false, floppy = false;
        std::size_t from = 0;
        while (!bad) {
            std::size_t to = c.find('~', from);
            std::string s = c.substr(from, to == std::string::npos ? std::string::npos : to - from);
            switch (classifySegment(s)) {
            case segmentDrive: {
                char letter = upperAscii(s[0]);
                floppy = letter < 'C';
                if (!floppy && pc::dos::setCurrentDrive(letter - 'A') != pc::dos::ok) bad = true;
                break;
            }
            case segmentDirectory:
                if (!floppy && pc::dos::changeDirectory(s.substr(2)) != pc::dos::ok) bad = true;
                break;
            case segmentMissing:
                if (!floppy) bad = true;
                break;
            default: break;
            }
            if (to == std::string::npos) break;
            from = to + 1;
        }
        if (!bad) {
            showMessageLine("Item " + numberText(i) + " is OK!");
            continue;
        }
        std::string_view name = menu.itemNames[i].view();
        if (!name.empty() && name[0] != '\\') {
            menu.itemNames[i] = "\\" + std::string(name);
            menu.menuChanged = true;
        }
        showMessageLine("Item " + numberText(i) + " is bad");
    }
    returnToProgramDirectory();
    if (menu.menuChanged) {
        sortItems();
        menu.currentItem = menu.itemCount;
        auto marked = [](int i) { return i >= 1 && menu.itemNames[i].view().starts_with('\\'); };
        while (marked(menu.currentItem) && marked(menu.currentItem - 1)) --menu.currentItem;
    }
    rebuildMenuScreen();
}
