// Kept apart: term.h defines macros (lines, columns, ...) that clash with
// ordinary names elsewhere.
#include "pc/terminal/terminfo.h"
#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace pc::term {

int colourCount() {
    int err = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) return -1;
    int n = tigetnum("colors");
    del_curterm(cur_term);
    return n > 0 ? n : 0;
}

bool addressable() {
    int err = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) return false;
    char* cup = tigetstr("cup");
    bool ok = cup && cup != reinterpret_cast<char*>(-1) && !tigetflag("hc") && tigetflag("gn") <= 0;
    del_curterm(cur_term);
    return ok;
}

}  // namespace pc::term
