// A small model of DOS drives and folders behind host_files.h, for the
// native tests of the command checker and the launch walk.
#pragma once
#include <string>
#include <string_view>

namespace fakehost {

// Drives C: and D:, C: current with its root current, no files, no PATH.
void reset();
// A file (and its folders); the path is a full DOS path such as C:\WP\WP.EXE.
void addFile(std::string_view path);
void addDirectory(std::string_view path);
void setPath(std::string_view value);
// Full DOS path of the current directory, such as C:\MENU.
void setCurrent(std::string_view path);
std::string current();

}  // namespace fakehost
