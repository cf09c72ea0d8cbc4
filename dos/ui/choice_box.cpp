#include "dos/ui/choice_box.h"

ChoiceBox choice;

void drawChoices(std::string_view, int) {}
char runChoice(int) { return 27; }
void drawChoiceHighlight() {}
void placeMouseOnChoice(int) {}
