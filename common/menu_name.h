// The one rule for menu names, in every program and every way a name comes
// in: typed (Save As, Open), on a command line, in an item's link, in the
// Windows programs' messages, and which files a list of menus shows.
#pragma once
#include <string>
#include <string_view>

namespace menulib {

enum class NameVerdict { ok, empty, refusedCharacter, deviceName };

struct MenuNameCheck {
    std::string name;          // blanks removed, a-z upper-cased, at most 8
    NameVerdict verdict = NameVerdict::empty;
    char refused = 0;          // the first refused character
};

// Blanks removed and a-z upper-cased, then cut to 8 characters, then
// checked: a character no DOS file name may hold (a control character,
// one above 126, or one of . : \ / * ? " < > | + = ; , [ ]) is refused, and so
// is the name of a device (NUL, CON, PRN, AUX, COM1-COM9, LPT1-LPT9, CLOCK$,
// EMMXXXX0), whose file is not a file.
MenuNameCheck checkMenuName(std::string_view typed);
bool isDeviceName(std::string_view upperName);
// The message that refuses a name; "" for a name that can be used or an
// empty one.
std::string menuNameRefusal(const MenuNameCheck& check);

// A name a file of the menu folder has, without ".ZEL", is listed only when
// the rule takes it as it is: then opening that name opens exactly that file.
bool isListedMenuName(std::string_view fileBase);

// A name from outside (a command line, a link, a message): its quotes
// removed, everything up to the last "\", "/" or ":" and from the first "."
// (or control character) dropped, then the rule; what the rule refuses, or nothing, is MAINMENU.
std::string menuNameFromOutside(std::string_view raw);

}  // namespace menulib
