// DOS drives and paths for the command processor and WIN.COM: the drive map
// and path rules of the PC layer (pc/drive_map.h), with the current drive
// being the one that holds the process's current folder.
#pragma once
#include <string>
#include <string_view>
#include "pc/drive_map.h"

namespace zelcmd {

struct DriveTable {
    pc::drives::DriveMap map;
    std::string dir[pc::drives::driveCount];   // remembered directory of a drive we left ("GAMES\DEEP")
    bool dirKnown[pc::drives::driveCount] = {};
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

// The host path a DOS path names, relative to the current drive and its
// directory: existing components matched without regard to case, missing
// ones kept as written. "" for an unknown drive.
std::string hostPathOf(std::string_view dosPath);

int changeDrive(int drive);
int changeDirectory(std::string_view path);

// "a:" .. "z:" alone (blanks around allowed): the drive number, else -1.
int driveOnly(std::string_view text);

}  // namespace zelcmd
