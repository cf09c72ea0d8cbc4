// The whole state of the menu program, as a fresh start has it.
#pragma once

namespace zel {

// Puts every record of the program back to its start value and gives back
// the heap blocks it holds, then the PC layer's records: the one list a test
// or a second run resets. A record added to the program is reset here, one
// added to the PC layer in its own list that this walks.
void resetProgramState();

}  // namespace zel
