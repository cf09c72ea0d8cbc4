/*
 * Turns a program name and a list of host folders into the path of a file that can be run.
 * searchFolders passes each folder and candidate name to lookIn, which gets the real spelling from
 * the drive map, joins the path and lets runnable judge it. executableFound takes a separate route
 * with neither suffixes nor case folding. Nothing is kept between calls.
 */
#include "pc/program_search.h"
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include "common/command_checker.h"
#include "common/text.h"
#include "pc/drive_map.h"

using namespace menulib;

namespace pc::programs {

namespace {

bool endsWithNoCase(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && strncasecmp(s.c_str() + s.size() - suffix.size(), suffix.data(), suffix.size()) == 0;
}

bool lookIn(const std::string& dir, const std::string& name, Found& found) {
    std::string m;
    if (!pc::drives::lookUpName(dir, name, m)) return false;
    // Joins the spelling lookUpName gave back, since the host path depends on case.
    std::string path = joinHost(dir, m);
    if (!runnable(path)) return false;
    found.hostPath = path;
    found.isBatch = endsWithNoCase(m, ".BAT");
    return true;
}

}  // namespace

std::string joinHost(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

bool runnable(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // A DOS suffix is enough without execute permission; other regular files need it.
    for (std::string_view suffix : dosProgramSuffixes)
        if (endsWithNoCase(path, suffix)) return true;
    return access(path.c_str(), X_OK) == 0;
}

bool searchFolders(const std::vector<std::string>& dirs, const std::string& name, Found& found) {
    for (const std::string& dir : dirs)
        if (lookIn(dir, name, found)) return true;
    // Suffixes form the outer loop: the first suffix in the last folder wins over the second
    // suffix in the first folder.
    for (std::string_view suffix : dosProgramSuffixes)
        for (const std::string& dir : dirs)
            if (lookIn(dir, name + std::string(suffix), found)) return true;
    return false;
}

bool executableFound(const std::string& program, const std::vector<std::string>& folders) {
    auto canRun = [](const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
    };
    // A slash marks a path, so the folders are not consulted.
    if (program.find('/') != std::string::npos) return canRun(program);
    for (const std::string& dir : folders)
        if (canRun(joinHost(dir, program))) return true;
    return false;
}

std::vector<std::string> hostFolders(std::string_view value) {
    std::vector<std::string> dirs;
    for (std::string& dir : splitAt(value, ':'))
        if (!dir.empty()) dirs.push_back(std::move(dir));
    return dirs;
}

}  // namespace pc::programs
