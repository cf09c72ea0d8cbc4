#include "dos/services/swap_executor.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "dos/services/menu_file.h"
#include "dos/model/program.h"
#include "pc/dos.h"
#include "pc/ems.h"
#include "pc/process.h"

namespace zel {

using namespace menulib;

SwapImage swapImage;
SwapState swapper;
ResidentRecord resident;

namespace {

constexpr std::int32_t pageBytes = pc::ems::pageBytes;
constexpr int physicalPageZero = 0;
constexpr int swapInFailed = 253;

// Moves count bytes between the image at a linear address and a buffer,
// across the blocks the image is made of.
void moveImage(std::int32_t address, std::uint8_t* buffer, std::int32_t count, bool out) {
    std::int32_t start = 0;
    for (int b = 0; b < swapImage.count && count > 0; ++b) {
        std::int32_t end = start + swapImage.bytes[b];
        if (address < end) {
            std::int32_t offset = address - start;
            std::int32_t n = std::min(count, swapImage.bytes[b] - offset);
            std::uint8_t* here = swapImage.block[b] + offset;
            if (out) std::memcpy(buffer, here, std::size_t(n));
            else std::memcpy(here, buffer, std::size_t(n));
            buffer += n;
            address += n;
            count -= n;
        }
        start = end;
    }
}

// The memory block shrinks to the resident part: what lay above the
// boundary is the child's now. Nothing on this host writes there, so it is
// cleared, and only a complete copy back brings the program back.
void shrinkProgramBlock() {
    for (int b = 0; b < swapImage.count; ++b) std::memset(swapImage.block[b], 0, std::size_t(swapImage.bytes[b]));
}

bool emsDriverPresent() {
    int handle = -1;
    if (pc::dos::open("EMMXXXX0", 2, handle) != pc::dos::ok) return false;
    pc::dos::close(handle);
    return true;
}

void exitHook() { swapExitHook(); }

}  // namespace

void addSwapBlock(std::uint8_t* block, std::int32_t bytes) {
    if (block == nullptr || bytes <= 0 || swapImage.count == maxSwapBlocks) return;
    swapImage.block[swapImage.count] = block;
    swapImage.bytes[swapImage.count] = bytes;
    ++swapImage.count;
}

void takeProgramImage() {
    swapImage = SwapImage{};
    addSwapBlock(reinterpret_cast<std::uint8_t*>(menu.itemCommands.get()), std::int32_t(menu.itemCommands.bytes()));
    addSwapBlock(program.windowBuffer.get(), std::int32_t(program.windowBuffer.bytes()));
}

std::int32_t heapTop() {
    std::int32_t top = 0;
    for (int b = 0; b < swapImage.count; ++b) top += swapImage.bytes[b];
    return top;
}

void resetSwapState() {
    swapImage = SwapImage{};
    swapper = SwapState{};
    resident = ResidentRecord{};
}

void releaseSwapPages() {
    if (!swapper.swapPagesHeld) return;
    pc::ems::deallocate(swapper.emsHandle);
    swapper.swapPagesHeld = false;
}

bool prepareSwap(std::int32_t heapTopAddress) {
    if (swapper.swapPagesHeld) return false;
    swapper.swapSize = heapTopAddress;   // the boundary is linear address 0
    if (swapper.swapSize <= 0) return false;
    if (!swapper.exitHookInstalled) {
        std::atexit(exitHook);
        swapper.exitHookInstalled = true;
    }
    if (!emsDriverPresent()) return false;
    int pages = int((swapper.swapSize + pageBytes - 1) / pageBytes);
    if (pc::ems::allocate(pages, swapper.emsHandle) != pc::ems::ok) return false;
    swapper.swapPagesHeld = true;
    swapper.pageFrame = pc::ems::pageFrameSegment();
    return swapper.pageFrame != 0;
}

std::uint16_t swapExec(std::string_view programPath, std::string_view parameters) {
    resident = ResidentRecord{};
    resident.result = 1;
    resident.size = swapper.swapSize;
    resident.handle = swapper.emsHandle;
    resident.frame = swapper.pageFrame;
    resident.remaining = resident.size;
    resident.programPath = programPath;
    resident.commandTail = parameters;
    std::uint8_t* frame = pc::ems::pageFrame();

    pc::ems::savePageMap(resident.handle);   // a failure changes nothing
    int page = 0;
    std::int32_t source = 0;
    do {
        if (pc::ems::map(resident.handle, page, physicalPageZero) != pc::ems::ok) {
            pc::ems::restorePageMap(resident.handle);
            return resident.result;
        }
        std::int32_t count = std::min(pageBytes, resident.remaining);
        resident.remaining -= count;
        moveImage(source, frame, count, true);
        ++page;
        source += pageBytes;
    } while (resident.remaining > 0);
    pc::ems::restorePageMap(resident.handle);

    shrinkProgramBlock();
    int exitCode = 0;
    resident.result = std::uint16_t(pc::process::run(resident.programPath.view(), resident.commandTail.view(), exitCode));
    // Growing the block back cannot fail on this host (exit code 255 on
    // DOS): the child has its own memory, not the program's block.

    resident.remaining = resident.size;
    pc::ems::savePageMap(resident.handle);
    page = 0;
    std::int32_t destination = 0;
    do {
        if (pc::ems::map(resident.handle, page, physicalPageZero) != pc::ems::ok) pc::process::exit(swapInFailed);
        std::int32_t count = std::min(pageBytes, resident.remaining);
        resident.remaining -= count;
        moveImage(destination, frame, count, false);
        ++page;
        destination += pageBytes;
    } while (resident.remaining > 0);
    pc::ems::restorePageMap(resident.handle);
    return resident.result;
}

void swapExitHook() { releaseSwapPages(); }

}  // namespace zel
