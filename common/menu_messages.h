// The user messages the three programs share, each written once.
#pragma once
#include <string>
#include <string_view>
#include "common/menu_format.h"

namespace menulib {

constexpr std::string_view messageCaption = "A message from ZEL";
constexpr std::string_view saveFailedMessage = "Save didn't work!  Check your disk!";
constexpr std::string_view batchWriteFailedMessage = "File writing error!  Check your disk.";
constexpr std::string_view emptyItemMessage = "This item doesn't do anything!";
constexpr std::string_view askMenuNameTitle = "What shall I call the menu?";
constexpr std::string_view menuNameHint = "Type 1-8 letters, but no \".\" or \":\" or \"\\\"!";
constexpr std::string_view searchingMessage = "Searching hard disk . . .";
constexpr std::string_view tooBigMessage = "Program too big to fit in memory";
constexpr std::string_view aboutLine = "ZEL is a menu system to make it easier to run programs.";
constexpr std::string_view deleteItemHint = "To delete an item from the menu, erase its name.";
constexpr std::string_view itemPasswordHint = "Any password you type will be required to execute the program.";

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
