#include "dos/features/disk_walk.h"
#include <algorithm>
#include "dos/widgets/screen.h"
#include "pc/clock.h"
#include "pc/keyboard.h"

namespace zel {

WalkProgress walkProgress;

namespace {
constexpr std::uint64_t progressEveryMs = 100;
constexpr std::size_t rowWidth = 78;
}  // namespace

void clearPending(PendingDirectories& p) {
    p.text.clear();
    p.batchStart = 0;
}

void startBatch(PendingDirectories& p) { p.batchStart = p.text.size(); }

void insertPending(PendingDirectories& p, std::string_view parent, std::string_view name) {
    p.text.append(parent);
    p.text.append(name);
    p.text.push_back('\0');
}

// The batch went in in directory order; it is turned round so that its
// first entry is the next one taken.
void endBatch(PendingDirectories& p) {
    if (p.batchStart >= p.text.size()) return;
    std::string batch = p.text.substr(p.batchStart);
    p.text.resize(p.batchStart);
    std::size_t end = batch.size();   // just past an entry's terminator
    while (end > 0) {
        std::size_t start = end < 2 ? std::string::npos : batch.rfind('\0', end - 2);
        start = start == std::string::npos ? 0 : start + 1;
        p.text.append(batch, start, end - start);
        end = start;
    }
    p.batchStart = p.text.size();
}

bool takePending(PendingDirectories& p, std::string& dir) {
    std::string& t = p.text;
    if (t.empty()) return false;
    std::size_t end = t.size() - 1;   // the terminator of the last entry
    std::size_t start = end == 0 ? 0 : t.rfind('\0', end - 1);
    start = start == std::string::npos || end == 0 ? 0 : start + 1;
    dir.assign(t, start, end - start);
    t.resize(start);
    // Keep the buffer from holding on to a peak much larger than the rest.
    if (t.capacity() > 4096 && t.capacity() > 4 * t.size()) t.shrink_to_fit();
    p.batchStart = t.size();
    return true;
}

// A short walk shows nothing: the first note comes after a tenth of a second.
void startWalkProgress() {
    walkProgress = WalkProgress{};
    walkProgress.lastShownMs = pc::clock::ticksMs();
}

bool walkGoesOn(std::string_view dir) {
    if (walkProgress.stopped) return false;
    std::uint64_t now = pc::clock::ticksMs();
    if (now - walkProgress.lastShownMs < progressEveryMs) return true;
    walkProgress.lastShownMs = now;
    walkProgress.shown = true;
    // The end of a long path says more than its beginning.
    std::string shown(dir);
    if (shown.size() > rowWidth) shown = "..." + shown.substr(shown.size() - (rowWidth - 3));
    showMessageLine(shown);
    pc::clock::delay(0);
    while (pc::keyboard::keyAvailable())
        if ((pc::keyboard::readKey() & 0xFF) == 27) walkProgress.stopped = true;
    return !walkProgress.stopped;
}

void endWalkProgress() {
    if (walkProgress.shown) showMessageLine("");
    walkProgress.shown = false;
}

}  // namespace zel
