// Reading the user: keys and mouse, shortcuts, menu-screen navigation, the
// top-bar rules and the goodbye.
#pragma once
#include <cstdint>

// Command codes: scan code - 58.
enum CommandCode : int {
    cmdF1 = 1, cmdF2 = 2, cmdF3 = 3, cmdF4 = 4, cmdF5 = 5, cmdF7 = 7, cmdF8 = 8, cmdF9 = 9,
    cmdHome = 13, cmdUp = 14, cmdPgUp = 15, cmdLeft = 17, cmdRight = 19, cmdEnd = 21,
    cmdDown = 22, cmdPgDn = 23, cmdIns = 24, cmdDel = 25, cmdShiftTab = -43, cmdCtrlEnd = 59,
    cmdNoCharacter = 0xFF - 58,   // a typed character the PC's set has no byte for
};

struct InputState {
    std::uint8_t inputContext = 0;      // 0 menu screen, 1 choice box, 2 viewer, 254 field/message
    std::uint8_t lineEditorMode = 0;    // 0 none, 1 item editor, 2 short, 3 long
    std::uint8_t keyChar = 0;
    int commandCode = 0;
    char pendingLetter = 0;
    bool fromKeyboard = false;
    int openMenu = 0;
    int requestedMenu = 0;
    std::uint8_t keysSinceMouse = 20;
    bool pressSeenInArea = false;
    bool pressSeenOnTopBar = false;
};
extern InputState input;

std::uint8_t readInput();
void nextRequestedMenu();

void moveUp();
void moveDown();
void moveLeft();
void moveRight();
void pageUp();
void pageDown();
void otherColumnItem();
void pressPagingButton(int k);
void applyPagingButton(int k);

[[noreturn]] void sayGoodbye();
