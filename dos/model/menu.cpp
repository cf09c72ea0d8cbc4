#include "dos/model/menu.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include "common/menu_io.h"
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

void sortMenuItems(MenuModel& model) {
    if (model.itemCount < 1 || !model.itemCommands) return;
    ModelItems items(model);
    int before = model.currentItem;
    int now = menulib::sortItems(items, before);
    model.currentItem = static_cast<std::int16_t>(now ? now : std::min<int>(before, model.itemCount));
}
