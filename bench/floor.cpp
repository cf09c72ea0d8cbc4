// The least a full-screen program can do: take the terminal (raw mode, alternate
// screen), draw one full 80 x 25 screen in a single write, wait for a key, give
// the terminal back. Only the C library, so the figure is the floor of the host.
#include <termios.h>
#include <unistd.h>

#include <cstdio>

namespace {
char screen[8192];
}

int main() {
    termios saved;
    bool isTerminal = tcgetattr(0, &saved) == 0;
    if (isTerminal) {
        termios raw = saved;
        cfmakeraw(&raw);
        tcsetattr(0, TCSAFLUSH, &raw);
    }

    // A white top bar and 36 lines in two columns on blue, every cell written,
    // as a menu would be drawn.
    const char bar[] = " File  Edit  Adapt  Help";
    int length = std::snprintf(screen, sizeof screen, "\x1b[?1049h\x1b[?25l\x1b[H");
    for (int row = 1; row <= 25; ++row) {
        length += std::snprintf(screen + length, sizeof screen - length, "\x1b[%d;1H%s", row,
                                row == 1 ? "\x1b[30;47m" : "\x1b[37;44m");
        for (int col = 1; col <= 80; ++col) {
            char c = ' ';
            if (row == 1 && col < static_cast<int>(sizeof bar)) c = bar[col - 1];
            else if (row >= 3 && row <= 20 && (col == 6 || col == 44)) c = static_cast<char>('A' + row - 3);
            else if (row >= 3 && row <= 20 && ((col > 7 && col < 36) || (col > 45 && col < 74))) c = '.';
            screen[length++] = c;
        }
    }
    length += std::snprintf(screen + length, sizeof screen - length, "\x1b[0m");
    const char* p = screen;
    while (length > 0) {
        ssize_t n = write(1, p, static_cast<size_t>(length));
        if (n <= 0) break;
        p += n;
        length -= static_cast<int>(n);
    }

    char key;
    while (read(0, &key, 1) < 0) {
    }

    const char leave[] = "\x1b[?25h\x1b[?1049l";
    if (write(1, leave, sizeof leave - 1) < 0) return 1;
    if (isTerminal) tcsetattr(0, TCSAFLUSH, &saved);
    return 0;
}
