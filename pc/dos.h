// DOS services over the host file system: drives from the drive map, DOS
// paths (C:\MENU\MAINMENU.ZEL) looked up case-insensitively component by
// component, find first/next, 8-bit file I/O with DOS error codes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "common/menu_save.h"

namespace pc::dos {

// DOS error codes returned by the services (0 = success).
constexpr int ok = 0;
constexpr int fileNotFound = 2;
constexpr int pathNotFound = 3;
constexpr int tooManyFiles = 4;
constexpr int accessDenied = 5;
constexpr int invalidHandle = 6;
constexpr int invalidAccess = 12;
constexpr int invalidDrive = 15;
constexpr int notSameDevice = 17;
constexpr int writeProtected = 19;   // host EROFS
constexpr int noMoreFiles = 18;
constexpr int writeFault = 29;
constexpr int readFault = 30;
constexpr int diskFull = 39;    // host ENOSPC; DOS reports a short write

// File attributes.
constexpr std::uint8_t readOnly = 0x01;
constexpr std::uint8_t hidden = 0x02;
constexpr std::uint8_t system = 0x04;
constexpr std::uint8_t directory = 0x10;
constexpr std::uint8_t archive = 0x20;

struct Version { std::uint8_t major, minor; };
Version version();

// Drives: 0 = A:. A drive exists when the drive map names it.
bool driveExists(int drive);
int currentDrive();
int setCurrentDrive(int drive);
// Current directory of a drive (0 = default), without drive and leading '\'.
int currentDirectory(int drive, std::string& dir);
int changeDirectory(std::string_view path);

// Full DOS path of a DOS path relative to the current drive and directory,
// upper-cased as DOS does; "" when the drive does not exist.
std::string fullPath(std::string_view path);
// The host path that a DOS path names (existing components matched without
// regard to case, missing ones kept as written); "" for an unknown drive.
std::string hostPath(std::string_view path);
// The file a path names once symbolic links are followed, as a DOS path; the
// path itself when it is no link or what it leads to is on no drive. A
// write goes there, so the link stays a link.
std::string throughLinks(std::string_view path);
// The DOS path shown for a host path: the drive whose folder holds it most
// closely. "" when no drive holds it.
std::string dosPath(std::string_view hostPath);

// Files. Handles are small integers; modes 0 read, 1 write, 2 both.
int open(std::string_view path, int mode, int& handle);
int create(std::string_view path, int& handle);      // created or emptied
// A new file beside path, for a write that replaces path once complete: a
// random name (".NAME.xxxxxxxxxxxx.$$$") made new, never through a link,
// with path's mode when path exists. temporary is its DOS path.
int createTemporary(std::string_view path, int& handle, std::string& temporary);
int read(int handle, void* buffer, std::size_t count, std::size_t& got);
// A full disk shows as written < count together with diskFull; a count of
// 0 cuts the file at the file pointer, as DOS does.
int write(int handle, const void* buffer, std::size_t count, std::size_t& written);
int close(int handle);
// Moves the file pointer (origin 0 start, 1 current, 2 end); position is
// the new offset from the start.
int seek(int handle, long offset, int origin, long& position);
int remove(std::string_view path);
// Renames a file; an existing target is replaced in one step (the host's
// rename), so a file written beside the old one takes its place whole.
int rename(std::string_view from, std::string_view to);
int attributes(std::string_view path, std::uint8_t& attr);
bool fileExists(std::string_view path);

// Find first / next with DOS wildcards (* and ?, 8.3 matching rules).
// Entries are matched by their host names, case-insensitively; dot files are
// hidden, directories carry the directory attribute and are only returned
// when asked for. Names come back upper-cased as DOS shows them.
struct FindEntry {
    std::string name;
    std::uint8_t attr = 0;
    std::uint32_t size = 0;
    std::uint16_t time = 0, date = 0;
};
struct FindData {
    std::string name;        // "MAINMENU.ZEL"
    std::uint8_t attr = 0;
    std::uint32_t size = 0;
    std::uint16_t time = 0, date = 0;
    // search state: the matches found by findFirst, in order, and the next
    std::string hostDir;
    std::string pattern;
    std::uint8_t wanted = 0;
    std::vector<FindEntry> found;
    std::size_t next = 0;
};
int findFirst(std::string_view pattern, std::uint8_t attr, FindData& f);
int findNext(FindData& f);
void findClose(FindData& f);   // frees the search early; safe to call twice

// Whether a file name matches a DOS wildcard pattern (the rule of findFirst).
bool matchesPattern(std::string_view pattern, std::string_view name);

// A whole directory read at once, for walks over a drive: every entry but
// "." and "..", in the order findFirst gives them, named as the host spells
// them, with only the directory, archive and hidden bits (no sizes or dates:
// those would cost a host call for each entry). The names lie one after the
// other in one text, so a directory of many thousand entries stays small.
// What a symbolic link leads to is looked up only when asked (followLink):
// a walk needs it for few of them.
struct DirListing {
    struct Entry {
        std::uint32_t at = 0;      // where the name starts in names
        std::uint16_t size = 0;
        std::uint8_t attr = 0;     // of a link: only hidden until followed
        bool link : 1 = false;     // a symbolic link
        bool followed : 1 = false; // its target's bits are in attr
    };
    std::vector<Entry> entries;
    std::string names;
    std::string hostDir;
    std::string_view name(const Entry& e) const { return std::string_view(names).substr(e.at, e.size); }
};
// walk: the directory is a step of a walk over a drive, which must end and
// see each folder once: the host's pseudo file systems (proc, sys, the
// devices) and the folder of another drive are not read (accessDenied).
int readDirectory(std::string_view dosDir, bool walk, DirListing& listing);
// Gives a link entry the directory or archive bit of what it leads to; false
// when it leads nowhere (a broken link). Other entries: true at once.
bool followLink(DirListing& listing, DirListing::Entry& entry);

// The DOS error code for a host errno (ENOENT 2, EACCES 5, ENOSPC 39, ...).
int errorFromHost(int hostErrno);
// What a DOS error says of a failed write, for the message.
menulib::SaveError saveErrorOf(int dosError);

// The save rule for the file a DOS path names (its link followed, as for
// every write): see common/menu_save.h.
menulib::SaveResult saveFile(std::string_view path, menulib::FileStamp& loaded, std::string_view bytes, menulib::ConflictAsk ask, void* context,
                    bool checkLoaded = true);
// The whole file and its stamp; a DOS error code (the stamp then says absent).
int readStamped(std::string_view path, std::string& bytes, menulib::FileStamp& stamp);
// The stamp from the folder alone (no hash): for a cheap look whether a
// file changed.
menulib::FileStamp lookAt(std::string_view path);

// The full DOS path of the running program (its executable); "" when no
// drive holds it.
std::string programPath();
// The host folder of the running program, and the folder of drive links the
// map was read from ("" when there is none: then Z: is the host's root).
std::string hostProgramFolder();
std::string driveLinkFolder();

}  // namespace pc::dos
