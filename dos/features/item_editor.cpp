#include "dos/features/item_editor.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include "common/menu_messages.h"
#include "common/cp437.h"
#include "dos/services/console.h"
#include "dos/services/menu_file.h"
#include "dos/widgets/choice_box.h"
#include "dos/widgets/input.h"
#include "dos/widgets/line_editor.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/screen.h"

namespace zel {

using namespace menulib;

ItemEditor itemEditor;

void resetItemEditor() { itemEditor = ItemEditor{}; }

namespace {

constexpr std::uint8_t keyEnter = 13;
constexpr std::uint8_t keyEsc = 27;
constexpr std::uint8_t keyBackspace = 8;
constexpr std::uint8_t keyTab = 9;
// Redraws the field with the cursor where the click put it.
constexpr std::uint8_t keyRefresh = 1;

// One cursor runs over the three fields: 1-32 the name, 33-40 the password,
// 41-168 the commands.
constexpr int passwordStart = 33, commandsStart = 41, lastPosition = 168;

struct Buffer {
    char* text;
    int length;     // the whole buffer
    int edited;     // the part the user edits
    int first;      // fieldCursor of its position 1
    int lastMoved;  // an insert moves the bytes up to here one place right
};

Buffer bufferOf(int field) {
    switch (field) {
    case 1: return {itemEditor.nameBuffer, 40, 32, 1, 39};
    case 2: return {itemEditor.passwordBuffer, 40, 8, passwordStart, 39};
    default: return {itemEditor.commandsBuffer, 150, 128, commandsStart, 139};
    }
}

int fieldOf(int cursor) { return cursor < passwordStart ? 1 : cursor < commandsStart ? 2 : 3; }

std::uint8_t fieldColor() { return draw.windowHighlight; }

void putField(int column, int row, const char* text, int count) {
    putText(column, row, std::string_view(text, static_cast<std::size_t>(count)), fieldColor());
}

// The password is a secret: masked as the password questions show it.
std::string maskedPassword() {
    std::string shown = maskedText(std::string_view(itemEditor.passwordBuffer, 8));
    shown.resize(8, ' ');
    return shown;
}

void showFields() {
    putField(18, 1, itemEditor.nameBuffer, 32);
    const std::string password = maskedPassword();
    putField(63, 1, password.data(), 8);
    putField(13, 3, itemEditor.commandsBuffer, 58);
    putField(1, 4, itemEditor.commandsBuffer + 58, 70);
}

void placeCursor() {
    const int c = editor.fieldCursor;
    if (c < passwordStart) gotoWindowXY(c + 17, 1);
    else if (c < commandsStart) gotoWindowXY(c + 30, 1);
    else if (c <= 98) gotoWindowXY(c - 28, 3);
    else gotoWindowXY(c - 98, 4);
}

std::string padded(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

void drawLabelsAndHelp() {
    const int f = itemEditor.currentField;
    putText(12, 1, f == 1 ? "NAME:" : "Name:", draw.textAttr);
    putText(53, 1, f == 2 ? "PASSWORD:" : "Password:", draw.textAttr);
    putText(3, 3, f == 3 ? "COMMANDS:" : "Commands:", draw.textAttr);
    for (int r = 0; r < 4; ++r) putText(1, 6 + r, padded("  " + std::string(menulib::itemFieldHelp[f - 1][r]), 70), draw.textAttr);
    itemEditor.drawnField = f;
}

void showInsertMode() { putText(69, 11, editor.insertMode ? "N " : "FF", draw.textAttr); }

void drawFixedTexts() {
    putText(1, 1, "Item ", draw.textAttr);
    putText(1, 10, std::string(70, '\xCD'), draw.textAttr);
    putText(1, 11,
            cp437FromUtf8("EDIT KEYS: ENTER Tab ← ↑ ↓ → Home End Ins Del ◄- Ctrl-End  INSERT: O"), draw.textAttr);
    showInsertMode();
    putText(1, 13, "      ESC  = Exit from editor           F7 = Add a new item", draw.textAttr);
    putText(1, 14, "      PgUp = Go to previous item        F8 = Delete item", draw.textAttr);
    putText(1, 15, "      PgDn = Go to next item            F9 = Copy to a new item", draw.textAttr);
    putText(1, 17, "To edit a specific item, hold down Ctrl and type its first letter.", draw.textAttr);
}

// A copy needs a free slot; with 500 items there is none, and the copied
// texts would land on item 500.
void showFullNote() {
    putText(1, 16, padded("The menu is full: it already has 500 items.", 70), draw.textAttr);
    itemEditor.fullNoteShown = true;
    refusedKeySound();
}

void clearFullNote() {
    if (!itemEditor.fullNoteShown) return;
    putText(1, 16, std::string(70, ' '), draw.textAttr);
    itemEditor.fullNoteShown = false;
}

std::string trimmedRight(const char* text, int count) {
    std::string s(text, static_cast<std::size_t>(count));
    std::size_t last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

int newItemSlot() { return std::min<int>(menu.itemCount + 1, maxItems); }

void goTo(int item, bool fresh = true) {
    menu.currentItem = static_cast<std::int16_t>(item);
    showItem(fresh);
}

// Ctrl and a letter: the next item whose name starts with it, wrapping.
void findByLetter(char letter) {
    const int start = menu.currentItem, end = menu.itemCount + 1;
    int i = start;
    for (int steps = 0; steps <= end; ++steps) {
        i = i >= end ? 1 : i + 1;
        if (i == start) return;
        std::string_view name = i <= menu.itemCount ? menu.itemNames[i].view() : std::string_view();
        if (!name.empty() && upperAscii(name[0]) == letter) {
            editor.fieldCursor = 1;
            goTo(i);
            return;
        }
    }
}

int homePosition(int c) { return c <= passwordStart ? 1 : c <= commandsStart ? passwordStart : commandsStart; }

int endPosition(int c) {
    const Buffer b = bufferOf(fieldOf(c));
    for (int p = b.edited; p >= 1; --p)
        if (b.text[p - 1] != ' ') return b.first + p - 1;
    return b.first;
}

int upPosition(int c) {
    if (c <= 32) return c + 115;
    if (c <= 40) return c + 128;
    if (c <= 45) return 1;
    if (c <= 77) return c - 45;
    if (c <= 89) return passwordStart;
    if (c <= 98) return c - 58;
    if (c <= 110) return commandsStart;
    return c - 70;
}

int downPosition(int c) {
    if (c <= 32) return c + 45;
    if (c <= 40) return c + 58;
    if (c <= 98) return c + 70;
    if (c <= 115) return 1;
    if (c <= 147) return c - 115;
    if (c <= 160) return passwordStart;
    return c - 128;
}

void deleteAtCursor() {
    const Buffer b = bufferOf(fieldOf(editor.fieldCursor));
    closeGap(b.text, editor.fieldCursor - b.first + 1, b.length);
    itemEditor.itemModified = true;
}

void blankToEnd() {
    const Buffer b = bufferOf(fieldOf(editor.fieldCursor));
    for (int p = editor.fieldCursor - b.first + 1; p <= b.length; ++p) b.text[p - 1] = ' ';
    itemEditor.itemModified = true;
}

// Typing on at a field's last place goes on in the next field; a paste
// stays in the field where it started.
void typeCharacter(char ch) {
    if (!pasteHasRoom()) return;
    const int field = fieldOf(editor.fieldCursor);
    const Buffer b = bufferOf(field);
    const int at = editor.fieldCursor - b.first + 1;
    if (editor.insertMode) openGap(b.text, at, b.lastMoved + 1);
    b.text[at - 1] = field == 3 && ch == '`' ? '~' : ch;
    if (at == b.edited && input.keyPaste != 0) pasteFilledField();
    else if (editor.fieldCursor < lastPosition) ++editor.fieldCursor;
    itemEditor.itemModified = true;
}

// One extended key; false when the editor is to be left.
bool commandKey(int code) {
    int& c = editor.fieldCursor;
    switch (code) {
    case cmdShiftTab: c = c < passwordStart ? commandsStart : c < commandsStart ? 1 : passwordStart; break;
    case cmdHome: c = homePosition(c); break;
    case cmdEnd: c = endPosition(c); break;
    case cmdLeft: if (c > 1) --c; break;
    case cmdRight: if (c < lastPosition) ++c; break;
    case cmdUp: c = upPosition(c); break;
    case cmdDown: c = downPosition(c); break;
    case cmdIns:
        editor.insertMode = !editor.insertMode;
        showInsertMode();
        break;
    case cmdDel: deleteAtCursor(); break;
    case cmdCtrlEnd: blankToEnd(); break;
    case cmdPgUp: goTo(menu.currentItem <= 1 ? newItemSlot() : menu.currentItem - 1); break;
    case cmdPgDn:
        goTo(menu.currentItem < menu.itemCount + 1 && menu.currentItem < maxItems ? menu.currentItem + 1 : 1);
        break;
    case cmdF7:
        goTo(std::min<int>(std::max<int>(menu.currentItem, menu.itemCount) + 1, maxItems));
        c = 1;
        break;
    case cmdF9:
        // The shown item is stored first, as showItem would; then a full
        // menu keeps every item as it is.
        if (itemEditor.itemModified) storeItem();
        if (menu.itemCount >= maxItems) {
            goTo(menu.currentItem, false);
            showFullNote();
            break;
        }
        goTo(std::min<int>(std::max<int>(menu.currentItem, menu.itemCount) + 1, maxItems), false);
        c = 1;
        break;
    case cmdF8:
        std::memset(itemEditor.nameBuffer, ' ', sizeof itemEditor.nameBuffer);
        showFields();
        itemEditor.itemModified = true;
        commandKey(cmdPgDn);
        break;
    case cmdNoCharacter: refuseKey(); break;
    default:
        // F1 to F5 and the menu shortcuts leave for the menu they open.
        if (code >= 1 && code <= 5) return false;
        break;
    }
    return true;
}

void editingLoop() {
    for (;;) {
        itemEditor.currentField = fieldOf(editor.fieldCursor);
        placeCursor();
        showFields();
        if (itemEditor.currentField != itemEditor.drawnField) drawLabelsAndHelp();

        const std::uint8_t key = readInput();
        clearFullNote();
        int& c = editor.fieldCursor;
        if (key >= 1 && key <= 26 && input.fromKeyboard && ctrlPressed()) {
            findByLetter(static_cast<char>(key + 64));
            continue;
        }
        if (key == 0) {
            if (!commandKey(input.commandCode)) {
                nextRequestedMenu();
                return;
            }
        } else if (key == keyEsc) {
            return;
        } else if (key == keyEnter || key == keyTab) {
            c = c < passwordStart ? passwordStart : c < commandsStart ? commandsStart : 1;
        } else if (key == keyBackspace) {
            if (c != 1 && c != passwordStart && c != commandsStart) {
                --c;
                deleteAtCursor();
            }
        } else if (key >= 32 && key <= 254) {
            typeCharacter(static_cast<char>(key));
        }
        // The refresh code 1 of a click only asks for the redraw above.
    }
}

// The form's map of clicks, in its text area's coordinates.
void clickInForm(int r, int c) {
    int& cursor = editor.fieldCursor;
    auto key = [](std::uint8_t k) { input.keyChar = k; };
    auto code = [](int k) { input.commandCode = k; };
    switch (r) {
    case 1:
        if (c <= 17) { cursor = 1; key(keyRefresh); }
        else if (c <= 49) { cursor = c - 17; key(keyRefresh); }
        else if (c >= 63 && c <= 70) { cursor = c - 30; key(keyRefresh); }
        else if (c >= 71 && c <= 76) { cursor = 40; key(keyRefresh); }
        break;
    case 3:
        cursor = c < 13 ? 41 : c > 70 ? 98 : c + 28;
        key(keyRefresh);
        break;
    case 4:
        cursor = c > 70 ? 168 : c < 1 ? 99 : c + 98;
        key(keyRefresh);
        break;
    case 11:
        if (c <= 20) key(keyEnter);
        else if (c == 22) code(cmdLeft);
        else if (c == 24) code(cmdUp);
        else if (c == 26) code(cmdDown);
        else if (c == 28) code(cmdRight);
        else if (c >= 30 && c <= 33) code(cmdHome);
        else if (c >= 35 && c <= 37) code(cmdEnd);
        else if (c >= 39 && c <= 41) code(cmdIns);
        else if (c >= 43 && c <= 45) code(cmdDel);
        else if (c >= 47 && c <= 48) key(keyBackspace);
        else if (c >= 50 && c <= 57) code(cmdCtrlEnd);
        else if (c >= 60) code(cmdIns);
        break;
    case 13: if (c < 35) key(keyEsc); else code(cmdF7); break;
    case 14: c < 35 ? code(cmdPgUp) : code(cmdF8); break;
    case 15: c < 35 ? code(cmdPgDn) : code(cmdF9); break;
    default: break;
    }
}

}  // namespace

void showItem(bool fresh) {
    if (menu.itemCount > 0) itemTone(menu.currentItem);
    if (itemEditor.itemModified) storeItem();
    if (menu.currentItem > menu.itemCount + 1) menu.currentItem = static_cast<std::int16_t>(menu.itemCount + 1);
    itemEditor.editedItem = menu.currentItem;
    const bool isNew = itemEditor.editedItem > menu.itemCount;
    putText(29, 2, isNew ? "(new item)" : std::string(10, ' '), draw.textAttr);
    if (fresh) {
        std::memset(itemEditor.nameBuffer, ' ', sizeof itemEditor.nameBuffer);
        std::memset(itemEditor.passwordBuffer, ' ', sizeof itemEditor.passwordBuffer);
        std::memset(itemEditor.commandsBuffer, ' ', sizeof itemEditor.commandsBuffer);
    }
    if (!isNew) {
        const int i = itemEditor.editedItem;
        auto copy = [](char* to, std::string_view from) { std::memcpy(to, from.data(), from.size()); };
        copy(itemEditor.nameBuffer, menu.itemNames[i].view());
        copy(itemEditor.passwordBuffer, menu.itemPasswords[i].view());
        copy(itemEditor.commandsBuffer, menu.itemCommands[i].view());
    }
    putText(6, 1, numberText(itemEditor.editedItem) + "  ", draw.textAttr);
}

void storeItem() {
    const std::string name = trimmedRight(itemEditor.nameBuffer, 32);
    const std::string password = menulib::normaliseName(std::string_view(itemEditor.passwordBuffer, 8));
    const std::string commands = trimmedRight(itemEditor.commandsBuffer, 128);
    const int i = itemEditor.editedItem;
    const bool isNew = i > menu.itemCount;
    const bool unchanged = !isNew && menu.itemNames[i] == name && menu.itemPasswords[i] == password &&
                           menu.itemCommands[i] == commands;
    if (!(isNew && name.empty()) && !unchanged && i >= 1 && i <= maxItems) {
        if (isNew) ++menu.itemCount;
        menu.itemNames[i] = name;
        menu.itemPasswords[i] = password;
        menu.itemCommands[i] = commands;
        menu.menuChanged = true;
        itemEditor.sortNeeded = true;
    }
    itemEditor.itemModified = false;
    itemEditor.drawnField = 0;
    choice.choiceRowOffset = -1;
}

void editItems() {
    if (!allocateCommandsBlock()) return;
    openWindow(3, 5, 78, 23);
    if (menu.currentItem == 0) menu.currentItem = static_cast<std::int16_t>(menu.itemCount < maxItems ? menu.itemCount + 1 : 1);
    // The pull-down's choice box is still set up beneath: its mouse
    // handling would paint lines of this window.
    choice.choiceRowOffset = -1;
    itemEditor.editedItem = menu.currentItem;
    input.lineEditorMode = LineEditorMode::itemEditor;
    itemEditor.itemModified = false;
    itemEditor.drawnField = 0;
    itemEditor.fullNoteShown = false;
    editor.fieldCursor = 1;
    showItem(true);
    drawFixedTexts();
    input.inputContext = InputContext::choiceBox;
    screen.drawnFirst = 0;
    editingLoop();
    if (itemEditor.itemModified) storeItem();
    input.lineEditorMode = LineEditorMode::none;
}

void itemEditorClick(int column, int row) {
    clickInForm(row - console.windowTop + 1, column - console.windowLeft + 1);
}

}  // namespace zel
