// Terminal description look-ups that are needed before the screen is taken.
#pragma once

namespace pc::term {

// Colours the terminal named by TERM offers (0 when none); -1 when there is
// no description of that terminal.
int colourCount();
// The terminal can place the cursor anywhere (a full-screen terminal).
bool addressable();

}  // namespace pc::term
