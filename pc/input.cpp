// Waiting for the user: show the screen, then let the backend sleep until
// something arrives.
#include "pc/input.h"
#include "pc/backend_impl.h"
#include "pc/keyboard.h"

namespace pc {

bool waitForInput(int timeoutMs) {
    detail::Backend& b = detail::backend();
    b.present();
    if (keyboard::keyAvailable()) return true;
    return b.wait(timeoutMs);
}

void pollInput() { detail::backend().poll(); }

}  // namespace pc
