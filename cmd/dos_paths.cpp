#include "cmd/dos_paths.h"
#include <cctype>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

DriveTable driveTable;

namespace {

bool isDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string joinHost(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string hostCwd() {
    char buf[PATH_MAX];
    if (getcwd(buf, sizeof buf) == nullptr) return {};
    return buf;
}

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

// Drive and the remainder of the host path below its folder; -1 when none holds it.
int driveHolding(const std::string& host, std::string& rest) {
    int best = -1;
    std::size_t bestLen = 0;
    for (int d = 0; d < 26; ++d) {
        const std::string& r = driveTable.root[d];
        if (r.empty()) continue;
        bool holds = r == "/" ? !host.empty() && host[0] == '/'
                              : host.compare(0, r.size(), r) == 0 &&
                                    (host.size() == r.size() || host[r.size()] == '/');
        if (holds && (best < 0 || r.size() > bestLen)) {
            best = d;
            bestLen = r.size();
        }
    }
    if (best >= 0) {
        rest = host.substr(driveTable.root[best] == "/" ? 1 : bestLen);
        while (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    }
    return best;
}

std::vector<std::string> splitComponents(std::string_view text, std::vector<std::string> base) {
    std::string part;
    auto flush = [&] {
        if (part.empty() || part == ".") {
        } else if (part == "..") {
            if (!base.empty()) base.pop_back();
        } else {
            base.push_back(part);
        }
        part.clear();
    };
    for (char c : text) {
        if (c == '\\' || c == '/') flush();
        else part += c;
    }
    flush();
    return base;
}

std::vector<std::string> currentComponents(int drive) {
    if (drive == currentDrive()) {
        std::string rest;
        driveHolding(hostCwd(), rest);
        return splitComponents(rest, {});
    }
    if (driveTable.dirKnown[drive]) return driveTable.dir[drive];
    return {};
}

std::string hostDirOf(int drive, const std::vector<std::string>& comps) {
    std::string path = driveTable.root[drive];
    bool missing = false;
    for (const std::string& c : comps) {
        std::string m = missing ? std::string() : matchName(path, c);
        if (m.empty()) missing = true;
        path = joinHost(path, m.empty() ? c : m);
    }
    return path;
}

// Splits "X:rest" into the drive and its components; false for no drive.
bool parseDosPath(std::string_view path, int& drive, std::vector<std::string>& comps) {
    drive = currentDrive();
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
        drive = std::tolower(static_cast<unsigned char>(path[0])) - 'a';
        path.remove_prefix(2);
    }
    if (!driveExists(drive)) return false;
    bool absolute = !path.empty() && (path[0] == '\\' || path[0] == '/');
    comps = splitComponents(path, absolute ? std::vector<std::string>{} : currentComponents(drive));
    return true;
}

std::string hostRelative(std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

bool hasDrive(std::string_view p) {
    return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

}  // namespace

bool driveExists(int drive) {
    return drive >= 0 && drive < 26 && !driveTable.root[drive].empty();
}

void loadDrives() {
    driveTable = DriveTable{};
    std::string folder;
    const char* devices = std::getenv("DOSDEVICES");
    const char* prefix = std::getenv("WINEPREFIX");
    const char* home = std::getenv("HOME");
    if (devices != nullptr && *devices != '\0') {
        folder = devices;
    } else if (prefix != nullptr && *prefix != '\0') {
        folder = joinHost(prefix, "dosdevices");
    } else if (home != nullptr && *home != '\0' && isDirectory(joinHost(home, ".wine/dosdevices"))) {
        folder = joinHost(home, ".wine/dosdevices");
    }
    bool any = false;
    if (DIR* d = folder.empty() ? nullptr : opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name.size() != 2 || name[1] != ':' || !std::isalpha(static_cast<unsigned char>(name[0])))
                continue;
            char real[PATH_MAX];
            if (realpath(joinHost(folder, name).c_str(), real) == nullptr || !isDirectory(real)) continue;
            driveTable.root[std::tolower(static_cast<unsigned char>(name[0])) - 'a'] = real;
            any = true;
        }
        closedir(d);
    }
    if (!any) driveTable.root['z' - 'a'] = "/";
}

int currentDrive() {
    std::string rest;
    return driveHolding(hostCwd(), rest);
}

std::string dosPathOf(const std::string& hostPath) {
    std::string rest;
    int d = driveHolding(hostPath, rest);
    if (d < 0) return {};
    std::string out;
    out += static_cast<char>('A' + d);
    out += ":\\";
    for (char c : rest) out += c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string currentDosDirectory(int drive) {
    int cur = currentDrive();
    if (drive < 0) drive = cur;
    if (drive < 0) return hostCwd();
    if (drive == cur) return dosPathOf(hostCwd());
    std::string out;
    out += static_cast<char>('A' + drive);
    out += ":\\";
    const auto& comps = driveTable.dirKnown[drive] ? driveTable.dir[drive] : std::vector<std::string>{};
    for (std::size_t i = 0; i < comps.size(); ++i) {
        if (i > 0) out += '\\';
        for (char c : comps[i]) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string matchName(const std::string& hostDir, const std::string& name) {
    if (name.empty()) return {};
    struct stat st;
    if (lstat(joinHost(hostDir, name).c_str(), &st) == 0) return name;
    std::string found;
    if (DIR* d = opendir(hostDir.empty() ? "." : hostDir.c_str())) {
        while (dirent* e = readdir(d)) {
            if (strcasecmp(e->d_name, name.c_str()) == 0) {
                found = e->d_name;
                break;
            }
        }
        closedir(d);
    }
    return found;
}

std::string hostPathOf(std::string_view dosPath) {
    if (!hasDrive(dosPath) && currentDrive() < 0) {
        // The current folder is on no drive: a relative name stays relative to it.
        if (!dosPath.empty() && dosPath[0] == '\\') return {};
        return hostRelative(dosPath);
    }
    int drive;
    std::vector<std::string> comps;
    if (!parseDosPath(dosPath, drive, comps)) return {};
    return hostDirOf(drive, comps);
}

int changeDrive(int drive) {
    if (!driveExists(drive)) return invalidDrive;
    int cur = currentDrive();
    if (drive == cur) return pathOk;
    if (cur >= 0) {
        driveTable.dir[cur] = currentComponents(cur);
        driveTable.dirKnown[cur] = true;
    }
    std::string target = hostDirOf(drive, currentComponents(drive));
    if (chdir(target.c_str()) != 0 && chdir(driveTable.root[drive].c_str()) != 0) return invalidDrive;
    return pathOk;
}

int changeDirectory(std::string_view path) {
    std::string p = trimmed(path);
    if (p.empty()) return pathOk;
    if (p[0] == '/' && p.find('\\') == std::string::npos) {
        // A host path, as a POSIX user types it.
        return chdir(p.c_str()) == 0 ? pathOk : invalidDirectory;
    }
    if (!hasDrive(p) && currentDrive() < 0) {
        if (p[0] == '\\') return invalidDirectory;
        return chdir(hostRelative(p).c_str()) == 0 ? pathOk : invalidDirectory;
    }
    int drive;
    std::vector<std::string> comps;
    if (!parseDosPath(p, drive, comps)) return invalidDrive;
    std::string host = hostDirOf(drive, comps);
    if (!isDirectory(host)) return invalidDirectory;
    if (drive == currentDrive()) return chdir(host.c_str()) == 0 ? pathOk : invalidDirectory;
    driveTable.dir[drive] = comps;
    driveTable.dirKnown[drive] = true;
    return pathOk;
}

int driveOnly(std::string_view text) {
    std::string t = trimmed(text);
    if (t.size() == 2 && hasDrive(t)) return std::tolower(static_cast<unsigned char>(t[0])) - 'a';
    return -1;
}
