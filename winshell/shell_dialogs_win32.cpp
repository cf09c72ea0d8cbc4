// Passwords, item questions, and the shell's side of the exchange with the
// menu editor.
#include <windows.h>

#include <string>
#include "common/menu_format.h"
#include "wincommon/common_unit.h"
#include "wincommon/editor_link.h"
#include "wincommon/win_unit.h"
#include "winshell/shell.h"
#include "winshell/shell_menu.h"
#include "winshell/zelw_ids.h"

namespace zelw {

using namespace wincommon;
using namespace menulib;

namespace {

INT_PTR CALLBACK askProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        if (shell.dialogMode == 9) {
            shell.dialogMode = 8;
        } else {
            std::string name = listLine(shell.currentItem - 1);
            SetWindowTextA(dialog, name.c_str());
        }
        SendDlgItemMessageA(dialog, IDC_ANSWER, EM_LIMITTEXT, static_cast<WPARAM>(shell.dialogMode), 0);
        if (shell.dialogMode == 40 && shell.firstQuestion && shell.currentItem == shell.lastAnswerItem)
            SetDlgItemTextA(dialog, IDC_ANSWER, shell.lastAnswer.str().c_str());
        SetDlgItemTextA(dialog, IDC_PROMPT, unit.dialogText.str().c_str());
        unit.dialogText.clear();
    } else if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        char typed[64] = {};
        GetDlgItemTextA(dialog, IDC_ANSWER, typed, shell.dialogMode + 2);
        unit.dialogText = fromCString(typed);
        shell.dialogMode = 1;
        EndDialog(dialog, 1);
        return TRUE;
    }
    return !dialogBase(dialog, message, wParam, lParam);
}

bool passwordCheck(int mode, std::string_view stored) {
    unit.dialogText = std::string("What is the required password for using ") +
                      (mode == 8 ? "this program?" : "the menu editor?");
    shell.dialogMode = mode;
    std::string wanted = normalisePassword(stored);
    if (shell.confirmMode == '!' || wanted.empty()) return true;
    modalDialog(shell.instance, "PASS", askProc);
    std::string typed = normalisePassword(unit.dialogText.view());
    if (shell.dialogMode == 1 && typed == wanted) return true;
    if (shell.dialogMode == 1 && !unit.dialogText.empty()) showMessage("Sorry, your password didn't match.");
    return false;
}

std::string menuNameText() {
    return std::string(shell.newMenuName, 8);
}

}  // namespace

bool editorOpen() { return shell.editorWindow && IsWindow(shell.editorWindow); }

bool checkItemPassword(int item) { return passwordCheck(8, storedPassword(item)); }

bool checkEditorPassword() { return passwordCheck(9, shellMenu.menuPassword.view()); }

bool askQuestion() {
    shell.dialogMode = 40;
    modalDialog(shell.instance, "PARAMS", askProc);
    return shell.dialogMode == 1;
}

void openEditor() {
    if (editorOpen()) {
        if (IsIconic(shell.editorWindow)) ShowWindow(shell.editorWindow, SW_RESTORE);
        // Another program's window: SetFocus cannot reach it, bringing it forward does.
        SetForegroundWindow(shell.editorWindow);
        return;
    }
    if (!checkEditorPassword()) return;
    SetCursor(shell.busyCursor);
    std::string line = "ZELWEDIT.EXE " + shell.shellMenuName.str() + ".ZEL " + intToText(shell.currentItem);
    WinExec(line.c_str(), SW_SHOWNORMAL);
    SetCursor(shell.arrowCursor);
}

void notifyEditorItem() {
    if (!editorOpen() || shell.currentItem < 1) return;
    MSG waiting;
    while (PeekMessageA(&waiting, shell.editorWindow, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
    PostMessageA(shell.editorWindow, WM_COMMAND, linkId(EditorLinkCommand::toEditorItem), static_cast<LPARAM>(shell.currentItem));
}

void notifyEditorMenu() {
    if (!editorOpen()) return;
    std::string name = shell.shellMenuName.str();
    PostMessageA(shell.editorWindow, WM_COMMAND, linkId(EditorLinkCommand::toEditorMenuFirstHalf), static_cast<LPARAM>(packMenuNameHalf(name, 0)));
    PostMessageA(shell.editorWindow, WM_COMMAND, linkId(EditorLinkCommand::toEditorMenuSecondHalf), static_cast<LPARAM>(packMenuNameHalf(name, 1)));
}

void editorCommand(EditorLinkCommand command, LPARAM value) {
    auto number = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    switch (command) {
    case EditorLinkCommand::toShellEditorStarted: {
        // A window handle travels in the low 32 bits, sign-extended as handles are.
        shell.editorWindow = reinterpret_cast<HWND>(static_cast<LONG_PTR>(number));
        if (!editorOpen()) break;
        ShowWindow(winUnit.mainWindow, SW_SHOWNORMAL);
        RECT e;
        GetWindowRect(shell.editorWindow, &e);
        Box b = belowEditor(shell.metrics, e.bottom, shell.bigWidth);
        MoveWindow(winUnit.mainWindow, b.left, b.top, b.width(), b.height(), TRUE);
        SendMessageA(shell.list, LB_SETCURSEL, static_cast<WPARAM>(shell.currentItem - 1), 0);
        break;
    }
    case EditorLinkCommand::toShellSelectItem:
        if (number >= 1 && number <= itemStore.itemCount) {
            SendMessageA(shell.list, LB_SETCURSEL, static_cast<WPARAM>(number - 1), 0);
            updateCaption();
        }
        break;
    case EditorLinkCommand::toShellReloadItem:
        shell.reloadItem = number;
        break;
    case EditorLinkCommand::toShellMenuFirstHalf:
        for (char& c : shell.newMenuName) c = ' ';
        unpackMenuNameHalf(static_cast<std::uint32_t>(value), 0, shell.newMenuName);
        break;
    case EditorLinkCommand::toShellMenuSecondHalf: {
        unpackMenuNameHalf(static_cast<std::uint32_t>(value), 1, shell.newMenuName);
        std::string name = menuNameText();
        while (!name.empty() && name.back() == ' ') name.pop_back();
        // Whatever arrives, only a file of our own directory is read.
        shell.shellMenuName = menuNameFrom(name);
        ShowWindow(shell.list, SW_HIDE);
        shell.currentItem = shell.reloadItem;
        loadShellMenu();
        ShowWindow(shell.list, SW_SHOWNA);
        break;
    }
    default:
        break;
    }
}

}  // namespace zelw
