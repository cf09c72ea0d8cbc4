// Expanded memory: logical pages live in host memory; the page frame holds
// copies of the mapped pages, written back whenever the mapping changes, so
// whatever the program stores through the frame lands in its page.
#include "pc/ems.h"
#include <cstring>
#include <map>
#include <vector>
#include "pc/backend_impl.h"
#include "pc/profile.h"

namespace pc::ems {
namespace {

struct Mapping { int handle = -1, page = -1; };
struct Handle {
    std::vector<std::vector<std::uint8_t>> pages;
    bool saved = false;
    Mapping savedMap[physicalPages];
};

std::uint8_t frame[physicalPages * pageBytes];
// The frame may hold data (handed out or loaded since the last reset): a
// frame never used is still zero, and clearing it would only cost its pages.
bool frameUsed = false;
Mapping mapped[physicalPages];
std::map<int, Handle> handles;
constexpr int maxHandles = 255;

int usedPages() {
    int n = 0;
    for (auto& [h, e] : handles) n += int(e.pages.size());
    return n;
}

void writeBack(int physical) {
    Mapping& m = mapped[physical];
    if (m.handle < 0) return;
    auto it = handles.find(m.handle);
    if (it != handles.end() && m.page < int(it->second.pages.size()))
        std::memcpy(it->second.pages[std::size_t(m.page)].data(), frame + physical * pageBytes, pageBytes);
}

void load(int physical, const Mapping& to) {
    writeBack(physical);
    mapped[physical] = to;
    if (to.handle < 0) return;
    frameUsed = true;
    std::memcpy(frame + physical * pageBytes, handles[to.handle].pages[std::size_t(to.page)].data(), pageBytes);
}

}  // namespace

bool driverPresent() { return profile().emsKB > 0; }
std::uint16_t pageFrameSegment() { return driverPresent() ? 0xE000 : 0; }
std::uint8_t* pageFrame() {
    frameUsed = true;
    return frame;
}
int totalPages() { return driverPresent() ? int(profile().emsKB / 16) : 0; }
int freePages() { return totalPages() - usedPages(); }

int allocate(int pages, std::uint16_t& handle) {
    handle = 0;
    if (pages < 0 || pages > totalPages()) return notEnoughTotalPages;
    if (pages > freePages()) return notEnoughFreePages;
    if (int(handles.size()) >= maxHandles) return noMoreHandles;
    int h = 1;
    while (handles.count(h)) ++h;
    Handle& e = handles[h];
    e.pages.assign(std::size_t(pages), std::vector<std::uint8_t>(pageBytes, 0));
    handle = std::uint16_t(h);
    return ok;
}

int map(std::uint16_t handle, int logicalPage, int physicalPage) {
    auto it = handles.find(handle);
    if (it == handles.end()) return invalidHandle;
    if (physicalPage < 0 || physicalPage >= physicalPages) return physicalPageOutOfRange;
    if (logicalPage < -1 || logicalPage >= int(it->second.pages.size())) return logicalPageOutOfRange;
    load(physicalPage, logicalPage < 0 ? Mapping{} : Mapping{handle, logicalPage});
    return ok;
}

int deallocate(std::uint16_t handle) {
    auto it = handles.find(handle);
    if (it == handles.end()) return invalidHandle;
    for (Mapping& m : mapped)
        if (m.handle == handle) m = Mapping{};
    handles.erase(it);
    return ok;
}

int savePageMap(std::uint16_t handle) {
    auto it = handles.find(handle);
    if (it == handles.end()) return invalidHandle;
    if (it->second.saved) return mapAlreadySaved;
    std::memcpy(it->second.savedMap, mapped, sizeof mapped);
    it->second.saved = true;
    return ok;
}

int restorePageMap(std::uint16_t handle) {
    auto it = handles.find(handle);
    if (it == handles.end()) return invalidHandle;
    if (!it->second.saved) return noSavedMap;
    it->second.saved = false;
    Mapping saved[physicalPages];
    std::memcpy(saved, it->second.savedMap, sizeof saved);
    for (int p = 0; p < physicalPages; ++p) {
        Mapping to = saved[p];
        if (to.handle >= 0 && (!handles.count(to.handle) || to.page >= int(handles[to.handle].pages.size()))) to = Mapping{};
        load(p, to);
    }
    return ok;
}

}  // namespace pc::ems

namespace pc::detail {
void resetEms() {
    ems::handles.clear();
    for (auto& m : ems::mapped) m = ems::Mapping{};
    if (ems::frameUsed) std::memset(ems::frame, 0, sizeof ems::frame);
    ems::frameUsed = false;
}
}  // namespace pc::detail
