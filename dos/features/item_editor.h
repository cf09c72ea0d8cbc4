// The item editor: the form in which the items of the loaded menu are
// added, changed, copied and deleted, one item at a time.
#pragma once
#include <cstdint>

namespace zel {

struct ItemEditor {
    std::int16_t editedItem = 0;     // 1..itemCount + 1; itemCount + 1 is a new item
    char nameBuffer[40] = {};        // blank-padded; 32 edited
    char passwordBuffer[40] = {};    // 8 edited
    char commandsBuffer[150] = {};   // 128 edited
    int currentField = 1;            // 1 name, 2 password, 3 commands
    int drawnField = 0;              // field whose labels and help are on screen; 0 none
    bool itemModified = false;
    bool sortNeeded = false;         // an item was stored since the last sort
    bool fullNoteShown = false;      // the "menu is full" note is on screen
};
extern ItemEditor itemEditor;
void resetItemEditor();

// Runs the editor on the current item until Esc or a menu shortcut.
void editItems();
void showItem(bool fresh);
void storeItem();
// A click in the form (screen column and row, 0-based): the key it stands for.
void itemEditorClick(int column, int row);

}  // namespace zel
