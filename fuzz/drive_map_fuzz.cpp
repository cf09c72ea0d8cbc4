// Any text as a DOS path on a small drive tree: the host path it names never
// leaves its drive's folder, and a path to something that exists reads back
// as the same DOS path.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include "fuzz/fuzz_check.h"
#include "pc/drive_map.h"

namespace fs = std::filesystem;
using namespace pc::drives;

namespace {

struct Tree {
    fs::path root;
    DriveMap map;
    ~Tree() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

const Tree& tree() {
    static Tree t = [] {
        Tree made;
        char pattern[] = "/tmp/zel-drivefuzz-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        made.root = pattern;
        for (const char* d : {"c/Games", "c/GAMES", "c/menu/Deep er", "c/menu/x.y", "d/Tools"})
            fs::create_directories(made.root / d);
        for (const char* f : {"c/Read.Me", "c/menu/MAINMENU.ZEL", "d/Tools/run.bat"}) std::ofstream(made.root / f) << "x";
        fs::create_directories(made.root / "dosdevices");
        fs::create_directory_symlink(made.root / "c", made.root / "dosdevices" / "c:");
        fs::create_directory_symlink(made.root / "d", made.root / "dosdevices" / "d:");
        made.map = readDriveMap((made.root / "dosdevices").string());
        return made;
    }();
    return t;
}

bool hasPrefix(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Tree& t = tree();
    if (size == 0) return 0;
    static const char* const currents[] = {"", "GAMES", "MENU\\DEEP ER", "..\\..", "MENU\\X.Y\\NEW"};
    std::string_view current = currents[data[0] % 5];
    std::string_view path(reinterpret_cast<const char*>(data) + 1, size - 1);

    int drive = pathDrive(path, 2);
    std::vector<std::string> parts = pathParts(path, current);
    for (const std::string& p : parts) {
        FUZZ_CHECK(!p.empty() && p != "." && p != "..");
        FUZZ_CHECK(p.find_first_of("\\/") == std::string::npos);
    }
    dosPathText(drive < 0 ? 2 : drive, parts);
    if (drive < 0 || !driveExists(t.map, drive)) return 0;

    std::string host = hostPathOf(t.map, drive, parts);
    const std::string& folder = t.map.folder[drive];
    // Never outside the drive: not by "..", not by a separator or a zero byte.
    FUZZ_CHECK(hasPrefix(host, folder));
    FUZZ_CHECK(host.size() == folder.size() || host[folder.size()] == '/' || folder.back() == '/');
    std::string_view below = std::string_view(host).substr(folder.size());
    FUZZ_CHECK(below.find("/../") == std::string_view::npos && below.find("/./") == std::string_view::npos);
    FUZZ_CHECK(!below.ends_with("/..") && !below.ends_with("/."));

    struct stat st {};
    if (host.find('\0') == std::string::npos && lstat(host.c_str(), &st) == 0)
        FUZZ_CHECK(dosPathOf(t.map, host) == dosPathText(drive, parts));
    return 0;
}
