// The save rule's host side under Windows (and Wine), for one file by its
// path: the new file made with CREATE_NEW under a random name in the file's
// folder, written, flushed and moved over the file; the check and the move
// under a LockFileEx lock on the file itself (Wine carries it to the host's
// fcntl lock, so the terminal menu's saves wait for the editor's and the
// other way round).
#pragma once
#include <string>
#include <string_view>
#include "common/menu_save.h"

namespace wincommon {

class Win32SaveHost final : public menulib::SaveHost {
public:
    explicit Win32SaveHost(std::string path);
    ~Win32SaveHost() override;
    menulib::SaveError lock() override;
    void unlock() override;
    menulib::SaveError look(menulib::DiskFile& now) override;
    menulib::SaveError replace(std::string_view bytes, bool createOnly, menulib::FileStamp& written) override;

private:
    std::string path_;
    void* handle_ = nullptr;       // the menu, open while locked (or just looked at)
    unsigned long attributes_ = 0; // the menu's, given to the new file
    bool locked_ = false;
};

}  // namespace wincommon
