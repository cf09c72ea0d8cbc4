// The shell's command line: [menu [T | item [!]]], or, when it is the
// Windows shell, one command made of all its words.
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "wincommon/menu_name.h"
#include "wincommon/text_helpers.h"

namespace zelw {

struct ShellStart {
    wincommon::MenuName menu = wincommon::MenuName("MAINMENU");
    bool titlebar = false;      // argument 2 is "T" or "t"
    bool runOnce = false;       // three arguments, the third "!"
    bool itemValid = false;     // argument 2 read as a number
    int item = 0;
};
ShellStart readShellArguments(const std::vector<std::string>& args);

// The item the run-once mode runs: argument 2 when it is a number naming
// one of the itemCount items that can be run, else 0 (nothing runs).
int runOnceItem(const ShellStart& start, int itemCount);

// Acting as the Windows shell: every argument followed by a blank.
std::string shellCommandFrom(const std::vector<std::string>& args);

}  // namespace zelw
