#include "dos/app/startup.h"
#include <string>
#include "common/menu_format.h"
#include "common/menu_name.h"
#include "common/user_tag.h"
#include "dos/services/console.h"
#include "dos/features/file_menu.h"
#include "dos/features/launcher.h"
#include "dos/services/menu_file.h"
#include "dos/services/swap_executor.h"
#include "dos/features/edit_menu.h"
#include "dos/features/help_menu.h"
#include "dos/features/item_editor.h"
#include "dos/widgets/line_editor.h"
#include "dos/model/settings.h"
#include "dos/widgets/choice_box.h"
#include "dos/features/blanker.h"
#include "dos/widgets/input.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/message_box.h"
#include "dos/widgets/screen.h"
#include "pc/dos.h"
#include "pc/env.h"
#include "pc/keyboard.h"
#include "pc/memory.h"
#include "pc/process.h"

namespace zel {

using namespace menulib;

namespace {

constexpr std::string_view startText = "To start the ZEL menu, type \"ZEL\" and hit ENTER.";
constexpr std::string_view shellPrompt = "Type EXIT to return to menu.$_";
constexpr std::size_t memoryNeeded = 76629;

void takeParameters() {
    const auto& args = pc::process::args();
    if (args.size() < 2) fatalError(startText);
    std::string_view first = args[0];
    if (!first.empty() && first[0] == '-') {
        first.remove_prefix(1);
        program.fullMenus = false;
        setTopBarTitles();
    }
    int item = 0;
    if (!textToInt(first, item) || item < 0) item = 0;   // no item below 0
    menu.currentItem = item;
    int shown = 0;
    if (!textToInt(args[1], shown)) fatalError(startText);
    program.startFirstShown = shown < 0 ? 0 : shown;      // no page before item 1
    if (args.size() >= 3) // Only the name counts, by the one name rule: the menu always comes from
    // the program directory.
    menu.menuName = menulib::menuNameFromOutside(args[2]);
}

// The name of the item a batch file's restart names by its place, when it
// is this menu's: the file may have changed while the item ran.
std::string restartedItemName() {
    std::string note = pc::env::get(restartItemVariable);
    std::string place = upperAscii(menu.menuName.view()) + " " + numberText(menu.currentItem) + " ";
    if (note.size() <= place.size() || upperAscii(note.substr(0, place.size())) != place) return {};
    return note.substr(place.size());
}

void takeMemory() {
    if (pc::memory::largestFreeBlock() < memoryNeeded) fatalError("Program too big to fit in memory");
    if (!allocateCommandsBlock()) fatalError("Program too big to fit in memory");
    if (!takeWindowBuffer()) fatalError("Program too big to fit in memory");
}

void takeDisplay() {
    if (startVideoMode() == 7) return;
    setTextMode(3);
    settings.colorScheme = '1';
    detectColorDisplay();
    if (hasEgaVga()) {
        disableBlink();
        colors.colorLimit = 256;
    }
}

// The directory of the program's own file, with its trailing backslash.
// "" when no drive holds it (an empty path would read as the current one).
std::string programDirectory() {
    std::string own = pc::dos::programPath();
    if (own.empty()) return own;
    std::string path = pc::dos::fullPath(own);
    if (path.empty()) path = own;
    std::size_t cut = path.find_last_of('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// Menus, documents and the batch file all live in the program folder: a
// drive map without it leaves the program nothing to work on.
[[noreturn]] void refuseUnreachableProgramFolder() {
    std::string folder = pc::dos::hostProgramFolder();
    std::string links = pc::dos::driveLinkFolder();
    int free = 3;
    while (free < 25 && pc::dos::driveExists(free)) ++free;
    std::string drive(1, char('a' + free));
    pc::process::writeStdout("ZEL: the program folder " + folder + " is on no drive of the drive map " + links +
                             ".\nAdd a drive for it (ln -s " + folder + " " + links + "/" + drive +
                             ":) or name another drive map in DOSDEVICES.\n");
    pc::process::exit(1);
}

// A mode-2 run: the child beneath the menu; 0 or the DOS error of its start.
int runChild(std::string_view programPath, std::string_view parameters) {
    int exitCode = 0;
    return pc::process::run(programPath, parameters, exitCode);
}

std::string currentItemName() {
    int i = menu.currentItem;
    return i >= 1 && i <= maxItems ? menu.itemNames[i].str() : std::string();
}

// A mode-3 run that could not be done. One that needs the batch file, and
// a direct start that could not be swapped, go to the outer loop through a
// batch file fit for it (repaintAfterRun then ends with exit code 3). A
// direct start that the swap reached but that failed is reported as in
// mode 2: no batch file of an earlier run may run in its place. Returns the
// message to show on the repainted menu.
std::string afterFailedSwap() {
    if (!program.batchWritten && program.swapResult != 1) return "Error in running " + currentItemName();
    program.batchWritten = writeOuterLoopBatch();
    return program.batchWritten ? std::string() : batchWriteFailure();
}


// A title with no menu behind it: the request is dropped whole so the next
// pass closes the top bar.
void unavailableMenu() { input.pendingLetter = 0; }

void runPullDownMenu(MenuCode which) {
    input.inputContext = InputContext::choiceBox;
    if (placeOf(which) == screen.topMenuCount) {   // the last title is Help
        helpMenu();
        return;
    }
    switch (which) {
    case MenuCode::file: fileMenu(); break;
    case MenuCode::edit: editMenu(); break;
    case MenuCode::adapt: adaptMenu(); break;   // only with full menus: else Help is third
    default: unavailableMenu(); break;
    }
}

// The menu session: the menu screen and the top-bar menus until an item
// is ready to run.
void menuSession() {
    do {
        program.swapResult = 0;
        input.inputContext = InputContext::menuScreen;
        if (input.openMenu == input.requestedMenu && input.pendingLetter == 0)
            input.openMenu = MenuCode::none;   // asking for the open menu again closes it
        else
            input.openMenu = input.requestedMenu;
        input.requestedMenu = MenuCode::none;
        choice.choiceRowOffset = -1;
        screen.hintShown = false;
        drawTopBar(placeOf(input.openMenu));
        showMessageRow();
        if (placeOf(input.openMenu) >= 1 && placeOf(input.openMenu) <= screen.topMenuCount) {
            runPullDownMenu(input.openMenu);
        } else {
            draw.textAttr = colors.activeColors[Normal];
            placeMouseOnCurrentItem();
            updateHighlight();
            do {
                parkCursor();
                readInput();
                nextRequestedMenu();
            } while (input.requestedMenu == MenuCode::none && input.openMenu != MenuCode::itemReady);
        }
    } while (input.openMenu != MenuCode::itemReady);
}

}  // namespace

InputRoutes connectedInputRoutes() {
    InputRoutes routes;
    routes.itemEditorClick = itemEditorClick;
    routes.shortFieldClick = shortFieldClick;
    routes.longFieldClick = longFieldClick;
    routes.viewerClick = viewerClick;
    routes.choiceBoxPointer = choiceBoxPointer;
    routes.runHighlightedItem = runItem;
    routes.blankScreen = runBlanker;
    routes.userIsBack = [] { reloadIfChangedOnDisk(); };
    return routes;
}

void startUp() {
    inputRoutes = connectedInputRoutes();
    pc::keyboard::flush();
    pc::dos::Version v = pc::dos::version();
    if (v.major < 3) fatalError("The ZEL menu system requires DOS 3.0 or above.");
    // A shell an item opened, whatever it did to PROMPT, carries the mark of the running session.
    if (pc::env::get("PROMPT").starts_with(shellPrompt) ||
        pc::process::sessionPlace() == pc::process::SessionPlace::beneathAMenu)
        fatalError("Menu already loaded!  ");
    program.dosAtLeast330 = v.major > 3 || v.minor >= 30;
    program.windowsRunning = !readEnvironment("windir").empty();
    takeParameters();
    if (programDirectory().empty()) refuseUnreachableProgramFolder();   // before the screen is taken
    takeMemory();
    takeDisplay();
    program.programDir = programDirectory();
    program.userTag = userTagFrom(pc::env::get("ZEL"));
    program.kiosk = pc::env::get(kioskVariable) == "1";
    // Only a batch file this run writes may ever run; and when no outer
    // loop waits for it, the command processor runs it in this process.
    pc::dos::remove(batchFilePath());
    pc::process::setHandOver(pc::env::get("COMSPEC"), " /C " + quotedIfBlank(batchFilePath()));
    loadMenu(restartedItemName());
    program.numLockApplied = settings.numLockOff;
    if (program.numLockApplied) switchNumLock();
}

void mainLoop() {
    for (;;) {
        releaseSwapPages();
        runCycle();
        // Only a mode-3 run gets here.
        takeProgramImage();
        if (prepareSwap(heapTop()) && swapper.swapPagesHeld)
            program.swapResult = swapExec(program.runProgram, program.runParameters);
        else
            program.swapResult = 1;
    }
}

void runCycle() {
    for (;;) {
        screen.modalPrompt = false;
        input.requestedMenu = MenuCode::none;
        if (input.openMenu == MenuCode::itemReady) {
            // An item ran beneath the menu (mode 2 or 3). A mode-3 run that
            // could not be done is ended here to go through the batch file.
            std::string failure = program.swapResult != 0 ? afterFailedSwap() : std::string();
            repaintAfterRun();
            // The item may have been an editor of this very menu.
            reloadIfChangedOnDisk();
            if (!failure.empty()) showMessage(failure);
            program.swapResult = 0;
        }
        returnToProgramDirectory();
        menuSession();

        if (program.runMode == RunMode::noRam || program.runMode == RunMode::windows) {   // mode 4 runs as a mode-1 batch file
            restoreScreenAtExit();
            endProgram(3);
        }
        restartIdleClock();
        resetFullScreen();
        if (program.batchWritten) {
            program.runProgram = pc::env::get("COMSPEC");
            program.runParameters = " /C " + quotedIfBlank(program.programDir.str() + batchFileName(program.userTag));
        } else {
            draw.textAttr = 0x07;
            clearWindow();
            if (upperCase(program.runProgram).find(".BAT") != std::string::npos) {
                program.runParameters = " /C " + quotedIfBlank(program.runProgram.str()) + " " + program.runParameters.str();
                program.runProgram = pc::env::get("COMSPEC");
            }
        }
        if (console.mousePresent) restoreMouseHandler();
        if (program.runMode != RunMode::piggyback) return;   // mode 3: the main loop swaps
        if (runChild(program.runProgram, program.runParameters) != 0) {
            showMessage("Error in running " + currentItemName());
        }
    }
}

}  // namespace zel
