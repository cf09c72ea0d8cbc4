// The File menu and its dialogs.
#pragma once

struct FileMenuState {
    char lastFileLetter = 0;   // the File menu opens on the line chosen last
};
extern FileMenuState fileMenuState;


#include "common/menu_save.h"

void fileMenu();
void openMenuDialog();
bool askMenuName();
// The save question before the menu goes (New, Open, Create, Exit, a run).
// False when the operation must stop: the user said Yes and the save did
// not happen (it failed, was cancelled, or the other menu was loaded).
bool offerToSave();
// Another program changed the menu's file: replace it, load it, or cancel.
ConflictAnswer askAboutChangedMenu(void* context);
