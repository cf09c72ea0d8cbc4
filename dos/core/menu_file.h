// The menu file and the in-memory menu.
#pragma once
#include <cstdint>
#include "common/short_string.h"

constexpr int maxItems = 500;

struct MenuModel {
    ShortString<8> menuName = "MAINMENU";
    std::int16_t itemCount = 0;
    ShortString<32> itemNames[maxItems + 1];       // 1..500
    ShortString<128>* itemCommands = nullptr;      // block of 501 x 129 bytes, 1..500
    ShortString<8> itemPasswords[maxItems + 1];
    ShortString<255> secondLine;
    char windowsSettings[5] = {' ', ' ', ' ', ' ', ' '};
    std::int16_t currentItem = 0;
    std::int16_t firstShownItem = 0;
    bool menuChanged = false;
    ShortString<40> rememberedAnswer;
    std::int16_t rememberedAnswerItem = 0;
    bool loading = false;          // sound effects stay silent while set
    bool mouseInUse = false;       // the program's mouse handling is on
};
extern MenuModel menu;

// Takes the commands block (64,629 bytes) from the heap; false when it does
// not fit. Called once at start-up.
bool allocateCommandsBlock();
void releaseCommandsBlock();

void loadMenu();
void saveMenu();
void sortItems();
