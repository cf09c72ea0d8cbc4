// The file finder: looks for files on the hard disks, or lists a directory,
// and shows the full paths found so that the user can copy one into an item.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "common/short_string.h"
#include "dos/features/disk_walk.h"
#include "pc/dos.h"

namespace zel {

enum class ListMode : std::uint8_t { files, directories };

struct FindFileState {
    menulib::ShortString<40> findPattern;
    ListMode listMode = ListMode::files;
    int foundCount = -2;      // -1 while the examples are shown, -2 before the first search
    int columnX = 1;
    int columnWidth = 0;
    int resultRow = 5;
    std::string namePattern;
    PendingDirectories pending;
    pc::dos::DirListing listing;   // the directory being listed
};
extern FindFileState finder;
void resetFindFile();

void findFile();
void listDirectory(std::string_view dir, bool walk);
void addResult(std::string_view text);

}  // namespace zel
