// Kept apart: term.h defines macros (lines, columns, ...) that clash with
// ordinary names elsewhere.
#include "pc/terminal/terminfo.h"
#include <curses.h>
#include <term.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pc::term {
namespace {

bool present(const char* s) { return s && s != reinterpret_cast<const char*>(-1); }

std::string string(const char* name) {
    const char* s = tigetstr(name);
    return present(s) ? withoutPadding(s) : std::string();
}

std::string raw(const char* name) {
    const char* s = tigetstr(name);
    return present(s) ? std::string(s) : std::string();
}

void readKeys(ExtraKeys& keys) {
    keys.clear();
    static const char* names[] = {
        "kcuu1", "kcud1", "kcub1", "kcuf1", "khome", "kend", "kpp", "knp", "kich1", "kdch1", "kcbt",
        "kri", "kind", "kLFT", "kRIT", "kHOM", "kEND", "kDC", "kIC", "kPRV", "kNXT",
        "kUP5", "kDN5", "kLFT5", "kRIT5", "kHOM5", "kEND5", "kDC5", "kIC5", "kPRV5", "kNXT5",
        "kUP3", "kDN3", "kLFT3", "kRIT3", "kHOM3", "kEND3", "kDC3", "kIC3", "kPRV3", "kNXT3"};
    auto add = [&](const char* cap) {
        const char* s = tigetstr(cap);
        if (!present(s) || s[0] != '\033' || !s[1]) return;
        InputEvent e = terminfoKey(cap);
        if (e.kind == InputEvent::Kind::key) keys.emplace_back(s, e);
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

}  // namespace

std::string withoutPadding(const char* s) {
    std::string r;
    for (; *s; ++s) {
        if (s[0] == '$' && s[1] == '<') {
            const char* end = std::strchr(s, '>');
            if (end) {
                s = end;
                continue;
            }
        }
        r += *s;
    }
    return r;
}

std::string expand(const std::string& cap, int p1, int p2) {
    if (cap.empty()) return {};
    const char* s = tiparm(cap.c_str(), p1, p2);
    return present(s) ? withoutPadding(s) : std::string();
}

bool readCaps(Caps& c, ExtraKeys& keys) {
    int err = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) return false;
    c = Caps{};
    c.carriageReturn = string("cr");
    c.left1 = string("cub1");
    c.right1 = string("cuf1");
    c.up1 = string("cuu1");
    c.down1 = string("cud1");
    c.home = string("home");
    c.clear = string("clear");
    c.clearToEnd = string("el");
    c.reset = string("sgr0");
    c.bold = string("bold");
    c.underline = string("smul");
    c.reverse = string("rev");
    c.blink = string("blink");
    c.invisible = string("invis");
    c.lineSetOn = string("smacs");
    c.lineSetOff = string("rmacs");
    c.lineSetEnable = string("enacs");
    c.cursorHidden = string("civis");
    c.cursorNormal = string("cnorm");
    c.enterScreen = string("smcup");
    c.leaveScreen = string("rmcup");
    c.wrapOn = string("smam");
    c.wrapOff = string("rmam");
    c.keypadOff = string("rmkx");
    c.move = raw("cup");
    c.column = raw("hpa");
    c.row = raw("vpa");
    c.right = raw("cuf");
    c.left = raw("cub");
    c.up = raw("cuu");
    c.down = raw("cud");
    c.eraseChars = raw("ech");
    c.foreground = raw("setaf");
    c.background = raw("setab");
    std::string acsc = raw("acsc");
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
        if (static_cast<unsigned char>(acsc[i]) < 128) c.lineSet[static_cast<unsigned char>(acsc[i])] = acsc[i + 1];
    c.autoMargins = tigetflag("am") > 0;
    c.eatsNewline = tigetflag("xenl") > 0;
    c.backColourErase = tigetflag("bce") > 0;
    int n = tigetnum("colors");
    c.colours = n > 0 ? n : 0;
    n = tigetnum("ncv");
    c.noColourVideo = n > 0 ? n : 0;
    c.addressable = !c.move.empty() && tigetflag("hc") <= 0 && tigetflag("gn") <= 0;
    readKeys(keys);
    return true;
}

}  // namespace pc::term
