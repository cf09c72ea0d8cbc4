#include "wincommon/menu_name.h"

#include "common/menu_name.h"

MenuName menuNameFrom(std::string_view raw) { return MenuName(menulib::menuNameFromOutside(raw)); }
