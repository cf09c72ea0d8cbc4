// Runs the menu program on the virtual machine that TestMachine started.
#pragma once
#include "dos/app/startup.h"
#include "pc/virtual.h"

// The exit code, or -1 when the script ran out while the program waited.
inline int runMenuProgram() {
    try {
        zel::startUp();
        zel::mainLoop();
    } catch (const pc::virt::ProgramExit& e) {
        return e.code;
    } catch (const pc::virt::ScriptEnd&) {
        return -1;
    }
}
