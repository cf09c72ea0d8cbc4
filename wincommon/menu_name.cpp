#include "wincommon/menu_name.h"

#include "common/menu_name.h"

namespace wincommon {

using namespace menulib;

MenuName menuNameFrom(std::string_view raw) { return MenuName(menulib::menuNameFromOutside(raw)); }

}  // namespace wincommon
