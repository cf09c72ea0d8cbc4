// The host's own programs as its desktop lists them: the desktop entries
// (applications/*.desktop under the XDG data folders) read into menu items.
// Portable: the files come through a DesktopHost the program gives (the
// terminal menu's PC layer; a test's tree).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace menulib {

struct DesktopEntry {
    std::string name;          // Name, unlocalised, as the file has it (UTF-8)
    std::string exec;          // Exec, its string escapes undone
    std::string tryExec;
    bool application = false;  // Type=Application
    bool terminal = false, noDisplay = false, hidden = false;
    std::vector<std::string> onlyShowIn, notShowIn;
};

// The [Desktop Entry] group of a file; nullopt when it has none.
std::optional<DesktopEntry> readDesktopEntry(std::string_view text);

// Whether the entry is shown in the desktops XDG_CURRENT_DESKTOP names
// (':' between them; empty: no desktop known).
bool shownInDesktop(const DesktopEntry& entry, std::string_view currentDesktops);

// Exec split into the program and its arguments, quoting undone and the
// field codes (%f, %U, %i...) removed; nullopt when it is malformed.
std::optional<std::vector<std::string>> execArguments(std::string_view exec);

// The folders of desktop entries, the user's first: $XDG_DATA_HOME
// (default ~/.local/share), then each of $XDG_DATA_DIRS (default
// /usr/local/share:/usr/share), each with "/applications".
std::vector<std::string> desktopEntryFolders(std::string_view dataHome, std::string_view home, std::string_view dataDirs);

struct DesktopHost {
    std::function<std::string(std::string_view name)> environment;
    // The entries of a host folder with whether each is a folder; false when
    // it cannot be read.
    std::function<bool(const std::string& dir, std::vector<std::pair<std::string, bool>>& entries)> list;
    // A file's text; false when it cannot be read.
    std::function<bool(const std::string& path, std::string& text)> read;
    // TryExec's test: a path, or a name along the host's PATH, that can run.
    std::function<bool(const std::string& program)> executable;
};

// The title item of such a menu, and the report's line for the entries
// whose names the menu can't show.
inline constexpr std::string_view hostProgramsTitle = "  Programs of this computer";
std::string namesNotShownLine(int count);

struct DesktopProgram {
    std::string name;       // CP437, at most 32 characters
    std::string commands;   // the item's commands
};
struct DesktopPrograms {
    std::vector<DesktopProgram> programs;   // by desktop-file id
    int namesNotShown = 0;                  // entries whose name CP437 cannot show
    std::vector<std::string> leftOut;       // entries no item can run, a line each
};

// The entries the desktop shows, the user's winning over the system's by
// desktop-file id; NoDisplay, Hidden, a failing TryExec and entries not shown
// in this desktop are left out. A Terminal=true program runs in the terminal
// beneath the menu (mode 2); the others start detached, so the menu comes
// back at once.
// commands: the item's commands for an entry's program and arguments
// (desktopItemCommands for the terminal menu).
using DesktopItemCommands = std::function<std::string(const std::vector<std::string>& arguments, bool terminal, std::string& why)>;
DesktopPrograms collectDesktopPrograms(const DesktopHost& host, const DesktopItemCommands& commands);
DesktopPrograms collectDesktopPrograms(const DesktopHost& host);

// The item's commands for a program and its arguments (host text, UTF-8):
// quoted as the item language and the shell need. Empty, with why, when no
// item can hold them.
std::string desktopItemCommands(const std::vector<std::string>& arguments, bool terminal, std::string& why);

// The Windows programs' item for a host program under Wine: Wine's
// `start /unix` with the program's full host path ("/usr/bin/prog", which
// the caller looked up), the arguments quoted as a Windows command line
// splits them. A terminal program runs in terminalProgram (a full host path
// taking "-e program args"); "" there means none was found: no item.
std::string unixStartItemCommands(const std::vector<std::string>& arguments, bool terminal,
                                  std::string_view terminalProgram, std::string& why);

// The host programs such an item starts, in order (the terminal, then the
// program it runs); empty when the commands are no such item.
std::vector<std::string> unixStartPrograms(std::string_view commands);

// A host path as Wine's drive Z: (the host's root) names it.
std::string zDrivePath(std::string_view hostPath);

}  // namespace menulib
