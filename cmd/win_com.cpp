// WIN.COM: starts Windows, which here is Wine. WIN [/switches] [program [arguments]]:
// the program may be named as a DOS path (C:\MENU\ZELW.EXE); the arguments go
// to it as they are.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>
#include "cmd/dos_paths.h"
#include "cmd/host_process.h"

namespace zelcmd {

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool looksLikeDosPath(const std::string& a) {
    return a.find('\\') != std::string::npos ||
           (a.size() >= 2 && a[1] == ':' && std::isalpha(static_cast<unsigned char>(a[0])));
}

}  // namespace

}  // namespace zelcmd

using namespace zelcmd;

int main(int argc, char** argv) {
    std::string wine;
    if (!findOnHostPath("wine", wine)) {
        std::puts("Wine is not installed.");
        // The menu comes straight back after us and would hide the message.
        pauseForKey("Press any key to continue . . .");
        return 1;
    }
    loadDrives();
    // Wine then uses the prefix whose drive letters we share.
    const char* devices = std::getenv("DOSDEVICES");
    if (std::getenv("WINEPREFIX") == nullptr && devices != nullptr) {
        std::string d = devices;
        while (d.size() > 1 && d.back() == '/') d.pop_back();
        std::size_t slash = d.rfind('/');
        if (slash != std::string::npos && d.substr(slash + 1) == "dosdevices" && slash > 0 &&
            exists(d.substr(0, slash) + "/system.reg"))
            setenv("WINEPREFIX", d.substr(0, slash).c_str(), 1);
    }
    std::vector<std::string> args{wine};
    int i = 1;
    while (i < argc && argv[i][0] == '/') ++i;   // WIN's own mode switches (/3, /S)
    if (i >= argc) {
        args.push_back("explorer");
    } else {
        std::string program = argv[i++];
        if (looksLikeDosPath(program)) {
            std::string host = hostPathOf(program);
            if (!host.empty() && exists(host)) program = host;
        }
        args.push_back(program);
        for (; i < argc; ++i) args.push_back(argv[i]);
    }
    replaceProcess(args);
}

