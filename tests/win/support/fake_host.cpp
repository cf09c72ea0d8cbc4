#include "tests/win/support/fake_host.h"

#include <map>
#include <set>
#include "common/menu_format.h"
#include "wincommon/host_files.h"

using namespace menulib;

namespace {

struct Model {
    std::set<std::string> files, dirs;   // upper-cased full paths
    std::map<char, std::string> cwd;     // per drive, "\" or "\X\Y"
    std::string path;
    char drive = 'C';
};
Model model;

std::string upper(std::string_view s) { return upperAscii(s); }

// A DOS path made full (drive, root-based), as DOS expands it.
std::string expand(std::string_view p) {
    char drive = model.drive;
    if (p.size() >= 2 && p[1] == ':') {
        drive = upperAscii(p[0]);
        p.remove_prefix(2);
    }
    std::string dir;
    if (!p.empty() && p[0] == '\\') {
        dir = std::string(p);
    } else {
        std::string base = model.cwd.count(drive) ? model.cwd[drive] : "\\";
        dir = base == "\\" ? "\\" + std::string(p) : base + (p.empty() ? "" : "\\" + std::string(p));
    }
    while (dir.size() > 1 && dir.back() == '\\') dir.pop_back();
    return std::string(1, drive) + ":" + dir;
}

}  // namespace

namespace fakehost {

void reset() {
    model = Model{};
    model.cwd['C'] = "\\";
    model.cwd['D'] = "\\";
}

void addDirectory(std::string_view path) {
    std::string p = upper(path);
    if (p.size() >= 2 && p[1] == ':' && !model.cwd.count(p[0])) model.cwd[p[0]] = "\\";
    while (true) {
        model.dirs.insert(p);
        std::size_t cut = p.find_last_of('\\');
        if (cut == std::string::npos || cut <= 2) break;
        p.resize(cut);
    }
}

void addFile(std::string_view path) {
    std::string p = upper(path);
    if (p.size() >= 2 && p[1] == ':' && !model.cwd.count(p[0])) model.cwd[p[0]] = "\\";
    model.files.insert(p);
    std::size_t cut = p.find_last_of('\\');
    if (cut != std::string::npos && cut > 2) addDirectory(p.substr(0, cut));
}

void setPath(std::string_view value) { model.path = std::string(value); }

void setCurrent(std::string_view path) {
    std::string p = expand(path);
    model.drive = p[0];
    model.cwd[p[0]] = p.substr(2);
}

std::string current() { return std::string(1, model.drive) + ":" + model.cwd[model.drive]; }

}  // namespace fakehost

// The host side the Windows programs' shared code asks for.
namespace wincommon {

bool hostFindFile(std::string_view dir, std::string_view name, std::string& fullPath) {
    if (name.empty()) return false;
    std::string where = dir.empty() ? expand("") : expand(dir);
    std::string full = where.back() == '\\' ? where + std::string(name) : where + "\\" + std::string(name);
    if (!model.files.count(upper(full))) return false;
    fullPath = full;
    return true;
}

std::string hostSearchPath() { return model.path; }

bool hostSetDrive(char letter) {
    char d = upperAscii(letter);
    if (!model.cwd.count(d)) return false;
    model.drive = d;
    return true;
}

bool hostSetDirectory(std::string_view dir) {
    std::string p = expand(dir);
    std::string u = upper(p);
    if (u.size() > 3 && !model.dirs.count(u)) return false;
    if (!model.cwd.count(p[0])) return false;
    model.cwd[p[0]] = p.substr(2);
    return true;
}

char hostCurrentDrive() { return model.drive; }

}  // namespace wincommon
