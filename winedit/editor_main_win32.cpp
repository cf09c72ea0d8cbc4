// The editor's start-up, message loop, main window and item commands.
#include <windows.h>

#include <shellapi.h>
#include <string>
#include "common/menu_messages.h"
#include <vector>
#include "common/menu_format.h"
#include "wincommon/common_unit.h"
#include "wincommon/editor_link.h"
#include "wincommon/help_window.h"
#include "wincommon/menu_name.h"
#include "wincommon/win_unit.h"
#include "winedit/editor_win.h"
#include "winedit/zelwedit_ids.h"

namespace zelwedit {

using namespace wincommon;
using namespace menulib;

EditorWindow editorWindow;

namespace {

using DragAcceptFilesFn = void(WINAPI*)(HWND, BOOL);

HWND control(int id) { return GetDlgItem(winUnit.mainWindow, id); }

const char* const fieldLabels[3] = {"Name:", "Password:", "Commands:"};
const char* const fieldLabelsShown[3] = {"NAME:", "PASSWORD:", "COMMANDS:"};
// A field's help as the help text shows it: its lines (the empty ones at the
// end dropped), CR LF between, "&" doubled so that the control shows one.
std::string fieldHelp(int field) {
    const char* const* lines = menulib::itemFieldHelp[field - 1];
    int count = 4;
    while (count > 0 && !*lines[count - 1]) --count;
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += "\r\n";
        for (const char* c = lines[i]; *c; ++c) text += *c == '&' ? std::string("&&") : std::string(1, *c);
    }
    return text;
}

int fieldId(EditField f) { return 400 + static_cast<int>(f); }

void showFieldHelp(HWND focused) {
    int field = 0;
    for (int f = 1; f <= 3; ++f)
        if (control(400 + f) == focused) field = f;
    if (!field) return;
    editor.currentField = static_cast<EditField>(field);
    if (field == editor.helpField) return;
    for (int f = 1; f <= 3; ++f)
        setFieldText(150 + f, f == field ? fieldLabelsShown[f - 1] : fieldLabels[f - 1]);
    editor.helpField = field;
    setFieldText(IDC_HELPTEXT, fieldHelp(field));
}

void jumpToLetter(char c) {
    // A jump is a move like any other: the shown item is kept first.
    storeItem();
    int found = itemStartingWith(c);
    if (!found) return;
    editor.currentItem = found;
    showItem();
    focusField();
    notifyShellItem();
}

void answerRequest(const ShellRequest& request) {
    if (editor.menuName.empty()) return;
    if (request.kind == ShellRequestKind::openMenu) {
        storeItem();
        bool asked = editor.menuChanged;
        if (!askSaveChanges(SaveReason::load)) {
            // The edits stay: the shell comes back to this menu.
            notifyShellMenu();
            return;
        }
        // Whatever arrives, only a menu of our own directory is opened.
        editor.menuName = menuNameFrom(request.menu).str() + ".ZEL";
        editor.currentItem = 1;
        // A save in the question told the shell the old menu: it follows us back.
        if (loadMenu(true) && asked) notifyShellMenu();
    } else if (request.item >= 1 && request.item <= maxMenuItems && requestedSlot(request.item) != editor.currentItem) {
        storeItem();
        editor.currentItem = requestedSlot(request.item);
        showItem();
    }
}

// The shell's side of a command: 701-703. What comes while the editor is
// busy (a box of ours is up, an operation is under way) waits for it.
void shellRequest(EditorLinkCommand id, LPARAM value) {
    auto number = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    if (id == EditorLinkCommand::toEditorMenuFirstHalf) {
        for (char& c : editor.shellMenuName) c = ' ';
        unpackMenuNameHalf(static_cast<std::uint32_t>(value), 0, editor.shellMenuName);
        return;
    }
    ShellRequest request;
    if (id == EditorLinkCommand::toEditorMenuSecondHalf) {
        unpackMenuNameHalf(static_cast<std::uint32_t>(value), 1, editor.shellMenuName);
        std::string name(editor.shellMenuName, 8);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        request.kind = ShellRequestKind::openMenu;
        request.menu = name;
    } else {
        request.kind = ShellRequestKind::showItem;
        request.item = number;
    }
    if (!editor.ready) queueRequest(std::move(request));
    else answerRequest(request);
}

// Exit, Close, the shell's end: the save question, then the window goes.
// While a box of ours is up (the shell ends under a question) it waits
// for the editor to be idle: the operation under way finishes first.
void requestClose() {
    if (!editor.ready) {
        editor.closePending = true;
        return;
    }
    // A save the question asked for that did not happen keeps the window.
    if (!askSaveChanges(SaveReason::exit)) return;
    editor.closing = true;
    if (winUnit.mainWindow) DestroyWindow(winUnit.mainWindow);
}

// What waited for the editor to be idle, in the order it came.
void runPendingWork() {
    while (editor.ready && winUnit.mainWindow && workPending()) {
        ShellRequest request;
        if (takeRequest(request)) {
            answerRequest(request);
            continue;
        }
        editor.closePending = false;
        requestClose();
    }
}

void editCommand(UINT message) { SendMessageA(control(fieldId(editor.currentField)), message, 0, 0); }

void itemCommand(int id) {
    switch (id) {
    case CMD_NEWITEM:
        storeItem();
        if (!moveToNewItem()) {
            menuFullMessage();
            return;
        }
        break;
    case CMD_DELETEITEM:
        setFieldText(IDC_NAME, "");
        storeItem();
        moveAfterDelete();
        notifyShellItem();
        break;
    case CMD_COPYITEM:
        storeItem();
        if (!moveToNewItem()) {
            menuFullMessage();
            return;
        }
        // The fields keep the copied texts: the next store makes them the new item.
        setFieldText(IDC_ITEMLABEL, "Item " + intToText(editor.currentItem));
        setFieldText(IDC_NEWLABEL, "(new)");
        focusField();
        return;
    case CMD_PGUP:
        storeItem();
        movePrevious();
        notifyShellItem();
        break;
    case CMD_PGDN:
        storeItem();
        moveNext();
        notifyShellItem();
        break;
    default:
        return;
    }
    showItem();
    focusField();
}

void command(int id, LPARAM lParam) {
    switch (id) {
    case CMD_FIND: findFile(); break;
    case CMD_SAVE:
    case CMD_SAVEBUTTON:
        storeItem();
        if (!editor.menuName.empty()) saveMenu();
        else saveMenuAs();
        break;
    case CMD_REVERT:
        if (!editor.menuName.empty()) loadMenu(false);
        break;
    case CMD_NEWMENU: newMenu(); break;
    case CMD_SAVEAS: saveMenuAs(); break;
    case CMD_OPEN: openMenu(); break;
    case CMD_PRUNE: pruneMenu(); break;
    case CMD_EXIT: requestClose(); break;
    case CMD_CREATEWIN:
    case CMD_CREATEDOS:
    case CMD_CREATEBOTH: createMenu(static_cast<ProgramKind>(id - 110)); break;
    case CMD_CREATEHOST: createHostProgramMenu(); break;
    case CMD_NEXTFIELD:
        editor.currentField = nextField(editor.currentField);
        focusField();
        break;
    case CMD_PREVFIELD:
        editor.currentField = previousField(editor.currentField);
        focusField();
        break;
    case CMD_UNDO: editCommand(EM_UNDO); break;
    case CMD_CUT: editCommand(WM_CUT); break;
    case CMD_COPY: editCommand(WM_COPY); break;
    case CMD_PASTE: editCommand(WM_PASTE); break;
    case CMD_UNDOCOMMANDS:
        if (editor.currentField == EditField::commands) editCommand(EM_UNDO);
        break;
    case CMD_ASK:
    case CMD_NOPROMPT:
        if (setPromptBeforeRun(id == CMD_ASK)) updateCheckmarks();
        break;
    case CMD_FONTSYSTEM:
    case CMD_FONTSMALL:
    case CMD_FONTFIXED:
    case CMD_FONTTHIN:
    case CMD_FONTDOS: setStockFont(id - 300); break;
    case CMD_FONTOTHER: chooseOtherFont(); break;
    case CMD_MENUCOLORS: setColors(false); break;
    case CMD_EDITORCOLORS: setColors(true); break;
    case CMD_EDITPASSWORD: setEditPasswordCommand(); break;
    case CMD_LEAVEALONE:
    case CMD_ICONAFTER:
    case CMD_TITLEBARAFTER:
        setAfterRun(static_cast<char>(id - 272));
        updateCheckmarks();
        break;
    case CMD_LETTER: jumpToLetter(static_cast<char>(lParam & 0xFF)); break;
    case CMD_NEWITEM:
    case CMD_DELETEITEM:
    case CMD_COPYITEM:
    case CMD_PGUP:
    case CMD_PGDN: itemCommand(id); break;
    case linkId(EditorLinkCommand::toEditorMenuFirstHalf):
    case linkId(EditorLinkCommand::toEditorMenuSecondHalf):
    case linkId(EditorLinkCommand::toEditorItem): shellRequest(static_cast<EditorLinkCommand>(id), lParam); break;
    case CMD_HELPEDIT:
    case CMD_HELPLAUNCH:
        setBusyCursor(true);
        if (id == CMD_HELPEDIT) showHelp("ZELWEDIT.HLP", "ZELWEDITHELP", "ZEL Help -- Editing ZEL menus");
        else showHelp("ZELW.HLP", "ZELWHELP", "ZEL Help -- Launching programs");
        setBusyCursor(false);
        break;
    case CMD_ABOUT: {
        BusyScope busy;
        PostMessageA(editorWindow.shellWindow, WM_COMMAND, linkId(EditorLinkCommand::toShellAbout), 0);
        break;
    }
    default: break;
    }
}

// The Commands field is several lines high, but an item's commands are one
// line of the file: a line break typed (Ctrl+Enter) or pasted there becomes
// "~", the step separator, so a pasted list of commands is kept as steps.
WNDPROC commandsFieldProc = nullptr;

LRESULT CALLBACK oneLineProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR && (wParam == '\r' || wParam == '\n')) wParam = '~';
    if (message == WM_PASTE) {
        std::string text;
        if (IsClipboardFormatAvailable(CF_TEXT) && OpenClipboard(field)) {
            if (HANDLE data = GetClipboardData(CF_TEXT)) {
                if (const char* p = static_cast<const char*>(GlobalLock(data))) {
                    text = p;
                    GlobalUnlock(data);
                }
            }
            CloseClipboard();
        }
        if (!holdsLineBreak(text)) return CallWindowProcA(commandsFieldProc, field, message, wParam, lParam);
        text = lineBreaksAs(text, '~');
        SendMessageA(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        return 0;
    }
    return CallWindowProcA(commandsFieldProc, field, message, wParam, lParam);
}

void keepCommandsOneLine(HWND field) {
    commandsFieldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oneLineProc)));
}

bool customColours() { return winUnit.backgroundBrush && unit.backgroundColor != defaultColorIndex; }

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        // Every way out asked its save question before the window went. The
        // items outlive the window (freed when the loop has ended), and
        // nothing reads the fields from here on.
        winUnit.mainWindow = nullptr;
        closeHelp("ZELWEDIT.HLP");
        if (winUnit.backgroundBrush) DeleteObject(winUnit.backgroundBrush);
        winUnit.backgroundBrush = nullptr;
        PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
        requestClose();
        return 0;
    case WM_SETFOCUS:
        focusField();
        return 0;
    case WM_QUERYENDSESSION:
        // Under a box of ours the operation is not over: the session waits.
        if (!editor.ready) return FALSE;
        if (!askSaveChanges(SaveReason::exit)) return FALSE;
        editor.closing = true;
        return TRUE;
    case WM_ERASEBKGND: {
        if (!winUnit.backgroundBrush) break;
        RECT r;
        GetClientRect(window, &r);
        // Default colours: the system's window colour, not the last brush made.
        FillRect(reinterpret_cast<HDC>(wParam), &r, customColours() ? winUnit.backgroundBrush : GetSysColorBrush(COLOR_WINDOW));
        return 1;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (!customColours()) {
            // Texts stand on the window's own colour, as the fields do.
            if (message != WM_CTLCOLORSTATIC || !winUnit.backgroundBrush) break;
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        SetTextColor(dc, unit.textColor < 16 ? winUnit.colorTable[unit.textColor] : GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, winUnit.colorTable[unit.backgroundColor & 15]);
        return reinterpret_cast<LRESULT>(winUnit.backgroundBrush);
    }
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            requestClose();
            return 0;
        }
        break;
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
        updateMenuStates();
        break;
    case WM_DROPFILES:
        addDroppedFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_COMMAND: {
        int id = LOWORD(wParam) % 1000;
        command(id, lParam);
        // The window may be gone (Exit, a refused password).
        if (!IsWindow(window)) return 0;
        if (HIWORD(wParam) == EN_SETFOCUS) showFieldHelp(reinterpret_cast<HWND>(lParam));
        return 0;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Ctrl+Alt and a letter, digit, blank or "\": command 400 with the character.
bool letterJump(MSG& msg) {
    // Win32 sets the context flag only on system keys: Alt is asked for too.
    bool alt = (msg.lParam & (1 << 29)) != 0 || GetKeyState(VK_MENU) < 0;
    // The key state as it was when the key came, besides the state now.
    bool ctrl = ctrlDown() || GetKeyState(VK_CONTROL) < 0;
    if ((msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) || !ctrl || !alt || msg.wParam < 32)
        return false;
    UINT c = MapVirtualKeyA(static_cast<UINT>(msg.wParam), MAPVK_VK_TO_CHAR) & 0xFFFF;
    if (!(c == '\\' || c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    msg.hwnd = winUnit.mainWindow;
    msg.message = WM_COMMAND;
    msg.wParam = CMD_LETTER;
    msg.lParam = static_cast<LPARAM>(c);
    return true;
}

}  // namespace

void setFieldText(int id, std::string_view text) {
    std::string s(text);
    SetDlgItemTextA(winUnit.mainWindow, id, s.c_str());
}

std::string fieldText(int id, int limit) {
    char buffer[300] = {};
    GetDlgItemTextA(winUnit.mainWindow, id, buffer, limit + 1);
    return buffer;
}

void setBusyCursor(bool busy) { SetCursor(busy ? editorWindow.busyCursor : editorWindow.arrowCursor); }

void showCaption() {
    std::string caption = editor.menuName.empty() ? "Editing untitled ZEL menu" : "Editing ZEL menu -- " + menuTitle();
    SetWindowTextA(winUnit.mainWindow, caption.c_str());
}

void storeItem() {
    if (!winUnit.mainWindow || editor.storing || editor.currentItem < 1 || editor.currentItem > maxMenuItems) return;
    BusyScope busy;
    editor.storing = true;
    ItemFields f;
    f.name = fieldText(IDC_NAME, itemNameWidth);
    f.password = fieldText(IDC_PASSWORD, itemPasswordWidth);
    f.commands = fieldText(IDC_COMMANDS, itemCommandsWidth);
    storeFields(f);
    editor.storing = false;
    editor.currentField = EditField::name;
}

void showItem() {
    if (!winUnit.mainWindow || editor.storing) return;
    keepCurrentInRange();
    setFieldText(IDC_ITEMLABEL, "Item " + intToText(editor.currentItem));
    setFieldText(IDC_NEWLABEL, editor.currentItem > editor.itemCount ? "(new)" : "");
    ItemFields f = slotFields(editor.currentItem);
    setFieldText(IDC_NAME, f.name.view());
    setFieldText(IDC_PASSWORD, f.password.view());
    setFieldText(IDC_COMMANDS, f.commands.view());
}

void focusField() { SetFocus(control(fieldId(editor.currentField))); }

void notifyShellItem() {
    if (editor.menuName.empty()) return;
    MSG waiting;
    while (PeekMessageA(&waiting, editorWindow.shellWindow, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
    // A shell that has ended meanwhile is not told; the editor goes on.
    PostMessageA(editorWindow.shellWindow, WM_COMMAND, linkId(EditorLinkCommand::toShellSelectItem), static_cast<LPARAM>(editor.currentItem));
}

void notifyShellMenu() {
    if (editor.menuName.empty()) return;
    std::string title = menuTitle();
    HWND shell = editorWindow.shellWindow;
    PostMessageA(shell, WM_COMMAND, linkId(EditorLinkCommand::toShellReloadItem), static_cast<LPARAM>(editor.currentItem));
    PostMessageA(shell, WM_COMMAND, linkId(EditorLinkCommand::toShellMenuFirstHalf), static_cast<LPARAM>(packMenuNameHalf(title, 0)));
    PostMessageA(shell, WM_COMMAND, linkId(EditorLinkCommand::toShellMenuSecondHalf), static_cast<LPARAM>(packMenuNameHalf(title, 1)));
}

void menuFullMessage() { showMessage("This menu is full: it already has 500 items."); }

void updateCheckmarks() {
    HMENU menu = GetMenu(winUnit.mainWindow);
    auto mark = [&](int id, bool on) { CheckMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); };
    for (int id = CMD_FONTSYSTEM; id <= CMD_FONTOTHER; ++id) mark(id, unit.fontChoice == id - 300);
    bool noPrompt = settingAtPos(posPromptBeforeRun) == '0';
    mark(CMD_ASK, !noPrompt);
    mark(CMD_NOPROMPT, noPrompt);
    char after = afterRunSetting();
    for (int id = CMD_LEAVEALONE; id <= CMD_TITLEBARAFTER; ++id) mark(id, after == id - 272);
}

// "Programs of this computer" beside the other kinds, where the host is seen.
void offerHostPrograms(HMENU menu) {
    if (GetMenuState(menu, CMD_CREATEHOST, MF_BYCOMMAND) != static_cast<UINT>(-1) || !hostProgramsVisible()) return;
    HMENU file = GetSubMenu(menu, 0);
    for (int i = 0, n = GetMenuItemCount(file); i < n; ++i) {
        HMENU kinds = GetSubMenu(file, i);
        if (kinds && GetMenuItemID(kinds, 0) == CMD_CREATEWIN) AppendMenuA(kinds, MF_STRING, CMD_CREATEHOST, "Programs of this &computer");
    }
}

void updateMenuStates() {
    HMENU menu = GetMenu(winUnit.mainWindow);
    offerHostPrograms(menu);
    auto enable = [&](int id, bool on) { EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
    HWND field = control(fieldId(editor.currentField));
    DWORD start = 0, end = 0;
    SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    enable(CMD_REVERT, !editor.menuName.empty());
    enable(CMD_UNDO, SendMessageA(field, EM_CANUNDO, 0, 0) != 0);
    enable(CMD_CUT, start != end);
    enable(CMD_COPY, start != end);
    enable(CMD_PASTE, IsClipboardFormatAvailable(CF_TEXT) != 0);
    enable(CMD_FONTOTHER, otherFontsAvailable());
    enable(CMD_MENUCOLORS, winUnit.backgroundBrush != nullptr);
    enable(CMD_EDITORCOLORS, winUnit.backgroundBrush != nullptr);
}

}  // namespace zelwedit

using namespace zelwedit;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandTail, int showCommand) {
    editorWindow.instance = instance;
    editorWindow.arrowCursor = LoadCursorA(nullptr, IDC_ARROW);
    std::vector<std::string> args = splitArguments(commandTail ? commandTail : "");
    editorWindow.shellWindow = FindWindowA("Zelw", nullptr);
    if (!editorWindow.shellWindow || args.size() != 2) {
        showMessage("You need to run this program from Zelw!");
        return 0;
    }
    if (!allocateItems()) {
        showMessage("You don't have enough free memory to edit menu items.  Try closing some applications.");
        return 0;
    }

    makeBackgroundBrush();

    WNDCLASSA known = {};
    if (!GetClassInfoA(instance, "ZELWEDIT", &known)) {
        if (!registerMainClass(instance, "ZELWEDIT", mainWindowProc, LoadIconA(instance, "ZELWEDIT"), editorWindow.arrowCursor)) {
            if (winUnit.backgroundBrush) DeleteObject(winUnit.backgroundBrush);
            freeItems();
            return 255;
        }
    }

    editorWindow.busyCursor = LoadCursorA(instance, "ZELWEDIT");
    setBusyCursor(true);
    editorWindow.accelerators = LoadAcceleratorsA(instance, "ZELWEDIT");
    winUnit.mainWindow = CreateDialogA(instance, "ZELWEDIT", nullptr, nullptr);
    if (!winUnit.mainWindow) {
        freeItems();
        return 255;
    }
    winUnit.boxOpens = enterBusy;
    winUnit.boxCloses = [] { leaveBusy(); };
    keepCommandsOneLine(control(IDC_COMMANDS));
    initScreen();
    RECT r;
    GetWindowRect(winUnit.mainWindow, &r);
    MoveWindow(winUnit.mainWindow, (unit.screenWidth - (r.right - r.left)) / 2, 0, r.right - r.left, r.bottom - r.top, FALSE);
    HMENU system = GetSystemMenu(winUnit.mainWindow, FALSE);
    DeleteMenu(system, SC_MAXIMIZE, MF_BYCOMMAND);
    DeleteMenu(system, SC_SIZE, MF_BYCOMMAND);

    editor.menuName = menuFileFromArgument(args[0]);
    int item = 1;
    editor.currentItem = textToInt(args[1], item) ? item : 1;
    if (!setHomeDir()) {
        showMessage("ZEL's directory has too long a name. Please move ZEL to a folder with a shorter path.");
        DestroyWindow(winUnit.mainWindow);
        freeItems();
        return 255;    // as the shell ends then
    }
    // A menu without a file starts with blank settings the other programs read as defaults.
    editor.settingsLine.resize(editorSettingsLength, ' ');
    loadMenu(false);

    PostMessageA(editorWindow.shellWindow, WM_COMMAND, linkId(EditorLinkCommand::toShellEditorStarted),
                 static_cast<LPARAM>(reinterpret_cast<LONG_PTR>(winUnit.mainWindow) & 0xFFFFFFFF));
    SetFocus(editorWindow.shellWindow);
    SetFocus(winUnit.mainWindow);

    auto accept = reinterpret_cast<DragAcceptFilesFn>(reinterpret_cast<void (*)()>(getNamedProc("SHELL32.DLL", "DragAcceptFiles")));
    if (accept) {
        accept(winUnit.mainWindow, TRUE);
        editorWindow.dropFiles = true;
    }
    ShowWindow(winUnit.mainWindow, showCommand);
    editor.menuChanged = false;
    leaveBusy();    // start-up is over
    setBusyCursor(false);

    MSG msg;
    AltRelease altRelease;
    runPendingWork();
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (altRelease.swallow(msg)) continue;
        MSG key = msg;
        if (letterJump(msg)) altRelease.took(key);
        if (winUnit.mainWindow && !isHelpWindowMessage(msg) &&
            TranslateAcceleratorA(winUnit.mainWindow, editorWindow.accelerators, &msg)) {
            altRelease.took(msg);
        } else {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Every operation and box of ours has ended once we are back here.
        runPendingWork();
    }
    // Only now: a caller that a close interrupted may still have held them.
    freeItems();
    if (editorWindow.accelerators) DestroyAcceleratorTable(editorWindow.accelerators);
    if (editorWindow.busyCursor) DestroyCursor(editorWindow.busyCursor);
    UnregisterClassA("ZELWEDIT", instance);
    return static_cast<int>(msg.wParam);
}

