// The Edit menu: the item editor, the full-menus password, the default run
// mode and the switch between full and limited menus.
#pragma once

namespace zel {

struct EditMenuState {
    char lastEditLetter = 0;   // the menu opens again on the line chosen last
};
extern EditMenuState editMenuState;
void resetEditMenu();

void editMenu();
// True when the user may switch to full menus.
bool askFullMenuPassword();

}  // namespace zel
