// PC speaker: silent on a terminal, recorded by the virtual backend.
#pragma once

namespace pc::speaker {

void toneOn(int hz);
void toneOff();
bool sounding();    // a tone is on

}  // namespace pc::speaker
