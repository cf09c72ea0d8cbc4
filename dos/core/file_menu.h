// The File menu and its dialogs.
#pragma once

void fileMenu();
void openMenuDialog();
bool askMenuName();
void offerToSave();
