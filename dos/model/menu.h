// The menu in memory: its items, the highlight and the page shown.
#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include "common/menu_io.h"
#include "common/menu_save.h"
#include "common/short_string.h"
#include "pc/memory.h"

namespace zel {

constexpr int maxItems = 500;

struct MenuModel {
    menulib::ShortString<8> menuName = "MAINMENU";
    std::int16_t itemCount = 0;
    menulib::ShortString<32> itemNames[maxItems + 1];       // 1..500
    pc::memory::Block<menulib::ShortString<128>> itemCommands;   // 501 x 129 bytes, 1..500
    menulib::ShortString<8> itemPasswords[maxItems + 1];
    menulib::ShortString<255> secondLine;
    char windowsSettings[5] = {' ', ' ', ' ', ' ', ' '};
    std::int16_t currentItem = 0;
    std::int16_t firstShownItem = 0;
    bool menuChanged = false;
    menulib::ShortString<40> rememberedAnswer;
    std::int16_t rememberedAnswerItem = 0;
    bool loading = false;          // sound effects stay silent while set
    bool mouseInUse = false;       // the program's mouse handling is on
    menulib::FileStamp loadedFile;          // the menu's file as it was loaded or last saved
    menulib::ShortString<8> loadedFileName; // the name of that file, upper case
    std::uint64_t lastKeyMs = 0;   // when the user last typed on the menu screen, or it was loaded
    std::int16_t leftOutItems = 0; // items of the file after the 500th: a save drops them
    menulib::ShortString<8> leftOutFile;    // the file they are in, upper case
};
extern MenuModel menu;

// Takes the commands block (64,629 bytes) from the heap; false when it does
// not fit. Called once at start-up.
bool allocateCommandsBlock();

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
    void exchange(int a, int b) override {
        std::swap(m_.itemNames[a], m_.itemNames[b]);
        std::swap(m_.itemCommands[a], m_.itemCommands[b]);
        std::swap(m_.itemPasswords[a], m_.itemPasswords[b]);
    }
    void dropLast() override { --m_.itemCount; }

private:
    MenuModel& m_;
};

// The items in alphabetical order, untitled items last and dropped.
void sortMenuItems(MenuModel& model);

}  // namespace zel
