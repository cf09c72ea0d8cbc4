// Reading the user: keys and mouse, the shortcuts, the top-bar rules and the
// idle wait.
#pragma once
#include <cstdint>
#include "dos/widgets/input_state.h"

namespace zel {

std::uint8_t readInput();

// A pasted character in a field, before it is typed: false when the paste
// already filled the field (it ends there, with one tone). Typed keys
// always have room.
bool pasteHasRoom();
// The character just typed took the last place of its field.
void pasteFilledField();
// The tone of a refused key; a paste gets one at most.
void refuseKey();
void nextRequestedMenu();

// The pointer in the output window: its 1-based row and column there, and
// whether it is off the window and its frame.
int pointerWindowColumn();
int pointerWindowRow();
bool pointerOutsideWindow();

// One wait of readInput: refreshes the clock when its second changed, then
// sleeps in the PC layer until input arrives or the next second begins.
// Returns false when readInput must return at once (window level 100).
bool idleStep();
// Starts the blanker when the menu's idle time is over.
void checkBlanker();

}  // namespace zel
