// A virtual PC for tests: a temporary drive C: with the program in C:\MENU\.
#pragma once
#include <filesystem>
#include <string>
#include "pc/virtual.h"

struct TestMachine {
    // Makes <root>/dosdevices/c: -> <root>/drive_c and drive_c/MENU/zelmenu,
    // points DOSDEVICES at it, starts in C:\MENU unless the setup names a
    // folder, then starts the virtual machine with the menu program's state
// reset; the state is reset again when the machine goes.
    explicit TestMachine(pc::virt::Setup setup = {});
    ~TestMachine();
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    std::filesystem::path root, driveC, programDir;

    void writeFile(const std::string& nameInProgramDir, const std::string& bytes);
    std::string readFile(const std::string& nameInProgramDir) const;
    bool exists(const std::string& nameInProgramDir) const;
};
