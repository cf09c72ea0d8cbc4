/*
 * Fills the global menu from its file and puts it on the screen. loadMenu resets the state that
 * belongs to one menu, reads the bytes together with their stamp, lets readMenuFile take them
 * apart and passes the result to showLoadedMenu. reloadIfChangedOnDisk holds the stamp kept in
 * menu.loadedFile against the disk and goes through loadMenu again only when the content differs.
 */
#include "dos/features/menu_load.h"
#include <string>
#include "common/menu_messages.h"
#include "common/menu_format.h"
#include "dos/model/menu.h"
#include "dos/model/program.h"
#include "dos/model/settings.h"
#include "dos/services/console.h"
#include "dos/services/menu_file.h"
#include "dos/services/text_file.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/message_box.h"
#include "dos/widgets/screen.h"
#include "pc/clock.h"
#include "pc/dos.h"

namespace zel {

using namespace menulib;

namespace {

constexpr std::string_view sortingMessage = "Alphabetizing menu items . . .";

bool isUntitled() { return menu.menuName == untitledMenuName; }

}  // namespace

void loadMenu(std::string_view keepItem) {
    std::string kept(keepItem);
    menu.loading = true;
    menu.menuChanged = false;
    // The start page is used once: 0 counts as item 1, and the line below sets it back to 1, so a
    // caller that wants to keep its page must set startFirstShown before each load.
    menu.firstShownItem = program.startFirstShown == 0 ? 1 : program.startFirstShown;
    program.startFirstShown = 1;
    menu.rememberedAnswer.clear();
    menu.rememberedAnswerItem = 0;
    menu.loadedFile = FileStamp{};
    menu.lastKeyMs = pc::clock::ticksMs();   // a fresh load is as good as a look
    allocateCommandsBlock();

    // A menu that cannot be opened reads as an empty one. The bytes are
    // read whole, so what a save later checks is exactly what was read.
    TextFile file;
    std::string bytes;
    if (!isUntitled()) {
        std::string_view name = menu.menuName.view();
        name = name.substr(0, name.find('.'));
        menu.menuName = name.empty() ? defaultMenuName : name;
        menu.loadedFileName = upperAscii(menu.menuName.view());
        if (pc::dos::readStamped(menuFilePath(menu.menuName.view()), bytes, menu.loadedFile) == 0)
            openTextBytes(file, bytes);
    }
    if (textOpen(file)) colors.colorLimit = colorLimitOfDisplay(console.displayClass);
    MenuFileRead read = readMenuFile(file, menu, settings, console.displayClass);
    // Names may occur twice. If items 3 and 7 are both "Edit" and the read leaves 7 current, 7
    // stays; without this test the search below would jump to 3.
    bool stays = menu.currentItem >= 1 && menu.currentItem <= menu.itemCount && menu.itemNames[menu.currentItem] == kept;
    if (!kept.empty() && menu.itemCommands && !stays) {
        for (int i = 1; i <= menu.itemCount; ++i)
            if (menu.itemNames[i] == kept) {
                menu.currentItem = static_cast<std::int16_t>(i);
                break;
            }
    }
    if (menu.leftOutItems > 0) menu.leftOutFile = upperAscii(menu.menuName.view());
    showLoadedMenu(read);
    if (menu.leftOutItems > 0) showMessage(menulib::itemsLeftOutMessage(menu.leftOutItems));
}

bool reloadIfChangedOnDisk() {
    if (menu.menuChanged || isUntitled()) return false;
    std::string path = menuFilePath(menu.menuName.view());
    // The folder tells cheaply whether to look at the bytes at all.
    if (!mayHaveChanged(menu.loadedFile, pc::dos::lookAt(path))) return false;
    std::string bytes;
    FileStamp now;
    pc::dos::readStamped(path, bytes, now);
    // The file was touched but holds the same bytes. Taking over the new stamp spares the next
    // call another full read.
    if (sameContent(now, menu.loadedFile)) {
        menu.loadedFile = now;
        return false;
    }
    // The name is copied out before loadMenu refills the arrays. With no valid current item it is
    // empty, which makes loadMenu skip its search.
    int current = menu.currentItem;
    std::string name = current >= 1 && current <= menu.itemCount ? menu.itemNames[current].str() : std::string();
    program.startFirstShown = menu.firstShownItem;
    loadMenu(name);
    return true;
}

void showLoadedMenu(const MenuFileRead& read) {
    menu.loading = true;
    loadActiveColors();
    if (read.oldFormat) showMessageLine(sortingMessage);
    rebuildMenuScreen();
    applyMouseSetting();
    placeMouseOnCurrentItem();
    drawTopBar(0);
    menu.loading = false;
}

void sortItems() {
    showMessageLine(sortingMessage);
    if (menu.itemCount < 1 || !allocateCommandsBlock()) return;
    sortMenuItems(menu);
}

}  // namespace zel
