// DOS drives and paths over the host file system, for the command processor
// and WIN.COM: the same drive map as the menu program (a DOSDEVICES folder of
// symlinks c:, d: ...), case-insensitive lookup of each path component.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct DriveTable {
    std::string root[26];                    // canonical host folder; "" = no drive
    std::vector<std::string> dir[26];        // remembered directory of a drive we left
    bool dirKnown[26] = {};
};
extern DriveTable driveTable;

// Reads the drive map: $DOSDEVICES, else $WINEPREFIX/dosdevices, else
// ~/.wine/dosdevices; with no drive found, Z: is the host root.
void loadDrives();
bool driveExists(int drive);

// Results of the directory services.
constexpr int pathOk = 0;
constexpr int invalidDrive = 1;
constexpr int invalidDirectory = 2;

// The drive whose folder holds the current directory most closely; -1 none.
int currentDrive();
// "C:\MENU" (upper case as DOS shows it), or the host path when no drive holds it.
std::string currentDosDirectory(int drive);
// The DOS path of a host path, "" when no drive holds it.
std::string dosPathOf(const std::string& hostPath);

// The entry of a host folder whose name matches without regard to case
// (the exact name first); "" when none does.
std::string matchName(const std::string& hostDir, const std::string& name);

// The host path a DOS path names, relative to the current drive and its
// directory: existing components matched without regard to case, missing
// ones kept as written. "" for an unknown drive.
std::string hostPathOf(std::string_view dosPath);

int changeDrive(int drive);
int changeDirectory(std::string_view path);

// "a:" .. "z:" alone (blanks around allowed): the drive number, else -1.
int driveOnly(std::string_view text);
