#include "dos/ui/input.h"
#include <cstdlib>

InputState input;

std::uint8_t readInput() { return 0; }
void nextRequestedMenu() {}
void moveUp() {}
void moveDown() {}
void moveLeft() {}
void moveRight() {}
void pageUp() {}
void pageDown() {}
void otherColumnItem() {}
void pressPagingButton(int) {}
void applyPagingButton(int) {}
void sayGoodbye() { std::exit(0); }
