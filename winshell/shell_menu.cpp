#include "winshell/shell_menu.h"

#include "common/menu_io.h"

#include <cstdio>
#include <optional>
#include <cstring>
#include <new>
#include <utility>

namespace zelw {

using namespace wincommon;
using namespace menulib;

ShellMenuFile shellMenu;
ItemStore itemStore;

namespace {

// Positions past the end read as blanks, as the other programs read them.
void takeSettings(std::string_view line1) {
    shellMenu.oldFormat = isOldFormat(line1);
    shellMenu.confirmMode = settingAt(line1, posPromptBeforeRun);
    char after = settingAt(line1, posAfterRunAction);
    if (after == '1' || after == '2') shellMenu.afterLaunch = after;
    int t = colorLetterIndex(settingAt(line1, posShellTextColor));
    int b = colorLetterIndex(settingAt(line1, posShellBackColor));
    shellMenu.textColor = static_cast<std::uint8_t>(t < 0 ? 16 : t);
    shellMenu.backgroundColor = static_cast<std::uint8_t>(b < 0 ? 16 : b);
}

bool skipped(const Text& name) {
    // Only the old format drops unnamed records; otherwise an empty name is listed and takes an
    // item number.
    return shellMenu.oldFormat && (name.empty() || (name.size() == 1 && name[0] == emptyNameKey));
}

// The reader's parts into shellMenu: item n at place n - 1, before the
// old format's empty names are taken out.
class ShellSink final : public menulib::MenuSink {
public:
    // Comes first, once the file is open.
    void settingsLine(std::string_view line) override {
        shellMenu.opened = true;
        freeItemStore();
        shellMenu.textColor = 16;
        shellMenu.backgroundColor = 16;
        shellMenu.font = FontField{};
        takeSettings(line);
    }
    void secondLine(std::string_view line) override {
        if (line.size() > static_cast<std::size_t>(secondLineFixedLength)) shellMenu.font = readFontField(line);
        if (!line.empty()) shellMenu.menuPassword = line.substr(0, itemPasswordWidth);
    }
    void item(int n, std::string_view name, std::string_view commands, std::string_view password) override {
        shellMenu.names[n - 1] = name;
        shellMenu.lines[n - 1].commands = commands;
        shellMenu.lines[n - 1].password = password;
    }
};

}  // namespace

void resetShellMenu() {
    shellMenu.opened = false;
    shellMenu.oldFormat = false;
    shellMenu.confirmMode = ' ';
    shellMenu.afterLaunch = '0';
    shellMenu.textColor = 16;
    shellMenu.backgroundColor = 16;
    shellMenu.menuPassword.clear();
    shellMenu.font = FontField{};
    for (int i = 0; i < shellMenu.nameCount; ++i) {
        shellMenu.names[i].clear();
        shellMenu.lines[i].commands.clear();
        shellMenu.lines[i].password.clear();
    }
    shellMenu.nameCount = 0;
    shellMenu.leftOut = 0;
}

void freeItemStore() {
    itemStore.commandBlock.reset();
    itemStore.passwordBlock.reset();
    itemStore.commandSize = itemStore.passwordSize = 0;
    itemStore.itemCount = 0;
}

void readShellMenu(const char* path) {
    shellMenu.opened = false;
    shellMenu.nameCount = 0;
    shellMenu.leftOut = 0;
    shellMenu.menuPassword.clear();
    shellMenu.confirmMode = ' ';
    shellMenu.afterLaunch = '0';
    itemStore.itemCount = 0;

    ShellSink sink;
    std::optional<menulib::MenuRead> read = menulib::readMenuPath(path, sink);
    if (!read) return;
    shellMenu.leftOut = read->leftOut;

    std::size_t commandSize = 0, passwordSize = 0;
    for (int i = 0; i < read->itemCount; ++i) {
        if (skipped(shellMenu.names[i])) continue;
        int at = shellMenu.nameCount++;
        if (at != i) {
            shellMenu.names[at] = shellMenu.names[i];
            shellMenu.lines[at] = shellMenu.lines[i];
        }
        commandSize += shellMenu.lines[at].commands.size() + 1;
        passwordSize += shellMenu.lines[at].password.size() + 1;
    }

    // Memory that cannot be had leaves the store empty.
    std::unique_ptr<char[]> commandBlock(commandSize ? new (std::nothrow) char[commandSize] : nullptr);
    std::unique_ptr<char[]> passwordBlock(passwordSize ? new (std::nothrow) char[passwordSize] : nullptr);
    if ((commandSize && !commandBlock) || (passwordSize && !passwordBlock)) return;
    char* commands = commandBlock.get();
    char* passwords = passwordBlock.get();
    itemStore.commandBlock = std::move(commandBlock);
    itemStore.passwordBlock = std::move(passwordBlock);
    itemStore.commandSize = commandSize;
    itemStore.passwordSize = passwordSize;
    std::size_t c = 0, p = 0;
    for (int i = 0; i < shellMenu.nameCount; ++i) {
        const ShellMenuLines& item = shellMenu.lines[i];
        itemStore.commandOffset[i + 1] = static_cast<std::uint32_t>(c);
        std::memcpy(commands + c, item.commands.data, item.commands.size());
        c += item.commands.size();
        commands[c++] = '\0';
        itemStore.passwordOffset[i + 1] = static_cast<std::uint32_t>(p);
        std::memcpy(passwords + p, item.password.data, item.password.size());
        p += item.password.size();
        passwords[p++] = '\0';
    }
    itemStore.itemCount = shellMenu.nameCount;
}

const char* storedCommands(int item) {
    if (item < 1 || item > itemStore.itemCount || !itemStore.commandBlock) return "";
    return itemStore.commandBlock.get() + itemStore.commandOffset[item];
}

const char* storedPassword(int item) {
    if (item < 1 || item > itemStore.itemCount || !itemStore.passwordBlock) return "";
    return itemStore.passwordBlock.get() + itemStore.passwordOffset[item];
}

}  // namespace zelw
