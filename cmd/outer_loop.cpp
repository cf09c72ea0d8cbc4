// The outer loop around the menu program. Built twice:
//   zel [menu]             starts zelmenu 1 1 [menu]
//   ZEL2 item page menu    starts zelmenu item page menu (the batch file's last line)
// Exit code 3 of zelmenu: this process runs ZEL$<tag>.BAT from the program
// directory as zelcmd /C would (the same command processor, linked in), and
// when that batch file ends with ZEL2 of this directory, it carries on as that
// ZEL2 would instead of starting it: every trip through an item saves two
// program starts. Anything else as the batch file's last program replaces this
// process, as from zelcmd, so the process tree never grows.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>
#include "cmd/dos_paths.h"
#include "cmd/host_process.h"
#include "cmd/processor.h"
#include "cmd/terminal_keeper.h"
#include "common/text.h"
#include "common/user_tag.h"
#include "common/version.h"
#include "pc/screen_size.h"
#include "pc/session_mark.h"

namespace zelcmd {

using namespace menulib;

#ifndef ZEL_RESTART
namespace {
const char* const usage =
    "Usage: zel [--kiosk] [--limited] [[-]item page] [menu]\n"
    "Starts the ZEL menu system in this terminal on the menu NAME.ZEL of the program\n"
    "directory (MAINMENU when none is named), item 1 highlighted on the first page.\n"
    "  item page  highlight that item and show the page that starts at item page;\n"
    "             a - before the item starts with limited menus (as zelmenu takes them)\n"
    "  --limited  start with limited menus\n"
    "  --kiosk    limited menus; Ctrl-C, Ctrl-\\ and Ctrl-Z do nothing (as a login shell)\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "Environment: ZEL (user tag), DOSDEVICES (drive map), DOSPC (the PC to be).\n";

bool isNumber(const char* s) {
    int value = 0;
    return textToInt(s, value);
}

// The menu program's start words from zel's own: [[-]item page] [menu], with
// "1 1" when no item is named and the '-' of limited menus when asked for.
// False when the words do not fit that form.
bool startWords(const std::vector<std::string>& words, bool limited, std::vector<std::string>& out) {
    out.clear();
    if (words.size() >= 2 && isNumber(words[1].c_str()) && words.size() <= 3) {
        out = words;
    } else if (words.size() <= 1) {
        if (!words.empty() && words[0][0] == '-') return false;
        out = {"1", "1"};
        out.insert(out.end(), words.begin(), words.end());
    } else {
        return false;
    }
    if (limited && out[0][0] != '-') out[0] = "-" + out[0];
    return true;
}
}  // namespace
#endif

}  // namespace zelcmd

using namespace zelcmd;

int main(int argc, char** argv) {
    // Beneath a running menu (its DOS prompt, a shell an item's program
    // opened): one menu per session.
    if (pc::session::placeOf(std::getenv(pc::session::markName)) != pc::session::Place::alone) {
        std::fputs("Menu already loaded!  \n", stdout);
        return 0;
    }
#ifndef ZEL_RESTART
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("ZEL %s\n", ZEL_VERSION);
        return 0;
    }
    // Started by login as the account's shell ("-zel"), or asked to: a kiosk.
    bool kiosk = argv[0][0] == '-';
    bool limited = false;
    int firstArg = 1;
    for (; firstArg < argc && argv[firstArg][0] == '-' && argv[firstArg][1] == '-'; ++firstArg) {
        if (std::strcmp(argv[firstArg], "--kiosk") == 0) kiosk = true;
        else if (std::strcmp(argv[firstArg], "--limited") == 0) limited = true;
        else break;
    }
    if (kiosk && argc > firstArg && argv[firstArg][0] == '-') {
        // ssh host command, su -c ...: the account has no shell to run it.
        std::fprintf(stderr, "zel: this account runs only the ZEL menu.\n");
        return 1;
    }
    if (argc > firstArg && argv[firstArg][0] == '-' && argv[firstArg][1] == '-') {
        std::fprintf(stderr, "zel: unknown option %s\n%s", argv[firstArg], usage);
        return 2;
    }
    std::vector<std::string> words;
    if (!startWords(std::vector<std::string>(argv + firstArg, argv + argc), kiosk || limited, words)) {
        std::fprintf(stderr, "zel: the start words are [[-]item page] [menu]\n%s", usage);
        return 2;
    }
    // The first start only: after an item the menu waits for a small terminal to grow.
    int columns = 0, rows = 0;
    if (isatty(STDOUT_FILENO) && pc::terminalTooSmall(STDOUT_FILENO, columns, rows)) {
        std::fputs(pc::tooSmallRefusal("zel", columns, rows).c_str(), stderr);
        return 1;
    }
    TerminalKeeper terminal = keepTerminal(true);
    if (kiosk) {
        signalKeysOff(terminal);
        // A program that opens a shell of its own (vi's :shell, less's !)
        // gets this menu, which refuses to start twice; less opens none.
        setenv("SHELL", programPath(argv[0]).c_str(), 1);
        setenv("LESSSECURE", "1", 1);
        setenv(kioskVariable, "1", 1);
    } else {
        unsetenv(kioskVariable);
    }
#else
    TerminalKeeper terminal = keepTerminal(false);
#endif
    std::string dir = programDirectory(argv[0]);
    std::string menu = dir + "zelmenu";
    std::vector<std::string> args{menu};
#ifndef ZEL_RESTART
    args.insert(args.end(), words.begin(), words.end());
#else
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
#endif
    for (;;) {
        if (access(menu.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "ZEL: the menu program %s is missing.\n", menu.c_str());
            return 1;
        }
        // Whatever the last child left, the menu starts on the terminal as the
        // user had it, and the user gets it back so at the end.
        restoreTerminal(terminal);
        reapAdopted();
        // Only a batch file the menu writes in this run may run after it.
        const char* zel = std::getenv("ZEL");
        std::string wanted = batchFileName(userTagFrom(zel != nullptr ? zel : ""));
        std::string name;
        for (int left = 8; left > 0 && pc::drives::lookUpName(dir, wanted, name); --left) {
            if (unlink((dir + name).c_str()) != 0) break;
            pc::drives::forgetListing(dir + name);
        }
        int signal = 0;
        setenv(pc::session::markName, pc::session::markOf(getpid(), true).c_str(), 1);
        int code = runMenu(args, terminal, signal);
        setenv(pc::session::markName, pc::session::markOf(getpid(), false).c_str(), 1);
        if (signal != 0) resetScreen();   // the menu could not clean up after itself
        restoreTerminal(terminal);
        if (code != 3) return code;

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
        // ps shows each step under the name it had as a program of its own.
        prctl(PR_SET_NAME, "zelcmd");
        startProcessor(dir + "zelcmd");
        childrenEndWithUs();
        adoptWhatChildrenLeave();
        endSessionOnSignals(terminal);
        processor.restartPath = dir + "ZEL2";
        int ran = runCommandLine(name, true);
        if (!processor.restartWanted) return ran;
        // ZEL2's own start: the terminal handed on, its arguments for the menu.
        args.assign(1, menu);
        args.insert(args.end(), processor.restartArgs.begin(), processor.restartArgs.end());
        terminal = keepTerminal(false);
        prctl(PR_SET_NAME, "ZEL2");
    }
}

