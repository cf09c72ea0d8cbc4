// The whole state of the menu program, as a fresh start has it.
#pragma once

// Puts every record of the program back to its start value and gives back
// the heap blocks it holds. A record added to the program is reset here.
void resetProgramState();
