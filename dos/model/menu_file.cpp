/*
 * Holds the menu in memory and carries it between the disk, the settings and the screen. Loading
 * goes from loadMenu to readMenuFile, where MenuReader splits the text and ModelSink stores the
 * parts, and ends in showLoadedMenu. Saving goes from saveMenu to writeMenuFile, which builds the
 * bytes in memory before pc::dos::saveFile gets them. Both directions share menu.loadedFile, the
 * stamp that shows whether another program changed the file. Items exist only while the commands
 * block is allocated, so the code that loads, saves or sorts the menu asks for the block first.
 */
#include "dos/model/menu_file.h"

#include <algorithm>
#include <new>
#include <string>
#include <type_traits>
#include <vector>
#include "common/menu_format.h"
#include "common/menu_io.h"
#include "common/menu_messages.h"
#include "dos/services/console.h"
#include "dos/features/file_menu.h"
#include "dos/app/startup.h"
#include "dos/services/text_file.h"
#include "dos/model/settings.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/message_box.h"
#include "dos/widgets/screen.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/memory.h"

MenuModel menu;

using namespace menulib;

// The commands block holds 501 strings of 129 bytes back to back.
static_assert(sizeof(ShortString<128>) == 129, "a commands slot is 129 bytes");
static_assert(alignof(ShortString<128>) == 1, "slots are packed");
static_assert(std::is_trivially_destructible_v<ShortString<128>>, "the block is released raw");
constexpr std::size_t commandsBlockSize = (maxItems + 1) * sizeof(ShortString<128>);
static_assert(commandsBlockSize == 64629);

// May be called repeatedly: a block already held is kept with its contents. On failure
// itemCommands stays null, which the rest of the code reads as "no items".
bool allocateCommandsBlock() {
    if (menu.itemCommands) return true;
    void* block = pc::memory::allocate(commandsBlockSize);
    if (!block) return false;
    // Slot 0 is spare, so itemCommands[n] is item n like the other arrays.
    auto* slots = static_cast<ShortString<128>*>(block);
    // The heap gives raw memory, so each slot, the spare one included, is constructed before the
    // pointer is stored in menu and others can reach it.
    for (int i = 0; i <= maxItems; ++i) new (slots + i) ShortString<128>();
    menu.itemCommands = slots;
    return true;
}

// The size must match the one allocated. Setting the pointer to null makes ModelItems::count give
// 0 even if itemCount is still set, and lets allocateCommandsBlock take a new block later.
void releaseCommandsBlock() {
    pc::memory::release(menu.itemCommands, commandsBlockSize);
    menu.itemCommands = nullptr;
}

namespace {

constexpr std::string_view saveFailedLead = "Save didn't work!";
constexpr std::string_view saveFailedAdvice = "Check your disk!";
constexpr std::string_view sortingMessage = "Alphabetizing menu items . . .";

bool isUntitled() { return menu.menuName == untitledMenuName; }

std::string menuFilePath(std::string_view name) {
    return std::string(program.programDir.view()) + std::string(name) + std::string(menuFileExtension);
}

// Used both for colors.colorLimit in loadMenu and for decoding the custom colours, so the two keep
// to the same limit.
int colorLimitOfDisplay(int displayClass) { return displayClass == 1 ? 256 : 128; }

bool inRange(char c, char lo, char hi) { return c >= lo && c <= hi; }

// Positions 2 to 43 of the settings line (read as padded to 60).
void readSettingsLine(std::string_view settingsLine, MenuModel& model, MenuSettings& settings, int displayClass) {
    // A short line is filled up with blanks, so every position can be read. A blank lies outside
    // the ranges tested below, and those settings then keep the value they had.
    std::string work(settingsLine.substr(0, settingsLookedAt));
    work.resize(settingsLookedAt, ' ');
    char c = settingAt(work, posPromptBeforeRun);
    if (c == '0' || c == '1') settings.promptBeforeRun = c;
    if (inRange(c = settingAt(work, posSoundVolume), '0', '9')) settings.soundVolume = c;
    if (inRange(c = settingAt(work, posMouseSpeed), '0', '9')) settings.mouseSpeed = c;
    if (inRange(c = settingAt(work, posBlankerDelay), '0', '9')) settings.blankerDelay = c;
    // ':' follows '9' in ASCII, so this range takes eleven schemes, '0' to ':'.
    if (inRange(c = settingAt(work, posColorScheme), '0', ':')) settings.storedColorScheme = c;
    if (settingAt(work, posSlowScreen) == '0') settings.slowScreen = false;
    if (inRange(c = settingAt(work, posDefaultMode), '1', '4')) settings.defaultMode = c;
    if (inRange(c = settingAt(work, posBlankerStyle), '1', '7')) settings.blankerStyle = c;

    decodeCustomColors(work, settings.customColors, colorLimitOfDisplay(displayClass));

    // These three are set whatever the character is, and a blank does not mean the same for each:
    // it gives false for acrossThenDown but true for singleSpacing and numLockOff.
    settings.acrossThenDown = settingAt(work, posAcrossThenDown) == '1';
    settings.singleSpacing = settingAt(work, posSingleSpacing) != '0';
    settings.numLockOff = settingAt(work, posNumLockOff) != '0';
    for (int i = 0; i < windowsSettingsCount; ++i) model.windowsSettings[i] = settingAt(work, posWindowsSettings + i);

    checkCustomColors(settings);
    // Scheme '0' is taken on any display, the others only when displayClass is not 0. On class 0 a
    // stored '5' stays in storedColorScheme while colorScheme keeps its value.
    if (settings.storedColorScheme == '0') settings.colorScheme = '0';
    else if (displayClass != 0) settings.colorScheme = settings.storedColorScheme;
}

std::string buildSettingsLine(const MenuModel& model, MenuSettings& settings, int displayClass) {
    // Positions that no setting below fills stay blank in the file.
    std::string line(dosSettingsLength, ' ');
    putSetting(line, posFormatMark, formatMark);
    putSetting(line, posPromptBeforeRun, settings.promptBeforeRun);
    putSetting(line, posSoundVolume, settings.soundVolume);
    putSetting(line, posMouseSpeed, settings.mouseSpeed);
    putSetting(line, posBlankerDelay, settings.blankerDelay);
    // On display class 0 the active scheme may differ from the one the file asked for, so the
    // stored one is written back untouched: a '5' read there is saved as '5' again.
    if (displayClass != 0) settings.storedColorScheme = settings.colorScheme;
    putSetting(line, posColorScheme, settings.storedColorScheme);
    putSetting(line, posSlowScreen, settings.slowScreen ? '1' : '0');
    putSetting(line, posDefaultMode, settings.defaultMode);
    putSetting(line, posBlankerStyle, settings.blankerStyle);
    putCustomColors(line, settings.customColors);
    putSetting(line, posAcrossThenDown, settings.acrossThenDown ? '1' : '0');
    putSetting(line, posSingleSpacing, settings.singleSpacing ? '1' : '0');
    putSetting(line, posNumLockOff, settings.numLockOff ? '1' : '0');
    for (int i = 0; i < windowsSettingsCount; ++i) putSetting(line, posWindowsSettings + i, model.windowsSettings[i]);
    return line;
}

// Works on items and settings already read, and its own choices for the layout replace those of
// the settings line.
void convertOldFormat(MenuModel& model, MenuSettings& settings) {
    settings.acrossThenDown = true;
    for (int i = 1; i <= model.itemCount; ++i) {
        ShortString<128>& commands = model.itemCommands[i];
        if (commands == "~~~~") commands = "DOS";
        std::string upper = upperAscii(commands.view());
        // Clearing the name is how such an item is removed: the sort below puts untitled items
        // last and drops them. The whole command must match, in upper or lower case; one with
        // anything added stays.
        if (upper == "ZEL" || upper == "ZELLITE") model.itemNames[i].clear();
    }
    sortMenuItems(model);
    // Counted after the sort has dropped items: 40 items of which 4 were cleared leave 36, which
    // turns single spacing off, while 37 would leave it as it was.
    if (model.itemCount < 37) settings.singleSpacing = false;
}

// An empty menu gets 0 for both item and page. A current item out of range becomes 1, without a
// look at its commands. Otherwise the search goes forward to the first item that has commands:
// from 4, with 4 and 5 empty, it ends on 6. If none follows, the current item stays.
void chooseCurrentItem(MenuModel& model) {
    if (model.itemCount == 0) {
        model.currentItem = 0;
        model.firstShownItem = 0;
        return;
    }
    if (model.currentItem <= 0 || model.currentItem > model.itemCount) {
        model.currentItem = 1;
        return;
    }
    for (int i = model.currentItem; i <= model.itemCount; ++i)
        if (!model.itemCommands[i].empty()) {
            model.currentItem = static_cast<std::int16_t>(i);
            return;
        }
}

// The model's items for the shared sort and writer.
class ModelItems final : public menulib::ItemTable {
public:
    explicit ModelItems(MenuModel& model) : m_(model) {}
    // Without a commands block there are no items.
    int count() const override { return m_.itemCommands ? m_.itemCount : 0; }
    std::string_view name(int n) const override { return m_.itemNames[n].view(); }
    std::string_view commands(int n) const override { return m_.itemCommands[n].view(); }
    std::string_view password(int n) const override { return m_.itemPasswords[n].view(); }
    void setName(int n, std::string_view name) override { m_.itemNames[n] = name; }
    // The index alone ties a name to its commands and password, so all three move together;
    // leaving one out would give an item the password of another.
    void exchange(int a, int b) override {
        std::swap(m_.itemNames[a], m_.itemNames[b]);
        std::swap(m_.itemCommands[a], m_.itemCommands[b]);
        std::swap(m_.itemPasswords[a], m_.itemPasswords[b]);
    }
    // Only the count goes down. The texts stay in their slots until the next readMenuFile clears
    // them.
    void dropLast() override { --m_.itemCount; }

private:
    MenuModel& m_;
};

// The reader's parts into the model and the settings.
class ModelSink final : public menulib::MenuSink {
public:
    // With items false, which means there is no commands block, the settings and the second line
    // are still stored but item() returns before it touches the null pointer.
    ModelSink(MenuModel& model, MenuSettings& settings, int displayClass, bool items)
        : model_(model), settings_(settings), displayClass_(displayClass), items_(items) {}
    void settingsLine(std::string_view line) override { readSettingsLine(line, model_, settings_, displayClass_); }
    void secondLine(std::string_view line) override {
        model_.secondLine = line;
        settings_.fullMenuPassword = secondLinePassword(line);
        std::string message;
        // Without a message in the line, the default that readMenuFile set beforehand remains.
        if (secondLineMessage(line, message)) settings_.blankerMessage = message;
    }
    void item(int n, std::string_view name, std::string_view commands, std::string_view password) override {
        if (!items_) return;
        model_.itemNames[n] = name;
        model_.itemCommands[n] = commands;
        model_.itemPasswords[n] = password;
    }

private:
    MenuModel& model_;
    MenuSettings& settings_;
    int displayClass_;
    bool items_;
};

void applyMouseSetting() {
    // Mouse handling is started or stopped only when the setting and menu.mouseInUse disagree, so
    // calling this after every load does not start it twice. The ratio is set each time, because
    // the speed may have changed from one digit to another.
    if (settings.mouseSpeed != '0' && !menu.mouseInUse) {
        startMouse();
        menu.mouseInUse = true;
    } else if (settings.mouseSpeed == '0' && menu.mouseInUse) {
        resetMouse();
        restoreMouseHandler();
        menu.mouseInUse = false;
    }
    if (menu.mouseInUse && inRange(settings.mouseSpeed, '1', '9'))
        setMouseRatio(mouseRatioTable[settings.mouseSpeed - '0']);
    if (console.mousePresent) limitMouseRows();
}

}  // namespace

MenuFileRead readMenuFile(TextFile& file, MenuModel& model, MenuSettings& settings, int displayClass) {
    const bool haveCommands = model.itemCommands != nullptr;
    model.itemCount = 0;
    // All 500 places are cleared, not just those in use, so nothing of the previous menu remains
    // behind a shorter one. The password and message are reset too, since a file may lack a second
    // line.
    for (int i = 1; i <= maxItems; ++i) {
        model.itemNames[i].clear();
        if (haveCommands) model.itemCommands[i].clear();
        model.itemPasswords[i].clear();
    }
    settings.fullMenuPassword.clear();
    settings.blankerMessage = "Click mouse or hit key to continue.";
    model.secondLine.clear();
    model.leftOutItems = 0;

    MenuFileRead result;
    if (textOpen(file)) {
        ModelSink sink(model, settings, displayClass, haveCommands);
        menulib::MenuReader reader(sink);
        // An empty chunk ends the loop. finish() comes after the last chunk and returns the totals
        // used below.
        for (std::string_view chunk; !(chunk = readTextChunk(file)).empty();) reader.feed(chunk);
        menulib::MenuRead read = reader.finish();
        result.error = closeText(file);
        // Without the block itemCount stays 0, which keeps the conversion and chooseCurrentItem
        // from reaching into itemCommands.
        if (haveCommands) {
            // An old menu is sorted over every item it has (see the editor).
            model.itemCount = static_cast<std::int16_t>(read.oldFormat ? read.itemsRead : read.itemCount);
            model.leftOutItems = static_cast<std::int16_t>(read.leftOut);
        }
        result.oldFormat = read.oldFormat;
        result.leftOut = read.leftOut;
    }

    // Comes after the settings line was read, because it overrides part of it, and before the
    // current item is chosen, because sorting moves the items.
    if (result.oldFormat) convertOldFormat(model, settings);
    chooseCurrentItem(model);
    return result;
}

void loadMenu(std::string_view keepItem) {
    // Copied first because the view may point into menu.itemNames, which readMenuFile clears.
    std::string kept(keepItem);
    menu.loading = true;
    menu.menuChanged = false;
    menu.firstShownItem = program.startFirstShown == 0 ? 1 : program.startFirstShown;
    program.startFirstShown = 1;
    menu.rememberedAnswer.clear();
    menu.rememberedAnswerItem = 0;
    // An empty stamp stands until a read fills it, so the stamp of the previous menu is never held
    // against this one's file.
    menu.loadedFile = FileStamp{};
    menu.lastKeyMs = pc::clock::ticksMs();   // a fresh load is as good as a look
    allocateCommandsBlock();

    // A menu that cannot be opened reads as an empty one. The bytes are
    // read whole, so what a save later checks is exactly what was read.
    TextFile file;
    std::string bytes;
    if (!isUntitled()) {
        std::string_view name = menu.menuName.view();
        // The name is cut at the first dot: "GAMES.X" becomes "GAMES", and ".X" leaves nothing, so
        // the default name is used.
        name = name.substr(0, name.find('.'));
        menu.menuName = name.empty() ? defaultMenuName : name;
        menu.loadedFileName = upperAscii(menu.menuName.view());
        if (pc::dos::readStamped(menuFilePath(menu.menuName.view()), bytes, menu.loadedFile) == 0)
            openTextBytes(file, bytes);
    }
    if (textOpen(file)) colors.colorLimit = colorLimitOfDisplay(console.displayClass);
    MenuFileRead read = readMenuFile(file, menu, settings, console.displayClass);
    if (!kept.empty() && menu.itemCommands) {
        // The first item of that name wins. If none has it, the choice made by readMenuFile
        // stands.
        for (int i = 1; i <= menu.itemCount; ++i)
            if (menu.itemNames[i] == kept) {
                menu.currentItem = static_cast<std::int16_t>(i);
                break;
            }
    }
    showLoadedMenu(read);
}

bool reloadIfChangedOnDisk() {
    // Loading again would throw away changes not yet saved, and an untitled menu has no file to
    // compare.
    if (menu.menuChanged || isUntitled()) return false;
    std::string path = menuFilePath(menu.menuName.view());
    // The folder tells cheaply whether to look at the bytes at all.
    if (!mayHaveChanged(menu.loadedFile, pc::dos::lookAt(path))) return false;
    std::string bytes;
    FileStamp now;
    pc::dos::readStamped(path, bytes, now);
    // Same bytes under a new stamp: the stamp is renewed, so the next call can stop at the cheap
    // look.
    if (sameContent(now, menu.loadedFile)) {
        menu.loadedFile = now;
        return false;
    }
    int current = menu.currentItem;
    std::string name = current >= 1 && current <= menu.itemCount ? menu.itemNames[current].str() : std::string();
    // loadMenu takes its page from startFirstShown and then resets it, so the page shown now is
    // handed over just before the call.
    program.startFirstShown = menu.firstShownItem;
    loadMenu(name);
    return true;
}

void showLoadedMenu(const MenuFileRead& read) {
    // Set here as well as in loadMenu, since this function can be called by itself. It is cleared
    // only after the last drawing step, which keeps the sounds off throughout.
    menu.loading = true;
    loadActiveColors();
    if (read.oldFormat) showMessageLine(sortingMessage);
    rebuildMenuScreen();
    applyMouseSetting();
    placeMouseOnCurrentItem();
    drawTopBar(0);
    menu.loading = false;
}

bool saveMenu() {
    if (isUntitled() && !askMenuName()) return false;
    if (!allocateCommandsBlock()) return false;
    resetFullScreen();
    showMessageLine("Saving the menu changes . . .");

    // The whole file is put together in memory, so saveFile receives finished bytes. The string is
    // declared before the TextFile that writes into it and so outlives it.
    std::string bytes;
    TextFile file;
    openTextMemory(file, bytes);
    writeMenuFile(file, menu, settings, console.displayClass);
    std::string name = upperAscii(menu.menuName.view());
    // Under a new name the file known is none: one found there was made
    // by someone else (Save As asked about the one it saw).
    if (menu.loadedFileName != name) {
        menu.loadedFile = FileStamp{};
        menu.loadedFileName = name;
    }
    SaveResult r = pc::dos::saveFile(menuFilePath(name), menu.loadedFile, bytes, askAboutChangedMenu, nullptr);
    switch (r.outcome) {
    case SaveOutcome::saved: menu.menuChanged = false; return true;
    // The user chose the other program's version: it replaces the menu in memory, on the same item
    // and page where possible. The result is false because this menu was not written.
    case SaveOutcome::loadOther: {
        int current = menu.currentItem;
        std::string item = current >= 1 && current <= menu.itemCount ? menu.itemNames[current].str() : std::string();
        program.startFirstShown = menu.firstShownItem;
        loadMenu(item);
        return false;
    }
    case SaveOutcome::cancelled: break;
    case SaveOutcome::failed:
        showMessage(r.error == SaveError::readOnlyMenu ? readOnlyMenuMessage(name + std::string(menuFileExtension))
                                                       : failureMessage(saveFailedLead, saveFailedAdvice, r.error));
        break;
    }
    // Nothing reached the disk: the menu stays marked as it was.
    return false;
}

// The order matters: buildSettingsLine updates the stored scheme, and the second line is merged
// into the model before menuFileText reads it from there.
int writeMenuFile(TextFile& file, MenuModel& model, MenuSettings& settings, int displayClass) {
    std::string line1 = buildSettingsLine(model, settings, displayClass);
    std::string fixed = secondLineFixedPart(settings.fullMenuPassword.view(), settings.blankerMessage.view());
    model.secondLine = mergeSecondLine(model.secondLine.view(), fixed);
    writeTextBytes(file, menuFileText(model, line1));
    return closeText(file);
}

std::string menuFileText(MenuModel& model, std::string_view settingsLine) {
    return menulib::menuFileBytes(settingsLine, model.secondLine.view(), ModelItems(model));
}

void sortItems() {
    showMessageLine(sortingMessage);
    if (menu.itemCount < 1 || !allocateCommandsBlock()) return;
    sortMenuItems(menu);
}

void sortMenuItems(MenuModel& model) {
    if (model.itemCount < 1 || !model.itemCommands) return;
    ModelItems items(model);
    int before = model.currentItem;
    int now = menulib::sortItems(items, before);
    // A nonzero result is the new place of the item that was current. On 0 the old number is kept
    // within the new count: 12 with 10 items left gives 10, and with none left gives 0.
    model.currentItem = static_cast<std::int16_t>(now ? now : std::min<int>(before, model.itemCount));
}
