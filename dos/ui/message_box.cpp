#include "dos/ui/message_box.h"

void showMessage(std::string_view) {}
void waitForKeyOrClick() {}
