// Finding a program among host folders the DOS way, one rule for the command
// processor (which runs what it finds) and the menu program (whose Prune
// asks whether an item would find its program): each folder for the name as
// written, then for each DOS program suffix; names without regard to case.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pc::programs {

struct Found {
    std::string hostPath;   // as the folder was given, joined with the name found
    bool isBatch = false;   // a .BAT file: run by the command processor itself
};

// A file the processor may run: a batch file, a file named as a DOS program,
// or anything the host can execute. Folders never.
bool runnable(const std::string& hostPath);

// The first hit in the folders, in their order: the name, then each suffix.
bool searchFolders(const std::vector<std::string>& folders, const std::string& name, Found& found);

// The folders of a host search path ("a:b:c"), empty entries left out.
std::vector<std::string> hostFolders(std::string_view value);

// A program by its path, or a name in one of the folders, exactly as
// written, that the host can run (a desktop entry's TryExec).
bool executableFound(const std::string& program, const std::vector<std::string>& folders);

std::string joinHost(const std::string& dir, const std::string& name);

}  // namespace pc::programs
