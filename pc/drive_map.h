// The drive map: DOS drives over host folders, and the rules that turn a DOS
// path into a host path and back. One module for the menu program's DOS
// services (pc/dos.cpp) and for the command processor and WIN.COM (cmd/),
// so both always agree on every drive, name and path. POSIX only; callers
// hold the map and their own current drive and directory. The one state it
// keeps is the folder listings of lookUpName (listingCache below).
//
// The rules, as a DOS user under Wine expects them:
// - Drives come from a folder of links "c:", "d:", ... (Wine's dosdevices);
//   with none, Z: is the host root.
// - A DOS name finds a host entry without regard to case: the exact name
//   first, else the first matching entry in byte order (so "MENU" before
//   "Menu" before "menu"), never whatever order the folder lists them in.
//   Below the first component that matches nothing the rest is kept as
//   written (a file about to be created).
// - "." and ".." are applied and never climb above the root; "NAME." is
//   NAME (an empty extension); a component of dots only is dropped.
// - A host path is shown on the drive whose folder holds it most closely,
//   whether the path is taken as written or with its links resolved, upper
//   case, with '\' between components.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pc::drives {

constexpr int driveCount = 26;   // 0 = A:

struct DriveMap {
    std::array<std::string, driveCount> folder;   // canonical host folder; "" = no such drive
};

// The folder of drive links: DOSDEVICES when set, else WINEPREFIX/dosdevices,
// else HOME/.wine/dosdevices when that exists; "" for none. The values are
// those of the environment variables ("" = unset).
std::string linkFolder(std::string_view dosDevices, std::string_view winePrefix, std::string_view home);
// Reads the links of that folder (each to an existing folder; others are
// passed over). With no drive at all, Z: is "/".
DriveMap readDriveMap(const std::string& linkFolder);
bool driveExists(const DriveMap& map, int drive);

// The drive a DOS path names by its "X:" prefix (any case), else
// defaultDrive; -1 when the character before ':' is not a letter.
int pathDrive(std::string_view path, int defaultDrive);
// The components of a DOS path below its drive's root, by the rules above.
// The "X:" prefix is skipped; a path that does not begin with '\' or '/'
// continues from currentDir, the drive's current directory ("GAMES\DEEP").
std::vector<std::string> pathParts(std::string_view path, std::string_view currentDir);
// "C:\GAMES\DEEP": the drive, ":\" and the parts upper-cased.
std::string dosPathText(int drive, const std::vector<std::string>& parts);

// The entry of hostDir ("" = the current folder) named name without regard
// to case, by the rule above; false when there is none.
bool lookUpName(const std::string& hostDir, std::string_view name, std::string& found);

// The folder listings lookUpName reads when the exact name is not there.
// Listing a folder is most of a lookup's cost, and a program search looks in
// the same folders for several names, search after search. A listing is
// used again
// - inside a ListingScope, which a caller opens around a search: the search
//   sees each folder as at one moment, except where it writes itself
//   (forgetListing);
// - outside one only while the folder's device, inode and change times are
//   as they were, and only if those times were already a second old when it
//   was read (a change in the same clock tick as the reading could leave them
//   unchanged). So a folder along PATH is listed once, the program folder,
//   written on every run, every time.
struct FolderListing {
    std::string dir;
    unsigned long long device = 0, inode = 0;
    long long modified = 0, changed = 0;   // nanoseconds
    bool settled = false;                  // usable outside the scope it was read in
    unsigned long scope = 0;
    std::vector<std::string> names;
};
struct ListingCache {
    std::vector<FolderListing> folders;   // the oldest first; a few dozen at most
    int openScopes = 0;
    unsigned long scope = 0;              // counts the outermost scopes opened
};
extern ListingCache listingCache;
void resetListings();
// Called by whoever adds, removes or renames an entry: the listing of the
// folder that holds hostPath is read again, inside a scope too.
void forgetListing(const std::string& hostPath);

struct ListingScope {
    ListingScope();
    ~ListingScope();
    ListingScope(const ListingScope&) = delete;
    ListingScope& operator=(const ListingScope&) = delete;
};
// The host path of a drive's parts: each matched to an existing entry, the
// rest below the first miss as written. The drive must exist.
std::string hostPathOf(const DriveMap& map, int drive, const std::vector<std::string>& parts);

// Where a host path lies: the drive that holds it most closely and the
// components below that drive's folder ('/' between, "" at its root). drive
// is -1 when no drive holds it. A relative path is taken from the process's
// current folder.
struct HostPlace {
    int drive = -1;
    std::string rest;
};
HostPlace placeOf(const DriveMap& map, std::string_view hostPath);
// The same for an absolute path that has no links, "." or ".." in it (as
// getcwd gives), so nothing on disk need be read.
HostPlace placeOfResolved(const DriveMap& map, std::string_view resolvedPath);
// The DOS path shown for a host path ("D:\RUN.BAT"); "" when no drive holds it.
std::string dosPathOf(const DriveMap& map, std::string_view hostPath);
std::string dosPathOf(const HostPlace& place);

// PATH in its two forms. The DOS form has ';' between its entries and holds
// a ';' or a '\' or begins with a drive ("C:\BIN;D:\TOOLS"); the host form
// has ':' between them ("/usr/bin:/opt/bin").
using PathConverter = std::function<std::string(std::string_view)>;
bool isDosFormPath(std::string_view value);
// A host PATH in DOS form, each folder through dosOf (the caller's
// dosPathOf); a folder it gives "" for is left out. A DOS form is kept.
std::string dosFormPath(std::string_view value, const PathConverter& dosOf);
// A DOS-form PATH in host form, each entry through hostOf (the caller's
// DOS -> host mapping, with its current drive); an entry that is a host
// folder already ("/usr/bin") stays, one hostOf gives "" for is left out.
// A host form is kept.
std::string hostFormPath(std::string_view value, const PathConverter& hostOf);

// Whether a file name matches a DOS wildcard pattern, half by half (name,
// extension): '?' takes any character or the blank padding, '*' the rest of
// its half, case does not count; "NAME" matches only a name without extension.
bool matchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace pc::drives
