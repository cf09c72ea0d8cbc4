// The message box.
#pragma once
#include <string_view>

namespace zel {

void showMessage(std::string_view text);
void waitForKeyOrClick();

}  // namespace zel
