/*
 * Runs startUp, then mainLoop; returns 0 once the loop ends.
 */
#include "dos/core/startup.h"

int main() {
    startUp();
    mainLoop();
}
