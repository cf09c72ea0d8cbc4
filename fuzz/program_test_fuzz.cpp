// Any bytes as a program file, and as a path: the program test must never
// read outside what it was given, whatever offset the file claims, and must
// say what a plain reading of the whole file says; a created item's
// commands must fit an item and hold no step separator or question.
#include <cstdint>
#include <string>
#include <string_view>
#include "common/menu_format.h"
#include "common/program_test.h"
#include "fuzz/fuzz_check.h"

using namespace menulib;

namespace {

// The rule read off the whole file at once, with 64-bit offsets.
bool windowsByWholeFile(std::string_view f) {
    std::string_view head = f.substr(0, programHeadBytes);
    for (std::size_t at = 16; at + 2 <= head.size(); at += 16)
        if (head[at] == 'N' && head[at + 1] == 'E') return true;
    if (head.size() < 0x40 || head[0] != 'M' || head[1] != 'Z') return false;
    std::uint64_t at = 0;
    for (int i = 3; i >= 0; --i) at = at << 8 | static_cast<unsigned char>(head[0x3C + std::size_t(i)]);
    return at + 4 <= f.size() && f.substr(std::size_t(at), 4) == std::string_view("PE\0\0", 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view file(reinterpret_cast<const char*>(data), size);
    std::string storage;
    auto read = [&](std::uint64_t offset, std::size_t n) -> std::optional<std::string_view> {
        FUZZ_CHECK(n <= programHeadBytes);
        // A copy of exactly what was asked: a read past it is the sanitizers' to see.
        storage.assign(offset < file.size() ? file.substr(std::size_t(offset), n) : std::string_view());
        return std::string_view(storage);
    };
    std::optional<ProgramKind> kind = programKindOf("FUZZ.EXE", read);
    FUZZ_CHECK(kind.has_value());
    FUZZ_CHECK((*kind == ProgramKind::windows) == windowsByWholeFile(file));

    std::string commands;
    ProgramItemFit fit = programItemCommands("~~~~", file, commands);
    if (fit == ProgramItemFit::fits) {
        FUZZ_CHECK(commands.size() <= std::size_t(menulib::itemCommandsWidth));
        FUZZ_CHECK(commands.find_first_of("~^", 4) == std::string::npos);
        FUZZ_CHECK(commands.find(' ') == std::string::npos || (commands[4] == '"' && commands.back() == '"'));
    }
    return 0;
}
