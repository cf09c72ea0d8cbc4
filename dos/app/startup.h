// Start-up checks, the main loop and the run cycle.
#pragma once
#include "dos/model/program.h"

namespace zel {

void startUp();
[[noreturn]] void mainLoop();
void runCycle();
// The input loop's routes to the click maps and actions above it.
struct InputRoutes;
InputRoutes connectedInputRoutes();

}  // namespace zel
