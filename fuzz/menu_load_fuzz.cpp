// Any bytes as a menu file: loading and saving must never crash or hang, and
// what is saved must be a well-formed menu.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include "dos/core/console.h"
#include "dos/core/menu_file.h"
#include "dos/core/startup.h"
#include "dos/tools/settings.h"
#include "pc/virtual.h"
#include "tests/support/machine.h"

namespace fs = std::filesystem;

namespace {

// One machine for the whole run; its folder goes when the process ends.
fs::path programDir;

void setUpOnce() {
    static TestMachine machine;
    programDir = machine.programDir;
    program.programDir = "C:\\MENU\\";
    console.displayClass = 1;
    if (!allocateCommandsBlock()) std::abort();
}

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "menu_load_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = (setUpOnce(), true);
    (void)ready;
    {
        std::ofstream f(programDir / "FUZZ.ZEL", std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    menu.menuName = "FUZZ";
    menu.currentItem = size > 0 ? static_cast<std::int16_t>(data[0]) : 0;
    try {
        loadMenu();
        check(menu.itemCount >= 0 && menu.itemCount <= maxItems, "item count out of range");
        check(menu.itemCount == 0 ? menu.currentItem == 0 : menu.currentItem >= 1 && menu.currentItem <= menu.itemCount,
              "current item out of range");
        saveMenu();
    } catch (const pc::virt::ScriptEnd&) {
        check(false, "waited for input");
    } catch (const pc::virt::ProgramExit&) {
        check(false, "program ended");
    }

    std::ifstream in(programDir / "FUZZ.ZEL", std::ios::binary);
    std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t lineCount = 0;
    for (std::size_t p = 0; (p = saved.find("\r\n", p)) != std::string::npos; p += 2) ++lineCount;
    check(saved.size() >= 2 && saved.compare(saved.size() - 2, 2, "\r\n") == 0, "saved file does not end in CR LF");
    check(saved[0] == '"' && saved.find("\r\n") == 99, "settings line not 99 characters");
    check(lineCount == 2u + 3u * static_cast<std::size_t>(menu.itemCount), "saved lines do not match the items");
    return 0;
}
