// The menu file: reading and writing it apart from the screen.
#pragma once
#include <cstdint>
#include <string_view>
#include "common/menu_save.h"
#include <string>
#include "common/short_string.h"
#include "dos/model/menu.h"

namespace zel {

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
// The menu file of a menu name, in the program directory.
std::string menuFilePath(std::string_view name);
// The colours a display class allows for a custom scheme.
int colorLimitOfDisplay(int displayClass);

}  // namespace zel
