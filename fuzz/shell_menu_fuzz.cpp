// Any bytes as a menu file for the Windows shell: it reads at most 500
// items, and every stored command and password is a string of that item.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include "fuzz/fuzz_check.h"
#include "winshell/shell_menu.h"

using namespace zelw;
using namespace menulib;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        char pattern[] = "/tmp/zel-shellfuzz-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd < 0) std::abort();
        close(fd);
        std::string made = pattern;
        static struct Remover {
            std::string p;
            ~Remover() { unlink(p.c_str()); }
        } remover{made};
        return made;
    }();
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    readShellMenu(path.c_str());
    FUZZ_CHECK(shellMenu.opened);
    FUZZ_CHECK(shellMenu.nameCount >= 0 && shellMenu.nameCount <= maxMenuItems);
    FUZZ_CHECK(itemStore.itemCount >= 0 && itemStore.itemCount <= shellMenu.nameCount);
    for (int n = -1; n <= maxMenuItems + 1; ++n) {
        const char* c = storedCommands(n);
        const char* p = storedPassword(n);
        FUZZ_CHECK(c != nullptr && p != nullptr);
        FUZZ_CHECK(std::strlen(c) <= size && std::strlen(p) <= size);
        if (n < 1 || n > itemStore.itemCount) FUZZ_CHECK(*c == '\0' && *p == '\0');
    }
    return 0;
}
