// Conventional memory as DOS would count it: the profile's largest free
// block less what the program took from it.
#include "pc/memory.h"
#include <cstdlib>
#include "pc/backend_impl.h"
#include "pc/profile.h"

namespace pc::memory {
namespace {
std::size_t held = 0;
std::size_t total() { return std::size_t(profile().memKB) * 1024; }
}  // namespace

std::size_t largestFreeBlock() {
    std::size_t t = total();
    return held >= t ? 0 : t - held;
}

void* allocate(std::size_t bytes) {
    if (bytes > largestFreeBlock()) return nullptr;
    void* p = std::calloc(1, bytes ? bytes : 1);
    if (p) held += bytes;
    return p;
}

void release(void* block, std::size_t bytes) {
    if (!block) return;
    std::free(block);
    held = bytes > held ? 0 : held - bytes;
}

}  // namespace pc::memory

namespace pc::detail {
void resetMemory() { memory::held = 0; }
}  // namespace pc::detail
