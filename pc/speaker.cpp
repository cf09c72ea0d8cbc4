// The PC speaker: a tone on until it is switched off.
#include "pc/speaker.h"
#include "pc/backend_impl.h"

namespace pc::speaker {

namespace {
bool on = false;
bool rung = false;   // this tone's bell has rung
}

void toneOn(int hz) {
    if (hz <= 0) return;
    on = true;
    rung = false;
    detail::backend().tone(hz);
}
void toneOff() {
    on = false;
    detail::backend().tone(0);
}
bool sounding() { return on; }

void lasting() {
    if (!on || rung) return;
    rung = true;
    detail::backend().toneLasts();
}

}  // namespace pc::speaker

namespace pc::detail {
void resetSpeaker() {
    speaker::on = false;
    speaker::rung = false;
}
}  // namespace pc::detail
