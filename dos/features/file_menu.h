// The File menu and its dialogs.
#pragma once
#include <string_view>
#include "common/menu_save.h"
#include "dos/features/menu_load.h"

namespace zel {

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
// Before a save writes the first 500 items of a longer file over it.
bool askToSaveShorterFile(int leftOut);
// Another program changed the menu's file: replace it, load it, or cancel.
menulib::ConflictAnswer askAboutChangedMenu(void* context);
// Exit: offers to save a changed menu, then says goodbye and ends; unless
// the save question's save did not happen.
void sayGoodbye();

// Saves by the one save rule; asks when another program changed the file
// (and loads that one when the user says so). True when the menu reached
// the disk: otherwise it stays marked changed and the user was told why.
bool saveMenu();

}  // namespace zel
