// The drive map and the DOS <-> host path rules (see drive_map.h).
#include "pc/drive_map.h"
#include "pc/host_text.h"
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <time.h>
#include <algorithm>
#include <filesystem>
#include "common/menu_format.h"

using namespace menulib;

namespace fs = std::filesystem;

namespace pc::drives {
namespace {

bool isSlash(char c) { return c == '\\' || c == '/'; }

bool isDirectory(const std::string& host) {
    struct stat st;
    return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string joined(const std::string& dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    std::string r = dir;
    if (r.back() != '/') r += '/';
    r += name;
    return r;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    return true;
}

// Adds the components of s to parts.
void addParts(std::string_view s, std::vector<std::string>& parts) {
    std::size_t i = 0;
    while (i <= s.size()) {
        std::size_t j = i;
        while (j < s.size() && !isSlash(s[j])) ++j;
        std::string_view piece = s.substr(i, j - i);
        i = j + 1;
        if (piece.empty() || piece == ".") continue;
        if (piece == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        if (piece.find_first_not_of('.') == std::string_view::npos) continue;
        while (piece.back() == '.') piece.remove_suffix(1);
        parts.emplace_back(piece);
    }
}

// The drive whose folder holds p most closely, and the length of its folder.
int bestDrive(const DriveMap& map, const std::string& p, std::size_t& matched) {
    int best = -1;
    matched = 0;
    for (int d = 0; d < driveCount; ++d) {
        const std::string& f = map.folder[d];
        if (f.empty()) continue;
        bool holds = f == "/" ? !p.empty() && p[0] == '/'
                              : p.compare(0, f.size(), f) == 0 && (p.size() == f.size() || p[f.size()] == '/');
        if (holds && (best < 0 || f.size() > matched)) {
            best = d;
            matched = f.size();
        }
    }
    return best;
}

std::string withoutTrailingSlashes(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

std::string linkFolder(std::string_view dosDevices, std::string_view winePrefix, std::string_view home) {
    if (!dosDevices.empty()) return std::string(dosDevices);
    if (!winePrefix.empty()) return joined(std::string(winePrefix), "dosdevices");
    if (!home.empty()) {
        std::string wine = joined(std::string(home), ".wine/dosdevices");
        if (isDirectory(wine)) return wine;
    }
    return {};
}

DriveMap readDriveMap(const std::string& folder) {
    DriveMap map;
    bool any = false;
    if (!folder.empty()) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec)) {
            std::string name = e.path().filename().string();
            if (name.size() != 2 || name[1] != ':') continue;
            char c = upperAscii(name[0]);
            if (c < 'A' || c > 'Z') continue;
            std::error_code ec2;
            fs::path target = fs::canonical(e.path(), ec2);
            if (ec2 || !fs::is_directory(target, ec2)) continue;
            map.folder[c - 'A'] = target.string();
            any = true;
        }
    }
    if (!any) map.folder['Z' - 'A'].assign(1, '/');   // not = "/": g++ 12 warns falsely
    return map;
}

bool driveExists(const DriveMap& map, int drive) {
    return drive >= 0 && drive < driveCount && !map.folder[drive].empty();
}

int pathDrive(std::string_view path, int defaultDrive) {
    if (path.size() < 2 || path[1] != ':') return defaultDrive;
    char c = upperAscii(path[0]);
    return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
}

std::vector<std::string> pathParts(std::string_view path, std::string_view currentDir) {
    if (path.size() >= 2 && path[1] == ':') path.remove_prefix(2);
    std::vector<std::string> parts;
    if (path.empty() || !isSlash(path[0])) addParts(currentDir, parts);
    addParts(path, parts);
    return parts;
}

std::string dosPathText(int drive, const std::vector<std::string>& parts) {
    std::string r(1, char('A' + drive));
    r += ":\\";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) r += '\\';
        r += upperAscii(parts[i]);
    }
    return r;
}

ListingCache listingCache;

void resetListings() { listingCache = ListingCache{}; }

void forgetListing(const std::string& hostPath) {
    std::size_t slash = hostPath.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : hostPath.substr(0, slash == 0 ? 1 : slash);
    auto& f = listingCache.folders;
    f.erase(std::remove_if(f.begin(), f.end(), [&](const FolderListing& l) { return l.dir == dir; }), f.end());
}

ListingScope::ListingScope() {
    if (listingCache.openScopes++ == 0) ++listingCache.scope;
}

ListingScope::~ListingScope() {
    if (--listingCache.openScopes > 0) return;
    auto& f = listingCache.folders;
    f.erase(std::remove_if(f.begin(), f.end(), [](const FolderListing& l) { return !l.settled; }), f.end());
}

namespace {

constexpr std::size_t keptListings = 64;
constexpr long long settledAfterNs = 1000000000LL;

long long nanoseconds(const timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; }

bool readNames(const char* dir, std::vector<std::string>& names) {
    DIR* d = ::opendir(dir);
    if (!d) return false;
    while (dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
    return true;
}

// The names of a folder: a listing kept by the rules of ListingCache, or
// one read now (into scratch when it may not be kept). nullptr: unreadable.
const std::vector<std::string>* folderNames(const std::string& hostDir, std::vector<std::string>& scratch) {
    ListingCache& c = listingCache;
    // "" follows the process's current folder, which may change between scopes.
    bool keepable = !hostDir.empty();
    auto at = std::find_if(c.folders.begin(), c.folders.end(), [&](const FolderListing& l) { return l.dir == hostDir; });
    if (keepable && at != c.folders.end() && c.openScopes > 0 && at->scope == c.scope) return &at->names;
    struct stat st{};
    bool known = keepable && ::stat(hostDir.c_str(), &st) == 0;
    if (known && at != c.folders.end() && at->settled && at->device == st.st_dev && at->inode == st.st_ino &&
        at->modified == nanoseconds(st.st_mtim) && at->changed == nanoseconds(st.st_ctim)) {
        at->scope = c.scope;
        return &at->names;
    }
    if (at != c.folders.end()) c.folders.erase(at);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    FolderListing l;
    if (!readNames(hostDir.empty() ? "." : hostDir.c_str(), l.names)) return nullptr;
    long long oldEnough = nanoseconds(now) - settledAfterNs;
    l.settled = known && nanoseconds(st.st_mtim) < oldEnough && nanoseconds(st.st_ctim) < oldEnough;
    if (!keepable || (!l.settled && c.openScopes == 0)) {
        scratch = std::move(l.names);
        return &scratch;
    }
    l.dir = hostDir;
    l.device = st.st_dev;
    l.inode = st.st_ino;
    l.modified = nanoseconds(st.st_mtim);
    l.changed = nanoseconds(st.st_ctim);
    l.scope = c.scope;
    if (c.folders.size() >= keptListings) c.folders.erase(c.folders.begin());
    c.folders.push_back(std::move(l));
    return &c.folders.back().names;
}

}  // namespace

bool lookUpName(const std::string& hostDir, std::string_view name, std::string& found) {
    if (name.empty()) return false;
    struct stat st;
    std::string host = text::hostTextOf(name);
    if (::lstat(joined(hostDir, host).c_str(), &st) == 0) {
        found = host;
        return true;
    }
    std::vector<std::string> scratch;
    const std::vector<std::string>* names = folderNames(hostDir, scratch);
    if (names == nullptr) return false;
    bool any = false;
    for (const std::string& n : *names) {
        if ((sameIgnoringCase(n, name) || sameIgnoringCase(text::dosTextOf(n), name)) && (!any || n < found)) {
            found = n;
            any = true;
        }
    }
    return any;
}

std::string hostPathOf(const DriveMap& map, int drive, const std::vector<std::string>& parts) {
    std::string h = map.folder[drive];
    bool looking = true;
    for (const std::string& p : parts) {
        std::string real = text::hostTextOf(p);
        if (looking && !lookUpName(h, p, real)) looking = false;
        h = joined(h, real);
    }
    return h;
}

namespace {

// The components of p below the drive's folder, whose length is m.
std::string restBelow(const DriveMap& map, int drive, const std::string& p, std::size_t m) {
    return map.folder[drive] == "/" ? p.substr(1) : p.substr(std::min(m + 1, p.size()));
}

}  // namespace

HostPlace placeOf(const DriveMap& map, std::string_view host) {
    if (host.empty()) return {};
    std::error_code ec;
    fs::path p(host);
    if (p.is_relative()) p = fs::current_path(ec) / p;
    std::string lexical = withoutTrailingSlashes(p.lexically_normal().string());
    // An existing path (the usual case) in one call; weakly_canonical would
    // look at it first and build it up part by part.
    char real[PATH_MAX];
    std::string resolved;
    if (::realpath(p.c_str(), real) != nullptr) {
        resolved = withoutTrailingSlashes(real);
    } else {
        resolved = fs::weakly_canonical(p, ec).string();
        resolved = ec ? std::string() : withoutTrailingSlashes(resolved);
    }

    std::size_t m1 = 0, m2 = 0;
    int d1 = bestDrive(map, lexical, m1), d2 = resolved.empty() ? -1 : bestDrive(map, resolved, m2);
    HostPlace place{d1, {}};
    const std::string* from = &lexical;
    std::size_t m = m1;
    if (d2 >= 0 && (d1 < 0 || m2 > m1)) {
        place.drive = d2;
        from = &resolved;
        m = m2;
    }
    if (place.drive < 0) return place;
    place.rest = restBelow(map, place.drive, *from, m);
    return place;
}

HostPlace placeOfResolved(const DriveMap& map, std::string_view resolvedPath) {
    std::string p = withoutTrailingSlashes(std::string(resolvedPath));
    std::size_t m = 0;
    HostPlace place{bestDrive(map, p, m), {}};
    if (place.drive >= 0) place.rest = restBelow(map, place.drive, p, m);
    return place;
}

std::string dosPathOf(const DriveMap& map, std::string_view host) { return dosPathOf(placeOf(map, host)); }

std::string dosPathOf(const HostPlace& place) {
    if (place.drive < 0) return {};
    std::string r = dosPathText(place.drive, {});
    for (char c : place.rest) r += c == '/' ? '\\' : upperAscii(c);
    return r;
}

namespace {

// Each non-empty entry of a list through convert, joined again; "" results are left out.
std::string convertList(std::string_view value, char from, char to, const PathConverter& convert) {
    std::string out;
    std::size_t i = 0;
    while (i <= value.size()) {
        std::size_t j = value.find(from, i);
        if (j == std::string_view::npos) j = value.size();
        std::string_view entry = value.substr(i, j - i);
        i = j + 1;
        if (entry.empty()) continue;
        std::string converted = convert(entry);
        if (converted.empty()) continue;
        if (!out.empty()) out += to;
        out += converted;
    }
    return out;
}

}  // namespace

bool isDosFormPath(std::string_view value) {
    return value.find(';') != std::string_view::npos || value.find('\\') != std::string_view::npos ||
           pathDrive(value, -2) >= 0;
}

std::string dosFormPath(std::string_view value, const PathConverter& dosOf) {
    if (isDosFormPath(value)) return std::string(value);
    return convertList(value, ':', ';', dosOf);
}

std::string hostFormPath(std::string_view value, const PathConverter& hostOf) {
    if (!isDosFormPath(value)) return std::string(value);
    return convertList(value, ';', ':', [&](std::string_view entry) {
        return entry[0] == '/' ? std::string(entry) : hostOf(entry);
    });
}

namespace {

// One half of an 8.3 name against its pattern half: '?' takes any character
// or the blank padding, '*' takes the rest.
bool matchPart(std::string_view pattern, std::string_view name) {
    for (std::size_t k = 0;; ++k) {
        if (k >= pattern.size() && k >= name.size()) return true;
        char pc = k < pattern.size() ? pattern[k] : ' ';
        char nc = k < name.size() ? name[k] : ' ';
        if (pc == '*') return true;
        if (pc == '?') continue;
        if (upperAscii(pc) != upperAscii(nc)) return false;
    }
}

void halves(std::string_view s, std::string_view& base, std::string_view& ext) {
    auto dot = s.find_last_of('.');
    if (s == "." || s == ".." || dot == std::string_view::npos || dot == 0) {
        base = s;
        ext = {};
    } else {
        base = s.substr(0, dot);
        ext = s.substr(dot + 1);
    }
}

}  // namespace

bool matchesWildcard(std::string_view pattern, std::string_view name) {
    std::string_view pb, pe, nb, ne;
    halves(pattern, pb, pe);
    halves(name, nb, ne);
    return matchPart(pb, nb) && matchPart(pe, ne);
}

}  // namespace pc::drives
