// The File menu and its dialogs.
#pragma once

struct FileMenuState {
    char lastFileLetter = 0;   // the File menu opens on the line chosen last
};
extern FileMenuState fileMenuState;


void fileMenu();
void openMenuDialog();
bool askMenuName();
void offerToSave();
