// What the walks over the hard disks share (creating a menu, finding a
// file): the store of directories still to scan and the note of progress
// with its way out.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zel {

// Directories still to scan, as zero-terminated full paths one after the
// other. The next to scan is the last: a directory's subdirectories are put
// in back to front, so they come out in directory order and before every
// older entry (a depth-first walk). It grows as needed: its size is that of
// the paths pending, never that of the tree.
struct PendingDirectories {
    std::string text;
    std::size_t batchStart = 0;   // where the current directory's entries begin
};

void clearPending(PendingDirectories& p);
// The subdirectories of one directory are inserted between these calls, in
// directory order.
void startBatch(PendingDirectories& p);
void insertPending(PendingDirectories& p, std::string_view parent, std::string_view name);
void endBatch(PendingDirectories& p);
bool takePending(PendingDirectories& p, std::string& dir);

// A long walk shows the directory it is in on screen row 2, at most ten
// times a second, and stops when the user hits Esc.
struct WalkProgress {
    std::uint64_t lastShownMs = 0;
    bool shown = false;
    bool stopped = false;
};
extern WalkProgress walkProgress;

void startWalkProgress();
// False once the user asked the walk to stop.
bool walkGoesOn(std::string_view dir);
// Takes the last note off row 2.
void endWalkProgress();

}  // namespace zel
