// PC speaker: the bell on a terminal, recorded by the virtual backend.
#pragma once

namespace pc::speaker {

void toneOn(int hz);
void toneOff();
bool sounding();    // a tone is on
// The program waits while the tone sounds: it lasts. A backend that cannot
// play tones makes one sound of its own for it, however long it lasts
// (the terminal's bell); a tone switched off at once is a bare click.
void lasting();

}  // namespace pc::speaker
