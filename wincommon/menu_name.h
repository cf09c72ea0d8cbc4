// The menu names the Windows programs take from outside (a command line, an
// item's link, the other program's messages) turned into a name that can
// only mean a file NAME.ZEL in the program's own directory.
#pragma once
#include <string_view>
#include "common/short_string.h"

using MenuName = ShortString<8>;

// Upper-cased; everything up to the last "\", "/" or ":" dropped; everything
// from the first "." (or a control character) dropped; at most 8
// characters. Empty, or a device name such as CON or LPT1, gives "MAINMENU".
MenuName menuNameFrom(std::string_view raw);
// True for the names Windows keeps for devices (CON, NUL, AUX, PRN,
// COM1-COM9, LPT1-LPT9), whose ".ZEL" file is not a file at all.
bool isDeviceName(std::string_view upperName);
