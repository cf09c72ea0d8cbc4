// Mode 3: the program's image goes out to expanded memory in 16 KB pages
// while the child runs, and comes back afterwards.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "common/short_string.h"

namespace zel {

// The swapped part of the program. On this host it is the heap blocks the
// program keeps for its whole run, in the order they were taken, seen as
// one run of bytes: linear address 0 is the swap boundary.
constexpr int maxSwapBlocks = 4;
struct SwapImage {
    std::uint8_t* block[maxSwapBlocks] = {};
    std::int32_t bytes[maxSwapBlocks] = {};
    int count = 0;
};
extern SwapImage swapImage;

struct SwapState {
    std::int32_t swapSize = 0;
    bool swapPagesHeld = false;
    bool exitHookInstalled = false;
    std::uint16_t emsHandle = 0;
    std::uint16_t pageFrame = 0;
};
extern SwapState swapper;

// What the executor keeps for itself while the image is out: nothing of
// the swapped part may be used until it is back.
struct ResidentRecord {
    std::int32_t size = 0;
    std::uint16_t handle = 0;
    std::uint16_t frame = 0;
    std::uint16_t result = 1;
    std::int32_t remaining = 0;
    // Host paths and command tails are longer than DOS allows; they go to
    // the child whole.
    menulib::ShortString<255> programPath;
    menulib::ShortString<255> commandTail;
};
extern ResidentRecord resident;

// The image as the program holds it now: the commands block, then the
// window save buffer.
void takeProgramImage();
void addSwapBlock(std::uint8_t* block, std::int32_t bytes);
// Linear address of the top of the heap in use (the end of the image).
std::int32_t heapTop();

void releaseSwapPages();
// Fresh records. A hook chained in before stays with the process; it only
// gives back pages still held, so a second one does no harm.
void resetSwapState();
bool prepareSwap(std::int32_t heapTopAddress);
// 0 the child ran; 1 the image could not go out; else the DOS error of the
// child's start.
std::uint16_t swapExec(std::string_view programPath, std::string_view parameters);
// Chained into the program's exit: the pages go back however it ends.
void swapExitHook();

}  // namespace zel
