// The menu on the screen from its file: loaded, loaded again when another
// program changed the file, and sorted with its note on the message line.
#pragma once
#include <string_view>

namespace zel {

struct MenuFileRead;
// The menu screen for what readMenuFile left in menu and settings.
void showLoadedMenu(const MenuFileRead& read);
// Reads the menu named by menu.menuName from the program directory and
// shows it. With keepItem, the item of that name stays current where the
// menu still has it, on the page shown before.
void loadMenu(std::string_view keepItem = {});
// The menu again from the disk, on the same item, when another program
// changed its file while this one held no changes of its own. True when it
// was loaded again.
bool reloadIfChangedOnDisk();
// Sorts with its message on the message line.
void sortItems();

}  // namespace zel
