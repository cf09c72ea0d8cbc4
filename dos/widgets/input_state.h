// Where input goes and what it was: the records the input loop shares with
// the screens that read through it, and the routes to the click maps of
// those above it.
#pragma once
#include <cstdint>

namespace zel {

// Command codes: scan code - 58.
enum CommandCode : int {
    cmdF1 = 1, cmdF2 = 2, cmdF3 = 3, cmdF4 = 4, cmdF5 = 5, cmdF7 = 7, cmdF8 = 8, cmdF9 = 9,
    cmdHome = 13, cmdUp = 14, cmdPgUp = 15, cmdLeft = 17, cmdRight = 19, cmdEnd = 21,
    cmdDown = 22, cmdPgDn = 23, cmdIns = 24, cmdDel = 25, cmdShiftTab = -43, cmdCtrlEnd = 59,
    cmdNoCharacter = 0xFF - 58,   // a typed character the PC's set has no byte for
};

// Where input goes.
enum class InputContext : std::uint8_t { menuScreen = 0, choiceBox = 1, viewer = 2, fieldOrMessage = 254 };

// What the line editor edits: nothing, the item editor's fields, the short
// (8) or the long (40) field.
enum class LineEditorMode : std::uint8_t { none = 0, itemEditor = 1, shortField = 2, longField = 3 };

// The run cycle's open menu: none, a top-bar menu by its place on the bar
// (with limited menus the third place is Help), or an item the launcher
// prepared to run.
enum class MenuCode : int { none = 0, file = 1, edit = 2, adapt = 3, help = 4, itemReady = 12 };
inline MenuCode menuAtPlace(int place) { return static_cast<MenuCode>(place); }
inline int placeOf(MenuCode m) { return static_cast<int>(m); }

struct InputState {
    InputContext inputContext = InputContext::menuScreen;
    LineEditorMode lineEditorMode = LineEditorMode::none;
    std::uint8_t keyChar = 0;
    int commandCode = 0;
    char pendingLetter = 0;
    bool fromKeyboard = false;
    MenuCode openMenu = MenuCode::none;
    MenuCode requestedMenu = MenuCode::none;
    std::uint8_t keysSinceMouse = 20;
    bool pressSeenInArea = false;
    bool pressSeenOnTopBar = false;
    // Pastes, by the number the keyboard gives each (0: typed). A paste is
    // one piece of text for the field where it starts.
    std::uint16_t keyPaste = 0;      // the paste the key read last came in
    std::uint16_t pasteOver = 0;     // ended early: its other keys are dropped
    std::uint16_t pasteFull = 0;     // it filled its field's last place
    std::uint16_t pasteToned = 0;    // it had its one tone
    bool keyDropped = false;         // the key read was dropped (the rest of a paste)
};
extern InputState input;

// The idle wait: the clock on the status line and the blanker's idle clock.
struct IdleState {
    std::uint8_t idlePolls = 222;
    std::int16_t idleStart = -1;
};
extern IdleState idle;

// Idle time counts again from the next wait.
inline void restartIdleClock() { idle.idleStart = -1; }

// The input loop lies below the screens that read through it, so it reaches
// their click maps and the actions it starts through these routes; the run
// loop connects them (a route left empty does nothing). A click map gets the
// pointer's screen column and row (0-based) of a click that would be Enter.
struct InputRoutes {
    using ClickMap = void (*)(int column, int row);
    ClickMap itemEditorClick = nullptr;
    ClickMap shortFieldClick = nullptr;
    ClickMap longFieldClick = nullptr;
    ClickMap viewerClick = nullptr;
    // The pointer moved or clicked over a choice box (on the top bar: row 0);
    // true when the click ended the input at once (a colour key).
    bool (*choiceBoxPointer)(int column, int row, bool released) = nullptr;
    // Enter on an item of the menu screen.
    void (*runHighlightedItem)() = nullptr;
    // A key on the menu screen after a minute without one: another program
    // may have saved the menu meanwhile.
    void (*userIsBack)() = nullptr;
    // The idle time is over.
    void (*blankScreen)() = nullptr;
};
extern InputRoutes inputRoutes;

}  // namespace zel
