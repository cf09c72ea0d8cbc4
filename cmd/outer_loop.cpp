// The outer loop around the menu program. Built twice:
//   zel [menu]             starts zelmenu 1 1 [menu]
//   ZEL2 item page menu    starts zelmenu item page menu (the batch file's last line)
// Exit code 3 of zelmenu: this process becomes zelcmd /C ZEL$<tag>.BAT, run
// from the program directory; that batch file ends by becoming ZEL2 again.
// Every step replaces the one before, so the process tree never grows.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>
#include "cmd/dos_paths.h"
#include "cmd/host_process.h"
#include "common/user_tag.h"

int main(int argc, char** argv) {
    std::string dir = programDirectory(argv[0]);
    std::string menu = dir + "zelmenu";
    std::vector<std::string> args{menu};
#ifndef ZEL_RESTART
    args.push_back("1");
    args.push_back("1");
#endif
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    if (access(menu.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "ZEL: the menu program %s is missing.\n", menu.c_str());
        return 1;
    }
    // The menu program gives the terminal back itself; this is for a crash.
    int code = runAndWait(args, true);
    if (code != 3) return code;

    const char* zel = std::getenv("ZEL");
    std::string wanted = batchFileName(userTagFrom(zel != nullptr ? zel : ""));
    std::string name;
    if (!pc::drives::lookUpName(dir, wanted, name)) {
        // Never fall back to an older batch file or start the menu again.
        std::fprintf(stderr, "ZEL: the menu program ended to run %s%s, but that file is missing.\n",
                     dir.c_str(), wanted.c_str());
        return 1;
    }
    if (chdir(dir.c_str()) != 0) {
        std::perror(dir.c_str());
        return 1;
    }
    replaceProcess({dir + "zelcmd", "/C", name});
}
