/*
 * Puts the menu program back to its starting state in one pass. Records reachable from here are
 * overwritten with freshly built ones, so their start values come from their own types; the other
 * parts are put back through their own reset functions. The PC layer comes last.
 */
#include "dos/app/program_state.h"
#include "dos/services/console.h"
#include "dos/features/file_menu.h"
#include "dos/services/launch_plan.h"
#include "dos/services/menu_file.h"
#include "dos/app/startup.h"
#include "dos/services/swap_executor.h"
#include "dos/features/edit_menu.h"
#include "dos/features/help_menu.h"
#include "dos/features/auto_menu.h"
#include "dos/features/disk_walk.h"
#include "dos/features/find_file.h"
#include "dos/model/settings.h"
#include "dos/widgets/choice_box.h"
#include "dos/features/blanker.h"
#include "dos/widgets/input.h"
#include "dos/features/item_editor.h"
#include "dos/widgets/line_editor.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/screen.h"
#include "pc/machine.h"

namespace zel {

void resetProgramState() {
    program = ProgramState{};
    menu = MenuModel{};
    settings = MenuSettings{};
    colors = ColorState{};
    console = ConsoleState{};
    fileMenuState = FileMenuState{};
    launch = LaunchState{};
    resetSwapState();
    screen = MenuScreen{};
    choice = ChoiceBox{};
    input = InputState{};
    editor = LineEditor{};
    draw = DrawState{};
    textOutput = TextOutput{};
    writer = TextWriter{};
    windows = WindowStack{};
    idle = IdleState{};
    // Not an empty record: the routes must lead to the real handlers, the same ones startUp
    // connects, or input after a reset would no longer reach the editors, the viewer or the
    // blanker.
    inputRoutes = connectedInputRoutes();
    resetBlankerState();
    help = HelpState{};
    resetEditMenu();
    resetItemEditor();
    resetAdaptMenu();
    resetAutoMenu();
    resetFindFile();
    walkProgress = WalkProgress{};
    // The PC layer's records last: the blocks above went back to its heap.
    pc::resetServices();
}

}  // namespace zel
