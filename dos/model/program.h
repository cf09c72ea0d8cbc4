// The program's own record: where it runs, who runs it, how it was started
// and the item it is about to run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "common/short_string.h"
#include "pc/memory.h"

namespace zel {

// How an item runs: the menu ends for the outer loop to run its batch file
// (No-ram), beneath the menu (Piggyback), beneath it with the menu swapped
// out (Swap), or in the Windows shell; the digits are the number of '~'
// that name them, also in the menu's default mode setting.
enum class RunMode : char { noRam = '1', piggyback = '2', swap = '3', windows = '4' };

struct ProgramState {
    menulib::ShortString<255> programDir;       // with trailing backslash
    menulib::ShortString<4> userTag;
    bool dosAtLeast330 = true;
    bool windowsRunning = false;
    std::int16_t startFirstShown = 0;
    bool fullMenus = true;
    bool kiosk = false;                // an answer is never an option there
    RunMode runMode = RunMode::noRam;
    bool batchWritten = false;
    menulib::ShortString<255> runProgram;
    menulib::ShortString<255> runParameters;
    std::uint16_t swapResult = 0;
    bool numLockApplied = false;
    pc::memory::Block<std::uint8_t> windowBuffer;   // windowBufferBytes, the windows' save buffer
};
extern ProgramState program;
constexpr std::size_t windowBufferBytes = 8000;
// Takes the save buffer unless the program holds it; false when it does not fit.
bool takeWindowBuffer();

[[noreturn]] void fatalError(std::string_view text);
// Ends the program with a code after the screen was taken over.
[[noreturn]] void endProgram(int code);

}  // namespace zel
