#include "wincommon/menu_name.h"

#include "common/menu_name.h"

using namespace menulib;

MenuName menuNameFrom(std::string_view raw) { return MenuName(menulib::menuNameFromOutside(raw)); }
