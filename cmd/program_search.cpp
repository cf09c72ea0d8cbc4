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

namespace zelcmd {

namespace {

using pc::programs::joinHost;
using pc::programs::searchFolders;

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
    return pc::programs::hostFolders(hostFormPath(env != nullptr ? env : ""));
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

}  // namespace zelcmd
