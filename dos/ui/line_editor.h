// The line editor's short (8) and long (40) fields, and password entry.
#pragma once
#include <cstdint>
#include "common/short_string.h"

struct LineEditor {
    ShortString<40> shortAnswer;
    ShortString<80> longAnswer;
    int fieldCursor = 1;
    bool insertMode = true;
    ShortString<40> passwordAnswer;
    bool masked = false;            // askPassword shows a mask character
};
extern LineEditor editor;

void runLineEditor();
void askPassword();
int pickWordUnderMouse();
