// The terminal against the PC's 80 x 25 text screen, for the menu program and
// for zel, which refuses its first start in a terminal too small to show it
// (later starts of the menu wait for the terminal to grow). POSIX only.
#pragma once
#include <sys/ioctl.h>
#include <cstdio>
#include <string>

namespace pc {

inline constexpr int screenColumns = 80, screenRows = 25;

// True when the terminal on fd is known and smaller than the screen; its size.
inline bool terminalTooSmall(int fd, int& columns, int& rows) {
    struct winsize ws{};
    if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0) return false;
    columns = ws.ws_col;
    rows = ws.ws_row;
    return columns < screenColumns || rows < screenRows;
}

inline std::string tooSmallRefusal(const char* program, int columns, int rows) {
    char text[128];
    std::snprintf(text, sizeof text, "%s: needs at least %d x %d (the terminal is %d x %d)\n", program,
                  screenColumns, screenRows, columns, rows);
    return text;
}

}  // namespace pc
