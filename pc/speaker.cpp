// The PC speaker: a tone on until it is switched off.
#include "pc/speaker.h"
#include "pc/backend_impl.h"

namespace pc::speaker {

void toneOn(int hz) {
    if (hz > 0) detail::backend().tone(hz);
}
void toneOff() { detail::backend().tone(0); }

}  // namespace pc::speaker
