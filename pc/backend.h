// Choosing and starting a backend.
#pragma once
#include <string>
#include <vector>
#include "pc/profile.h"

namespace pc {

// The real program: takes the terminal (terminfo). Prints a clear message and
// returns false when standard input/output is not a terminal or it is smaller
// than 80 x 25. argv0 is the host path of the executable.
bool startTerminal(const std::string& argv0, const std::vector<std::string>& args);

// Gives the terminal back (cooked mode, cursor, colours, mouse reporting off).
// Safe to call more than once and from a signal handler path.
void stopTerminal();

}  // namespace pc
