#include "dos/core/menu_file.h"

#include <algorithm>
#include <new>
#include <string>
#include <type_traits>
#include <vector>
#include "common/menu_format.h"
#include "dos/core/console.h"
#include "dos/core/file_menu.h"
#include "dos/core/startup.h"
#include "dos/core/text_file.h"
#include "dos/tools/settings.h"
#include "dos/ui/menu_screen.h"
#include "dos/ui/message_box.h"
#include "dos/ui/screen.h"
#include "pc/memory.h"

MenuModel menu;

// The commands block holds 501 strings of 129 bytes back to back.
static_assert(sizeof(ShortString<128>) == 129, "a commands slot is 129 bytes");
static_assert(alignof(ShortString<128>) == 1, "slots are packed");
static_assert(std::is_trivially_destructible_v<ShortString<128>>, "the block is released raw");
constexpr std::size_t commandsBlockSize = (maxItems + 1) * sizeof(ShortString<128>);
static_assert(commandsBlockSize == 64629);

bool allocateCommandsBlock() {
    if (menu.itemCommands) return true;
    void* block = pc::memory::allocate(commandsBlockSize);
    if (!block) return false;
    // Slot 0 is spare, so itemCommands[n] is item n like the other arrays.
    auto* slots = static_cast<ShortString<128>*>(block);
    for (int i = 0; i <= maxItems; ++i) new (slots + i) ShortString<128>();
    menu.itemCommands = slots;
    return true;
}

void releaseCommandsBlock() {
    pc::memory::release(menu.itemCommands, commandsBlockSize);
    menu.itemCommands = nullptr;
}

namespace {

constexpr std::string_view saveFailed = "Save didn't work!  Check your disk!";

bool isUntitled() { return menu.menuName == untitledMenuName; }

std::string menuFilePath(std::string_view name) {
    return std::string(program.programDir.view()) + std::string(name) + std::string(menuFileExtension);
}

int colorLimitOfDisplay() { return console.displayClass == 1 ? 256 : 128; }
bool colorDisplay() { return console.displayClass != 0; }

bool inRange(char c, char lo, char hi) { return c >= lo && c <= hi; }

// Positions 2 to 43 of the settings line (read as padded to 60).
void readSettingsLine(std::string_view settingsLine) {
    std::string work(settingsLine.substr(0, settingsLookedAt));
    work.resize(settingsLookedAt, ' ');
    char c = settingAt(work, posPromptBeforeRun);
    if (c == '0' || c == '1') settings.promptBeforeRun = c;
    if (inRange(c = settingAt(work, posSoundVolume), '0', '9')) settings.soundVolume = c;
    if (inRange(c = settingAt(work, posMouseSpeed), '0', '9')) settings.mouseSpeed = c;
    if (inRange(c = settingAt(work, posBlankerDelay), '0', '9')) settings.blankerDelay = c;
    if (inRange(c = settingAt(work, posColorScheme), '0', ':')) settings.storedColorScheme = c;
    if (settingAt(work, posSlowScreen) == '0') settings.slowScreen = false;
    if (inRange(c = settingAt(work, posDefaultMode), '1', '4')) settings.defaultMode = c;
    if (inRange(c = settingAt(work, posBlankerStyle), '1', '7')) settings.blankerStyle = c;

    colors.colorLimit = colorLimitOfDisplay();
    decodeCustomColors(work, settings.customColors, colors.colorLimit);

    settings.acrossThenDown = settingAt(work, posAcrossThenDown) == '1';
    settings.singleSpacing = settingAt(work, posSingleSpacing) != '0';
    settings.numLockOff = settingAt(work, posNumLockOff) != '0';
    for (int i = 0; i < windowsSettingsCount; ++i) menu.windowsSettings[i] = settingAt(work, posWindowsSettings + i);

    checkCustomColors();
    if (settings.storedColorScheme == '0') settings.colorScheme = '0';
    else if (colorDisplay()) settings.colorScheme = settings.storedColorScheme;
    loadActiveColors();
}

std::string buildSettingsLine() {
    std::string line(dosSettingsLength, ' ');
    putSetting(line, posFormatMark, formatMark);
    putSetting(line, posPromptBeforeRun, settings.promptBeforeRun);
    putSetting(line, posSoundVolume, settings.soundVolume);
    putSetting(line, posMouseSpeed, settings.mouseSpeed);
    putSetting(line, posBlankerDelay, settings.blankerDelay);
    if (colorDisplay()) settings.storedColorScheme = settings.colorScheme;
    putSetting(line, posColorScheme, settings.storedColorScheme);
    putSetting(line, posSlowScreen, settings.slowScreen ? '1' : '0');
    putSetting(line, posDefaultMode, settings.defaultMode);
    putSetting(line, posBlankerStyle, settings.blankerStyle);
    putCustomColors(line, settings.customColors);
    putSetting(line, posAcrossThenDown, settings.acrossThenDown ? '1' : '0');
    putSetting(line, posSingleSpacing, settings.singleSpacing ? '1' : '0');
    putSetting(line, posNumLockOff, settings.numLockOff ? '1' : '0');
    for (int i = 0; i < windowsSettingsCount; ++i) putSetting(line, posWindowsSettings + i, menu.windowsSettings[i]);
    return line;
}

void convertOldFormat() {
    settings.acrossThenDown = true;
    for (int i = 1; i <= menu.itemCount; ++i) {
        ShortString<128>& commands = menu.itemCommands[i];
        if (commands == "~~~~") commands = "DOS";
        std::string upper = upperAscii(commands.view());
        if (upper == "ZEL" || upper == "ZELLITE") menu.itemNames[i].clear();
    }
    sortItems();
    if (menu.itemCount < 37) settings.singleSpacing = false;
}

void chooseCurrentItem() {
    if (menu.itemCount == 0) {
        menu.currentItem = 0;
        menu.firstShownItem = 0;
        return;
    }
    if (menu.currentItem <= 0 || menu.currentItem > menu.itemCount) {
        menu.currentItem = 1;
        return;
    }
    for (int i = menu.currentItem; i <= menu.itemCount; ++i)
        if (!menu.itemCommands[i].empty()) {
            menu.currentItem = static_cast<std::int16_t>(i);
            return;
        }
}

void applyMouseSetting() {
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

void loadMenu() {
    menu.loading = true;
    menu.menuChanged = false;
    menu.firstShownItem = program.startFirstShown == 0 ? 1 : program.startFirstShown;
    program.startFirstShown = 1;
    menu.rememberedAnswer.clear();
    menu.rememberedAnswerItem = 0;
    menu.itemCount = 0;
    bool haveCommands = allocateCommandsBlock();

    TextFile file;
    bool open = false;
    if (!isUntitled()) {
        std::string_view name = menu.menuName.view();
        name = name.substr(0, name.find('.'));
        menu.menuName = name.empty() ? defaultMenuName : name;
        open = openTextRead(file, menuFilePath(menu.menuName.view())) == 0;
    }

    for (int i = 1; i <= maxItems; ++i) {
        menu.itemNames[i].clear();
        if (haveCommands) menu.itemCommands[i].clear();
        menu.itemPasswords[i].clear();
    }
    settings.fullMenuPassword.clear();
    settings.blankerMessage = "Click mouse or hit key to continue.";

    loadActiveColors();
    menu.secondLine.clear();
    ShortString<255> settingsLine;

    if (open) {
        readLine(file, settingsLine);
        readSettingsLine(settingsLine.view());

        readLine(file, menu.secondLine);
        settings.fullMenuPassword = secondLinePassword(menu.secondLine.view());
        std::string message;
        if (secondLineMessage(menu.secondLine.view(), message)) settings.blankerMessage = message;

        while (haveCommands && !textEof(file) && menu.itemCount < maxItems) {
            int n = ++menu.itemCount;
            readLine(file, menu.itemNames[n]);
            readLine(file, menu.itemCommands[n]);
            readLine(file, menu.itemPasswords[n]);
        }
        closeText(file);
        while (menu.itemCount > 0 && normaliseName(menu.itemNames[menu.itemCount].view()).empty()) --menu.itemCount;
    }

    if (isOldFormat(settingsLine.view())) convertOldFormat();
    chooseCurrentItem();

    rebuildMenuScreen();
    applyMouseSetting();
    placeMouseOnCurrentItem();
    drawTopBar(0);
    menu.loading = false;
}

void saveMenu() {
    if (isUntitled() && !askMenuName()) return;
    if (!allocateCommandsBlock()) return;
    resetFullScreen();
    showMessageLine("Saving the menu changes . . .");
    menu.menuChanged = false;

    TextFile file;
    if (openTextWrite(file, menuFilePath(upperAscii(menu.menuName.view()))) != 0) {
        showMessage(saveFailed);
        return;
    }
    writeTextLine(file, buildSettingsLine());

    std::string fixed = secondLineFixedPart(settings.fullMenuPassword.view(), settings.blankerMessage.view());
    menu.secondLine = mergeSecondLine(menu.secondLine.view(), fixed);
    writeTextLine(file, menu.secondLine.view());

    for (int i = 1; i <= menu.itemCount; ++i) {
        writeTextLine(file, menu.itemNames[i].view());
        writeTextLine(file, menu.itemCommands[i].view());
        if (writeTextLine(file, menu.itemPasswords[i].view()) != 0) break;
    }
    if (closeText(file) != 0) showMessage(saveFailed);
}

void sortItems() {
    showMessageLine("Alphabetizing menu items . . .");
    if (menu.itemCount < 1 || !allocateCommandsBlock()) return;
    int count = std::min<int>(menu.itemCount, maxItems);
    for (int i = 1; i <= count; ++i)
        if (menu.itemNames[i].empty()) menu.itemNames[i] = std::string_view(&emptyNameKey, 1);

    if (count > 1) {
        // order[k] is the item that goes to place k + 1.
        std::vector<std::int16_t> order(count);
        for (int k = 0; k < count; ++k) order[k] = static_cast<std::int16_t>(k + 1);
        std::stable_sort(order.begin(), order.end(), [](std::int16_t a, std::int16_t b) {
            return itemNameLess(menu.itemNames[a].view(), menu.itemNames[b].view());
        });
        std::int16_t newCurrent = menu.currentItem;
        std::vector<bool> placed(count + 1, false);
        for (int start = 1; start <= count; ++start) {
            if (placed[start]) continue;
            if (order[start - 1] == start) {
                placed[start] = true;
                if (menu.currentItem == start) newCurrent = static_cast<std::int16_t>(start);
                continue;
            }
            // Follow the cycle through start, carrying the first item along.
            ShortString<32> name = menu.itemNames[start];
            ShortString<128> commands = menu.itemCommands[start];
            ShortString<8> password = menu.itemPasswords[start];
            int place = start;
            for (;;) {
                placed[place] = true;
                int from = order[place - 1];
                if (menu.currentItem == from) newCurrent = static_cast<std::int16_t>(place);
                if (from == start) {
                    menu.itemNames[place] = name;
                    menu.itemCommands[place] = commands;
                    menu.itemPasswords[place] = password;
                    break;
                }
                menu.itemNames[place] = menu.itemNames[from];
                menu.itemCommands[place] = menu.itemCommands[from];
                menu.itemPasswords[place] = menu.itemPasswords[from];
                place = from;
            }
        }
        menu.currentItem = newCurrent;
    }

    while (menu.itemCount > 0 && menu.itemNames[menu.itemCount].at1(1) == emptyNameKey) --menu.itemCount;
    if (menu.currentItem > menu.itemCount) menu.currentItem = menu.itemCount;
}
