#include "dos/services/menu_file.h"

#include <string>
#include "common/menu_format.h"
#include "common/menu_io.h"
#include "dos/model/program.h"
#include "dos/model/settings.h"
#include "dos/services/text_file.h"

namespace zel {

using namespace menulib;

std::string menuFilePath(std::string_view name) {
    return std::string(program.programDir.view()) + std::string(name) + std::string(menuFileExtension);
}

int colorLimitOfDisplay(int displayClass) { return displayClass == 1 ? 256 : 128; }

namespace {


bool inRange(char c, char lo, char hi) { return c >= lo && c <= hi; }

// Positions 2 to 43 of the settings line (read as padded to 60).
void readSettingsLine(std::string_view settingsLine, MenuModel& model, MenuSettings& settings, int displayClass) {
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

    decodeCustomColors(work, settings.customColors, colorLimitOfDisplay(displayClass));

    settings.acrossThenDown = settingAt(work, posAcrossThenDown) == '1';
    settings.singleSpacing = settingAt(work, posSingleSpacing) != '0';
    settings.numLockOff = settingAt(work, posNumLockOff) != '0';
    for (int i = 0; i < windowsSettingsCount; ++i) model.windowsSettings[i] = settingAt(work, posWindowsSettings + i);

    checkCustomColors(settings);
    if (settings.storedColorScheme == '0') settings.colorScheme = '0';
    else if (displayClass != 0) settings.colorScheme = settings.storedColorScheme;
}

std::string buildSettingsLine(const MenuModel& model, MenuSettings& settings, int displayClass) {
    std::string line(dosSettingsLength, ' ');
    putSetting(line, posFormatMark, formatMark);
    putSetting(line, posPromptBeforeRun, settings.promptBeforeRun);
    putSetting(line, posSoundVolume, settings.soundVolume);
    putSetting(line, posMouseSpeed, settings.mouseSpeed);
    putSetting(line, posBlankerDelay, settings.blankerDelay);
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

void convertOldFormat(MenuModel& model, MenuSettings& settings) {
    settings.acrossThenDown = true;
    for (int i = 1; i <= model.itemCount; ++i) {
        ShortString<128>& commands = model.itemCommands[i];
        if (commands == "~~~~") commands = "DOS";
        std::string upper = upperAscii(commands.view());
        if (upper == "ZEL" || upper == "ZELLITE") model.itemNames[i].clear();
    }
    sortMenuItems(model);
    if (model.itemCount < 37) settings.singleSpacing = false;
}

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

// The reader's parts into the model and the settings.
class ModelSink final : public menulib::MenuSink {
public:
    ModelSink(MenuModel& model, MenuSettings& settings, int displayClass, bool items)
        : model_(model), settings_(settings), displayClass_(displayClass), items_(items) {}
    void settingsLine(std::string_view line) override { readSettingsLine(line, model_, settings_, displayClass_); }
    void secondLine(std::string_view line) override {
        model_.secondLine = line;
        settings_.fullMenuPassword = secondLinePassword(line);
        std::string message;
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

}  // namespace

MenuFileRead readMenuFile(TextFile& file, MenuModel& model, MenuSettings& settings, int displayClass) {
    const bool haveCommands = bool(model.itemCommands);
    model.itemCount = 0;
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
        for (std::string_view chunk; !(chunk = readTextChunk(file)).empty();) reader.feed(chunk);
        menulib::MenuRead read = reader.finish();
        result.error = closeText(file);
        if (haveCommands) {
            // An old menu is sorted over every item it has (see the editor).
            model.itemCount = static_cast<std::int16_t>(read.oldFormat ? read.itemsRead : read.itemCount);
            model.leftOutItems = static_cast<std::int16_t>(read.leftOut);
        }
        result.oldFormat = read.oldFormat;
        result.leftOut = read.leftOut;
    }

    if (result.oldFormat) convertOldFormat(model, settings);
    chooseCurrentItem(model);
    return result;
}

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

}  // namespace zel
