#include "pc/host_save.h"
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <ctime>

using namespace menulib;

namespace pc {
namespace {

std::int64_t modifiedOf(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    return path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

std::uint64_t randomBits() {
    std::uint64_t r = 0;
    if (::getrandom(&r, sizeof r, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof r)) return r;
    // No entropy yet (early boot): still unlikely to be guessed in time, and
    // O_EXCL keeps a guessed name harmless anyway.
    struct timespec t;
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    static std::uint64_t counter = 0;
    return (static_cast<std::uint64_t>(t.tv_nsec) << 20) ^ static_cast<std::uint64_t>(t.tv_sec) ^
           (static_cast<std::uint64_t>(::getpid()) << 40) ^ ++counter * 0x9E3779B97F4A7C15ull;
}

bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, std::string& bytes) {
    bytes.clear();
    char block[16384];
    for (off_t at = 0;;) {
        ssize_t n = ::pread(fd, block, sizeof block, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(block, static_cast<std::size_t>(n));
        at += n;
    }
}

// The lock of the open file description where the host has one (threads of
// one process exclude each other too, and closing another descriptor of the
// file does not drop it); a process lock elsewhere. Both kinds exclude each
// other, and Wine's locks are the process kind.
int waitForLock(int fd) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = saveLockOffset;
    fl.l_len = 1;
#ifdef F_OFD_SETLKW
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLKW, &fl) == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EINVAL) return -1;
        break;
    }
    fl.l_pid = 0;
#endif
    for (;;) {
        if (::fcntl(fd, F_SETLKW, &fl) == 0) return 0;
        if (errno != EINTR) return -1;
    }
}

// Puts from in place of to only when to does not exist.
int renameNew(const std::string& from, const std::string& to) {
#ifdef SYS_renameat2
    if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 1u /* RENAME_NOREPLACE */) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    // A file system without it: a hard link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) return -1;
    // Neither (a FAT or SMB folder): the plain rename, as before.
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace

SaveError saveErrorFromHost(int e) {
    switch (e) {
    case 0: return SaveError::none;
    case EACCES:
    case EPERM: return SaveError::permissionDenied;
    case ENOSPC:
    case EDQUOT: return SaveError::diskFull;
    case EROFS: return SaveError::readOnlyFileSystem;
    case EEXIST: return SaveError::raced;
    default: return SaveError::failed;
    }
}

FileStamp lookAtFile(const std::string& hostPath) {
    struct stat st;
    if (::stat(hostPath.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return FileStamp{};
    return FileStamp{true, static_cast<std::uint64_t>(st.st_size), modifiedOf(st), 0};
}

bool readStampedFile(const std::string& hostPath, std::string& bytes, FileStamp& stamp) {
    stamp = FileStamp{};
    bytes.clear();
    int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode) && readAll(fd, bytes);
    ::close(fd);
    if (ok) stamp = stampOfBytes(bytes, modifiedOf(st));
    return ok;
}

int createTemporaryBeside(const std::string& hostPath, unsigned mode, std::string& temporary) {
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    std::string folder = folderOf(hostPath), name = nameOf(hostPath);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::uint64_t r = randomBits();
        std::string tag;
        for (int i = 0; i < 12; ++i, r >>= 5) tag += digits[r & 31];
        temporary = folder + "." + name + "." + tag + ".$$$";
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

PosixSaveHost::PosixSaveHost(std::string hostPath) : path_(std::move(hostPath)) {}

PosixSaveHost::~PosixSaveHost() { unlock(); }

SaveError PosixSaveHost::lock() {
    unlock();
    for (;;) {
        int fd = ::open(path_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) return SaveError::none;   // a new menu: replace() checks
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            // Not ours to write: look() says why, nothing gets written.
            fd_ = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            return fd_ >= 0 ? SaveError::none : saveErrorFromHost(errno);
        }
        if (fd < 0) return errno == ELOOP ? SaveError::permissionDenied : saveErrorFromHost(errno);
        // A file system without locks still saves, as it did before.
        if (waitForLock(fd) != 0 && errno != ENOLCK) {
            int e = errno;
            ::close(fd);
            return saveErrorFromHost(e);
        }
        struct stat held, there;
        if (::fstat(fd, &held) == 0 && ::lstat(path_.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
            held.st_ino == there.st_ino) {
            fd_ = fd;
            return SaveError::none;
        }
        // Another save put a new file in place while this one waited: the
        // lock of the old one guards nothing any more.
        ::close(fd);
    }
}

void PosixSaveHost::unlock() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

SaveError PosixSaveHost::look(DiskFile& now) {
    now = DiskFile{};
    haveMode_ = false;
    group_ = -1;
    int fd = fd_;
    if (fd < 0) {
        // No file when the lock was taken; one may have come since.
        fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return errno == ENOENT ? SaveError::none : saveErrorFromHost(errno);
    }
    struct stat st;
    std::string bytes;
    bool ok = ::fstat(fd, &st) == 0 && readAll(fd, bytes);
    int e = errno;
    if (fd != fd_) ::close(fd);
    if (!ok) return saveErrorFromHost(e);
    if (S_ISDIR(st.st_mode)) return SaveError::permissionDenied;
    now.stamp = stampOfBytes(bytes, modifiedOf(st));
    haveMode_ = true;
    mode_ = st.st_mode & 07777;
    group_ = static_cast<long>(st.st_gid);
    // No write bit is the DOS read-only attribute (and Wine's); a file of
    // another user that this one may not write is not this one's to replace.
    if (!(st.st_mode & 0222)) now.readOnly = true;
    else if (::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0) {
        if (errno == EROFS) return SaveError::readOnlyFileSystem;
        if (errno == EACCES || errno == EPERM) now.readOnly = true;
    }
    return SaveError::none;
}

SaveError PosixSaveHost::replace(std::string_view bytes, bool createOnly, FileStamp& written) {
    int fd = createTemporaryBeside(path_, haveMode_ ? 0600 : 0666, temporary_);
    if (fd < 0) return saveErrorFromHost(errno);
    if (haveMode_) {
        // The menu keeps its mode and, where this user may, its group.
        (void)::fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(group_));
        (void)::fchmod(fd, mode_);
    }
    struct stat st;
    bool ok = writeAll(fd, bytes);
    if (ok && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) ok = false;
    if (ok && ::fstat(fd, &st) != 0) ok = false;
    int e = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (ok && (createOnly ? renameNew(temporary_, path_) : ::rename(temporary_.c_str(), path_.c_str())) != 0) {
        ok = false;
        e = errno;
    }
    if (!ok) {
        ::unlink(temporary_.c_str());
        return saveErrorFromHost(e);
    }
    written = stampOfBytes(bytes, modifiedOf(st));
    return SaveError::none;
}

}  // namespace pc
