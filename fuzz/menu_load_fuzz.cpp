// Any bytes as a menu file: reading and writing must never crash or hang,
// what is written must be a well-formed menu, and reading that gives the
// same menu again. The reader and writer alone, on bytes in memory.
#include <cstdint>
#include <string>
#include <string_view>
#include "dos/services/menu_file.h"
#include "dos/services/text_file.h"
#include "dos/model/settings.h"
#include "fuzz/fuzz_check.h"

using namespace zel;

namespace {

constexpr int vgaDisplay = 1;

std::size_t lineCount(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t p = 0; (p = s.find("\r\n", p)) != std::string::npos; p += 2) ++n;
    return n;
}


MenuFileRead read(std::string_view bytes, std::int16_t currentItem) {
    TextFile file;
    openTextBytes(file, bytes);
    settings = MenuSettings{};
    menu.currentItem = currentItem;
    return readMenuFile(file, menu, settings, vgaDisplay);
}

std::string written() {
    std::string out;
    TextFile file;
    openTextMemory(file, out);
    FUZZ_CHECK(writeMenuFile(file, menu, settings, vgaDisplay) == 0);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool block = allocateCommandsBlock();
    FUZZ_CHECK(block);
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    MenuFileRead r = read(bytes, size > 0 ? static_cast<std::int16_t>(data[0]) : 0);
    FUZZ_CHECK(r.error == 0);
    FUZZ_CHECK(menu.itemCount >= 0 && menu.itemCount <= maxItems);
    FUZZ_CHECK(menu.itemCount == 0 ? menu.currentItem == 0
                                   : menu.currentItem >= 1 && menu.currentItem <= menu.itemCount);

    const std::string saved = written();
    FUZZ_CHECK(saved.size() >= 2 && saved.compare(saved.size() - 2, 2, "\r\n") == 0);
    FUZZ_CHECK(saved[0] == '"' && saved.find("\r\n") == 99);
    FUZZ_CHECK(lineCount(saved) == 2u + 3u * static_cast<std::size_t>(menu.itemCount));

    // What was written reads back as the same menu and is written again
    // byte for byte: settings, custom colours and items (an old menu too).
    const std::int16_t count = menu.itemCount, current = menu.currentItem;
    MenuFileRead again = read(saved, current);
    FUZZ_CHECK(!again.oldFormat);
    FUZZ_CHECK(menu.itemCount == count);
    FUZZ_CHECK(written() == saved);
    return 0;
}
