#include "dos/features/file_menu.h"
#include <string>
#include "common/menu_format.h"
#include "common/menu_messages.h"
#include "common/menu_name.h"
#include "dos/services/console.h"
#include "dos/services/menu_file.h"
#include "dos/model/program.h"
#include "dos/model/settings.h"
#include "dos/services/text_file.h"
#include "dos/features/auto_menu.h"
#include "dos/features/find_file.h"
#include "dos/features/menu_load.h"
#include "dos/widgets/choice_box.h"
#include "dos/widgets/input.h"
#include "dos/widgets/line_editor.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/message_box.h"
#include "dos/widgets/screen.h"
#include "pc/clock.h"
#include "pc/dos.h"

namespace zel {

using namespace menulib;

FileMenuState fileMenuState;

namespace {


// Runs the line editor on the short field; false when the user left it for
// a top-bar menu (F1 to F5, a shortcut, the pointer on another title), which
// is then requested for the run cycle.

bool readShortAnswer() {
    editor.shortAnswer = std::string(40, ' ');
    input.lineEditorMode = LineEditorMode::shortField;
    input.inputContext = InputContext::fieldOrMessage;
    runLineEditor();
    if (input.commandCode > 0) {
        nextRequestedMenu();
        return false;
    }
    return true;
}

// The answer by the one name rule (at most 8 characters were typed).
menulib::MenuNameCheck shortAnswerName() { return menulib::checkMenuName(editor.shortAnswer.view()); }

// Lists the menu files of the program directory: 13 rows from window row 6,
// columns 10 apart, none starting right of column 64.
void listMenus() {
    pc::dos::FindData f;
    int shown = 0;
    for (int rc = pc::dos::findFirst(menuFilePath("*"), pc::dos::archive, f); rc == 0 && shown < 91;
         rc = pc::dos::findNext(f)) {
        if (f.attr & (pc::dos::directory | pc::dos::hidden | pc::dos::system)) continue;
        std::string_view name = f.name;
        std::size_t dot = name.find('.');
        // Only names that open exactly this file.
        if (dot == std::string_view::npos || name.substr(dot) != ".ZEL") continue;
        std::string_view base = name.substr(0, dot);
        if (!menulib::isListedMenuName(base)) continue;
        putText(1 + 10 * (shown / 13), 6 + shown % 13, base, draw.textAttr);
        ++shown;
    }
    pc::dos::findClose(f);
}

// A yes/no question in its own window with the choices on rows 3 and 4.
void drawYesNo(std::string_view question, std::string_view yes, std::string_view no, int width) {
    resetFullScreen();
    openCenteredWindow(width, 5);
    writer.writerColumn = 2;   // centred, as a title is
    writer.writerRow = 1;
    writeInline(question);
    drawChoices("YN", 2);
    writer.writerRow = 3;
    writeLineAtMargin(yes);
    writeLineAtMargin(no);
    input.inputContext = InputContext::choiceBox;
}

}  // namespace

void fileMenu() {
    resetFullScreen();
    std::string letters;
    if (program.fullMenus) {
        openWindow(1, 2, 37, 14);
        letters = "NOSA-RICP-X";
        if (menu.menuName == "untitled") letters[5] = ' ';   // nothing to revert to
        drawChoices(letters, 0);
        for (std::string_view line : {"New menu", "Open old menu...", "Save menu to disk      Alt-S",
                                      "Save menu As...", "", "Revert to menu on disk",
                                      "FInd file...           Alt-I", "Create menu automatically...",
                                      "Prune off nonexistent items", "", "Exit program (Quit)    F5"})
            writeLineAtMargin(line);
    } else {
        openWindow(1, 2, 34, 4);
        letters = "X";
        drawChoices(letters, 0);
        writeLineAtMargin("Exit program (Quit)    F5");
    }
    input.inputContext = InputContext::choiceBox;
    char key = runChoice(fileMenuState.lastFileLetter ? charPosition(fileMenuState.lastFileLetter, letters) : 0);
    closeWindow();
    if (key != 0 && key != 27) fileMenuState.lastFileLetter = key;
    switch (key) {
    case 'N':
        if (!offerToSave()) break;
        menu.menuName = "untitled";
        loadMenu();
        break;
    case 'O': openMenuDialog(); break;
    case 'S': saveMenu(); break;
    case 'A':
        if (askMenuName()) saveMenu();
        break;
    case 'R': loadMenu(); break;
    case 'I': findFile(); break;
    case 'C':
        // An N here drops the changes only once a kind is chosen.
        if (offerToSave()) createMenuAutomatically();
        break;
    case 'P': pruneItems(); break;
    case 'X': sayGoodbye(); break;
    default: break;
    }
    drawTopBar(0);
}

void openMenuDialog() {
    for (;;) {
        resetFullScreen();
        openCenteredWindow(73, 19);
        listMenus();
        writer.writerColumn = 1;
        writer.writerRow = 4;
        writeLine("Which of these menus do you want to open (hit ESC to cancel)?");
        writer.writerRow = 2;
        writeLine("Type menu name:");
        bool answered = readShortAnswer();
        closeWindow();
        if (!answered) return;
        // "game.zel" opens GAME.
        std::string_view typed = editor.shortAnswer.view();
        menulib::MenuNameCheck check = menulib::checkMenuName(typed.substr(0, typed.find('.')));
        std::string name = check.name;
        if (name.empty()) return;
        if (check.verdict != menulib::NameVerdict::ok || !pc::dos::fileExists(menuFilePath(name))) {
            showMessage("I can't find ZEL menu \"" + name + "\"!");
            continue;
        }
        if (!offerToSave()) return;
        menu.menuName = name;
        loadMenu();
        return;
    }
}

bool askMenuName() {
    for (;;) {
        resetFullScreen();
        openCenteredWindow(48, 8);
        writer.writerColumn = 1;
        writer.writerRow = 4;
        writeLine(menulib::askMenuNameTitle);
        writer.writerRow = 6;
        writeLine(menulib::menuNameHint);
        writeLine("Just hit ESC to cancel the request.");
        writer.writerColumn = 7;
        writer.writerRow = 2;
        writeLine("MENUNAME:");
        bool answered = readShortAnswer();
        closeWindow();
        if (!answered) return false;
        // Blanks go ("my menu" is MYMENU); what no DOS name holds, and a
        // device's name, is refused.
        menulib::MenuNameCheck check = shortAnswerName();
        std::string name = check.name;
        if (name.empty()) return false;
        bool accepted = check.verdict == menulib::NameVerdict::ok;
        if (!accepted) showMessage(menulib::menuNameRefusal(check));
        if (accepted && pc::dos::fileExists(menuFilePath(name))) {
            screen.modalPrompt = true;
            std::string question = "Replace existing \"" + name + "\" menu?";
            drawYesNo(question, "YES -- replace it", "NO -- cancel save", static_cast<int>(question.size()) + 8);
            placeMouseOnChoice(1);
            char key = runChoice(1);
            input.requestedMenu = MenuCode::none;   // a top-bar title counts as no
            closeWindow();
            accepted = key == 'Y';
            screen.modalPrompt = false;
        }
        if (accepted) {
            // The check before the save is against the file the user agreed
            // to replace, or that no file is there.
            if (name != menu.loadedFileName.view()) {
                std::string bytes;
                pc::dos::readStamped(menuFilePath(name), bytes, menu.loadedFile);
                menu.loadedFileName = name;
            }
            menu.menuName = name;
            drawStatusLine();
            return true;
        }
    }
}

bool offerToSave() {
    if (!menu.menuChanged) return true;
    InputContext context = input.inputContext;
    screen.modalPrompt = true;
    drawTopBar(0);
    showMessageLine("This may be your last chance to save changes to the menu!");
    drawYesNo("Do you want to save changes to the menu?", "YES -- keep the changes!",
              "NO -- don't save the changes!", 48);
    char key;
    do {
        key = runChoice(1);        // only a Y or an N ends the question
        input.requestedMenu = MenuCode::none;   // nor does a top-bar title
    } while (key != 'Y' && key != 'N');
    closeWindow();
    bool goOn = true;
    if (key == 'Y')
        goOn = saveMenu();
    else
        showMessageLine("I didn't save the changes.");
    screen.modalPrompt = false;
    input.inputContext = context;
    return goOn;
}

bool askToSaveShorterFile(int leftOut) {
    InputContext context = input.inputContext;
    bool modal = screen.modalPrompt;
    screen.modalPrompt = true;
    std::string question = menulib::shorterFileQuestion(leftOut);
    drawYesNo(question, "YES -- save the first 500 items", "NO -- cancel save", static_cast<int>(question.size()) + 8);
    placeMouseOnChoice(2);
    char key = runChoice(2);   // No is the safe default
    input.requestedMenu = MenuCode::none;   // a top-bar title counts as no
    closeWindow();
    screen.modalPrompt = modal;
    input.inputContext = context;
    return key == 'Y';
}

ConflictAnswer askAboutChangedMenu(void*) {
    InputContext context = input.inputContext;
    bool modal = screen.modalPrompt;
    screen.modalPrompt = true;
    resetFullScreen();
    openCenteredWindow(static_cast<int>(conflictLoadOther.size()) + 8, 6);
    writer.writerColumn = 2;
    writer.writerRow = 1;
    writeInline(conflictTitle);
    drawChoices("RLC", 2);
    writer.writerRow = 3;
    for (std::string_view line : {conflictReplace, conflictLoadOther, conflictCancel}) writeLineAtMargin(line);
    input.inputContext = InputContext::choiceBox;
    placeMouseOnChoice(3);
    char key = runChoice(3);   // Cancel is the safe default
    input.requestedMenu = MenuCode::none;   // a top-bar title answers nothing
    closeWindow();
    screen.modalPrompt = modal;
    input.inputContext = context;
    return key == 'R' ? ConflictAnswer::replace : key == 'L' ? ConflictAnswer::loadOther : ConflictAnswer::cancel;
}

namespace {


bool isUntitled() { return menu.menuName == untitledMenuName; }

}  // namespace

bool saveMenu() {
    if (isUntitled() && !askMenuName()) return false;
    if (!allocateCommandsBlock()) return false;
    resetFullScreen();
    showMessageLine("Saving the menu changes . . .");

    std::string name = upperAscii(menu.menuName.view());
    // A menu of more than 500 items: the file would lose the rest.
    if (menu.leftOutItems > 0 && menu.leftOutFile == name && !askToSaveShorterFile(menu.leftOutItems)) return false;
    std::string bytes;
    TextFile file;
    openTextMemory(file, bytes);
    writeMenuFile(file, menu, settings, console.displayClass);
    // Under a new name the file known is none: one found there was made
    // by someone else (Save As asked about the one it saw).
    if (menu.loadedFileName != name) {
        menu.loadedFile = FileStamp{};
        menu.loadedFileName = name;
    }
    SaveResult r = pc::dos::saveFile(menuFilePath(name), menu.loadedFile, bytes, askAboutChangedMenu, nullptr);
    switch (r.outcome) {
    case SaveOutcome::saved:
        menu.menuChanged = false;
        menu.leftOutItems = 0;
        return true;
    case SaveOutcome::loadOther: {
        int current = menu.currentItem;
        std::string item = current >= 1 && current <= menu.itemCount ? menu.itemNames[current].str() : std::string();
        program.startFirstShown = menu.firstShownItem;
        loadMenu(item);
        return false;
    }
    case SaveOutcome::cancelled: break;
    case SaveOutcome::failed:
        showMessage(r.error == SaveError::readOnlyMenu ? readOnlyMenuMessage(name + std::string(menuFileExtension))
                                                       : failureMessage(saveFailedLead, saveFailedAdvice, r.error));
        break;
    }
    // Nothing reached the disk: the menu stays marked as it was.
    return false;
}

void sayGoodbye() {
    screen.modalPrompt = true;
    drawTopBar(0);
    if (menu.menuChanged) {
        // A save that did not happen keeps the menu, and the program.
        if (!offerToSave()) {
            screen.modalPrompt = false;
            return;
        }
    } else {
        showMessageLine("Goodbye from ZEL!");
    }
    restoreScreenAtExit();
    endProgram(0);
}

}  // namespace zel
