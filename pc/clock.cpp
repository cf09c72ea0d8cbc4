// Time of day and delays come from the backend: the host's clock on a
// terminal, a settable one in the virtual machine.
#include "pc/clock.h"
#include "pc/backend_impl.h"
#include "pc/speaker.h"

namespace pc::clock {

DateTime now() { return detail::backend().now(); }
std::uint64_t ticksMs() { return detail::backend().ticksMs(); }

void delay(int ms) {
    // A tone nobody can hear is not worth the wait, nor an extra redraw in
    // the middle of an update.
    if (speaker::sounding()) {
        speaker::lasting();
        if (!detail::backend().audible()) return;
    }
    detail::backend().present();
    if (ms > 0) detail::backend().sleepMs(ms);
}

}  // namespace pc::clock
