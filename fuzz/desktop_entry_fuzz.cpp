// Any bytes as a desktop entry (a file of the host's, anyone may write one in
// their own folder): reading never crashes or hangs, and what becomes an item
// fits one and holds no step separator or question past its run mode.
#include <cstdint>
#include <string>
#include <string_view>
#include "common/desktop_entry.h"
#include "common/menu_format.h"
#include "fuzz/fuzz_check.h"

using namespace menulib;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<DesktopEntry> e = readDesktopEntry(text);
    if (!e) return 0;
    shownInDesktop(*e, "GNOME:XFCE");
    std::optional<std::vector<std::string>> args = execArguments(e->exec);
    if (!args) return 0;
    FUZZ_CHECK(!args->empty());
    for (bool terminal : {false, true}) {
        std::string why;
        std::string commands = desktopItemCommands(*args, terminal, why);
        FUZZ_CHECK(commands.empty() != why.empty());
        if (commands.empty()) continue;
        FUZZ_CHECK(commands.size() <= std::size_t(menulib::itemCommandsWidth));
        FUZZ_CHECK(commands.starts_with("~~"));
        FUZZ_CHECK(commands.find_first_of("~^\r\n", 2) == std::string::npos);
    }
    return 0;
}
