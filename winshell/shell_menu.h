// The shell's reading of a menu file and its item store. Portable: the
// Win32 side puts the names into the list box and measures them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include "common/menu_format.h"
#include "common/short_string.h"
#include "wincommon/text_helpers.h"

namespace zelw {

// An item's other lines, held while the file is read, before the store.
struct ShellMenuLines {
    wincommon::Text commands, password;
};

// What one load takes from the file.
struct ShellMenuFile {
    bool opened = false;
    bool oldFormat = false;
    char confirmMode = ' ';             // position 2: '0' runs without "Execute?"
    char afterLaunch = '0';             // position 39: '1' icon, '2' title bar
    std::uint8_t textColor = 16;        // positions 40 and 41, 16 = system colour
    std::uint8_t backgroundColor = 16;
    menulib::ShortString<8> menuPassword;        // line 2, first 8 characters as written
    menulib::FontField font;
    int nameCount = 0;                  // names to list, at most maxMenuItems
    int leftOut = 0;                    // items of the file after the 500th
    wincommon::Text names[menulib::maxMenuItems];
    ShellMenuLines lines[menulib::maxMenuItems]; // of the names listed, in the same order
};
extern ShellMenuFile shellMenu;
// Everything a load fills back to its value before any load (the store
// is left alone: freeItemStore).
void resetShellMenu();

// Commands and passwords of the listed items, each block holding its lines
// one after another as zero-terminated strings. The blocks go with the store.
struct ItemStore {
    std::unique_ptr<char[]> commandBlock;
    std::unique_ptr<char[]> passwordBlock;
    std::size_t commandSize = 0;
    std::size_t passwordSize = 0;
    std::uint32_t commandOffset[menulib::maxMenuItems + 1] = {};
    std::uint32_t passwordOffset[menulib::maxMenuItems + 1] = {};
    int itemCount = 0;                  // items that can be run; 0 = nothing
};
extern ItemStore itemStore;

// Reads path into shellMenu and, when the file opened, replaces the item
// store. A file that cannot be opened leaves the store empty (itemCount 0)
// and the colours and font as they were. Never stores more than
// maxMenuItems items, whatever the file holds.
void readShellMenu(const char* path);
// Gives the blocks back before the store goes.
void freeItemStore();

// Item n (1-based) from the store; "" for any n that was not stored.
const char* storedCommands(int item);
const char* storedPassword(int item);

}  // namespace zelw
