#include "wincommon/menu_name.h"

#include <string>
#include "common/menu_format.h"

using namespace menulib;

bool isDeviceName(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (name == "CON" || name == "NUL" || name == "AUX" || name == "PRN") return true;
    if (name.size() == 4 && (name.substr(0, 3) == "COM" || name.substr(0, 3) == "LPT"))
        return name[3] >= '1' && name[3] <= '9';
    return false;
}

MenuName menuNameFrom(std::string_view raw) {
    std::size_t cut = raw.find_last_of("\\/:");
    if (cut != std::string_view::npos) raw.remove_prefix(cut + 1);
    std::size_t end = 0;
    while (end < raw.size() && raw[end] != '.' && static_cast<unsigned char>(raw[end]) >= 32) ++end;
    std::string name = upperAscii(raw.substr(0, end));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.size() > static_cast<std::size_t>(menuNameWidth)) name.resize(menuNameWidth);
    if (name.empty() || isDeviceName(name)) return MenuName(defaultMenuName);
    return MenuName(name);
}
