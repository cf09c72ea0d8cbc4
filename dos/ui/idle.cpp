#include "dos/ui/idle.h"

std::uint8_t idlePolls = 222;
std::int16_t idleStart = -1;

bool idleStep() { return true; }
void restartIdleClock() { idleStart = -1; }
void checkBlanker() {}
