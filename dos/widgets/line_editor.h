// The line editor's short (8) and long (40) fields, and password entry.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "common/short_string.h"

namespace zel {

struct LineEditor {
    menulib::ShortString<40> shortAnswer;
    menulib::ShortString<80> longAnswer;
    int fieldCursor = 1;
    bool insertMode = true;
    menulib::ShortString<40> passwordAnswer;
    bool masked = false;            // askPassword shows a mask character
};
extern LineEditor editor;

// Shown for each typed character of a password.
constexpr char maskCharacter = '*';

// A password field's text as shown: one mask character for each place up to
// its last typed character, blanks between included.
std::string maskedText(std::string_view field);
// The last password typed in askPassword as its field showed it (the answer
// itself has its blanks removed).
std::string typedPasswordMask();

// Buffer moves shared with the item editor (1-based positions): the bytes
// from `at` up to `last` - 1 move one place right, the one at `last` is lost;
// the bytes from `at` + 1 up to `last` move one place left, `last` keeps its own.
void openGap(char* text, int at, int last);
void closeGap(char* text, int at, int last);

void runLineEditor();
void askPassword();
int pickWordUnderMouse();
// The fields' maps of clicks (screen column and row, 0-based).
void shortFieldClick(int column, int row);
void longFieldClick(int column, int row);

}  // namespace zel
