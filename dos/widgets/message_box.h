// The message box.
#pragma once
#include <string_view>

void showMessage(std::string_view text);
void waitForKeyOrClick();
