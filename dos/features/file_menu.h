// The File menu and its dialogs.
#pragma once
#include <string_view>
#include "common/menu_save.h"

struct FileMenuState {
    char lastFileLetter = 0;   // the File menu opens on the line chosen last
};
extern FileMenuState fileMenuState;


void fileMenu();
void openMenuDialog();
bool askMenuName();
// The save question before the menu goes (New, Open, Create, Exit, a run).
// False when the operation must stop: the user said Yes and the save did
// not happen (it failed, was cancelled, or the other menu was loaded).
bool offerToSave();
// Another program changed the menu's file: replace it, load it, or cancel.
ConflictAnswer askAboutChangedMenu(void* context);
// Exit: offers to save a changed menu, then says goodbye and ends; unless
// the save question's save did not happen.
void sayGoodbye();

struct MenuFileRead;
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
