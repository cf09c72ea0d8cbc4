// The file services the command checker and returnHome() stand on. The
// Windows programs get them from Win32 (host_files_win32.cpp); the native
// tests from a small model of drives and folders.
#pragma once
#include <string>
#include <string_view>

namespace wincommon {

// Looks for the file name in dir ("" = the current directory); a folder of
// that name does not count. On success fullPath is the found file's full path.
bool hostFindFile(std::string_view dir, std::string_view name, std::string& fullPath);
// The value of PATH ("" when unset).
std::string hostSearchPath();
// "X:" made current. False when the drive cannot be selected.
bool hostSetDrive(char letter);
// The directory made current (a path as the user wrote it).
bool hostSetDirectory(std::string_view dir);
// The letter of the current drive, upper case.
char hostCurrentDrive();

}  // namespace wincommon
