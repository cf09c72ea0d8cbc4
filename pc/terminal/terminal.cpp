// The terminal backend: ncursesw for output, our own decoder for input.
// The terminal is taken only when the program first shows its screen, so a
// refusal printed at start-up reaches the user as plain text.
#define NCURSES_WIDECHAR 1
#include <algorithm>
#include <iterator>
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <wchar.h>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include "pc/backend.h"
#include "pc/backend_impl.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/profile.h"
#include "common/cp437.h"
#include "pc/terminal/cp437.h"
#include "pc/terminal/keys.h"
#include "pc/terminal/terminfo.h"
#include "pc/video.h"

extern char** environ;

namespace pc {
namespace {

constexpr int escTimeoutMs = 40;
constexpr const char* mouseOn = "\033[?1003h\033[?1006h";
constexpr const char* mouseOff = "\033[?1006l\033[?1003l";

// What the signal path needs, kept in plain storage it can read safely.
volatile sig_atomic_t screenTaken = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
struct termios savedTermios;
bool savedValid = false;
char restoreText[256];
std::size_t restoreLength = 0;

std::uint64_t steadyMs() {
    using namespace std::chrono;
    return std::uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;
        }
        p += w;
        n -= std::size_t(w);
    }
}

struct Terminal final : detail::Backend {
    SCREEN* screen = nullptr;
    bool unusable = false;     // newterm failed: run without a screen
    bool utf8 = false;
    bool mouseWanted = true;         // the machine has a mouse (DOSPC mouse=on)
    bool mouseReporting = false;     // the terminal reports the mouse now
    bool stdoutOpenLine = false;     // text written to standard output ends without a line end
    bool tooSmall = false;           // the notice is shown instead of the screen
    int lastColumn = 0, lastRow = 0; // the last pointer place inside the screen
    int ignoredButtons = 0;          // pressed outside the screen, until released
    int shownButtons = 0;            // as the mouse driver last had them
    bool linuxConsole = false;
    bool shiftIoctlWorks = true;

    // Colours: n x n pairs (n = 16 or 8), numbered from pairBase; 0 = none.
    int colourCount = 0;
    int pairBase = 1;
    bool pairReady[257] = {};
    // Cells whose CP437 character is one column wide in the terminal's font.
    signed char narrow[256];

    std::uint8_t shadow[video::bytes];
    bool shadowValid = false;
    bool shadowBlink = true;
    int shadowMode = -1;
    int cursorShown = -1;

    std::string input;               // bytes read, not yet decoded
    std::size_t waitingBytes = 0;    // leading bytes of input read while the program waited
    std::uint64_t lastByteMs = 0;
    int buttons = 0;
    bool fed = false;                // an event reached the program since the last wait
    term::ExtraKeys extraKeys;

    std::string heldOutput;          // writeStdout while the screen is taken

    // ---- taking and giving back ----

    void takeOver() {
        if (screenTaken || unusable) return;
        // The terminal as the program found it, once: what a child leaves
        // behind is never taken for the state to give back.
        if (!savedValid && ::tcgetattr(STDIN_FILENO, &savedTermios) == 0) savedValid = true;
        if (!std::getenv("ESCDELAY")) ::setenv("ESCDELAY", "25", 1);
        std::fflush(stdout);
        screen = newterm(nullptr, stdout, stdin);
        if (!screen) {
            unusable = true;
            return;
        }
        set_term(screen);
        set_escdelay(25);
        raw();
        noecho();
        nonl();
        intrflush(stdscr, FALSE);
        keypad(stdscr, FALSE);
        leaveok(stdscr, FALSE);
        scrollok(stdscr, FALSE);
        std::fill(std::begin(narrow), std::end(narrow), static_cast<signed char>(-1));
        setUpColours();
        readTerminfoKeys();
        buildRestoreText();
        cursorShown = -1;
        shadowValid = false;
        // Until it has once left the screen, ncurses writes every cursor
        // move on its own; leaving and coming back at once lets it batch
        // each update into one write.
        endwin();
        refresh();
        screenTaken = 1;
        mouseReporting = false;
        syncMouseReporting();
    }

    // Reporting is on only while the program uses the mouse: with its mouse
    // off (mouse speed 0, or no mouse) the terminal's own selection works.
    void syncMouseReporting() {
        bool want = mouseWanted && mouse::handlerInstalled();
        if (want == mouseReporting) return;
        putp(want ? mouseOn : mouseOff);
        std::fflush(stdout);
        mouseReporting = want;
    }

    void giveBack() {
        if (!screenTaken) return;
        if (mouseReporting) putp(mouseOff);
        mouseReporting = false;
        curs_set(1);
        attrset(A_NORMAL);
        endwin();
        std::fflush(stdout);
        screenTaken = 0;
        if (screen) {
            delscreen(screen);
            screen = nullptr;
        }
        if (savedValid) ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
        if (!heldOutput.empty()) {
            std::fwrite(heldOutput.data(), 1, heldOutput.size(), stdout);
            std::fflush(stdout);
            heldOutput.clear();
        }
    }

    void buildRestoreText() {
        std::string r = mouseOff;
        for (const char* cap : {"sgr0", "cnorm", "rmcup"}) {
            char* s = tigetstr(cap);
            if (s && s != reinterpret_cast<char*>(-1)) r += s;
        }
        r += "\r\n";
        restoreLength = std::min(r.size(), sizeof restoreText);
        std::memcpy(restoreText, r.data(), restoreLength);
    }

    void setUpColours() {
        colourCount = 0;
        if (!has_colors() || start_color() != OK) return;
        int n = COLORS >= 16 ? 16 : COLORS >= 8 ? 8 : 0;
        if (n == 0) return;
        if (COLOR_PAIRS > n * n) {
            pairBase = 1;
            // Pair 0 is never drawn with; leaving it at the terminal's own
            // colours keeps the reset after each update short.
            use_default_colors();
        }
        else if (COLOR_PAIRS >= n * n && assume_default_colors(COLOR_BLACK, COLOR_BLACK) == OK) pairBase = 0;
        else if (n == 16 && COLOR_PAIRS > 64) {
            n = 8;
            pairBase = 1;
        } else return;
        colourCount = n;
        std::fill(std::begin(pairReady), std::end(pairReady), false);
    }

    // Pairs are made when first drawn with: a screen uses a few of them,
    // and making all 256 at start costs more than drawing the first frame.
    int readyPair(int pair) {
        if (pair <= 0 || pair >= int(std::size(pairReady)) || pairReady[pair]) return pair;
        static const int ansi[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
        int index = pair - pairBase, fg = index % colourCount, bg = index / colourCount;
        init_extended_pair(pair, ansi[fg & 7] + (fg & 8), ansi[bg & 7] + (bg & 8));
        pairReady[pair] = true;
        return pair;
    }

    void readTerminfoKeys() {
        extraKeys.clear();
        static const char* names[] = {
            "kcuu1", "kcud1", "kcub1", "kcuf1", "khome", "kend", "kpp", "knp", "kich1", "kdch1", "kcbt",
            "kri", "kind", "kLFT", "kRIT", "kHOM", "kEND", "kDC", "kIC", "kPRV", "kNXT",
            "kUP5", "kDN5", "kLFT5", "kRIT5", "kHOM5", "kEND5", "kDC5", "kIC5", "kPRV5", "kNXT5",
            "kUP3", "kDN3", "kLFT3", "kRIT3", "kHOM3", "kEND3", "kDC3", "kIC3", "kPRV3", "kNXT3"};
        auto add = [&](const char* cap) {
            char* s = tigetstr(cap);
            if (!s || s == reinterpret_cast<char*>(-1) || s[0] != '\033' || !s[1]) return;
            term::InputEvent e = term::terminfoKey(cap);
            if (e.kind == term::InputEvent::Kind::key) extraKeys.emplace_back(s, e);
        };
        for (const char* n : names) add(n);
        // The shifted function keys are numbered F13 and up only where the
        // description says so reliably (xterm's and the Linux console's).
        const char* t = std::getenv("TERM");
        bool numbered = t && (std::strncmp(t, "xterm", 5) == 0 || std::strncmp(t, "linux", 5) == 0);
        char name[8];
        for (int i = 1; i <= 60; ++i) {
            if (i > 12 && !numbered) break;
            std::snprintf(name, sizeof name, "kf%d", i);
            add(name);
        }
    }

    // ---- output ----

    struct Style { attr_t attrs; int pair; };

    Style styleOf(std::uint8_t a, bool blinking, int mode) {
        int fg = a & 0x0F, bg = (a >> 4) & 0x07;
        attr_t attrs = A_NORMAL;
        if (a & 0x80) {
            if (blinking) attrs |= A_BLINK;
            else bg |= 8;
        }
        if (mode == 7) {
            // Monochrome adapter: underline, reverse, invisible, bright.
            bool reverse = (a & 0x77) == 0x70;
            if ((a & 0x77) == 0) fg = bg = 0;
            else if (reverse) { fg = 0; bg = 7; }
            else {
                if ((a & 0x07) == 1) attrs |= A_UNDERLINE;
                fg = (a & 0x08) ? 15 : 7;
                bg = 0;
            }
        }
        if (colourCount == 0) {
            int fgLevel = fg & 7, bgLevel = bg & 7;
            if (bgLevel != 0 && fgLevel != 7) attrs |= A_REVERSE;
            if (fg & 8) attrs |= A_BOLD;
            if (fg == bg) attrs |= A_INVIS;
            return {attrs, 0};
        }
        if (colourCount == 8) {
            if (fg & 8) attrs |= A_BOLD;
            fg &= 7;
            bg &= 7;
        }
        return {attrs, readyPair(pairBase + bg * colourCount + fg)};
    }

    // A run of changed cells on one row goes to ncurses in one call: adding
    // them one by one costs more than the update itself.
    struct Run {
        int row = 0, column = 0, length = 0;
        cchar_t cells[video::columns];
    };

    void flush(Run& run) {
        if (run.length > 0) mvadd_wchnstr(run.row, run.column, run.cells, run.length);
        run.length = 0;
    }

    void drawCell(Run& run, int row, int column, std::uint8_t ch, const Style& s) {
        if (utf8) {
            wchar_t wc[2] = {wchar_t(cp437ToUnicode(ch)), 0};
            if (narrow[ch] < 0) narrow[ch] = ::wcwidth(wc[0]) == 1;
            if (narrow[ch]) {
                if (run.length > 0 && (run.row != row || run.column + run.length != column)) flush(run);
                if (run.length == 0) {
                    run.row = row;
                    run.column = column;
                }
                int pair = s.pair;
                setcchar(&run.cells[run.length++], wc, s.attrs, short(pair), &pair);
                return;
            }
        }
        flush(run);
        int pair = s.pair;
        wattr_set(stdscr, s.attrs, short(pair), &pair);
        chtype c;
        if (char line = term::lineDrawing(ch)) c = NCURSES_ACS(line);
        else c = chtype(std::uint8_t(term::plainFallback(ch)));
        mvaddch(row, column, c);
        wattr_set(stdscr, A_NORMAL, 0, nullptr);
    }

    void checkResize() {
        if (!resized && !continued) return;
        resized = 0;
        if (continued) {
            // Back from a stop: the terminal was given back meanwhile, so
            // take it again (ncurses re-enters its screen and modes).
            continued = 0;
            endwin();
            refresh();
            mouseReporting = false;   // given back with the terminal
            std::fflush(stdout);
        }
        struct winsize ws{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
            resize_term(ws.ws_row, ws.ws_col);
        clearok(curscr, TRUE);
        shadowValid = false;
        cursorShown = -1;
    }

    void present() override {
        if (!screenTaken) takeOver();
        if (!screenTaken) return;
        checkResize();
        syncMouseReporting();
        if (LINES < video::rows || COLS < video::columns) {
            showTooSmall();
            return;
        }
        if (tooSmall) {
            tooSmall = false;
            clearok(curscr, TRUE);
            shadowValid = false;
            cursorShown = -1;
        }
        const std::uint8_t* v = video::memory();
        bool blinking = video::blink();
        int mode = video::mode();
        if (blinking != shadowBlink || mode != shadowMode) shadowValid = false;
        int pointer = -1;
        if (mouse::pointerShown()) {
            int x, y, b;
            mouse::position(x, y, b);
            int c = x / 8, r = y / 8;
            if (c >= 0 && c < video::columns && r >= 0 && r < video::rows) pointer = r * video::columns + c;
        }
        bool changed = false;
        Run run;
        for (int i = 0; i < video::columns * video::rows; ++i) {
            std::uint8_t ch = v[i * 2], a = v[i * 2 + 1];
            if (i == pointer) a ^= 0x77;   // the text pointer inverts its cell
            if (shadowValid && shadow[i * 2] == ch && shadow[i * 2 + 1] == a) continue;
            shadow[i * 2] = ch;
            shadow[i * 2 + 1] = a;
            drawCell(run, i / video::columns, i % video::columns, ch, styleOf(a, blinking, mode));
            changed = true;
        }
        flush(run);
        shadowValid = true;
        shadowBlink = blinking;
        shadowMode = mode;
        int cc = video::cursorColumn(), cr = video::cursorRow();
        bool visible = cc >= 0 && cc < video::columns && cr >= 0 && cr < video::rows;
        if (int(visible) != cursorShown) {
            curs_set(visible ? 1 : 0);
            cursorShown = visible;
            changed = true;
        }
        if (visible) {
            move(cr, cc);
            changed = true;
        }
        // A hidden cursor need not be put anywhere after the update.
        leaveok(stdscr, visible ? FALSE : TRUE);
        if (changed) refresh();
    }

    // Shrunk below 80 x 25 while running: one line says so until it is
    // large enough again (the screen is kept and drawn whole then).
    void showTooSmall() {
        tooSmall = true;
        char text[96];
        std::snprintf(text, sizeof text, "ZEL needs %d x %d: make the terminal larger (now %d x %d)",
                      video::columns, video::rows, COLS, LINES);
        erase();
        attrset(A_REVERSE);
        mvaddnstr(0, 0, text, COLS);
        attrset(A_NORMAL);
        curs_set(0);
        cursorShown = 0;
        refresh();
    }

    // Ctrl-L: the terminal is drawn again from scratch, as terminal programs do.
    void repaintAll() {
        clearok(curscr, TRUE);
        shadowValid = false;
        cursorShown = -1;
        present();
    }

    // ---- input ----

    // waiting: the program is waiting for input, so these bytes are typed
    // now rather than ahead (see keyboard::flush).
    void readAvailable(bool waiting = false) {
        char buf[512];
        for (;;) {
            struct pollfd p{STDIN_FILENO, POLLIN, 0};
            int r = ::poll(&p, 1, 0);
            if (r <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) return;
            ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                hangUp();
            }
            if (n == 0) hangUp();
            // The rest of a burst that began while the program waited is
            // part of what the user typed or pasted then.
            if ((waiting || waitingBytes > 0) && waitingBytes == input.size()) waitingBytes += std::size_t(n);
            input.append(buf, std::size_t(n));
            lastByteMs = steadyMs();
        }
    }

    // The terminal went away: nobody can answer the program any more.
    [[noreturn]] void hangUp() {
        giveBack();
        std::_Exit(129);
    }

    void decodeAll() {
        // Typing beyond what the BIOS buffer holds waits here, so a paste
        // is not cut short.
        while (!input.empty() && !detail::keyboardFull()) {
            bool complete = steadyMs() - lastByteMs >= std::uint64_t(escTimeoutMs);
            term::InputEvent ev;
            std::size_t used = term::decodeInput(input, complete, utf8, ev, &extraKeys);
            if (used == 0) return;
            bool typedWhileWaiting = used <= waitingBytes;
            waitingBytes = typedWhileWaiting ? waitingBytes - used : 0;
            input.erase(0, used);
            if (ev.kind == term::InputEvent::Kind::key && (ev.key & 0xFF) == 0x0C) {
                repaintAll();
            } else if (ev.kind == term::InputEvent::Kind::key) {
                // The Linux console sends End for Ctrl-End: its shift state tells.
                if (linuxConsole && ev.flags == 0) {
                    int held = liveShiftState();
                    if (held > 0) ev = term::withFlags(ev, std::uint8_t(held));
                }
                detail::pushKeyWithFlags(ev.key, ev.flags, typedWhileWaiting);
                fed = true;
            } else if (ev.kind == term::InputEvent::Kind::mouse) {
                // Only the 80 x 25 screen counts: beyond it (a larger
                // terminal) nothing is there to point at.
                bool inside = ev.column < video::columns && ev.row < video::rows;
                if (std::uint16_t arrow = term::wheelArrow(ev)) {
                    if (inside) {
                        detail::pushKeyWithFlags(arrow, 0, typedWhileWaiting);
                        fed = true;
                    }
                    continue;
                }
                int before = buttons;
                buttons = term::buttonsAfter(buttons, ev);
                // A button pressed outside is not the program's until released;
                // one pressed inside and released outside ends where the
                // pointer was last.
                if (!inside) ignoredButtons |= buttons & ~before;
                ignoredButtons &= buttons;
                int shown = buttons & ~ignoredButtons;
                if (inside) {
                    lastColumn = ev.column;
                    lastRow = ev.row;
                    mouse::hostEvent(ev.column, ev.row, shown);
                    fed = true;
                } else if (shown != shownButtons) {
                    mouse::hostEvent(lastColumn, lastRow, shown);
                    fed = true;
                }
                shownButtons = shown;
            }
        }
    }

    void poll() override {
        if (!screenTaken) return;
        readAvailable();
        decodeAll();
    }

    bool wait(int timeoutMs) override {
        if (!screenTaken) {
            // Nothing to read from yet: only the time passes.
            if (timeoutMs > 0) sleepMs(timeoutMs);
            return false;
        }
        poll();
        std::uint64_t start = steadyMs();
        for (;;) {
            if (fed) {
                fed = false;
                return true;
            }
            int left = -1;
            if (timeoutMs >= 0) {
                std::uint64_t spent = steadyMs() - start;
                if (spent >= std::uint64_t(timeoutMs)) return false;
                left = int(std::uint64_t(timeoutMs) - spent);
            }
            if (!input.empty()) {   // a sequence waits for its end, or for the Esc timeout
                std::uint64_t since = steadyMs() - lastByteMs;
                int esc = since >= std::uint64_t(escTimeoutMs) ? 0 : int(escTimeoutMs - since);
                if (left < 0 || esc < left) left = esc;
            }
            struct pollfd p{STDIN_FILENO, POLLIN, 0};
            int r = ::poll(&p, 1, left);
            if (r < 0 && errno == EINTR) {
                if (resized || continued) present();
                continue;
            }
            readAvailable(true);
            decodeAll();
        }
    }

    // ---- time, sound, output, end ----

    clock::DateTime now() override {
        struct timespec ts;
        ::clock_gettime(CLOCK_REALTIME, &ts);
        std::tm tm{};
        localtime_r(&ts.tv_sec, &tm);
        return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, int(ts.tv_nsec / 10000000)};
    }

    std::uint64_t ticksMs() override { return steadyMs(); }

    void sleepMs(int ms) override {
        struct timespec t{ms / 1000, long(ms % 1000) * 1000000L};
        while (::nanosleep(&t, &t) != 0 && errno == EINTR) {}
    }

    void tone(int) override {}   // a terminal has no speaker worth the noise
    bool audible() override { return false; }

    void writeStdout(const std::string& text) override {
        if (!text.empty()) stdoutOpenLine = text.back() != '\n';
        if (screenTaken) {
            heldOutput += text;
            return;
        }
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }

    [[noreturn]] void exit(int code) override {
        if (screenTaken) present();
        giveBack();
        // A DOS message ends without a line end; the host's shell prompt
        // would be glued to it.
        if (stdoutOpenLine) std::fputs("\n", stdout);
        std::fflush(stdout);
        std::exit(code);
    }

    // The child gets the terminal as the user had it; the screen is taken
    // back and redrawn whole at the next wait.
    int runChild(const Child& c, int& exitCode) override {
        giveBack();
        int r = detail::spawnAndWait(c, exitCode);
        input.clear();
        buttons = 0;
        ignoredButtons = shownButtons = 0;
        return r;
    }

    void modeSet() override {
        takeOver();
        shadowValid = false;
    }

    void numLockChanged(bool on) override {
        if (!linuxConsole) return;
        unsigned char flags = 0;
        if (::ioctl(STDIN_FILENO, KDGKBLED, &flags) != 0) return;
        flags = on ? (flags | K_NUMLOCK) : (flags & ~K_NUMLOCK);
        (void)::ioctl(STDIN_FILENO, KDSKBLED, (unsigned long)flags);   // not allowed everywhere: then only the flag changes
    }

    int liveShiftState() override {
        if (!linuxConsole || !shiftIoctlWorks) return -1;
        char arg = 6;
        if (::ioctl(STDIN_FILENO, TIOCLINUX, &arg) != 0) {
            shiftIoctlWorks = false;
            return -1;
        }
        int s = 0;
        if (arg & (1 << KG_SHIFT)) s |= keyboard::leftShift;
        if (arg & (1 << KG_CTRL)) s |= keyboard::ctrl;
        if (arg & (1 << KG_ALT)) s |= keyboard::alt;
        return s;
    }
};

Terminal terminal;

void onFatalSignal(int sig) {
    if (screenTaken) {
        writeAll(STDOUT_FILENO, restoreText, restoreLength);
        if (savedValid) ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
        screenTaken = 0;
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void onResize(int) { resized = 1; }
void onContinue(int) { continued = 1; }

// A stop from outside: give the terminal back as the user had it, stop, and
// take it back on continue (the next wait repaints everything).
void onStop(int) {
    int savedErrno = errno;
    if (screenTaken) {
        writeAll(STDOUT_FILENO, restoreText, restoreLength);
        if (savedValid) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &savedTermios);
    }
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    ::signal(SIGTSTP, SIG_DFL);
    ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    ::kill(::getpid(), SIGTSTP);
    // Continued.
    struct sigaction sa{};
    sa.sa_handler = onStop;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGTSTP, &sa, nullptr);
    continued = 1;
    errno = savedErrno;
}

void installSignals() {
    struct sigaction sa{};
    sa.sa_handler = onFatalSignal;
    sigemptyset(&sa.sa_mask);
    for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        ::sigaction(s, &sa, nullptr);
    sa.sa_handler = onResize;
    ::sigaction(SIGWINCH, &sa, nullptr);
    sa.sa_handler = onContinue;
    ::sigaction(SIGCONT, &sa, nullptr);
    sa.sa_handler = onStop;
    ::sigaction(SIGTSTP, &sa, nullptr);
}

std::string hostExecutableOf(const std::string& argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (argv0.find('/') != std::string::npos) return fs::absolute(argv0, ec).lexically_normal().string();
    if (const char* path = std::getenv("PATH")) {
        std::string p = path;
        std::size_t i = 0;
        while (i <= p.size()) {
            std::size_t j = p.find(':', i);
            if (j == std::string::npos) j = p.size();
            std::string dir = p.substr(i, j - i);
            i = j + 1;
            if (dir.empty()) dir = ".";
            fs::path candidate = fs::path(dir) / argv0;
            if (::access(candidate.c_str(), X_OK) == 0) return fs::absolute(candidate, ec).lexically_normal().string();
        }
    }
    return fs::read_symlink("/proc/self/exe", ec).string();
}

bool localeIsUtf8() {
    const char* cs = nl_langinfo(CODESET);
    return cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

}  // namespace

bool startTerminal(const std::string& argv0, const std::vector<std::string>& args) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "zelmenu: standard input and output must be a terminal\n");
        return false;
    }
    struct winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && (ws.ws_col < 80 || ws.ws_row < 25)) {
        std::fprintf(stderr, "zelmenu: needs at least 80 x 25 (the terminal is %d x %d)\n", ws.ws_col, ws.ws_row);
        return false;
    }
    std::setlocale(LC_CTYPE, "");   // only the character set matters here
    terminal.utf8 = localeIsUtf8();
    if (!terminal.utf8 && std::setlocale(LC_CTYPE, "C.UTF-8")) terminal.utf8 = localeIsUtf8();

    int type = 0;
    terminal.linuxConsole = ::ioctl(STDIN_FILENO, KDGKBTYPE, &type) == 0;
    bool numLockOn = true;
    if (terminal.linuxConsole) {
        unsigned char flags = 0;
        if (::ioctl(STDIN_FILENO, KDGKBLED, &flags) == 0) numLockOn = flags & K_NUMLOCK;
    }

    int colours = term::colourCount();
    const char* t = std::getenv("TERM");
    if (colours < 0) {
        std::fprintf(stderr, "zelmenu: no description of the terminal type \"%s\" (check TERM)\n", t ? t : "");
        return false;
    }
    if (!term::addressable()) {
        std::fprintf(stderr,
                     "zelmenu: the terminal type \"%s\" cannot place the cursor; ZEL needs a full-screen "
                     "terminal (check TERM)\n",
                     t ? t : "");
        return false;
    }
    Profile defaults;
    defaults.display = colours >= 8 ? Display::vga : Display::mono;
    const char* dospc = std::getenv("DOSPC");
    std::string badWord;
    Profile p = parseProfile(dospc ? dospc : "", defaults, &badWord);
    if (!badWord.empty()) {
        std::fprintf(stderr,
                     "zelmenu: DOSPC: \"%s\" is not understood (dos=5.0 display=vga|ega|cga|mono "
                     "mouse=on|off ems=KB mem=KB)\n",
                     badWord.c_str());
        return false;
    }
    terminal.mouseWanted = p.mouse;

    detail::MachineStart m;
    m.profile = p;
    m.hostExecutable = hostExecutableOf(argv0);
    m.args = args;
    for (char** e = environ; e && *e; ++e) m.environment.emplace_back(*e);
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd)) m.hostCwd = cwd;
    m.startMode = p.display == Display::mono ? 7 : 3;
    m.numLockOn = numLockOn;

    detail::setBackend(&terminal);
    detail::startMachine(m);
    installSignals();
    static bool registered = false;
    if (!registered) {
        std::atexit(stopTerminal);
        registered = true;
    }
    return true;
}

void stopTerminal() { terminal.giveBack(); }

}  // namespace pc
