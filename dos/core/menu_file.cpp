#include "dos/core/menu_file.h"

MenuModel menu;

bool allocateCommandsBlock() { return true; }
void loadMenu() {}
void saveMenu() {}
void sortItems() {}
