/*
 * Loads a menu file into two globals: shellMenu takes the settings and the name list, itemStore
 * the commands and passwords. A load reads two header lines, then records of three lines (name,
 * commands, password), and finally packs the last two into one block each. Item numbers passed to
 * the lookups start at 1 and match names[item - 1]. Pointers they return into a block die at
 * freeItemStore or the next load that opens its file.
 */
#include "winshell/shell_menu.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

ShellMenuFile shellMenu;
ItemStore itemStore;

namespace {

constexpr std::size_t lineWidth = 255;

// Reads one line, ended by CR LF, LF or CR; keeps lineWidth characters.
bool readLine(std::FILE* f, Text& line) {
    line.clear();
    int c = std::fgetc(f);
    // End of file counts as no line only before the first character; an unterminated last line and
    // an empty line both return true.
    if (c == EOF) return false;
    while (c != EOF && c != '\n' && c != '\r') {
        line += static_cast<char>(c);
        c = std::fgetc(f);
    }
    if (c == '\r') {
        int next = std::fgetc(f);
        // After a lone CR this character already belongs to the next line, so it goes back.
        if (next != '\n' && next != EOF) std::ungetc(next, f);
    }
    return true;
}

void takeSettings(std::string_view line1) {
    std::string line(line1);
    // Padding lets short lines pass the size tests below: a 10-character line becomes 60, its
    // missing positions read as blanks, and afterLaunch keeps its value. The format test still
    // gets the unpadded line1.
    if (line.size() < 50) line.resize(60, ' ');
    shellMenu.oldFormat = isOldFormat(line1);
    if (line.size() > 1) shellMenu.confirmMode = line[1];
    if (line.size() > 39) {
        char a = line[posAfterRunAction - 1];
        if (a == '1' || a == '2') shellMenu.afterLaunch = a;
    }
    if (line.size() > 40) {
        int t = colorLetterIndex(line[posShellTextColor - 1]);
        int b = colorLetterIndex(line[posShellBackColor - 1]);
        shellMenu.textColor = static_cast<std::uint8_t>(t < 0 ? 16 : t);
        shellMenu.backgroundColor = static_cast<std::uint8_t>(b < 0 ? 16 : b);
    }
}

bool skipped(const Text& name) {
    // Only the old format drops unnamed records; otherwise an empty name is listed and takes an
    // item number.
    return shellMenu.oldFormat && (name.empty() || (name.size() == 1 && name[0] == emptyNameKey));
}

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
    // nameCount bounds this loop, so it must be zeroed after it.
    for (int i = 0; i < shellMenu.nameCount; ++i) {
        shellMenu.names[i].clear();
        shellMenu.lines[i].commands.clear();
        shellMenu.lines[i].password.clear();
    }
    shellMenu.nameCount = 0;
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
    shellMenu.menuPassword.clear();
    shellMenu.confirmMode = ' ';
    shellMenu.afterLaunch = '0';
    // Done before the open, so after a failed open the lookups return "" even though the old
    // blocks are still held.
    itemStore.itemCount = 0;

    std::FILE* f = std::fopen(path, "rb");
    if (!f) return;
    shellMenu.opened = true;
    freeItemStore();
    shellMenu.textColor = 16;
    shellMenu.backgroundColor = 16;
    shellMenu.oldFormat = false;

    Text line;
    if (readLine(f, line)) takeSettings(line.view());
    shellMenu.font = FontField{};
    if (readLine(f, line)) {
        if (line.size() > static_cast<std::size_t>(secondLineFixedLength)) shellMenu.font = readFontField(line.view());
        if (!line.empty()) shellMenu.menuPassword = line.view().substr(0, 8);
    }

    std::size_t commandSize = 0, passwordSize = 0;
    Text name;
    // The count is tested first, so a full list neither consumes another line nor indexes past the
    // arrays.
    while (shellMenu.nameCount < maxMenuItems && readLine(f, name)) {
        ShellMenuLines& item = shellMenu.lines[shellMenu.nameCount];
        bool gotCommands = readLine(f, item.commands);
        if (!gotCommands) item.commands.clear();
        // A file ending inside a record still yields the item, with the lines it lacks empty.
        if (!gotCommands || !readLine(f, item.password)) item.password.clear();
        // The slot is not advanced, so the next record overwrites these lines.
        if (skipped(name)) continue;
        shellMenu.names[shellMenu.nameCount++] = name;
        commandSize += item.commands.size() + 1;
        passwordSize += item.password.size() + 1;
    }
    std::fclose(f);

    // Memory that cannot be had leaves the store empty.
    std::unique_ptr<char[]> commandBlock(commandSize ? new (std::nothrow) char[commandSize] : nullptr);
    std::unique_ptr<char[]> passwordBlock(passwordSize ? new (std::nothrow) char[passwordSize] : nullptr);
    // The names stay listed, but itemCount is still 0; a block that was obtained is freed on
    // return.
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
        // Commands "dir" and "cls" need 4 + 4 = 8 bytes and get offsets 0 and 4, at indexes 1 and
        // 2.
        itemStore.commandOffset[i + 1] = static_cast<std::uint32_t>(c);
        std::memcpy(commands + c, item.commands.data, item.commands.size());
        c += item.commands.size();
        commands[c++] = '\0';
        itemStore.passwordOffset[i + 1] = static_cast<std::uint32_t>(p);
        std::memcpy(passwords + p, item.password.data, item.password.size());
        p += item.password.size();
        passwords[p++] = '\0';
    }
    // Set last, once every offset and string is in place.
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
