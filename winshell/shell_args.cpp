#include "winshell/shell_args.h"

#include "wincommon/text_helpers.h"

namespace zelw {

using namespace wincommon;
using namespace menulib;

ShellStart readShellArguments(const std::vector<std::string>& args) {
    ShellStart start;
    if (!args.empty()) start.menu = menuNameFrom(args[0]);
    if (args.size() >= 2) start.titlebar = args[1] == "T" || args[1] == "t";
    if (args.size() >= 3 && args[2] == "!") {
        start.runOnce = true;
        start.itemValid = textToInt(args[1], start.item);
    }
    return start;
}

int runOnceItem(const ShellStart& start, int itemCount) {
    if (!start.runOnce || !start.itemValid) return 0;
    return start.item >= 1 && start.item <= itemCount ? start.item : 0;
}

std::string shellCommandFrom(const std::vector<std::string>& args) {
    std::string command;
    for (const std::string& a : args) command += a + " ";
    return command;
}

}  // namespace zelw
