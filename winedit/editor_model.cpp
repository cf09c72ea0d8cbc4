#include "winedit/editor_model.h"

#include "common/desktop_entry.h"
#include "common/item_text.h"
#include "common/program_test.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>
#include "wincommon/command_checker.h"
#include "wincommon/common_unit.h"
#include "wincommon/host_files.h"
#include "common/menu_io.h"
#include "common/menu_messages.h"
#include "common/menu_name.h"
#include <optional>

using namespace wincommon;
using namespace menulib;

namespace zelwedit {

EditorState editor;

namespace {

std::string_view trimmedRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

EditorItems& items() { return *editor.items; }

void dropLastItem() {
    EditorItems& it = items();
    it.names[editor.itemCount].clear();
    it.commands[editor.itemCount].clear();
    it.passwords[editor.itemCount].clear();
    --editor.itemCount;
}

// The items for the shared sort and writer.
class EditorTable final : public menulib::ItemTable {
public:
    int count() const override { return editor.itemCount; }
    std::string_view name(int n) const override { return items().names[n].view(); }
    std::string_view commands(int n) const override { return items().commands[n].view(); }
    std::string_view password(int n) const override { return items().passwords[n].view(); }
    void setName(int n, std::string_view name) override { items().names[n] = name; }
    void exchange(int a, int b) override {
        EditorItems& it = items();
        std::swap(it.names[a], it.names[b]);
        std::swap(it.commands[a], it.commands[b]);
        std::swap(it.passwords[a], it.passwords[b]);
    }
    void dropLast() override { dropLastItem(); }
};

// The reader's parts into the two lines and the item slots.
class EditorSink final : public menulib::MenuSink {
public:
    void settingsLine(std::string_view line) override {
        std::string padded(line);
        if (padded.size() < static_cast<std::size_t>(editorSettingsLength)) padded.resize(editorSettingsLength, ' ');
        editor.settingsLine = padded;
    }
    void secondLine(std::string_view line) override { editor.secondLine = line; }
    void item(int n, std::string_view name, std::string_view commands, std::string_view password) override {
        EditorItems& it = items();
        it.names[n] = name;
        it.commands[n] = commands;
        it.passwords[n] = password;
    }
};

}  // namespace

bool allocateItems() {
    if (!editor.items) editor.items = new (std::nothrow) EditorItems();
    return editor.items != nullptr;
}

void freeItems() {
    delete editor.items;
    editor.items = nullptr;
}

void resetEditor() {
    freeItems();
    editor = EditorState{};
}

void clearItems() {
    EditorItems& it = items();
    for (int i = 1; i <= itemSlots; ++i) {
        it.names[i].clear();
        it.commands[i].clear();
        it.passwords[i].clear();
    }
    editor.itemCount = 0;
}

// ---- Busy and idle -------------------------------------------------------------

void enterBusy() {
    ++editor.busyDepth;
    editor.ready = false;
}

bool leaveBusy() {
    if (editor.busyDepth > 0) --editor.busyDepth;
    editor.ready = editor.busyDepth == 0;
    return editor.ready;
}

bool workPending() { return editor.closePending || !editor.pendingRequests.empty(); }

void queueRequest(ShellRequest request) {
    // A new menu makes what was asked before it moot.
    if (request.kind == ShellRequestKind::openMenu) editor.pendingRequests.clear();
    editor.pendingRequests.push_back(std::move(request));
}

bool takeRequest(ShellRequest& request) {
    if (editor.pendingRequests.empty()) return false;
    request = std::move(editor.pendingRequests.front());
    editor.pendingRequests.erase(editor.pendingRequests.begin());
    return true;
}

// ---- Items ------------------------------------------------------------------

bool storeFields(const ItemFields& fields) {
    int n = editor.currentItem;
    if (n < 1 || n > maxMenuItems) return false;
    EditorItems& it = items();
    // A line break in Commands separates steps, as "~" does; elsewhere it is a blank.
    std::string nameText = lineBreaksAs(fields.name.view(), ' ');
    std::string commandsText = lineBreaksAs(fields.commands.view(), '~');
    std::string passwordText = lineBreaksAs(fields.password.view(), ' ');
    std::string_view name = trimmedRight(nameText);
    std::string_view commands = trimmedRight(commandsText);
    std::string_view password = trimmedRight(passwordText);
    it.names[n] = trimmedRight(it.names[n].view());
    it.commands[n] = trimmedRight(it.commands[n].view());
    it.passwords[n] = trimmedRight(it.passwords[n].view());
    if (name == it.names[n].view() && commands == it.commands[n].view() && password == it.passwords[n].view())
        return false;
    it.names[n] = name;
    it.commands[n] = commands;
    it.passwords[n] = password;
    if (editor.itemCount < n && editor.itemCount < maxMenuItems) ++editor.itemCount;
    editor.menuChanged = true;
    return true;
}

ItemFields slotFields(int slot) {
    ItemFields f;
    if (slot < 1 || slot > itemSlots) return f;
    f.name = items().names[slot];
    f.commands = items().commands[slot];
    f.password = items().passwords[slot];
    return f;
}

void keepCurrentInRange() {
    if (editor.currentItem < 1 || editor.currentItem > maxMenuItems) editor.currentItem = 1;
}

int requestedSlot(int n) {
    int newSlot = std::min(editor.itemCount + 1, maxMenuItems);
    return std::clamp(n, 1, newSlot);
}

bool moveToNewItem() {
    if (editor.itemCount >= maxMenuItems) return false;
    editor.currentItem = editor.itemCount + 1;
    return true;
}

void moveAfterDelete() {
    if (editor.currentItem <= editor.itemCount) ++editor.currentItem;
}

void movePrevious() {
    editor.currentItem = editor.currentItem == 1 ? editor.itemCount : editor.currentItem - 1;
    keepCurrentInRange();
}

void moveNext() {
    editor.currentItem = editor.currentItem < editor.itemCount ? editor.currentItem + 1 : 1;
}

int itemStartingWith(char c) {
    int last = editor.itemCount + 1;
    int at = editor.currentItem;
    for (int step = 0; step < last; ++step) {
        at = at >= last ? 1 : at + 1;
        if (at == editor.currentItem) break;
        const ItemName& name = items().names[at];
        if (!name.empty() && upperAscii(name[0]) == c) return at;
    }
    return 0;
}

EditField nextField(EditField f) {
    int n = static_cast<int>(f) + 1;
    return static_cast<EditField>(n > 3 ? 1 : n);
}

EditField previousField(EditField f) {
    int n = static_cast<int>(f) - 1;
    return static_cast<EditField>(n < 1 ? 3 : n);
}

// ---- The menu file ----------------------------------------------------------

std::string menuTitle() {
    std::string_view name = editor.menuName.view();
    return std::string(name.substr(0, name.find('.')));
}

MenuFileName menuFileFromArgument(std::string_view argument) {
    return MenuFileName(menuNameFromOutside(argument) + std::string(menuFileExtension));
}

bool readMenuFile(const std::string& path) {
    editor.menuChanged = false;
    editor.leftOutItems = 0;
    clearItems();
    // Loading again clears the trailing passwords too, the sort's slot included.
    items().passwords[itemSlots].clear();
    unit.textColor = defaultColorIndex;
    unit.backgroundColor = defaultColorIndex;

    editor.loadedFile = FileStamp{};
    std::size_t slash = path.find_last_of("\\/:");
    editor.loadedFileName = upperCase(slash == std::string::npos ? path : path.substr(slash + 1));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::string bytes;
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, f)) > 0;) bytes.append(block, got);
    std::fclose(f);
    // What a save later checks against: exactly the bytes read.
    editor.loadedFile = stampOfBytes(bytes, 0);
    EditorSink sink;
    std::optional<menulib::MenuRead> read = menulib::readMenuBytes(bytes, sink);
    std::string_view line = editor.settingsLine.view();
    int t = colorLetterIndex(settingAt(line, posEditorTextColor));
    int b = colorLetterIndex(settingAt(line, posEditorBackColor));
    if (t >= 0) unit.textColor = static_cast<std::uint8_t>(t);
    if (b >= 0) unit.backgroundColor = static_cast<std::uint8_t>(b);
    // An old menu is sorted over every item it has, blank-named ones at its
    // end included; the slots above the count may hold the ones dropped.
    editor.itemCount = maxMenuItems;
    while (editor.itemCount > (read->oldFormat ? read->itemsRead : read->itemCount)) dropLastItem();
    editor.leftOutItems = read->leftOut;
    editor.leftOutFile = editor.menuName;
    if (read->oldFormat) {
        editor.menuChanged = true;
        sortItems();
    }
    return true;
}

bool saveShortensFile() { return editor.leftOutItems > 0 && editor.menuName == editor.leftOutFile.view(); }

void sortItems() {
    EditorTable table;
    int now = menulib::sortItems(table, editor.currentItem);
    if (now) editor.currentItem = now;
    if (editor.itemCount < editor.currentItem) editor.currentItem = 1;
}

std::string menuFileText() {
    if (editor.settingsLine.empty()) editor.settingsLine.resize(editorSettingsLength, ' ');
    editor.settingsLine[0] = formatMark;
    EditorTable table;
    // A line break inside a field would move every later line: nothing rather than that.
    if (!menulib::fieldsAreLines(editor.settingsLine.view(), editor.secondLine.view(), table)) return "";
    return menulib::menuFileBytes(editor.settingsLine.view(), editor.secondLine.view(), table);
}

SaveResult writeMenuFile(SaveHost& host, ConflictAsk ask, void* context, bool checkLoaded) {
    std::string text = menuFileText();
    // The writer refused a field (a line break in it): nothing goes to disk.
    if (text.empty()) return SaveResult{SaveOutcome::failed, SaveError::failed};
    if (editor.loadedFileName != editor.menuName) {
        editor.loadedFile = FileStamp{};
        editor.loadedFileName = editor.menuName;
    }
    return saveMenuFile(host, editor.loadedFile, text, ask, context, checkLoaded);
}

std::string saveAsRefusal(std::string_view answer) { return menuNameRefusal(checkMenuName(answer)); }

bool listedInOpen(std::string_view fileName) {
    std::size_t dot = fileName.find('.');
    if (dot == std::string_view::npos || upperAscii(fileName.substr(dot)) != menuFileExtension) return false;
    return isListedMenuName(fileName.substr(0, dot));
}

// ---- Settings for the shell ---------------------------------------------------

char settingAtPos(int pos) { return settingAt(editor.settingsLine.view(), pos); }

void putSettingAt(int pos, char c) {
    if (editor.settingsLine.size() < static_cast<std::size_t>(pos)) editor.settingsLine.resize(static_cast<std::size_t>(pos), ' ');
    editor.settingsLine[static_cast<std::size_t>(pos - 1)] = c;
}

bool setPromptBeforeRun(bool ask) {
    bool asks = settingAtPos(posPromptBeforeRun) != '0';
    if (asks == ask) return false;
    putSettingAt(posPromptBeforeRun, ask ? '1' : '0');
    editor.menuChanged = true;
    return true;
}

void setAfterRun(char value) {
    putSettingAt(posAfterRunAction, value);
    editor.menuChanged = true;
}

char afterRunSetting() {
    if (settingAtPos(posAfterRunAction) == ' ') putSettingAt(posAfterRunAction, '0');
    return settingAtPos(posAfterRunAction);
}

// ---- Edit password ------------------------------------------------------------

std::string requiredEditPassword() {
    return upperCase(removeSpaces(editor.secondLine.view().substr(0, itemPasswordWidth)));
}

bool passwordMatches(std::string_view typed) { return upperCase(removeSpaces(typed)) == requiredEditPassword(); }

bool setEditPassword(std::string_view answer) {
    std::string old = requiredEditPassword();
    std::string now = upperCase(removeSpaces(answer));
    if (now.size() > static_cast<std::size_t>(itemPasswordWidth)) now.resize(itemPasswordWidth);
    if (now.empty() || now == old) return false;
    if (now == "NONE") {
        if (old.empty()) return false;
        now.clear();
    }
    std::string line = editor.secondLine.str();
    putSecondLinePassword(line, now);
    editor.secondLine = line;
    editor.menuChanged = true;
    return true;
}

// ---- Pruning ------------------------------------------------------------------

bool itemIsBad(std::string_view commands) {
    returnHome();
    // A host program started with `start /unix`: its file through Z:, the
    // host's root under Wine.
    std::vector<std::string> hostPrograms = unixStartPrograms(commands);
    if (!hostPrograms.empty()) {
        for (const std::string& p : hostPrograms) {
            std::string z = zDrivePath(p), found;
            std::size_t slash = z.find_last_of('\\');
            if (!hostFindFile(z.substr(0, slash + 1), z.substr(slash + 1), found)) return true;
        }
        return false;
    }
    std::size_t from = commands.find_first_not_of("~ ");
    Text command(from == std::string_view::npos ? std::string_view() : commands.substr(from));
    normalizeCommand(command);
    std::string_view all = command.view();
    bool floppy = false;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = all.find('~', start);
        Text part(all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // The answer, typed when the item runs, decides what this part and
        // the rest find: nothing from here on can be checked now.
        if (asksQuestion(part.view())) break;
        PartCheck code = checkCommandPart(part);
        if (code == partDrive) {
            char letter = upperAscii(part[0]);
            if (letter < 'C') floppy = true;
            else if (!floppy && !hostSetDrive(letter)) return true;
        } else if (code == partCd && !floppy) {
            if (!hostSetDirectory(unquoted(part.view().substr(2)))) return true;
        } else if (code == partMissing && !floppy) {
            return true;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return false;
}

PruneResult markBadItems(void (*progress)(int item, bool bad)) {
    PruneResult result;
    EditorItems& it = items();
    for (int j = 1; j <= editor.itemCount; ++j) {
        bool bad = itemIsBad(it.commands[j].view());
        if (bad && !it.names[j].empty() && it.names[j][0] != '\\') {
            it.names[j] = "\\" + it.names[j].str();
            ++result.marked;
            if (!result.first) result.first = j;
        }
        if (progress) progress(j, bad);
    }
    returnHome();
    if (result.marked) editor.menuChanged = true;
    return result;
}

std::string pruneMessage(int marked) {
    std::string m = markedItemsMessage(marked);
    if (marked <= 1) return m;
    return m + "  Keep hitting \r\n\"CTRL+ALT+\"\\\" to find these bad items.\r\n\r\n"
               "If you click \"Save,\" then I'll group all\r\nthese items together at the end.";
}

}  // namespace zelwedit
