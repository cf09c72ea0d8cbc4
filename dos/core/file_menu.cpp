#include "dos/core/file_menu.h"

void fileMenu() {}
void openMenuDialog() {}
bool askMenuName() { return false; }
void offerToSave() {}
