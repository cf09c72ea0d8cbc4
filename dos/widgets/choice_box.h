// The choice box: lines chosen by hot letter, arrow keys or the mouse.
#pragma once
#include <cstdint>
#include <string_view>
#include "common/short_string.h"

namespace zel {

struct ChoiceBox {
    menulib::ShortString<14> choiceLetters;
    std::int8_t choiceRowOffset = -1;    // -1 (255): none
    std::uint8_t choiceLine = 0;
    std::uint8_t drawnChoiceLine = 0;
    std::uint8_t highlightIndent = 0;
    bool colorEditorActive = false;     // the custom colour editor runs the box
};
extern ChoiceBox choice;

void drawChoices(std::string_view letters, int rowOffset);
// Returns the chosen hot letter, 27 for Esc, or 0 when another top-bar menu
// was requested.
char runChoice(int startLine);
void drawChoiceHighlight();
void placeMouseOnChoice(int line);
// The choice box's map of the pointer: the line under it is highlighted, and
// a click on a colour key of the colour editor ends the input (true).
bool choiceBoxPointer(int column, int row, bool released);

}  // namespace zel
