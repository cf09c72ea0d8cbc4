#include "wincommon/common_unit.h"

#include "wincommon/host_files.h"

namespace wincommon {

using namespace menulib;

CommonUnit unit;

const Rgb baseColorTable[16] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
    {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

void returnHome() {
    std::string_view home = unit.homeDir.view();
    if (home.size() < 2) return;
    hostSetDrive(home[0]);
    std::string_view dir = home.substr(2);
    if (dir.size() > 1 && dir.back() == '\\') dir.remove_suffix(1);
    if (dir.empty()) dir = "\\";
    hostSetDirectory(dir);
}

bool driveExists(char letter) {
    char before = hostCurrentDrive();
    hostSetDrive(letter);
    char now = hostCurrentDrive();
    hostSetDrive(before);
    return now == upperAscii(letter);
}

void swapBytes(void* a, void* b, std::size_t count) {
    auto* x = static_cast<unsigned char*>(a);
    auto* y = static_cast<unsigned char*>(b);
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char t = x[i];
        x[i] = y[i];
        y[i] = t;
    }
}

}  // namespace wincommon
