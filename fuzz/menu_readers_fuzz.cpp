// The same bytes as a menu file for the three programs: the terminal menu,
// the Windows editor and the Windows shell must agree on what the items are
// (names, commands, passwords, in order) and on how many were left out. An
// old menu is sorted by the terminal menu and the editor (and converted by
// the terminal menu alone, where an item's commands are ~~~~, ZEL or
// ZELLITE), while the shell lists it in file order without its empty names.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>
#include "common/menu_io.h"
#include "dos/services/menu_file.h"
#include "dos/services/text_file.h"
#include "dos/model/settings.h"
#include "fuzz/fuzz_check.h"
#include "winedit/editor_model.h"
#include "winshell/shell_menu.h"

using namespace zelw;
using namespace zel;
using namespace menulib;

namespace {

using Item = std::tuple<std::string, std::string, std::string>;
using Items = std::vector<Item>;

const std::string& scratchFile() {
    static const std::string path = [] {
        char pattern[] = "/tmp/zel-readersfuzz-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd < 0) std::abort();
        close(fd);
        return std::string(pattern);
    }();
    static struct Remover {
        ~Remover() { unlink(path.c_str()); }
    } remover;
    return path;
}

Items terminalItems(std::string_view bytes, int& leftOut) {
    static const bool block = allocateCommandsBlock();
    FUZZ_CHECK(block);
    TextFile file;
    openTextBytes(file, bytes);
    settings = MenuSettings{};
    menu.currentItem = 1;
    MenuFileRead read = readMenuFile(file, menu, settings, 1);
    leftOut = read.leftOut;
    FUZZ_CHECK(menu.leftOutItems == read.leftOut);
    Items items;
    for (int i = 1; i <= menu.itemCount; ++i)
        items.emplace_back(menu.itemNames[i].str(), menu.itemCommands[i].str(), menu.itemPasswords[i].str());
    return items;
}

Items editorItems(const std::string& path, int& leftOut) {
    static const bool block = zelwedit::allocateItems();
    FUZZ_CHECK(block);
    zelwedit::editor.currentItem = 1;
    FUZZ_CHECK(zelwedit::readMenuFile(path));
    leftOut = zelwedit::editor.leftOutItems;
    Items items;
    const zelwedit::EditorItems& it = *zelwedit::editor.items;
    for (int i = 1; i <= zelwedit::editor.itemCount; ++i)
        items.emplace_back(it.names[i].str(), it.commands[i].str(), it.passwords[i].str());
    return items;
}

Items shellItems(const std::string& path, int& leftOut) {
    readShellMenu(path.c_str());
    FUZZ_CHECK(shellMenu.opened);
    leftOut = shellMenu.leftOut;
    Items items;
    for (int i = 0; i < shellMenu.nameCount; ++i)
        items.emplace_back(shellMenu.names[i].str(), shellMenu.lines[i].commands.str(), shellMenu.lines[i].password.str());
    return items;
}

// The file's items as they stand, for the old format's conversion.
struct FileItems final : menulib::MenuSink {
    Items items;
    void settingsLine(std::string_view) override {}
    void secondLine(std::string_view) override {}
    void item(int, std::string_view name, std::string_view commands, std::string_view password) override {
        items.emplace_back(name, commands, password);
    }
};

bool convertedByTheTerminal(const Items& items) {
    for (const Item& item : items) {
        std::string upper = upperAscii(std::get<1>(item));
        if (upper == "~~~~" || upper == "ZEL" || upper == "ZELLITE") return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = scratchFile();
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    int terminalLeft = 0, editorLeft = 0, shellLeft = 0;
    const Items terminal = terminalItems(bytes, terminalLeft);
    const Items editor = editorItems(path, editorLeft);
    const Items shell = shellItems(path, shellLeft);
    FUZZ_CHECK(terminalLeft == editorLeft && editorLeft == shellLeft);

    if (!menulib::isOldFormat(bytes.substr(0, bytes.find_first_of("\r\n")))) {
        FUZZ_CHECK(terminal == editor);
        FUZZ_CHECK(editor == shell);
        return 0;
    }
    // An old menu: the shell lists what the file holds; the other two sort it.
    for (const Item& item : shell) FUZZ_CHECK(!std::get<0>(item).empty());
    FileItems file;
    menulib::readMenuBytes(bytes, file);
    if (!convertedByTheTerminal(file.items)) FUZZ_CHECK(terminal == editor);
    return 0;
}
