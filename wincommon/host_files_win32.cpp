#include "wincommon/host_files.h"

#include "common/menu_name.h"
#include "wincommon/win_unit.h"

#include <windows.h>
#include "common/menu_format.h"
#include "wincommon/menu_name.h"

namespace wincommon {

using namespace menulib;

namespace {

// "NUL.EXE" and friends are devices to Windows, never program files.
bool namesDevice(std::string_view name) {
    std::size_t dot = name.find('.');
    return menulib::isDeviceName(upperAscii(name.substr(0, dot)));
}

}  // namespace

bool hostFindFile(std::string_view dir, std::string_view name, std::string& fullPath) {
    if (name.empty() || namesDevice(name)) return false;
    std::string path(dir);
    if (!path.empty() && path.back() != '\\' && path.back() != ':') path += '\\';
    path += name;
    if (!isFile(path)) return false;
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    fullPath = n > 0 && n < MAX_PATH ? std::string(full, n) : path;
    return true;
}

std::string hostSearchPath() {
    char buffer[4096];
    DWORD n = GetEnvironmentVariableA("PATH", buffer, sizeof buffer);
    return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

bool hostSetDrive(char letter) {
    char drive[3] = {letter, ':', '\0'};
    return SetCurrentDirectoryA(drive) != 0;
}

bool hostSetDirectory(std::string_view dir) {
    std::string d(dir);
    return !d.empty() && SetCurrentDirectoryA(d.c_str()) != 0;
}

char hostCurrentDrive() {
    char buffer[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(MAX_PATH, buffer);
    return n >= 2 && buffer[1] == ':' ? upperAscii(buffer[0]) : '\0';
}

}  // namespace wincommon
