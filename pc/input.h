// Waiting for the user without burning the processor.
#pragma once

namespace pc {

// Shows what changed on the screen, then sleeps until a key is waiting, a
// mouse event arrived, or timeoutMs passed (negative: no limit). Returns
// true when input is waiting.
bool waitForInput(int timeoutMs);

// Reads host input that has arrived, without sleeping (keys into the BIOS
// buffer, pointer events into the mouse model).
void pollInput();

}  // namespace pc
