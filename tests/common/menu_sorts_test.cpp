// The terminal menu's and the Windows editor's sorts in one program: both are
// the one sort of the menu library, so the same items come out alike.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include "dos/services/menu_file.h"
#include "winedit/editor_model.h"

using namespace zel;

// Passwords carry the item's number before the sort, so they show which item landed where. With so
// few names, and several alike but for case, ties are frequent, and both sorts must break them the
// same way.
TEST(MenuSorts, TheTerminalMenuAndTheEditorSortAlike) {
    // Both programs keep their items in blocks that must be allocated before the loops below write
    // to them.
    ASSERT_TRUE(allocateCommandsBlock());
    ASSERT_TRUE(zelwedit::allocateItems());
    // A fixed seed gives the same menus in each run, so a failing round can be repeated.
    std::mt19937 random(11);
    const char* pool[] = {"  Title", "Word", "word", "WORD", "apple", "", " ", "\\bad", "\xFF", "Zed", "1"};
    for (int round = 0; round < 40; ++round) {
        int n = 1 + static_cast<int>(random() % 60);
        menu.itemCount = static_cast<std::int16_t>(n);
        zelwedit::editor.itemCount = n;
        for (int i = 1; i <= n; ++i) {
            std::string name = pool[random() % std::size(pool)];
            // About one item in four gets commands of only "~ ", the others a RUN with their
            // number.
            std::string commands = random() % 4 ? "RUN" + std::to_string(i) : std::string("~ ");
            menu.itemNames[i] = name;
            menu.itemCommands[i] = commands;
            menu.itemPasswords[i] = std::to_string(i);
            zelwedit::editor.items->names[i] = name;
            zelwedit::editor.items->commands[i] = commands;
            zelwedit::editor.items->passwords[i] = std::to_string(i);
        }
        menu.currentItem = 1;
        zelwedit::editor.currentItem = 1;
        sortMenuItems(menu);
        zelwedit::sortItems();
        // Compared first and fatally, because the loop below uses one count to index both lists.
        ASSERT_EQ(menu.itemCount, zelwedit::editor.itemCount) << round;
        for (int i = 1; i <= menu.itemCount; ++i) {
            EXPECT_EQ(menu.itemNames[i].view(), zelwedit::editor.items->names[i].view()) << round << " " << i;
            EXPECT_EQ(menu.itemPasswords[i].view(), zelwedit::editor.items->passwords[i].view()) << round << " " << i;
        }
    }
    // The editor is a global object, so its items would otherwise stay behind for later tests.
    zelwedit::resetEditor();
}
