#include "cmd/program_search.h"
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include "cmd/dos_paths.h"
#include "common/command_checker.h"
#include "common/text.h"

namespace {

std::string joinHost(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// A file the processor may run: a batch file, a file named as a DOS program,
// or anything the host can execute. Folders never.
bool runnable(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    for (std::string_view suffix : dosProgramSuffixes)
        if (endsWithNoCase(path, std::string(suffix).c_str())) return true;
    return access(path.c_str(), X_OK) == 0;
}

bool lookIn(const std::string& dir, const std::string& name, FoundProgram& found) {
    std::string m;
    if (!pc::drives::lookUpName(dir, name, m)) return false;
    std::string path = joinHost(dir, m);
    if (!runnable(path)) return false;
    found.hostPath = path;
    found.isBatch = endsWithNoCase(m, ".BAT");
    return true;
}

bool searchFolders(const std::vector<std::string>& dirs, const std::string& name, FoundProgram& found) {
    for (const std::string& dir : dirs)
        if (lookIn(dir, name, found)) return true;
    for (std::string_view suffix : dosProgramSuffixes)
        for (const std::string& dir : dirs)
            if (lookIn(dir, name + std::string(suffix), found)) return true;
    return false;
}

std::string cwd() {
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) != nullptr ? std::string(buf) : std::string(".");
}

}  // namespace

bool endsWithNoCase(const std::string& s, const char* suffix) {
    std::size_t n = std::strlen(suffix);
    return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

std::vector<std::string> pathFolders() {
    const char* env = std::getenv("PATH");
    std::string value = hostFormPath(env != nullptr ? env : "");
    std::vector<std::string> dirs;
    for (std::string& dir : splitAt(value, ':'))
        if (!dir.empty()) dirs.push_back(std::move(dir));
    return dirs;
}

std::string hostFormPath(const std::string& value) {
    return pc::drives::hostFormPath(value, [](std::string_view entry) { return hostPathOf(entry); });
}

bool findProgram(const std::string& word, bool hostForm, FoundProgram& found) {
    if (word.empty()) return false;
    pc::drives::ListingScope oneSearch;
    if (hostForm) {
        std::string path = word[0] == '/' ? word : joinHost(cwd(), word);
        std::size_t slash = path.rfind('/');
        return searchFolders({path.substr(0, slash == 0 ? 1 : slash)}, path.substr(slash + 1), found);
    }
    std::size_t cut = word.find_last_of("\\:");
    if (cut != std::string::npos) {
        // A directory is given: search only there.
        std::string dirPart = word.substr(0, cut + 1);
        if (dirPart.size() > 1 && dirPart.back() == '\\' && dirPart[dirPart.size() - 2] != ':')
            dirPart.pop_back();
        std::string dir = hostPathOf(dirPart);
        if (dir.empty()) return false;
        if (dir[0] != '/') dir = joinHost(cwd(), dir);
        return searchFolders({dir}, word.substr(cut + 1), found);
    }
    std::vector<std::string> dirs{cwd()};
    for (std::string& d : pathFolders())
        if (!d.empty()) dirs.push_back(d[0] == '/' ? d : joinHost(cwd(), d));
    return searchFolders(dirs, word, found);
}
