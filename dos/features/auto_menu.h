// Creating a menu from a scan of the hard disks, and marking the items whose
// drive, directory or program no longer exists.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "common/program_test.h"
#include "common/short_string.h"
#include "dos/features/disk_walk.h"
#include "pc/dos.h"

namespace zel {

struct AutoMenuRun {
    menulib::ProgramKind wantedKind = menulib::ProgramKind::all;
    bool hostPrograms = false;          // the kind "Programs of this computer": the desktop's entries
    bool includeAll = false;            // "Don't ask me": every wanted program goes in
    PendingDirectories pendingDirs;
    std::string currentDir;             // with a trailing backslash
    std::vector<char> headerBuffer;     // the start of a program file, only during a run
    pc::dos::DirListing listing;        // the directory being scanned
    menulib::ShortString<4> commandPrefix;       // "~~~~" for a Windows program
    int itemCounter = 0;
    std::vector<std::string> leftOut;   // the walk's report: programs no item can run, and why
};
extern AutoMenuRun autoMenu;
void resetAutoMenu();

void createMenuAutomatically();
void pruneItems();
// The program test for a file of currentDir; sets commandPrefix.
bool isWantedProgram(std::string_view file);
// Asks whether to take a program in; false only for "NO".
bool askInclude(std::string_view file);

}  // namespace zel
