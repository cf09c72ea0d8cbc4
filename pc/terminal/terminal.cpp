// The terminal backend: our own output layer over terminfo (render.h), our
// own decoder for input. The terminal is taken only when the program first
// shows its screen, so a refusal printed at start-up reaches the user as
// plain text.
#include <algorithm>
#include <iterator>
#include <fcntl.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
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
#include "pc/screen_size.h"
#include "pc/session_mark.h"
#include "common/text.h"
#include "pc/terminal/keys.h"
#include "pc/terminal/render.h"
#include "pc/terminal/terminfo.h"
#include "pc/video.h"

using namespace menulib;

extern char** environ;

namespace pc {
namespace {

constexpr int escTimeoutMs = 40;
constexpr const char* mouseOn = "\033[?1003h\033[?1006h";
constexpr const char* mouseOff = "\033[?1006l\033[?1003l";
// A paste comes marked, so it can be taken as one piece.
constexpr const char* pasteOn = "\033[?2004h";
constexpr const char* pasteOff = "\033[?2004l";
// xterm sends Alt and a letter as one 8-bit character unless told to send
// Esc and the letter ("meta sends escape", and the same for Alt where it is
// not Meta); its modes as the user had them are saved first and restored at
// the end (XTSAVE, XTRESTORE).
constexpr const char* metaOn = "\033[?1036;1039s\033[?1036;1039h";
constexpr const char* metaRestore = "\033[?1036;1039r";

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

int widthOf(char32_t u) { return ::wcwidth(wchar_t(u)); }

bool localeIsUtf8() {
    const char* cs = nl_langinfo(CODESET);
    return cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

struct Terminal final : detail::Backend {
    bool utf8 = false;
    bool localeLoaded = false;       // utf8 and the glyphs' widths are the locale's (see startTerminal)
    bool mouseWanted = true;         // the machine has a mouse (DOSPC mouse=on)
    bool mouseReporting = false;     // the terminal reports the mouse now
    bool stdoutOpenLine = false;     // text written to standard output ends without a line end
    bool tooSmall = false;           // the notice is shown instead of the screen
    bool noticeDrawn = false;        // and is on the terminal as it is now
    int lastColumn = 0, lastRow = 0; // the last pointer place inside the screen
    int ignoredButtons = 0;          // pressed outside the screen, until released
    int shownButtons = 0;            // as the mouse driver last had them
    bool linuxConsole = false;
    bool shiftIoctlWorks = true;
    bool xtermModes = false;         // TERM names an xterm: its meta modes are set (see metaOn)

    term::Renderer renderer;         // what the terminal shows; its description
    std::string out;                 // bytes for the terminal, written at once

    std::string input;               // bytes read, not yet decoded
    std::size_t waitingBytes = 0;    // leading bytes of input read while the program waited
    std::uint64_t lastByteMs = 0;
    std::uint16_t paste = 0;         // the number of the paste being read, 0 outside one
    std::uint16_t pasteCount = 0;
    bool pasteWhileWaiting = false;
    int buttons = 0;
    bool fed = false;                // an event reached the program since the last wait
    term::ExtraKeys extraKeys;

    std::string heldOutput;          // writeStdout while the screen is taken

    // ---- taking and giving back ----

    void flushOut() {
        if (out.empty()) return;
        writeAll(STDOUT_FILENO, out.data(), out.size());
        out.clear();
    }

    // Raw input (no signals, echo or line editing: the program decodes every
    // byte) and output as written, so a line feed only moves down.
    void enterRawMode() {
        if (!savedValid) return;
        struct termios t = savedTermios;
        t.c_lflag &= ~tcflag_t(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
        t.c_iflag &= ~tcflag_t(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
        t.c_oflag &= ~tcflag_t(OPOST);
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &t);
    }

    void readSize() {
        struct winsize ws{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
            renderer.width = ws.ws_col;
            renderer.height = ws.ws_row;
        }
    }

    // The terminal's screen and modes as the program draws on them; whatever
    // it shows is redrawn whole at the next update.
    void enterScreen() {
        enterRawMode();
        const term::Caps& c = renderer.caps;
        out += c.enterScreen;
        out += c.lineSetEnable;
        out += c.keypadOff;
        out += pasteOn;
        if (xtermModes) out += metaOn;
        term::forget(renderer);
        readSize();
        mouseReporting = false;
    }

    void takeOver() {
        if (screenTaken) return;
        // The terminal as the program found it, once: what a child leaves
        // behind is never taken for the state to give back.
        if (!savedValid && ::tcgetattr(STDIN_FILENO, &savedTermios) == 0) savedValid = true;
        std::fflush(stdout);
        buildRestoreText();
        enterScreen();
        screenTaken = 1;
        syncMouseReporting();
    }

    // Reporting is on only while the program uses the mouse: with its mouse
    // off (mouse speed 0, or no mouse) the terminal's own selection works.
    void syncMouseReporting() {
        bool want = mouseWanted && mouse::handlerInstalled();
        if (want == mouseReporting) return;
        out += want ? mouseOn : mouseOff;
        mouseReporting = want;
    }

    void giveBack() {
        if (!screenTaken) return;
        const term::Caps& c = renderer.caps;
        if (mouseReporting) out += mouseOff;
        mouseReporting = false;
        out += pasteOff;
        if (xtermModes) out += metaRestore;
        out += c.reset;
        out += c.lineSetOff;
        out += c.cursorNormal;
        // The last line first: where the prompt goes if the terminal keeps no screen of its own.
        out += term::expand(c.move, renderer.height - 1, 0);
        out += c.leaveScreen;
        flushOut();
        screenTaken = 0;
        term::forget(renderer);
        if (savedValid) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &savedTermios);
        if (!heldOutput.empty()) {
            std::fwrite(heldOutput.data(), 1, heldOutput.size(), stdout);
            std::fflush(stdout);
            heldOutput.clear();
        }
    }

    void buildRestoreText() {
        const term::Caps& c = renderer.caps;
        std::string r = mouseOff + std::string(pasteOff) + (xtermModes ? metaRestore : "") + c.reset + c.lineSetOff + c.cursorNormal + c.leaveScreen + "\r\n";
        restoreLength = std::min(r.size(), sizeof restoreText);
        std::memcpy(restoreText, r.data(), restoreLength);
    }

    // ---- output ----

    void checkResize() {
        if (!resized && !continued) return;
        resized = 0;
        if (continued) {
            // Back from a stop: the terminal was given back meanwhile, so take it again.
            continued = 0;
            enterScreen();
        }
        readSize();
        term::forget(renderer);
        noticeDrawn = false;
    }

    // The locale's character set, and the glyphs checked against its widths.
    void loadLocale() {
        localeLoaded = true;
        std::setlocale(LC_CTYPE, "");   // only the character set matters here
        utf8 = localeIsUtf8();
        if (!utf8 && std::setlocale(LC_CTYPE, "C.UTF-8")) utf8 = localeIsUtf8();
    }

    void settleGlyphs() {
        loadLocale();
        if (!term::setGlyphs(renderer, utf8, widthOf)) return;
        term::forget(renderer);
        present();
    }

    void present() override {
        if (!screenTaken) takeOver();
        checkResize();
        syncMouseReporting();
        if (renderer.height < video::rows || renderer.width < video::columns) {
            showTooSmall();
            flushOut();
            return;
        }
        if (tooSmall) {
            tooSmall = false;
            term::forget(renderer);
        }
        term::Frame f;
        f.cells = video::memory();
        f.blinking = video::blink();
        f.mode = video::mode();
        if (mouse::pointerShown() && mouse::atHostPointer()) {
            int x, y, b;
            mouse::position(x, y, b);
            int c = x / 8, r = y / 8;
            if (c >= 0 && c < video::columns && r >= 0 && r < video::rows) f.pointer = r * video::columns + c;
        }
        f.cursorColumn = video::cursorColumn();
        f.cursorRow = video::cursorRow();
        term::render(renderer, f, out);
        flushOut();
        if (!localeLoaded) settleGlyphs();
    }

    // Shrunk below 80 x 25 while running: one line says so until it is
    // large enough again (the screen is kept and drawn whole then).
    void showTooSmall() {
        tooSmall = true;
        if (noticeDrawn) return;
        noticeDrawn = true;
        char text[96];
        int n = std::snprintf(text, sizeof text, "ZEL needs %d x %d: make the terminal larger (now %d x %d)",
                              video::columns, video::rows, renderer.width, renderer.height);
        const term::Caps& c = renderer.caps;
        out += c.reset;
        out += c.clear;
        out += c.reverse;
        out.append(text, std::size_t(std::min(n, renderer.width)));
        out += c.reset;
        out += c.cursorHidden;
        term::forget(renderer);
    }

    // Ctrl-L: the terminal is drawn again from scratch, as terminal programs do.
    void repaintAll() {
        term::forget(renderer);
        noticeDrawn = false;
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
        // Whether the notice shows is known before any key counts.
        if (resized || continued) present();
        // Typing beyond what the BIOS buffer holds waits here, so a paste
        // is not cut short.
        while (!input.empty() && !detail::keyboardFull()) {
            bool complete = steadyMs() - lastByteMs >= std::uint64_t(escTimeoutMs);
            term::InputEvent ev;
            std::size_t used = paste ? term::decodePasted(input, complete, utf8, ev)
                                     : term::decodeInput(input, complete, utf8, ev, &extraKeys);
            if (used == 0) return;
            bool typedWhileWaiting = used <= waitingBytes;
            waitingBytes = typedWhileWaiting ? waitingBytes - used : 0;
            input.erase(0, used);
            if (ev.kind == term::InputEvent::Kind::pasteStart) {
                paste = ++pasteCount ? pasteCount : ++pasteCount;
                // A paste begun while the program waited is typed now, all of it.
                pasteWhileWaiting = typedWhileWaiting;
            } else if (ev.kind == term::InputEvent::Kind::pasteEnd) {
                paste = 0;
            } else if (paste && ev.kind == term::InputEvent::Kind::key) {
                detail::pushKeyWithFlags(ev.key, 0, typedWhileWaiting || pasteWhileWaiting, paste);
                fed = true;
            } else if (ev.kind == term::InputEvent::Kind::key && (ev.key & 0xFF) == 0x0C) {
                repaintAll();
            } else if (tooSmall) {
                // Nobody sees the screen: a key or a click must not act on it.
                continue;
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
                // The screen may stand in the middle of the terminal.
                const int column = ev.column - renderer.originColumn, row = ev.row - renderer.originRow;
                bool inside = column >= 0 && row >= 0 && column < video::columns && row < video::rows;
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
                    lastColumn = column;
                    lastRow = row;
                    mouse::hostEvent(column, row, shown);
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

    // A terminal has no speaker: a tone that lasts rings its bell once (the
    // wait for its length is not worth it).
    void tone(int) override {}
    bool audible() override { return false; }
    void toneLasts() override {
        if (!screenTaken) return;
        out += renderer.caps.ringBell.empty() ? std::string("\a") : renderer.caps.ringBell;
        flushOut();
    }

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

    [[noreturn]] void handOver(const Child& c) override {
        if (screenTaken) present();
        giveBack();
        if (stdoutOpenLine) std::fputs("\n", stdout);
        std::fflush(stdout);
        std::vector<char*> argv, envp;
        for (const std::string& a : c.argv) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : c.environment) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        if (!c.hostDirectory.empty() && ::chdir(c.hostDirectory.c_str()) != 0) {}
        ::execve(c.hostProgram.c_str(), argv.data(), envp.data());
        std::fprintf(stderr, "zelmenu: %s: %s\n", c.hostProgram.c_str(), std::strerror(errno));
        std::exit(3);
    }

    // The child gets the terminal as the user had it; the screen is taken
    // back and redrawn whole at the next wait.
    int runChild(const Child& c, int& exitCode) override {
        giveBack();
        int r = detail::spawnAndWait(c, exitCode);
        input.clear();
        paste = 0;
        buttons = 0;
        ignoredButtons = shownButtons = 0;
        return r;
    }

    void modeSet() override { takeOver(); }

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

// The outer loop that started this program, while it waits for it.
volatile pid_t loopPid = 0;

void onFatalSignal(int sig) {
    if (screenTaken) {
        writeAll(STDOUT_FILENO, restoreText, restoreLength);
        if (savedValid) ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
        screenTaken = 0;
    }
    // The loop is gone (killed outright): nobody else is left to end what
    // an item of the session still runs.
    if (loopPid > 1 && ::getppid() != loopPid && ::getpgrp() == loopPid) {
        ::kill(-loopPid, SIGHUP);
        ::kill(-loopPid, SIGCONT);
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
    // Sent while still blocked, so a second one already pending (zel passes
    // the Ctrl-Z on too) makes one stop, not a second after the continue.
    ::kill(::getpid(), SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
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
        for (std::string dir : splitAt(path, ':')) {
            if (dir.empty()) dir = ".";
            fs::path candidate = fs::path(dir) / argv0;
            if (::access(candidate.c_str(), X_OK) == 0) return fs::absolute(candidate, ec).lexically_normal().string();
        }
    }
    return fs::read_symlink("/proc/self/exe", ec).string();
}


// The character set of the locale the environment names for LC_CTYPE is
// UTF-8 (as setlocale would take it: LC_ALL, LC_CTYPE, then LANG).
bool environmentNamesUtf8() {
    const char* value = nullptr;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        value = std::getenv(name);
        if (value && *value) break;
        value = nullptr;
    }
    const char* dot = value ? std::strchr(value, '.') : nullptr;
    if (!dot) return false;
    std::string set;
    for (const char* p = dot + 1; *p && *p != '@'; ++p)
        if (*p != '-') set += char(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p);
    return set == "utf8";
}

// Until the locale is loaded every glyph counts as one column.
int assumedWidth(char32_t u) { return u >= 0x20 ? 1 : -1; }

}  // namespace

bool startTerminal(const std::string& argv0, const std::vector<std::string>& args) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "zelmenu: standard input and output must be a terminal\n");
        return false;
    }
    // Started by its loop again after an item, in a terminal still small:
    // the notice shows until the terminal grows (zel refused its first start).
    int columns = 0, rows = 0;
    if (terminalTooSmall(STDOUT_FILENO, columns, rows) &&
        session::placeOf(std::getenv(session::markName)) != session::Place::startedByItsLoop) {
        std::fputs(tooSmallRefusal("zelmenu", columns, rows).c_str(), stderr);
        return false;
    }
    // Loading the locale costs more than drawing the first frame: where the
    // environment names a UTF-8 one it is loaded just after that frame.
    terminal.localeLoaded = false;
    if (environmentNamesUtf8()) terminal.utf8 = true;
    else terminal.loadLocale();

    int type = 0;
    terminal.linuxConsole = ::ioctl(STDIN_FILENO, KDGKBTYPE, &type) == 0;
    bool numLockOn = true;
    if (terminal.linuxConsole) {
        unsigned char flags = 0;
        if (::ioctl(STDIN_FILENO, KDGKBLED, &flags) == 0) numLockOn = flags & K_NUMLOCK;
    }

    const char* t = std::getenv("TERM");
    terminal.xtermModes = t && std::strncmp(t, "xterm", 5) == 0;
    term::Caps caps;
    if (!term::readCaps(caps, terminal.extraKeys)) {
        std::fprintf(stderr, "zelmenu: no description of the terminal type \"%s\" (check TERM)\n", t ? t : "");
        return false;
    }
    if (!caps.addressable) {
        std::fprintf(stderr,
                     "zelmenu: the terminal type \"%s\" cannot place the cursor; ZEL needs a full-screen "
                     "terminal (check TERM)\n",
                     t ? t : "");
        return false;
    }
    term::setUp(terminal.renderer, caps, terminal.utf8, terminal.localeLoaded ? widthOf : assumedWidth);
    int colours = terminal.renderer.colours;
    Profile defaults;
    defaults.display = colours >= 8 ? Display::vga : Display::mono;
    const char* dospc = std::getenv("DOSPC");
    std::string badWord;
    Profile p = parseProfile(dospc ? dospc : "", defaults, &badWord);
    if (!badWord.empty()) {
        std::fprintf(stderr,
                     "zelmenu: DOSPC: \"%s\" is not understood (dos=5.0 display=vga|ega|cga|mono "
                     "mouse=on|off ems=KB mem=KB screen=centre|corner)\n",
                     badWord.c_str());
        return false;
    }
    terminal.mouseWanted = p.mouse;
    terminal.renderer.centred = p.screen == ScreenPlace::centre;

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
    detail::startSession();
    installSignals();
    // The loop's end is ours at once (a hang-up: the terminal back, the
    // clock never drawn over the shell).
    if (session::placeOf(std::getenv(session::markName)) == session::Place::startedByItsLoop) {
        loopPid = ::getppid();
        ::prctl(PR_SET_PDEATHSIG, SIGHUP);
        if (::getppid() != loopPid) ::raise(SIGHUP);   // it ended before we asked
    }
    static bool registered = false;
    if (!registered) {
        std::atexit(stopTerminal);
        registered = true;
    }
    return true;
}

void stopTerminal() { terminal.giveBack(); }

}  // namespace pc
