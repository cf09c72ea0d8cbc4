// The save rule's host side on a POSIX system, for one file by its host
// path: the new file made with O_CREAT|O_EXCL|O_NOFOLLOW under a random name
// in the file's folder, written, flushed to the disk and renamed over the
// file; the check and the rename under an fcntl lock (which NFS carries) on
// the file itself. The Windows programs' native tests use it too.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "common/menu_save.h"

namespace pc {

class PosixSaveHost final : public menulib::SaveHost {
public:
    explicit PosixSaveHost(std::string hostPath);
    ~PosixSaveHost() override;
    menulib::SaveError lock() override;
    void unlock() override;
    menulib::SaveError look(menulib::DiskFile& now) override;
    menulib::SaveError replace(std::string_view bytes, bool createOnly, menulib::FileStamp& written) override;
    // The folder's new file of the last replace (tests plant things there).
    const std::string& lastTemporary() const { return temporary_; }

private:
    std::string path_, temporary_;
    int fd_ = -1;            // the menu, open while locked (or just looked at)
    bool haveMode_ = false;
    unsigned mode_ = 0;      // the menu's permission bits
    long group_ = -1;
};

// The SaveError of a host errno.
menulib::SaveError saveErrorFromHost(int hostErrno);
// The file's stamp without reading it (exists, size, time); hash 0.
menulib::FileStamp lookAtFile(const std::string& hostPath);
// Reads the whole file and stamps it; false when it cannot be read.
bool readStampedFile(const std::string& hostPath, std::string& bytes, menulib::FileStamp& stamp);
// A new file of a random name beside path (".NAME.xxxxxxxxxxxx.$$$"), made
// with O_CREAT|O_EXCL|O_NOFOLLOW and the given mode: never a file that was
// there, never through a link. The descriptor, or -1 with errno.
int createTemporaryBeside(const std::string& hostPath, unsigned mode, std::string& temporary);

}  // namespace pc
