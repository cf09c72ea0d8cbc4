// The screen blanker: when the idle time is over (the input's idle wait
// asks for it), the screen goes dark until the user acts.
#pragma once
#include <cstdint>
#include <random>

namespace zel {

// The blanker while it runs: the tick within its 102-tick cycle, the style
// drawn in this cycle (Mixed picks one per cycle) and its generator.
struct BlankerState {
    std::uint16_t blankTick = 0;
    int style = 0;
    std::minstd_rand random;
};
extern BlankerState blanker;
void resetBlankerState();

// Blanks the screen until the user acts, then puts it back.
void runBlanker();
// One tick of the blanker's drawing (exposed for the tests of each style).
void blankerTick();

}  // namespace zel
