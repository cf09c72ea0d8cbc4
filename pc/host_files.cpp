/*
 * Lists folders and reads files by host path through POSIX calls, keeping no state between calls.
 */
#include "pc/host_files.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pc::host {

bool listFolder(const std::string& dir, std::vector<std::pair<std::string, bool>>& entries) {
    DIR* d = opendir(dir.c_str());
    if (!d) return false;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        // A dangling link makes stat fail, so it is still listed, as a non-folder.
        bool folder = stat((dir + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entries.emplace_back(name, folder);
    }
    closedir(d);
    return true;
}

bool readFile(const std::string& path, std::size_t maxBytes, std::string& text) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before the regular-file check
    // could reject it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    text.clear();
    char buf[4096];
    while (text.size() < maxBytes) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, std::size_t(n));
    }
    // Whole blocks are appended: with maxBytes 5000, two full reads give 8192 bytes, cut to 5000
    // here.
    if (text.size() > maxBytes) text.resize(maxBytes);
    ::close(fd);
    return true;
}

}  // namespace pc::host
