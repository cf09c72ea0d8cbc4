// The menu file and the in-memory menu.
#pragma once
#include <cstdint>
#include <string_view>
#include "common/menu_save.h"
#include <string>
#include "common/short_string.h"

constexpr int maxItems = 500;

struct MenuModel {
    ShortString<8> menuName = "MAINMENU";
    std::int16_t itemCount = 0;
    ShortString<32> itemNames[maxItems + 1];       // 1..500
    ShortString<128>* itemCommands = nullptr;      // block of 501 x 129 bytes, 1..500
    ShortString<8> itemPasswords[maxItems + 1];
    ShortString<255> secondLine;
    char windowsSettings[5] = {' ', ' ', ' ', ' ', ' '};
    std::int16_t currentItem = 0;
    std::int16_t firstShownItem = 0;
    bool menuChanged = false;
    ShortString<40> rememberedAnswer;
    std::int16_t rememberedAnswerItem = 0;
    bool loading = false;          // sound effects stay silent while set
    bool mouseInUse = false;       // the program's mouse handling is on
    FileStamp loadedFile;          // the menu's file as it was loaded or last saved
    ShortString<8> loadedFileName; // the name of that file, upper case
    std::uint64_t lastKeyMs = 0;   // when the user last typed on the menu screen, or it was loaded
    std::int16_t leftOutItems = 0; // items of the file after the 500th: a save drops them
};
extern MenuModel menu;

// Takes the commands block (64,629 bytes) from the heap; false when it does
// not fit. Called once at start-up.
bool allocateCommandsBlock();
void releaseCommandsBlock();

struct MenuSettings;
struct TextFile;

// What readMenuFile found besides the records.
struct MenuFileRead {
    int error = 0;            // 0, or the DOS error that ended the reading early
    bool oldFormat = false;   // a menu of the old format, converted (its items sorted)
    int leftOut = 0;          // items after the 500th, not read
};
// Reads a menu file apart from showing it: items, second line and Windows
// settings into model, the settings line into settings, for a display of
// displayClass (which colours a custom scheme may have, whether the stored
// scheme is taken). A file that is not open reads as an empty menu; without
// a commands block only the two first lines are read. Afterwards the current
// item is one that can be chosen. Closes the file.
MenuFileRead readMenuFile(TextFile& file, MenuModel& model, MenuSettings& settings, int displayClass);
// Writes the menu file of model and settings (the stored colour scheme and
// the second line are brought up to date on the way) and closes the file:
// 0 or the first DOS error.
int writeMenuFile(TextFile& file, MenuModel& model, MenuSettings& settings, int displayClass);
// The file's bytes: settingsLine, the model's second line, its items.
std::string menuFileText(MenuModel& model, std::string_view settingsLine);
// The menu screen for what readMenuFile left in menu and settings.
void showLoadedMenu(const MenuFileRead& read);

// Reads the menu named by menu.menuName from the program directory and
// shows it. With keepItem, the item of that name stays current where the
// menu still has it, on the page shown before.
void loadMenu(std::string_view keepItem = {});
// Saves by the one save rule; asks when another program changed the file
// (and loads that one when the user says so). True when the menu reached
// the disk: otherwise it stays marked changed and the user was told why.
bool saveMenu();
// The menu again from the disk, on the same item, when another program
// changed its file while this one held no changes of its own. True when it
// was loaded again.
bool reloadIfChangedOnDisk();
// Sorts with its message on the message line.
void sortItems();
// The items in alphabetical order, untitled items last and dropped.
void sortMenuItems(MenuModel& model);
