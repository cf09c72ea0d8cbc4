// Conventional memory accounting: the DOS heap's largest free block, taken
// from the profile, reduced by what the program holds.
#pragma once
#include <cstddef>

namespace pc::memory {

std::size_t largestFreeBlock();
void* allocate(std::size_t bytes);     // nullptr when the block does not fit
void release(void* block, std::size_t bytes);

}  // namespace pc::memory
