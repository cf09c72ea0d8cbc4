// zelmenu: the menu program in the terminal it is started from.
#include <string>
#include <vector>
#include "dos/app/startup.h"
#include "pc/backend.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!pc::startTerminal(argc > 0 ? argv[0] : "zelmenu", args)) return 1;
    zel::startUp();
    zel::mainLoop();
}
