/*
 * Replaces a menu file in one move, so a reader finds either the old bytes or the new ones. The
 * steps run as lock, look, replace, unlock: lock leaves an open handle that look reads through,
 * and look keeps the attributes that replace gives to the new file. A menu that does not exist yet
 * passes lock and look without an error, and replace with createOnly then settles who made it
 * first. Win32 error codes are turned into SaveError on the way out.
 */
#define _CRT_RAND_S
#include "wincommon/save_host.h"

#include <windows.h>
#include <cstdlib>

namespace wincommon {

using namespace menulib;

namespace {

// ERROR_FILE_EXISTS and ERROR_ALREADY_EXISTS become raced: with createOnly the final move fails
// that way when another program made the menu first.
SaveError saveErrorOf(DWORD e) {
    switch (e) {
    case ERROR_SUCCESS: return SaveError::none;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return SaveError::permissionDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return SaveError::diskFull;
    case ERROR_WRITE_PROTECT: return SaveError::readOnlyFileSystem;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return SaveError::raced;
    default: return SaveError::failed;
    }
}

HANDLE asHandle(void* h) { return static_cast<HANDLE>(h); }

// The two halves join into one count of 100-nanosecond steps, the unit of FILETIME.
std::int64_t timeOf(const FILETIME& t) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

// Two handles mean one file when volume serial and file index agree. Both are open during the
// comparison, so the index cannot have passed to another file; a failed query counts as different.
bool sameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION x, y;
    return GetFileInformationByHandle(a, &x) && GetFileInformationByHandle(b, &y) &&
           x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
           x.nFileIndexLow == y.nFileIndexLow;
}

// The 64-bit offset is split over the two OVERLAPPED fields. Lock and unlock both take their place
// from here, because UnlockFileEx must name exactly the range that was locked.
OVERLAPPED lockPlace() {
    OVERLAPPED o = {};
    o.Offset = static_cast<DWORD>(saveLockOffset & 0xFFFFFFFF);
    o.OffsetHigh = static_cast<DWORD>(saveLockOffset >> 32);
    return o;
}

// Waits for another program's save: a lock held by a program outside Wine
// is refused at once rather than waited for, so the wait is done here.
bool takeLock(HANDLE h) {
    // 1500 tries with 20 ms between them make a wait of about 30 seconds.
    for (int tries = 0; tries < 1500; ++tries) {
        OVERLAPPED o = lockPlace();
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &o)) return true;
        DWORD e = GetLastError();
        // A file system that has no locks counts as locked, so saving still works there; other
        // errors end the wait at once.
        if (e != ERROR_LOCK_VIOLATION && e != ERROR_IO_PENDING) return e == ERROR_NOT_SUPPORTED || e == ERROR_INVALID_FUNCTION;
        Sleep(20);
    }
    // Set again after the last Sleep, because lock() reads the reason with GetLastError.
    SetLastError(ERROR_LOCK_VIOLATION);
    return false;
}

bool readWhole(HANDLE h, std::string& bytes) {
    bytes.clear();
    LARGE_INTEGER zero = {};
    // The handle may have been read before, by an earlier look under the same lock, so reading
    // starts from the beginning again.
    if (!SetFilePointerEx(h, zero, nullptr, FILE_BEGIN)) return false;
    char block[16384];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(h, block, sizeof block, &got, nullptr)) return false;
        if (got == 0) return true;
        bytes.append(block, got);
    }
}

std::string randomTag() {
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    std::string tag;
    unsigned int r = 0;
    for (int i = 0; i < 12; ++i) {
        // One random number of 32 bits serves six digits of 5 bits each (30 bits), so a new one is
        // drawn at digits 0 and 6. If rand_s fails, clock and process id stand in; CREATE_NEW
        // still catches a name that is taken.
        if (i % 6 == 0 && rand_s(&r) != 0) r = GetTickCount() ^ (GetCurrentProcessId() << 12) ^ static_cast<unsigned>(i);
        tag += digits[r & 31];
        r >>= 5;
    }
    return tag;
}

}  // namespace

Win32SaveHost::Win32SaveHost(std::string path) : path_(std::move(path)) {}

Win32SaveHost::~Win32SaveHost() { unlock(); }

SaveError Win32SaveHost::lock() {
    // Drops a handle from an earlier call, which would otherwise leak when handle_ is set again.
    unlock();
    for (;;) {
        HANDLE h = CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            DWORD e = GetLastError();
            if (e == ERROR_FILE_NOT_FOUND) return SaveError::none;   // a new menu: replace() checks
            if (e != ERROR_ACCESS_DENIED && e != ERROR_SHARING_VIOLATION && e != ERROR_WRITE_PROTECT) return saveErrorOf(e);
            // Not ours to write: look() says why, nothing gets written.
            h = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h == INVALID_HANDLE_VALUE) return saveErrorOf(GetLastError());
            handle_ = h;
            return SaveError::none;
        }
        if (!takeLock(h)) {
            DWORD e = GetLastError();
            CloseHandle(h);
            return saveErrorOf(e);
        }
        // The lock belongs to the file, not to its name. The path is opened again, with no access
        // rights asked for, to see whether it still leads to the locked file; if a save moved a
        // new file there, the loop starts over with that one.
        HANDLE there = CreateFileA(path_.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        bool same = there != INVALID_HANDLE_VALUE && sameFile(h, there);
        if (there != INVALID_HANDLE_VALUE) CloseHandle(there);
        if (same) {
            handle_ = h;
            locked_ = true;
            return SaveError::none;
        }
        // Another save put a new file in place while this one waited.
        CloseHandle(h);
    }
}

void Win32SaveHost::unlock() {
    if (handle_) {
        if (locked_) {
            OVERLAPPED o = lockPlace();
            UnlockFileEx(asHandle(handle_), 0, 1, 0, &o);
        }
        CloseHandle(asHandle(handle_));
    }
    handle_ = nullptr;
    locked_ = false;
}

SaveError Win32SaveHost::look(DiskFile& now) {
    now = DiskFile{};
    attributes_ = 0;
    // Under a lock the locked handle itself is read; without one a handle is opened for this call
    // only.
    HANDLE h = handle_ ? asHandle(handle_) : INVALID_HANDLE_VALUE;
    bool own = h == INVALID_HANDLE_VALUE;
    if (own) {
        h = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            DWORD e = GetLastError();
            return e == ERROR_FILE_NOT_FOUND ? SaveError::none : saveErrorOf(e);
        }
    }
    BY_HANDLE_FILE_INFORMATION info;
    std::string bytes;
    bool ok = GetFileInformationByHandle(h, &info) && readWhole(h, bytes);
    // Taken before CloseHandle, which may change the last error.
    DWORD e = GetLastError();
    if (own) CloseHandle(h);
    if (!ok) return saveErrorOf(e);
    now.stamp = stampOfBytes(bytes, timeOf(info.ftLastWriteTime));
    attributes_ = info.dwFileAttributes;
    now.readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    return SaveError::none;
}

SaveError Win32SaveHost::replace(std::string_view bytes, bool createOnly, FileStamp& written) {
    std::size_t cut = path_.find_last_of("\\/:");
    std::string folder = cut == std::string::npos ? std::string() : path_.substr(0, cut + 1);
    std::string name = path_.substr(folder.size());
    name = name.substr(0, name.find('.'));
    std::string temporary;
    HANDLE t = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && t == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = folder + "." + name + "." + randomTag() + ".$$$";
        // CREATE_NEW: never a file that was there, never through a link.
        t = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a name already taken is worth another try; other errors would come again.
        if (t == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return saveErrorOf(GetLastError());
    }
    if (t == INVALID_HANDLE_VALUE) return SaveError::failed;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        DWORD put = 0;
        // 150000 bytes go out as 65536, 65536 and 18928.
        DWORD want = static_cast<DWORD>(bytes.size() - done > 65536 ? 65536 : bytes.size() - done);
        ok = WriteFile(t, bytes.data() + done, want, &put, nullptr) && put > 0;
        if (ok) done += put;
        else if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_DISK_FULL);
    }
    // Flushed before the move, so the menu's name does not come to stand for data still on its way
    // to the disk.
    ok = ok && FlushFileBuffers(t);
    FILETIME lastWrite = {};
    // The time is read while the handle is open. The move keeps it, so the stamp built from it
    // below fits what a later look finds.
    ok = ok && GetFileTime(t, nullptr, nullptr, &lastWrite);
    DWORD e = ok ? ERROR_SUCCESS : GetLastError();
    if (!CloseHandle(t) && ok) {
        ok = false;
        e = GetLastError();
    }
    // Zero means look found no old menu, and the new file keeps its default attributes.
    if (ok && attributes_ != 0) SetFileAttributesA(temporary.c_str(), attributes_ & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    if (ok) {
        // Without MOVEFILE_REPLACE_EXISTING the move fails if the menu has appeared meanwhile,
        // which is reported as raced.
        DWORD flags = createOnly ? 0 : MOVEFILE_REPLACE_EXISTING;
        ok = MoveFileExA(temporary.c_str(), path_.c_str(), flags);
        if (!ok && !createOnly && (GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_SHARING_VIOLATION)) {
            // Windows itself will not replace a file that is open: the lock
            // goes a moment early there.
            unlock();
            ok = MoveFileExA(temporary.c_str(), path_.c_str(), flags);
        }
        if (!ok) e = GetLastError();
    }
    if (!ok) {
        DeleteFileA(temporary.c_str());
        return saveErrorOf(e);
    }
    written = stampOfBytes(bytes, timeOf(lastWrite));
    return SaveError::none;
}

}  // namespace wincommon
