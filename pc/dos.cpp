// DOS drives, paths and files over the host file system.
#include "pc/dos.h"
#include "pc/host_text.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <vector>
#include "common/menu_format.h"
#include "pc/backend_impl.h"
#include "pc/drive_map.h"
#include "pc/ems.h"
#include "pc/env.h"
#include "pc/host_save.h"
#include "pc/profile.h"

using namespace menulib;

namespace pc::dos {
namespace {

using drives::driveCount;
drives::DriveMap driveMap;
std::string driveLinks;   // the folder the map was read from
std::array<std::string, driveCount> driveDir;      // current directory, DOS form, no leading '\'
int defaultDrive = 2;

constexpr int firstHandle = 5;                     // 0-4 belong to the standard devices
constexpr int handleSlots = 40;
std::array<int, handleSlots> hostFd = [] {       // -1 free
    std::array<int, handleSlots> a;
    a.fill(-1);
    return a;
}();

// A DOS path taken apart: its drive and the components below the root.
struct DosName {
    int drive = -1;
    std::vector<std::string> parts;
};

bool split(std::string_view path, DosName& out) {
    int drive = drives::pathDrive(path, defaultDrive);
    if (!drives::driveExists(driveMap, drive)) return false;
    out.drive = drive;
    out.parts = drives::pathParts(path, driveDir[drive]);
    return true;
}

std::string dosText(const DosName& n) { return drives::dosPathText(n.drive, n.parts); }

std::string hostOf(const DosName& n) { return drives::hostPathOf(driveMap, n.drive, n.parts); }

std::string parentOf(const std::string& host) {
    auto slash = host.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return host.substr(0, slash);
}

bool isDirectory(const std::string& host) {
    struct stat st;
    return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ENOENT means a missing file unless the folder above is missing too.
int pathError(const std::string& host, int err) {
    if (err == ENOENT && !isDirectory(parentOf(host))) return pathNotFound;
    return errorFromHost(err);
}

int* slot(int handle) {
    int i = handle - firstHandle;
    if (i < 0 || i >= handleSlots || hostFd[i] < 0) return nullptr;
    return &hostFd[i];
}

int takeSlot(int fd, int& handle) {
    for (int i = 0; i < handleSlots; ++i)
        if (hostFd[i] < 0) {
            hostFd[i] = fd;
            handle = firstHandle + i;
            return ok;
        }
    ::close(fd);
    return tooManyFiles;
}

std::uint8_t attributesOf(const std::string& name, const struct stat& st) {
    std::uint8_t a = 0;
    if (S_ISDIR(st.st_mode)) a |= directory;
    else a |= archive;
    if (!(st.st_mode & 0222)) a |= readOnly;
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") a |= hidden;
    return a;
}

void stamp(const struct stat& st, std::uint16_t& time, std::uint16_t& date) {
    std::time_t t = st.st_mtime;
    std::tm tm{};
    localtime_r(&t, &tm);
    int year = tm.tm_year + 1900;
    if (year < 1980) {
        time = 0;
        date = (1 << 5) | 1;
        return;
    }
    if (year > 2107) year = 2107;
    time = std::uint16_t(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
    date = std::uint16_t((year - 1980) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
}

bool matches(std::string_view pattern, std::string_view name) { return drives::matchesWildcard(pattern, name); }

// Character devices that DOS finds under any folder: NUL, and the expanded
// memory driver's EMMXXXX0 when there is one.
bool isDevice(const DosName& n) {
    if (n.parts.empty()) return false;
    std::string name = upperAscii(n.parts.back());
    name = name.substr(0, name.find('.'));
    return name == "NUL" || (name == "EMMXXXX0" && ems::driverPresent());
}

}  // namespace

int errorFromHost(int err) {
    switch (err) {
    case 0: return ok;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return pathNotFound;
    case EMFILE:
    case ENFILE: return tooManyFiles;
    case EBADF: return invalidHandle;
    case ENOSPC:
    case EDQUOT: return diskFull;
    case EXDEV: return notSameDevice;
    case EROFS: return writeProtected;
    case EIO: return writeFault;
    default: return accessDenied;   // EACCES, EPERM, EISDIR, EEXIST, EBUSY, ...
    }
}

SaveError saveErrorOf(int e) {
    switch (e) {
    case ok: return SaveError::none;
    case accessDenied: return SaveError::permissionDenied;
    case diskFull: return SaveError::diskFull;
    case writeProtected: return SaveError::readOnlyFileSystem;
    default: return SaveError::failed;
    }
}

Version version() { return {profile().dosMajor, profile().dosMinor}; }

bool driveExists(int drive) { return drives::driveExists(driveMap, drive); }
int currentDrive() { return defaultDrive; }

int setCurrentDrive(int drive) {
    if (!driveExists(drive)) return invalidDrive;
    defaultDrive = drive;
    return ok;
}

int currentDirectory(int drive, std::string& dir) {
    int d = drive == 0 ? defaultDrive : drive - 1;
    if (!driveExists(d)) return invalidDrive;
    dir = driveDir[d];
    return ok;
}

int changeDirectory(std::string_view path) {
    if (path.empty()) return pathNotFound;
    DosName n;
    if (!split(path, n)) return invalidDrive;
    if (!isDirectory(hostOf(n))) return pathNotFound;
    std::string text = dosText(n);
    driveDir[n.drive] = text.substr(3);
    return ok;
}

std::string fullPath(std::string_view path) {
    DosName n;
    if (!split(path, n)) return {};
    return dosText(n);
}

std::string hostPath(std::string_view path) {
    DosName n;
    if (!split(path, n)) return {};
    return hostOf(n);
}

std::string throughLinks(std::string_view path) {
    std::string host = hostPath(path);
    struct stat st;
    if (host.empty() || ::lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::string(path);
    std::error_code ec;
    std::string real = std::filesystem::weakly_canonical(host, ec).string();
    if (ec || real == host) return std::string(path);
    std::string d = dosPath(real);
    return d.empty() ? std::string(path) : d;
}

std::string dosPath(std::string_view host) { return drives::dosPathOf(driveMap, host); }

int open(std::string_view path, int mode, int& handle) {
    handle = -1;
    int flags;
    switch (mode & 3) {
    case 0: flags = O_RDONLY; break;
    case 1: flags = O_WRONLY; break;
    case 2: flags = O_RDWR; break;
    default: return invalidAccess;
    }
    DosName n;
    if (!split(path, n)) return pathNotFound;
    std::string host = isDevice(n) ? "/dev/null" : hostOf(n);
    int fd = ::open(host.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return pathError(host, errno);
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return accessDenied;
    }
    return takeSlot(fd, handle);
}

int create(std::string_view path, int& handle) {
    handle = -1;
    DosName n;
    if (!split(path, n) || n.parts.empty()) return pathNotFound;
    std::string host = hostOf(n);
    drives::forgetListing(host);
    int fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return pathError(host, errno);
    return takeSlot(fd, handle);
}

int createTemporary(std::string_view path, int& handle, std::string& temporary) {
    handle = -1;
    temporary.clear();
    DosName n;
    if (!split(path, n) || n.parts.empty()) return pathNotFound;
    if (int fault = detail::backend().writeFault()) return errorFromHost(fault);
    std::string host = hostOf(n), hostTemporary;
    struct stat st;
    bool existing = ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    int fd = createTemporaryBeside(host, existing ? 0600 : 0666, hostTemporary);
    if (fd < 0) return pathError(hostTemporary, errno);
    // The file it replaces keeps its mode (the umask would have cut it).
    if (existing) (void)::fchmod(fd, st.st_mode & 07777);
    drives::forgetListing(hostTemporary);
    std::size_t slash = hostTemporary.find_last_of('/');
    n.parts.back() = hostTemporary.substr(slash + 1);
    temporary = dosText(n);
    return takeSlot(fd, handle);
}

SaveResult saveFile(std::string_view path, FileStamp& loaded, std::string_view bytes, ConflictAsk ask, void* context,
                    bool checkLoaded) {
    std::string host = hostPath(throughLinks(path));
    if (host.empty()) return SaveResult{SaveOutcome::failed, SaveError::failed};
    if (int fault = detail::backend().writeFault()) return SaveResult{SaveOutcome::failed, saveErrorFromHost(fault)};
    drives::forgetListing(host);
    PosixSaveHost save(host);
    SaveResult r = saveMenuFile(save, loaded, bytes, ask, context, checkLoaded);
    drives::forgetListing(host);
    return r;
}

int readStamped(std::string_view path, std::string& bytes, FileStamp& stamp) {
    stamp = FileStamp{};
    bytes.clear();
    DosName n;
    if (!split(path, n) || n.parts.empty()) return pathNotFound;
    std::string host = isDevice(n) ? "/dev/null" : hostOf(n);
    if (!readStampedFile(host, bytes, stamp)) return pathError(host, errno);
    return ok;
}

FileStamp lookAt(std::string_view path) {
    DosName n;
    if (!split(path, n) || n.parts.empty()) return FileStamp{};
    return lookAtFile(hostOf(n));
}

int read(int handle, void* buffer, std::size_t count, std::size_t& got) {
    got = 0;
    int* fd = slot(handle);
    if (!fd) return invalidHandle;
    auto* p = static_cast<char*>(buffer);
    while (got < count) {
        ssize_t r = ::read(*fd, p + got, count - got);
        if (r < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            return e == EIO ? readFault : errorFromHost(e);
        }
        if (r == 0) break;
        got += std::size_t(r);
    }
    return ok;
}

int write(int handle, const void* buffer, std::size_t count, std::size_t& written) {
    written = 0;
    int* fd = slot(handle);
    if (!fd) return invalidHandle;
    if (count == 0) {
        off_t here = ::lseek(*fd, 0, SEEK_CUR);
        if (here < 0 || ::ftruncate(*fd, here) != 0) return errorFromHost(errno);
        return ok;
    }
    auto* p = static_cast<const char*>(buffer);
    while (written < count) {
        ssize_t r = ::write(*fd, p + written, count - written);
        if (r < 0) {
            if (errno == EINTR) continue;
            return errorFromHost(errno);
        }
        if (r == 0) return diskFull;
        written += std::size_t(r);
    }
    return ok;
}

int close(int handle) {
    int* fd = slot(handle);
    if (!fd) return invalidHandle;
    int r = ::close(*fd);
    int e = errno;
    *fd = -1;
    // A full disk may only show when the data is flushed.
    return r == 0 ? ok : errorFromHost(e);
}

int seek(int handle, long offset, int origin, long& position) {
    int* fd = slot(handle);
    if (!fd) return invalidHandle;
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
    if (whence < 0) return 1;   // invalid function
    off_t r = ::lseek(*fd, off_t(offset), whence);
    if (r < 0) return errorFromHost(errno);
    position = long(r);
    return ok;
}

int remove(std::string_view path) {
    DosName n;
    if (!split(path, n)) return pathNotFound;
    std::string host = hostOf(n);
    if (isDirectory(host)) return accessDenied;
    drives::forgetListing(host);
    if (::unlink(host.c_str()) != 0) return pathError(host, errno);
    return ok;
}

int rename(std::string_view from, std::string_view to) {
    DosName a, b;
    if (!split(from, a) || !split(to, b)) return pathNotFound;
    std::string hostFrom = hostOf(a), hostTo = hostOf(b);
    struct stat st;
    if (::stat(hostFrom.c_str(), &st) != 0) return pathError(hostFrom, errno);
    if (hostFrom != hostTo && isDirectory(hostTo)) return accessDenied;
    drives::forgetListing(hostFrom);
    drives::forgetListing(hostTo);
    if (::rename(hostFrom.c_str(), hostTo.c_str()) != 0) return pathError(hostTo, errno);
    return ok;
}

int attributes(std::string_view path, std::uint8_t& attr) {
    attr = 0;
    DosName n;
    if (!split(path, n)) return pathNotFound;
    std::string host = hostOf(n);
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) return pathError(host, errno);
    attr = attributesOf(n.parts.empty() ? std::string() : n.parts.back(), st);
    return ok;
}

bool fileExists(std::string_view path) {
    DosName n;
    if (!split(path, n) || n.parts.empty()) return false;
    struct stat st;
    return ::stat(hostOf(n).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool matchesPattern(std::string_view pattern, std::string_view name) { return matches(pattern, name); }

namespace {

// The host path of a DOS path spelled exactly as given, without lookups.
std::string exactHostOf(const DosName& n) {
    std::string h = driveMap.folder[n.drive];
    for (const std::string& p : n.parts) {
        if (h != "/") h += '/';
        h += text::hostTextOf(p);
    }
    return h;
}

// File systems of the host that are views of the running system, not files:
// their trees loop back on themselves or never end.
bool isPseudoFileSystem(int fd) {
#ifdef __linux__
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x9fa0:        // proc
    case 0x62656572:    // sysfs
    case 0x1cd1:        // devpts
    case 0x27e0eb:      // cgroup
    case 0x63677270:    // cgroup2
    case 0x73636673:    // securityfs
    case 0x64626720:    // debugfs
    case 0x74726163:    // tracefs
    case 0x6165676c:    // pstore
    case 0xcafe4a11:    // bpf
    case 0x19800202:    // mqueue
    case 0x62656570:    // configfs
    case 0x65735543:    // fusectl
    case 0x42494e4d:    // binfmt_misc
    case 0xde5e81e4:    // efivarfs
    case 0xf97cff8c:    // selinuxfs
    case 0x6e736673:    // nsfs
    case 0x0187:        // autofs: reading it mounts things
        return true;
    default: return false;
    }
#else
    (void)fd;
    return false;
#endif
}

// The file system a walk met last: asking the host what kind a file system
// is costs more than reading a folder (ext4 sums its counters), and a walk
// stays on one file system for long stretches.
struct LastFileSystem {
    dev_t device = 0;
    bool known = false, pseudo = false;
};
LastFileSystem lastFileSystem;

bool onPseudoFileSystem(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return isPseudoFileSystem(fd);
    if (!lastFileSystem.known || lastFileSystem.device != st.st_dev)
        lastFileSystem = {st.st_dev, true, isPseudoFileSystem(fd)};
    return lastFileSystem.pseudo;
}

// A walk over one drive reads neither the host's views of itself nor a folder
// that another drive names (that drive is walked as itself, or, A: and B:,
// never).
bool walkMayRead(int fd, const std::string& host, const DosName& n) {
    if (n.parts.empty()) return true;
    if (host == "/dev") return false;   // devtmpfs looks like any tmpfs
    for (int d = 0; d < driveCount; ++d)
        if (d != n.drive && driveMap.folder[d] == host) return false;
    return !onPseudoFileSystem(fd);
}

// Upper-cased byte order; names that differ only in case in host order, so
// the order is the same on every read.
bool dosLess(std::string_view a, std::string_view b) {
    std::size_t k = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < k; ++i) {
        auto x = static_cast<unsigned char>(upperAscii(a[i]));
        auto y = static_cast<unsigned char>(upperAscii(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

bool hasHighBytes(const char* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return true;
    return false;
}

void addEntry(DirListing& listing, int fd, const char* name, unsigned char type) {
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) return;
    if (type == DT_UNKNOWN) {
        struct stat st;
        if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
        type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
    }
    std::size_t size = std::strlen(name);
    std::string shown;
    if (hasHighBytes(name, size)) {   // rare: the conversion only then
        shown = text::dosTextOf(std::string_view(name, size));
        name = shown.c_str();
        size = shown.size();
    }
    if (size > 0xFFFF || listing.names.size() > 0xFFFFFFFFu - size) return;
    DirListing::Entry& e = listing.entries.emplace_back();
    e.at = static_cast<std::uint32_t>(listing.names.size());
    e.size = static_cast<std::uint16_t>(size);
    e.link = type == DT_LNK;
    e.attr = e.link ? 0 : type == DT_DIR ? directory : archive;
    if (name[0] == '.') e.attr |= hidden;
    listing.names.append(name, size);
}

// Reads the entries of an open directory and closes it.
int readEntries(int fd, DirListing& listing) {
#ifdef __linux__
    // One host call per block of entries, none to look at the folder itself.
    alignas(8) char block[32768];
    for (;;) {
        ssize_t n = ::getdents64(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int e = n < 0 ? errno : 0;
            ::close(fd);
            return e ? errorFromHost(e) : ok;
        }
        for (ssize_t at = 0; at < n;) {
            auto* d = reinterpret_cast<const struct dirent64*>(block + at);
            addEntry(listing, fd, d->d_name, d->d_type);
            at += d->d_reclen;
        }
    }
#else
    DIR* d = ::fdopendir(fd);
    if (!d) {
        int e = errno;
        ::close(fd);
        return errorFromHost(e);
    }
    while (dirent* e = ::readdir(d)) addEntry(listing, ::dirfd(d), e->d_name, e->d_type);
    ::closedir(d);
    return ok;
#endif
}

}  // namespace

int readDirectory(std::string_view dosDir, bool walk, DirListing& listing) {
    listing.entries.clear();
    listing.names.clear();
    listing.hostDir.clear();
    DosName n;
    if (!split(dosDir, n)) return pathNotFound;
    // A walk names folders as the host spells them: one open then does what
    // a lookup of every component would.
    std::string host = exactHostOf(n);
    int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        host = hostOf(n);
        fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? pathNotFound : errorFromHost(errno);
    if (walk && !walkMayRead(fd, host, n)) {
        ::close(fd);
        return accessDenied;
    }
    listing.hostDir = host;
    int rc = readEntries(fd, listing);
    std::sort(listing.entries.begin(), listing.entries.end(),
              [&listing](const DirListing::Entry& a, const DirListing::Entry& b) {
                  return dosLess(listing.name(a), listing.name(b));
              });
    return rc;
}

bool followLink(DirListing& listing, DirListing::Entry& e) {
    if (!e.link || e.followed) return !e.link || (e.attr & (directory | archive));
    e.followed = true;
    std::string path = listing.hostDir == "/" ? "/" : listing.hostDir + "/";
    path += text::hostTextOf(listing.name(e));
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    e.attr |= S_ISDIR(st.st_mode) ? directory : archive;
    return true;
}

int findFirst(std::string_view pattern, std::uint8_t attr, FindData& f) {
    findClose(f);
    std::size_t cut = pattern.find_last_of("\\/");
    std::string_view dirPart, namePart;
    if (cut != std::string_view::npos) {
        dirPart = pattern.substr(0, cut + 1);
        namePart = pattern.substr(cut + 1);
    } else if (pattern.size() >= 2 && pattern[1] == ':') {
        dirPart = pattern.substr(0, 2);
        namePart = pattern.substr(2);
    } else {
        namePart = pattern;
    }
    DosName n;
    if (!split(dirPart, n)) return pathNotFound;
    std::string dir = hostOf(n);
    if (!isDirectory(dir)) return pathNotFound;
    if (namePart.empty()) return fileNotFound;
    f.hostDir = dir;
    f.pattern = std::string(namePart);
    f.wanted = attr;

    DIR* d = ::opendir(dir.c_str());
    if (d) {
        bool root = n.parts.empty();
        while (dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            bool dots = name == "." || name == "..";
            if (dots && root) continue;
            if (!matches(f.pattern, name)) continue;
            struct stat st;
            std::string full = dir == "/" ? "/" + name : dir + "/" + name;
            if (::stat(full.c_str(), &st) != 0) continue;   // a broken link
            std::uint8_t a = attributesOf(name, st);
            if (a & (hidden | system | directory) & ~attr) continue;
            FindEntry fe{upperAscii(text::dosTextOf(name)), a, std::uint32_t(std::min<off_t>(st.st_size, off_t(UINT32_MAX))), 0, 0};
            if (a & directory) fe.size = 0;
            stamp(st, fe.time, fe.date);
            f.found.push_back(std::move(fe));
        }
        ::closedir(d);
    }
    std::sort(f.found.begin(), f.found.end(), [](const FindEntry& x, const FindEntry& y) { return x.name < y.name; });
    return findNext(f);
}

int findNext(FindData& f) {
    if (f.next >= f.found.size()) {
        findClose(f);
        return noMoreFiles;
    }
    const FindEntry& e = f.found[f.next++];
    f.name = e.name;
    f.attr = e.attr;
    f.size = e.size;
    f.time = e.time;
    f.date = e.date;
    return ok;
}

void findClose(FindData& f) {
    f.found = {};   // gives the memory back, unlike clear()
    f.next = 0;
}

std::string programPath() { return dosPath(detail::hostExecutable()); }

std::string hostProgramFolder() {
    const std::string& self = detail::hostExecutable();
    std::size_t slash = self.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : self.substr(0, slash);
}

std::string driveLinkFolder() { return driveLinks; }

}  // namespace pc::dos

namespace pc::detail {

// Drive map: DOSDEVICES, else $WINEPREFIX/dosdevices, else ~/.wine/dosdevices
// when it exists, else Z: = / alone.
static void buildDriveMap() {
    using namespace pc::dos;
    for (auto& d : driveDir) d.clear();
    driveLinks = drives::linkFolder(env::get("DOSDEVICES"), env::get("WINEPREFIX"), env::get("HOME"));
    driveMap = drives::readDriveMap(driveLinks);
}

void startDos(const std::string& hostCwd) {
    using namespace pc::dos;
    lastFileSystem = LastFileSystem{};
    for (int& fd : hostFd)
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    buildDriveMap();
    std::string here = hostCwd.empty() ? std::string() : dosPath(hostCwd);
    if (!here.empty()) {
        defaultDrive = here[0] - 'A';
        driveDir[defaultDrive] = here.substr(3);
    } else {
        defaultDrive = driveExists(2) ? 2 : -1;
        for (int d = 0; d < 26 && defaultDrive < 0; ++d)
            if (driveExists(d)) defaultDrive = d;
    }
}

}  // namespace pc::detail
