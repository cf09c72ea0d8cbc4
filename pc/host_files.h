// Reading the host's own files by their host paths, for what the menu
// program takes from the host beside its drives (the desktop's entries).
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace pc::host {

// The entries of a folder (not "." and ".."), each with whether it is a
// folder (links followed); false when it cannot be read.
bool listFolder(const std::string& dir, std::vector<std::pair<std::string, bool>>& entries);
// A regular file's bytes, at most maxBytes of them; false when it cannot be read.
bool readFile(const std::string& path, std::size_t maxBytes, std::string& text);

}  // namespace pc::host
