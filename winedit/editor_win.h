// The editor's Win32 side: its window state and the routines its parts call
// on each other.
#pragma once
#include <windows.h>
#include <string>
#include <string_view>
#include "winedit/editor_model.h"
#include "winedit/editor_tools.h"

namespace zelwedit {

enum class SaveReason : std::uint8_t { exit, load };

struct EditorWindow {
    HINSTANCE instance = nullptr;
    HWND shellWindow = nullptr;
    HCURSOR busyCursor = nullptr;
    HCURSOR arrowCursor = nullptr;
    HACCEL accelerators = nullptr;
    bool dropFiles = false;             // shell32's DragAcceptFiles was there
};
extern EditorWindow editorWindow;


// Window and items.
void storeItem();
void showItem();
void focusField();
void notifyShellItem();
void notifyShellMenu();
void setBusyCursor(bool busy);
void showCaption();
void setFieldText(int id, std::string_view text);
std::string fieldText(int id, int limit);
bool askEditPassword();
void setEditPasswordCommand();
void updateCheckmarks();
void updateMenuStates();
void menuFullMessage();

// File operations.
bool loadMenu(bool checkPassword);
// True when the menu reached the disk; otherwise it stays changed (the user
// was told why, or chose to cancel or to load the other program's menu).
// checkLoaded false: the user agreed to replace the file of that name.
bool saveMenu(bool checkLoaded = true);
bool saveMenuAs();
// The save question before the menu goes; false when what asked must stop
// (Yes, and the save did not happen).
bool askSaveChanges(SaveReason reason);
void newMenu();
void openMenu();
void pruneMenu();
void addDroppedFiles(HDROP drop);

// Colours and fonts.
void setColors(bool forEditor);
void setStockFont(int choice);
void chooseOtherFont();
void readStoredFont();
void applyFont();
bool otherFontsAvailable();

// Automatic creation and find file.
void createMenu(menulib::ProgramKind kind);
// Programs of this computer: offered under Wine where Z: is the host's root.
bool hostProgramsVisible();
void createHostProgramMenu();
void findFile();
bool addFileAsItem();
// A folder's entries, for the walks.
bool listDirectory(const std::string& dir, std::vector<DirEntry>& entries);
// Folders a walk never enters: Unix pseudo-file systems behind Wine's drives.
bool pseudoFolder(const std::string& dir);

}  // namespace zelwedit
