// Any bytes as a compiled terminal description (TERMINFO and ~/.terminfo are
// the user's to fill): the reader takes them or refuses them, and what it
// takes is a description the output layer can stand on.
#include <cstdint>
#include <string>
#include "fuzz/fuzz_check.h"
#include "pc/terminal/terminfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    pc::term::Caps caps;
    pc::term::ExtraKeys keys;
    if (!pc::term::capsFromCompiled(bytes, caps, keys)) return 0;
    FUZZ_CHECK(caps.colours >= 0);
    FUZZ_CHECK(!caps.addressable || !caps.move.empty());
    // Every key string taken is a whole escape sequence out of the file.
    for (const auto& key : keys) {
        FUZZ_CHECK(key.first.size() >= 2 && key.first[0] == '\033');
        FUZZ_CHECK(bytes.find(key.first) != std::string::npos);
    }
    return 0;
}
