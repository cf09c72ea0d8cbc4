// The idle wait: the clock on the status line and the blanker's idle clock.
#pragma once
#include <cstdint>

extern std::uint8_t idlePolls;
extern std::int16_t idleStart;

// One wait of readInput: refreshes the clock when its second changed, then
// sleeps in the PC layer until input arrives or the next second begins.
// Returns false when readInput must return at once (window level 100).
bool idleStep();
void restartIdleClock();
void checkBlanker();
// Blanks the screen until the user acts, then puts it back.
void runBlanker();
