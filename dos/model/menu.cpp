#include "dos/model/menu.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include "common/menu_io.h"
#include "pc/memory.h"

namespace zel {

using namespace menulib;

MenuModel menu;

// The commands block holds 501 strings of 129 bytes back to back.
static_assert(sizeof(ShortString<128>) == 129, "a commands slot is 129 bytes");
static_assert(alignof(ShortString<128>) == 1, "slots are packed");

bool allocateCommandsBlock() {
    // Slot 0 is spare, so itemCommands[n] is item n like the other arrays.
    if (!menu.itemCommands) menu.itemCommands = pc::memory::Block<ShortString<128>>::take(maxItems + 1);
    return bool(menu.itemCommands);
}

void sortMenuItems(MenuModel& model) {
    if (model.itemCount < 1 || !model.itemCommands) return;
    ModelItems items(model);
    int before = model.currentItem;
    int now = menulib::sortItems(items, before);
    model.currentItem = static_cast<std::int16_t>(now ? now : std::min<int>(before, model.itemCount));
}

}  // namespace zel
