/*
 * Replaces the topmost pop-up with a one-line message, waits for a key or click, and closes the
 * window again.
 */
#include "dos/widgets/message_box.h"
#include <algorithm>
#include "common/menu_messages.h"
#include "dos/services/console.h"
#include "dos/widgets/input.h"
#include "dos/widgets/screen.h"

namespace zel {

void showMessage(std::string_view text) {
    closeWindow();
    text = text.substr(0, std::min<std::size_t>(text.size(), 70));
    // The prompt takes 35 columns and the cursor parks at column 38, so a short text still gets a
    // box that holds both.
    const int length = std::max(static_cast<int>(text.size()), 38);
    openCenteredWindow(length + 5, 6);
    writeTitle(menulib::messageCaption);
    writer.writerColumn = 1;
    writer.writerRow = 3;
    writeLine(text);
    waitForKeyOrClick();
    closeWindow();
}

void waitForKeyOrClick() {
    writer.writerColumn = 1;
    writer.writerRow = static_cast<std::uint8_t>(console.windowBottom - console.windowTop + 1);
    writeInline("Click mouse or hit key to continue.");
    parkCursorAfterText();
    input.inputContext = InputContext::fieldOrMessage;
    clickSound(0);
    readInput();
    // The former context is not kept: callers come back with choiceBox.
    input.inputContext = InputContext::choiceBox;
}

}  // namespace zel
