// Any bytes from the terminal: the decoder always makes progress, never
// takes more than it was given, and every mouse report lies on the screen
// it could have come from.
#include <cstdint>
#include <string_view>
#include "fuzz/fuzz_check.h"
#include "pc/terminal/keys.h"

using pc::term::InputEvent;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    bool utf8 = data[0] & 1;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    int buttons = 0;
    while (!bytes.empty()) {
        InputEvent ev;
        std::size_t used = pc::term::decodeInput(bytes, false, utf8, ev);
        if (used == 0) used = pc::term::decodeInput(bytes, true, utf8, ev);
        // Once the Esc timeout passed, whatever is there must be taken.
        FUZZ_CHECK(used > 0);
        FUZZ_CHECK(used <= bytes.size());
        if (ev.kind == InputEvent::Kind::mouse) {
            FUZZ_CHECK(ev.column >= 0 && ev.row >= 0);
            buttons = pc::term::buttonsAfter(buttons, ev);
            FUZZ_CHECK(buttons >= 0 && buttons <= 3);
        }
        bytes.remove_prefix(used);
    }
    return 0;
}
