// The idle wait: the clock on the status line, the blanker's idle clock and
// the screen blanker.
#pragma once
#include <cstdint>
#include <random>

struct IdleState {
    std::uint8_t idlePolls = 222;
    std::int16_t idleStart = -1;
};
extern IdleState idle;

// The blanker while it runs: the tick within its 102-tick cycle, the style
// drawn in this cycle (Mixed picks one per cycle) and its generator.
struct BlankerState {
    std::uint16_t blankTick = 0;
    int style = 0;
    std::minstd_rand random;
};
extern BlankerState blanker;
void resetBlankerState();

// One wait of readInput: refreshes the clock when its second changed, then
// sleeps in the PC layer until input arrives or the next second begins.
// Returns false when readInput must return at once (window level 100).
bool idleStep();
void restartIdleClock();
void checkBlanker();
// Blanks the screen until the user acts, then puts it back.
void runBlanker();
// One tick of the blanker's drawing (exposed for the tests of each style).
void blankerTick();
