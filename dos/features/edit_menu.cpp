/*
 * Runs the pull-down for editing the menu, and guards the switch from limited to full menus with a
 * password. editMenu draws the pull-down, waits for a letter, runs the matching dialog and draws
 * again, until the user cancels, switches menus or asks for another top-bar menu. The dialogs
 * change settings directly and set menu.menuChanged when they do. The item editor leaves a sort
 * request in itemEditor, which afterEditing carries out once the loop is over, before it lays out
 * the page.
 */
#include "dos/features/menu_load.h"
#include "dos/features/edit_menu.h"
#include <string>
#include <string_view>
#include "dos/services/console.h"
#include "dos/services/menu_file.h"
#include "dos/model/program.h"
#include "dos/model/settings.h"
#include "dos/widgets/choice_box.h"
#include "dos/widgets/input.h"
#include "dos/features/item_editor.h"
#include "dos/widgets/line_editor.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/screen.h"
#include "pc/clock.h"

namespace zel {

using namespace menulib;

// Remembers the letter last chosen, so that the next pull-down opens on the same choice.
EditMenuState editMenuState;

void resetEditMenu() { editMenuState = EditMenuState{}; }

namespace {

// One character for each line of the pull-down, with "-" standing for an empty line. A line added
// in openPullDown needs its character at the same place here, or the letters after it no longer
// match their lines.
constexpr std::string_view fullLetters = "M-PD-W";
constexpr std::string_view limitedLetters = "W";
constexpr std::string_view modeLetters = "1234";

// The texts are padded to 22 characters each, so the line has the same width in each mode.
// Anything but 2, 3 or 4 reads as mode 1.
std::string_view modeText(char mode) {
    switch (mode) {
    case '2': return "Piggyback (mode-2) ...";
    case '3': return "Swap (mode-3) ...     ";
    case '4': return "Windows (mode-4) ...  ";
    default: return "No-ram (mode-1) ...   ";
    }
}

// Returns the letters that belong to the lines just drawn; the caller must use these to place the
// starting choice, since limited menus offer "W" alone.
std::string_view openPullDown() {
    resetFullScreen();
    if (!program.fullMenus) {
        openWindow(6, 2, 41, 4);
        drawChoices(limitedLetters, 0);
        writeLineAtMargin("Switch to full menus  Alt-W");
        return limitedLetters;
    }
    openWindow(6, 2, 50, 9);
    drawChoices(fullLetters, 0);
    writeLineAtMargin("Modify menu items...           Alt-M");
    writeLineAtMargin("");
    writeLineAtMargin("Set password for using full menus...");
    writeLineAtMargin("Default mode: " + std::string(modeText(settings.defaultMode)));
    writeLineAtMargin("");
    writeLineAtMargin("Switch to limited menus        Alt-W");
    return fullLetters;
}

// The password field; false when it was left for a top-bar menu, which is
// then requested.
bool readPassword() {
    askPassword();
    if (input.commandCode > 0) {
        nextRequestedMenu();
        return false;
    }
    return true;
}

void setFullMenuPassword() {
    openCenteredWindow(52, 9);
    writer.writerColumn = 1;
    writer.writerRow = 4;
    for (std::string_view line : {"Only users who know this password will be", "allowed to switch to full menus.", "",
                                  "Type \"NONE\" if you don't want a password.",
                                  "Just hit ENTER (or ESC) to make no changes."})
        writeLine(line);
    const bool answered = readPassword();
    closeWindow();
    const std::string answer = editor.passwordAnswer.str();
    // Leaving for another menu, an empty answer or the password already in force changes nothing,
    // and the menu isn't marked as changed.
    if (!answered || answer.empty() || answer == settings.fullMenuPassword.view()) return;
    menu.menuChanged = true;
    // "NONE" is stored as an empty password, which askFullMenuPassword takes as no password. The
    // word itself therefore can't serve as one.
    settings.fullMenuPassword = answer == "NONE" ? std::string() : answer;
}

void chooseDefaultMode() {
    openCenteredWindow(63, 12);
    writeTitle("What default mode do you want for executing programs?");
    drawChoices(modeLetters, 2);
    for (std::string_view line : {"No-ram:  ZEL unloads, takes 0-K RAM from program.",
                                  "Piggyback:  ZEL still loaded, takes 186-K from program.",
                                  "Swap:  ZEL swaps to EMS, takes 2-K to 5-K from program.",
                                  "Windows:  Runs through Windows and ZEL for Windows."})
        writeLineAtMargin(line);
    writer.writerColumn = 1;
    writer.writerRow = 8;
    for (std::string_view line : {"Keep to \"No-ram\" (mode-1) if you're new to ZEL.  Modes 2",
                                  "and 3 can execute many programs a little faster, but with",
                                  "some limitations.  Mode 4 is for Windows programs.  See",
                                  "\"Editing menu items\" under \"Help\" for more information."})
        writeLine(line);
    input.inputContext = InputContext::choiceBox;
    const char key = runChoice(charPosition(settings.defaultMode, modeLetters));
    closeWindow();
    // Keys outside 1 to 4 are ways of leaving the box. Choosing 3 when the mode is already 3
    // doesn't mark the menu as changed.
    if (key >= '1' && key <= '4' && key != settings.defaultMode) {
        settings.defaultMode = key;
        menu.menuChanged = true;
    }
}

// The items as the editor left them: sorted, and the page laid out anew.
void afterEditing(bool editorUsed) {
    // Looked at even when the editor wasn't used on this visit, so a sort still waiting isn't
    // lost. It comes before the drawing below, which would otherwise show the old order.
    if (itemEditor.sortNeeded) {
        sortItems();
        itemEditor.sortNeeded = false;
    }
    if (!editorUsed) return;
    resetFullScreen();
    draw.textAttr = colors.activeColors[Normal];
    // Must come before drawPage, so that the page drawn is the one holding the current item.
    keepCurrentVisible();
    drawFrame();
    drawPage();
    updateHighlight();
}

}  // namespace

// A kiosk whose menu has no password never opens full menus: its item
// editor would run any command. The question is asked all the same, and no
// answer is right.
bool askFullMenuPassword() {
    const bool none = settings.fullMenuPassword.empty();
    if (none && !program.kiosk) return true;
    openCenteredWindow(41, 7);
    writer.writerColumn = 1;
    writer.writerRow = 4;
    writeLine("   What is the required password");
    writeLine("   for using full menus?");
    const bool answered = readPassword();
    const std::string answer = editor.passwordAnswer.str();
    // Without the test of none, an empty answer in a kiosk would equal its empty password and open
    // full menus.
    if (answered && !none && answer == settings.fullMenuPassword.view()) {
        closeWindow();
        return true;
    }
    // The message is for a wrong password that was really typed; an empty answer or a move to
    // another menu closes the box at once. It stays up for 2000 ms, with the typed text masked.
    if (answered && !answer.empty()) {
        clearWindow();
        writer.writerRow = 1;
        writeTitle("\"" + typedPasswordMask() + "\" isn't the right password!");
        parkCursor();
        pc::clock::delay(2000);
    }
    closeWindow();
    return false;
}

// Each pass draws the pull-down afresh, so a default mode just chosen shows in its line. Leaving
// by any break still goes through afterEditing.
void editMenu() {
    bool editorUsed = false;
    for (;;) {
        const std::string_view letters = openPullDown();
        input.inputContext = InputContext::choiceBox;
        const char last = editMenuState.lastEditLetter;
        const char key = runChoice(last ? charPosition(last, letters) : 0);
        if (key == 0 || key == 27) {
            closeWindow();
            break;
        }
        // Stored after the test for cancelling, so leaving with Esc keeps the earlier letter.
        editMenuState.lastEditLetter = key;
        if (key == 'W') {
            // The password is asked for on the way from limited to full menus; the way back is
            // free. A refusal closes the pull-down and leaves fullMenus as it was.
            if (!program.fullMenus && !askFullMenuPassword()) {
                closeWindow();
                break;
            }
            program.fullMenus = !program.fullMenus;
            // The titles depend on the mode just switched, so they are set before the bar is drawn
            // again.
            setTopBarTitles();
            closeWindow();
            drawTopBar(0);
            break;
        }
        if (key == 'M') {
            editItems();
            closeWindow();
            // Makes afterEditing redraw the whole screen; the other choices leave the page as it
            // is.
            editorUsed = true;
        } else if (key == 'P') {
            setFullMenuPassword();
        } else if (key == 'D') {
            chooseDefaultMode();
        }
        closeWindow();   // the pull-down, drawn again on the next pass
        // A password field left for another top-bar menu has requested it by now; the loop must
        // end so that this pull-down isn't opened again first.
        if (input.requestedMenu != MenuCode::none) break;
        if (key == 'M') drawTopBar(placeOf(input.openMenu));
    }
    afterEditing(editorUsed);
}

}  // namespace zel
