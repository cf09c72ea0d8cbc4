#include "cmd/dos_paths.h"
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace zelcmd {

namespace drives = pc::drives;

DriveTable driveTable;

namespace {

bool isDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The kernel's name of the current folder: absolute, with no links in it.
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

std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

// The current directory of a drive below its root: the current folder's
// for the current drive, else the one remembered when we left it.
std::string currentDir(int drive) {
    drives::HostPlace here = drives::placeOfResolved(driveTable.map, hostCwd());
    if (drive == here.drive) return here.rest;
    return driveTable.dirKnown[drive] ? driveTable.dir[drive] : std::string();
}

std::string partsText(const std::vector<std::string>& parts) {
    std::string r;
    for (const std::string& p : parts) {
        if (!r.empty()) r += '\\';
        r += p;
    }
    return r;
}

// Splits a DOS path into its drive and components; false for no such drive.
bool parseDosPath(std::string_view path, int& drive, std::vector<std::string>& parts) {
    drive = drives::pathDrive(path, currentDrive());
    if (!driveExists(drive)) return false;
    parts = drives::pathParts(path, currentDir(drive));
    return true;
}

std::string hostRelative(std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

bool hasDrive(std::string_view p) { return p.size() >= 2 && p[1] == ':'; }

}  // namespace

bool driveExists(int drive) { return drives::driveExists(driveTable.map, drive); }

void loadDrives() {
    driveTable = DriveTable{};
    driveTable.map =
        drives::readDriveMap(drives::linkFolder(envValue("DOSDEVICES"), envValue("WINEPREFIX"), envValue("HOME")));
}

int currentDrive() { return drives::placeOfResolved(driveTable.map, hostCwd()).drive; }

std::string dosPathOf(const std::string& hostPath) { return drives::dosPathOf(driveTable.map, hostPath); }

std::string currentDosDirectory(int drive) {
    int cur = currentDrive();
    if (drive < 0) drive = cur;
    if (drive < 0) return hostCwd();
    if (drive == cur) return drives::dosPathOf(drives::placeOfResolved(driveTable.map, hostCwd()));
    return drives::dosPathText(drive, drives::pathParts("", currentDir(drive)));
}

std::string hostPathOf(std::string_view dosPath) {
    if (!hasDrive(dosPath) && currentDrive() < 0) {
        // The current folder is on no drive: a relative name stays relative to it.
        if (!dosPath.empty() && dosPath[0] == '\\') return {};
        return hostRelative(dosPath);
    }
    int drive;
    std::vector<std::string> parts;
    if (!parseDosPath(dosPath, drive, parts)) return {};
    return drives::hostPathOf(driveTable.map, drive, parts);
}

int changeDrive(int drive) {
    if (!driveExists(drive)) return invalidDrive;
    int cur = currentDrive();
    if (drive == cur) return pathOk;
    std::string target = drives::hostPathOf(driveTable.map, drive, drives::pathParts("", currentDir(drive)));
    if (cur >= 0) {
        driveTable.dir[cur] = currentDir(cur);
        driveTable.dirKnown[cur] = true;
    }
    if (chdir(target.c_str()) != 0 && chdir(driveTable.map.folder[drive].c_str()) != 0) return invalidDrive;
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
    std::vector<std::string> parts;
    if (!parseDosPath(p, drive, parts)) return invalidDrive;
    std::string host = drives::hostPathOf(driveTable.map, drive, parts);
    if (!isDirectory(host)) return invalidDirectory;
    if (drive == currentDrive()) return chdir(host.c_str()) == 0 ? pathOk : invalidDirectory;
    driveTable.dir[drive] = partsText(parts);
    driveTable.dirKnown[drive] = true;
    return pathOk;
}

int driveOnly(std::string_view text) {
    std::string t = trimmed(text);
    if (t.size() == 2 && hasDrive(t)) return drives::pathDrive(t, -1);
    return -1;
}

}  // namespace zelcmd
