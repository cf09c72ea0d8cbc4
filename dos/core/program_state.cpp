#include "dos/core/program_state.h"
#include "dos/core/console.h"
#include "dos/core/file_menu.h"
#include "dos/core/launcher.h"
#include "dos/core/menu_file.h"
#include "dos/core/startup.h"
#include "dos/core/swap_executor.h"
#include "dos/tools/edit_menu.h"
#include "dos/tools/help_menu.h"
#include "dos/tools/auto_menu.h"
#include "dos/tools/disk_walk.h"
#include "dos/tools/find_file.h"
#include "dos/tools/settings.h"
#include "dos/ui/choice_box.h"
#include "dos/ui/idle.h"
#include "dos/ui/input.h"
#include "dos/ui/item_editor.h"
#include "dos/ui/line_editor.h"
#include "dos/ui/menu_screen.h"
#include "dos/ui/screen.h"

void resetProgramState() {
    releaseCommandsBlock();
    releaseWindowBuffer();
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
    resetBlankerState();
    resetHelpState();
    resetEditMenu();
    resetItemEditor();
    resetAdaptMenu();
    resetAutoMenu();
    resetFindFile();
    walkProgress = WalkProgress{};
}
