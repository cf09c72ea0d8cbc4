// The editor's file operations, the edit password and their boxes.
#include <windows.h>

#include <shellapi.h>
#include <string>
#include "common/menu_messages.h"
#include "common/menu_name.h"
#include "wincommon/common_unit.h"
#include "wincommon/save_host.h"
#include "wincommon/win_unit.h"
#include "winedit/editor_win.h"
#include "winedit/zelwedit_ids.h"

namespace zelwedit {

using namespace wincommon;
using namespace menulib;

namespace {

using DragQueryFileFn = UINT(WINAPI*)(HDROP, UINT, LPSTR, UINT);
using DragFinishFn = void(WINAPI*)(HDROP);

std::string menuPath() { return unit.homeDir.str() + editor.menuName.str(); }

// PASS and SAVEAS: the prompt from dialogText in text 300; OK hands the
// typed text back in dialogText, Cancel leaves it empty.
INT_PTR CALLBACK askProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SendDlgItemMessageA(dialog, IDC_ANSWER, EM_LIMITTEXT, static_cast<WPARAM>(editor.editLimit), 0);
        SetDlgItemTextA(dialog, IDC_PROMPT, unit.dialogText.str().c_str());
        unit.dialogText.clear();
    } else if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        char typed[300] = {};
        GetDlgItemTextA(dialog, IDC_ANSWER, typed, editor.editLimit + 1);
        unit.dialogText = fromCString(typed);
        EndDialog(dialog, 1);
        return TRUE;
    }
    return !dialogBase(dialog, message, wParam, lParam);
}

// The typed answer, or "" on Cancel.
std::string ask(const char* dialogName, std::string_view prompt, int limit) {
    editor.editLimit = limit;
    unit.dialogText = prompt;
    modalDialog(editorWindow.instance, dialogName, askProc);
    std::string answer = unit.dialogText.str();
    unit.dialogText.clear();
    return answer;
}

void listMenus(HWND list) {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((unit.homeDir.str() + "*.ZEL").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
        if (!listedInOpen(found.cFileName)) continue;
        std::string name = upperCase(found.cFileName);
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    } while (FindNextFileA(h, &found));
    FindClose(h);
}

void takeSelected(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_ANSWER);
    LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (at != LB_ERR) {
        char name[300] = {};
        if (SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0) < 256)
            SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name));
        unit.dialogText = upperCase(name);
    }
    EndDialog(dialog, 1);
}

INT_PTR CALLBACK openProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        listMenus(GetDlgItem(dialog, IDC_ANSWER));
    } else if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        takeSelected(dialog);
        return TRUE;
    } else if (message == WM_COMMAND && LOWORD(wParam) == IDC_ANSWER && HIWORD(wParam) == LBN_DBLCLK) {
        takeSelected(dialog);
        return TRUE;
    }
    return !dialogBase(dialog, message, wParam, lParam);
}

void showProgress(int item, bool bad) {
    std::string caption = "Item " + intToText(item) + (bad ? " is bad" : " is OK");
    SetWindowTextA(winUnit.mainWindow, caption.substr(0, 20).c_str());
}

}  // namespace

bool askEditPassword() {
    if (requiredEditPassword().empty()) return true;
    std::string typed = ask("PASS", "What is the required password for editing this menu?", itemPasswordWidth);
    if (passwordMatches(typed)) return true;
    if (!typed.empty()) showMessage("Sorry, your password didn't match.");
    return false;
}

void setEditPasswordCommand() {
    std::string answer =
        ask("PASS", "Users will need it to edit this menu.  Type \"NONE\" for no password.", itemPasswordWidth);
    setEditPassword(answer);
}

bool loadMenu(bool checkPassword) {
    setBusyCursor(true);
    showCaption();
    readMenuFile(menuPath());
    if (checkPassword && !askEditPassword()) {
        editor.closing = true;
        DestroyWindow(winUnit.mainWindow);
        return false;
    }
    if (editor.leftOutItems > 0) showMessage(itemsLeftOutMessage(editor.leftOutItems));
    updateBackground();
    if (editor.itemCount < editor.currentItem) editor.currentItem = 1;
    readStoredFont();
    SendDlgItemMessageA(winUnit.mainWindow, IDC_NAME, WM_SETFONT, reinterpret_cast<WPARAM>(itemFont()), TRUE);
    HGDIOBJ system = GetStockObject(SYSTEM_FONT);
    SendDlgItemMessageA(winUnit.mainWindow, IDC_PASSWORD, WM_SETFONT, reinterpret_cast<WPARAM>(system), TRUE);
    SendDlgItemMessageA(winUnit.mainWindow, IDC_COMMANDS, WM_SETFONT, reinterpret_cast<WPARAM>(system), TRUE);
    updateCheckmarks();
    SendDlgItemMessageA(winUnit.mainWindow, IDC_NAME, EM_LIMITTEXT, itemNameWidth, 0);
    SendDlgItemMessageA(winUnit.mainWindow, IDC_PASSWORD, EM_LIMITTEXT, itemPasswordWidth, 0);
    SendDlgItemMessageA(winUnit.mainWindow, IDC_COMMANDS, EM_LIMITTEXT, itemCommandsWidth, 0);
    editor.currentField = EditField::name;
    showItem();
    setBusyCursor(false);
    return true;
}

namespace {

// Another program saved the menu since the editor loaded it.
ConflictAnswer askAboutChangedMenu(void*) {
    std::string text = std::string(conflictTitle) + "\r\n\r\nYes:  " + std::string(conflictReplace) + "\r\nNo:  " +
                       std::string(conflictLoadOther) + "\r\nCancel:  " + std::string(conflictCancel);
    std::string caption = "ZEL menu " + menuTitle();
    int answer = messageBox(text, caption, MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON3);
    return answer == IDYES ? ConflictAnswer::replace : answer == IDNO ? ConflictAnswer::loadOther : ConflictAnswer::cancel;
}

}  // namespace

bool saveMenu(bool checkLoaded) {
    // A menu of more than 500 items: the file would lose the rest. Not
    // saved, the menu stays changed.
    if (saveShortensFile() &&
        messageBox(shorterFileQuestion(editor.leftOutItems), messageCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    setBusyCursor(true);
    BusyScope busy;
    SetWindowTextA(winUnit.mainWindow, "Saving menu . . .");
    if (editor.itemCount > 0) sortItems();
    Win32SaveHost host(menuPath());
    SaveResult r = writeMenuFile(host, askAboutChangedMenu, nullptr, checkLoaded);
    if (r.saved()) {
        editor.menuChanged = false;
        editor.leftOutItems = 0;
    } else if (r.outcome == SaveOutcome::loadOther) {
        loadMenu(false);
    } else if (r.outcome == SaveOutcome::failed) {
        // Nothing reached the disk: the menu stays changed, the save question comes again.
        showMessage(r.error == SaveError::readOnlyMenu ? readOnlyMenuMessage(editor.menuName.view())
                                                       : failureMessage(saveFailedLead, saveFailedAdvice, r.error));
    }
    notifyShellMenu();
    showCaption();
    showItem();
    setBusyCursor(false);
    return r.saved();
}

bool saveMenuAs() {
    storeItem();
    BusyScope busy;
    bool saved = false;
    for (;;) {
        std::string typed = ask("SAVEAS", std::string(menuNameHint) + "  I'll add \".ZEL\" to the name when I save the file.",
                                menuNameWidth);
        std::string answer = checkMenuName(typed).name;
        if (answer.empty()) break;
        std::string refusal = saveAsRefusal(typed);
        if (!refusal.empty()) {
            showMessage(refusal);
            continue;
        }
        MenuFileName old = editor.menuName;
        editor.menuName = answer + ".ZEL";
        bool agreed = false;
        if (GetFileAttributesA(menuPath().c_str()) != INVALID_FILE_ATTRIBUTES) {
            std::string caption = "Menu \"" + editor.menuName.str() + "\" already exists!";
            if (messageBox("Overwrite this file?", caption, MB_YESNO | MB_SYSTEMMODAL) != IDYES) {
                editor.menuName = old;
                continue;
            }
            agreed = true;
        }
        saved = saveMenu(!agreed);
        break;
    }
    return saved;
}

bool askSaveChanges(SaveReason reason) {
    if (editor.closing) return true;
    storeItem();
    if (!editor.menuChanged) return true;
    BusyScope busy;
    std::string caption = "ZEL menu " + menuTitle() + " has changed!";
    std::string text = std::string("Save menu changes to disk before ") +
                       (reason == SaveReason::exit ? "exit from menu editor" : "load new menu into editor") + "?";
    bool goOn = true;
    if (messageBox(text, caption, MB_YESNO | MB_SYSTEMMODAL | MB_ICONQUESTION) == IDYES)
        goOn = editor.menuName.empty() ? saveMenuAs() : saveMenu();
    else
        editor.menuChanged = false;   // the changes go with what follows
    return goOn;
}

void newMenu() {
    if (!askSaveChanges(SaveReason::load)) return;
    SetWindowTextA(winUnit.mainWindow, "Editing untitled ZEL menu");
    clearItems();
    editor.menuName.clear();
    editor.currentItem = 1;
    showItem();
    focusField();
}

void openMenu() {
    BusyScope busy;
    unit.dialogText.clear();
    modalDialog(editorWindow.instance, "OPEN", openProc);
    std::string name = unit.dialogText.str();
    unit.dialogText.clear();
    if (!name.empty() && askSaveChanges(SaveReason::load)) {
        editor.menuName = name;
        editor.currentItem = 1;
        if (!loadMenu(true)) return;
        notifyShellMenu();
    }
}

void pruneMenu() {
    storeItem();
    BusyScope busy;
    PruneResult result = markBadItems(showProgress);
    if (result.marked) {
        editor.currentItem = result.first;
        showItem();
        notifyShellItem();
    }
    showMessage(pruneMessage(result.marked));
    showCaption();
}

void addDroppedFiles(HDROP drop) {
    auto query = reinterpret_cast<DragQueryFileFn>(reinterpret_cast<void (*)()>(getNamedProc("SHELL32.DLL", "DragQueryFileA")));
    auto finish = reinterpret_cast<DragFinishFn>(reinterpret_cast<void (*)()>(getNamedProc("SHELL32.DLL", "DragFinish")));
    if (!query || !finish) return;
    UINT count = query(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char path[MAX_PATH] = {};
        if (query(drop, i, path, sizeof path) == 0) continue;
        unit.dialogText = upperCase(std::string(path).substr(0, 128));
        if (addFileAsItem() && IsIconic(winUnit.mainWindow))
            for (int flash = 1; flash <= 10; ++flash) {
                FlashWindow(winUnit.mainWindow, flash % 2 == 1);
                Sleep(100);
            }
    }
    finish(drop);
}

}  // namespace zelwedit
