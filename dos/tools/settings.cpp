#include "dos/tools/settings.h"

MenuSettings settings;
std::uint8_t activeColors[11];
int colorLimit = 128;
const std::uint8_t builtInSchemes[9][11] = {};
const char* const schemeNames[11] = {};
const int soundLengthFactor[10] = {};
const int mouseRatioTable[10] = {};

void loadActiveColors() {}
void checkCustomColors() {}
void applyMouseSpeed(char) {}
void adaptMenu() {}
