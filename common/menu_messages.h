// The user messages the three programs share, each written once.
#pragma once
#include <string>
#include <string_view>
#include "common/menu_format.h"

namespace menulib {

constexpr std::string_view messageCaption = "A message from ZEL";
// A failed save: the lead, the host's reason (common/menu_save.h), the advice.
constexpr std::string_view saveFailedLead = "Save didn't work!";
constexpr std::string_view saveFailedAdvice = "Check your disk!";
constexpr std::string_view emptyItemMessage = "This item doesn't do anything!";
constexpr std::string_view askMenuNameTitle = "What shall I call the menu?";
constexpr std::string_view menuNameHint = "Type 1-8 letters, but no \".\" or \":\" or \"\\\"!";
constexpr std::string_view searchingMessage = "Searching hard disk . . .";

// The help for the item's three fields (name, password, commands), four
// lines each; the terminal menu shows them under the fields, the editor in
// its help text.
constexpr const char* itemFieldHelp[3][4] = {
    {"Type the name as you want it to display in the menu.",
     "Items include programs, comments/titles (which don't execute",
     "  -- leave COMMANDS blank for these), and links to other menus.",
     "To delete an item from the menu, erase its name."},
    {"", "Leave blank if you don't want a password.",
     "Any password you type will be required to execute the program.", ""},
    {"Type commands needed for the program; separate items with \"~\"; e.g.,",
     "  \"CD\\WP~WP.EXE\" makes \\WP the current directory & executes WP.EXE.",
     "You can use batch-file commands (like \"PAUSE\" and \"ECHO\").",
     "To load another menu, type its full \".ZEL\"-name (e.g., \"GAME.ZEL\")."},
};

// "NAME" contains a "c"!
inline std::string containsMessage(std::string_view name, char c) {
    return "\"" + std::string(name) + "\" contains a \"" + std::string(1, c) + "\"!";
}
// "NUL" is the name of a device!
inline std::string deviceNameMessage(std::string_view name) {
    return "\"" + std::string(name) + "\" is the name of a device!";
}
// At load, when a file has more items than a menu holds (short enough for
// the terminal menu's message box).
inline std::string itemsLeftOutMessage(int leftOut) {
    return "Read " + std::to_string(maxMenuItems) + " of the menu's " + std::to_string(maxMenuItems + leftOut) +
           " items: " + std::to_string(leftOut) + (leftOut == 1 ? " was" : " were") + " left out.";
}
// Before a save writes such a menu back over its file.
inline std::string shorterFileQuestion(int leftOut) {
    return "Saving drops the " + std::to_string(leftOut) + (leftOut == 1 ? " item" : " items") +
           " left out. Save anyway?";
}

}  // namespace menulib
