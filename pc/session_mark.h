// The mark a running menu session leaves in the environment of everything
// it starts: the process id of its outer loop (or of a menu program started
// on its own). A program that finds the mark naming one of its ancestors
// runs beneath a menu; what a user may do to PROMPT does not change that.
// The loop adds " menu" for the start of its own menu program, the one
// child that belongs to the session. Shared by the outer loop and the menu
// program; POSIX only.
#pragma once
#include <sys/types.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "pc/process.h"

namespace pc::session {

inline constexpr const char* markName = "ZELSESSION";
inline constexpr const char* menuStartTag = " menu";

using Place = pc::process::SessionPlace;

inline std::string markOf(pid_t loop, bool menuStart) {
    return std::to_string(loop) + (menuStart ? menuStartTag : "");
}

inline pid_t parentOf(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    FILE* f = std::fopen(path, "r");
    if (f == nullptr) return 0;
    char text[512];
    std::size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    text[n] = '\0';
    const char* close = std::strrchr(text, ')');   // the name may hold blanks and brackets
    int parent = 0;
    char state = 0;
    if (close == nullptr || std::sscanf(close + 1, " %c %d", &state, &parent) != 2) return 0;
    return pid_t(parent);
}

// pid is this process's parent, or its parent's, and so on up.
inline bool isAncestor(pid_t pid) {
    int steps = 0;
    for (pid_t p = getppid(); p > 1 && steps < 4096; p = parentOf(p), ++steps)
        if (p == pid) return true;
    return false;
}

// Where a process with this mark in its environment stands. A mark that
// names no ancestor (this process itself, after an exec, or a session long
// gone) counts as none.
inline Place placeOf(const char* mark) {
    if (mark == nullptr || *mark == '\0') return Place::alone;
    char* end = nullptr;
    long pid = std::strtol(mark, &end, 10);
    if (pid <= 1 || end == mark) return Place::alone;
    if (std::strcmp(end, menuStartTag) == 0 && pid == long(getppid())) return Place::startedByItsLoop;
    return isAncestor(pid_t(pid)) ? Place::beneathAMenu : Place::alone;
}

}  // namespace pc::session
