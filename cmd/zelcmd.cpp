// zelcmd, the command processor: zelcmd /C LINE runs one line (a batch file
// among others) and exits with its code; zelcmd alone opens the user's shell.
#include <cstdlib>
#include <cstring>
#include <string>
#include "cmd/host_process.h"
#include "cmd/processor.h"
#include "pc/session_mark.h"

using namespace zelcmd;

int main(int argc, char** argv) {
    startProcessor(programPath(argv[0]));
    // Beneath a menu (an item's batch file): what we start ends with us,
    // as we end with the menu, so a session killed outright leaves nothing.
    if (pc::session::placeOf(std::getenv(pc::session::markName)) != pc::session::Place::alone) {
        childrenEndWithUs();
        endAllBelowUsOnSignals();
    }
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '/' || (argv[i][1] != 'C' && argv[i][1] != 'c')) continue;   // other switches: no meaning here
        std::string line = argv[i] + 2;
        for (int j = i + 1; j < argc; ++j) {
            if (!line.empty()) line += ' ';
            line += argv[j];
        }
        return runCommandLine(line, true);
    }
    runInteractive();
}
