// "Prune off nonexistent items": an item is bad when its drive, directory or
// program cannot be found the way its run would look for them.
#include <algorithm>
#include "common/item_text.h"
#include "common/literal_words.h"
#include "common/processor_words.h"
#include "common/program_test.h"
#include "dos/features/auto_menu.h"
#include "dos/services/launch_plan.h"
#include "dos/features/menu_load.h"
#include "dos/services/menu_file.h"
#include "dos/services/console.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/message_box.h"
#include "dos/widgets/screen.h"
#include "pc/dos.h"
#include "pc/drive_map.h"
#include "pc/env.h"
#include "pc/program_search.h"

namespace zel {

using namespace menulib;

namespace {

// The host's search path, as the command processor searches it.
std::vector<std::string> hostSearchFolders() { return pc::programs::hostFolders(pc::env::hostPath()); }

std::string currentHostFolder() { return pc::dos::hostPath(pc::dos::fullPath(".")); }

// A program word the host names (/usr/bin/x, ./run): the file itself, with
// the DOS suffixes as the command processor tries them.
bool hostProgramThere(const std::string& word) {
    std::string path = word[0] == '/' ? word : pc::programs::joinHost(currentHostFolder(), word);
    std::size_t slash = path.rfind('/');
    pc::programs::Found found;
    return pc::programs::searchFolders({path.substr(0, slash == 0 ? 1 : slash)}, path.substr(slash + 1), found);
}

// A bare name, found as the command processor finds it: the current folder,
// then the host's PATH.
bool bareProgramThere(const std::string& word) {
    std::vector<std::string> folders{currentHostFolder()};
    for (std::string& f : hostSearchFolders()) folders.push_back(std::move(f));
    pc::programs::Found found;
    return pc::programs::searchFolders(folders, word, found);
}

// A part the checker took for a command of the processor or the shell, or
// that it does not read (quoted, run-time text): present unless its program
// word names a program that is nowhere.
bool plainPartPresent(const std::string& part) {
    if (part.empty() || hasLiteral(part) || part.find('^') != std::string::npos) return true;
    std::string_view dosWord = std::string_view(part).substr(0, std::size_t(firstWordLength(part)));
    if (isProcessorWord(dosWord) || isShellAssignment(part)) return true;
    std::string word;
    if (part[0] == '"') {
        word = unquoted(std::string_view(part).substr(0, std::size_t(commandWordLength(part))));
    } else {
        word = part.substr(0, part.find_first_of(" \t|&;<>()"));
    }
    // Shell syntax and expansions: what they run is known only when they run.
    if (word.empty() || isShellWord(word) || word.find_first_of("$`({!*?[=\"'") != std::string::npos) return true;
    pc::drives::ListingScope oneSearch;
    if (word.find('/') != std::string::npos) return hostProgramThere(word);
    if (word.find_first_of("\\:") != std::string::npos) {
        std::string copy = part;
        bool mustExist = true;
        return checkCommandPart(copy, mustExist, dosCommandRules()) == PartCheck::found;
    }
    return bareProgramThere(word);
}

bool itemIsBad(std::string c) {
    std::size_t tildes = std::min(c.size(), c.find_first_not_of('~'));
    // Under Windows the commands are Windows' to find (its own folders are on no drive).
    const bool windows = tildes >= 4;
    c.erase(0, std::min(c.size(), c.find_first_not_of("~ ")));
    std::string u = upperCase(c);
    if (u == "DOS" || u == "QUIT") return false;
    std::string link = menuLinkOf(c);
    // Menus live in the program folder, which is current here.
    if (!link.empty()) return !pc::dos::fileExists(link + std::string(menulib::menuFileExtension));
    prepareFirstCommand(c);
    bool floppy = false;
    std::size_t from = 0;
    for (;;) {
        std::size_t to = c.find('~', from);
        std::string s = c.substr(from, to == std::string::npos ? std::string::npos : to - from);
        // The answer, typed when the item runs, decides what this part and
        // the rest find: nothing from here on can be checked now.
        if (asksQuestion(s)) return false;
        switch (classifySegment(s)) {
        case segmentDrive: {
            char letter = upperAscii(s[0]);
            floppy = letter < 'C';
            if (!floppy && pc::dos::setCurrentDrive(letter - 'A') != pc::dos::ok) return true;
            break;
        }
        case segmentDirectory:
            if (!floppy && pc::dos::changeDirectory(unquoted(std::string_view(s).substr(2))) != pc::dos::ok) return true;
            break;
        case segmentMissing:
            if (!floppy) return true;
            break;
        case segmentShellCommand:
            if (!floppy && !windows && !plainPartPresent(s)) return true;
            break;
        default: break;
        }
        if (to == std::string::npos) return false;
        from = to + 1;
    }
}

}  // namespace

void pruneItems() {
    int marked = 0;
    for (int i = 1; i <= menu.itemCount; ++i) {
        returnToProgramDirectory();
        if (!itemIsBad(menu.itemCommands[i].str())) {
            showMessageLine("Item " + numberText(i) + " is OK!");
            continue;
        }
        std::string_view name = menu.itemNames[i].view();
        if (!name.empty() && name[0] != '\\') {
            menu.itemNames[i] = "\\" + std::string(name);
            menu.menuChanged = true;
        }
        // Marked now or by an earlier prune: the count says how many lead nowhere.
        if (!name.empty()) ++marked;
        showMessageLine("Item " + numberText(i) + " is bad");
    }
    returnToProgramDirectory();
    if (menu.menuChanged) {
        sortItems();
        menu.currentItem = menu.itemCount;
        auto isMarked = [](int i) { return i >= 1 && menu.itemNames[i].view().starts_with('\\'); };
        while (isMarked(menu.currentItem) && isMarked(menu.currentItem - 1)) --menu.currentItem;
    }
    rebuildMenuScreen();
    showMessage(markedItemsMessage(marked));
}

}  // namespace zel
