// The menu names the Windows programs take from outside (a command line, an
// item's link, the other program's messages) turned into a name that can
// only mean a file NAME.ZEL in the program's own directory.
#pragma once
#include <string_view>
#include "common/short_string.h"

namespace wincommon {

using MenuName = menulib::ShortString<8>;

// The menu library's rule for a name from outside (menuNameFromOutside):
// "MY MENU" is MYMENU, a path or a device gives MAINMENU's place.
MenuName menuNameFrom(std::string_view raw);

}  // namespace wincommon
