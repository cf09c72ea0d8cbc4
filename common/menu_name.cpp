/*
 * Decides whether a text can serve as a menu name and brings it into its one stored form.
 * checkMenuName() holds the rule, and the other entry points build on it: one turns its verdict
 * into a message, one tests a file's name against it, and one first strips a path and extension
 * and falls back to the default menu.
 */
#include "common/menu_name.h"

#include "common/menu_format.h"
#include "common/menu_messages.h"

namespace menulib {

namespace {

bool refusedInName(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u < 33 || u > 126 || std::string_view(".:\\/*?\"<>|+=;,[]").find(c) != std::string_view::npos;
}

}  // namespace

bool isDeviceName(std::string_view name) {
    for (std::string_view device : {"NUL", "CON", "PRN", "AUX", "CLOCK$", "EMMXXXX0"})
        if (name == device) return true;
    if (name.size() == 4 && (name.substr(0, 3) == "COM" || name.substr(0, 3) == "LPT"))
        return name[3] >= '1' && name[3] <= '9';
    return false;
}

MenuNameCheck checkMenuName(std::string_view typed) {
    MenuNameCheck check;
    check.name = normaliseName(typed);
    // The cut comes before the character check, so MAINMENU.ZEL passes as MAINMENU, while
    // GAME.ZEL, exactly 8 long, is refused for its dot.
    if (check.name.size() > static_cast<std::size_t>(menuNameWidth)) check.name.resize(menuNameWidth);
    if (check.name.empty()) return check;
    check.verdict = NameVerdict::ok;
    for (char c : check.name)
        if (refusedInName(c)) {
            check.verdict = NameVerdict::refusedCharacter;
            check.refused = c;
            return check;
        }
    if (isDeviceName(check.name)) check.verdict = NameVerdict::deviceName;
    return check;
}

std::string menuNameRefusal(const MenuNameCheck& check) {
    switch (check.verdict) {
    case NameVerdict::refusedCharacter: return containsMessage(check.name, check.refused);
    case NameVerdict::deviceName: return deviceNameMessage(check.name);
    default: return "";
    }
}

bool isListedMenuName(std::string_view fileBase) {
    MenuNameCheck check = checkMenuName(fileBase);
    // A longer name such as LONGMENU1 would be cut to LONGMENU and open a different file, so it is
    // not listed.
    return check.verdict == NameVerdict::ok && check.name == upperAscii(fileBase);
}

std::string menuNameFromOutside(std::string_view given) {
    // Quotes around a name with blanks, as a command line has them.
    std::string unquoted;
    for (char c : given)
        if (c != '"') unquoted += c;
    std::string_view raw = unquoted;
    // For C:\MENUS\game.zel this leaves game.zel, the loop below stops at the dot, and the result
    // is GAME.
    std::size_t cut = raw.find_last_of("\\/:");
    if (cut != std::string_view::npos) raw.remove_prefix(cut + 1);
    std::size_t end = 0;
    while (end < raw.size() && raw[end] != '.' && static_cast<unsigned char>(raw[end]) >= 32) ++end;
    MenuNameCheck check = checkMenuName(raw.substr(0, end));
    return check.verdict == NameVerdict::ok ? check.name : std::string(defaultMenuName);
}

}  // namespace menulib
