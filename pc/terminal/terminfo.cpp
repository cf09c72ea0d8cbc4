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

std::string string(const char* s) { return present(s) ? withoutPadding(s) : std::string(); }
// Parametrised: padding goes before expansion just as well.
std::string raw(const char* s) { return string(s); }

// The key strings the decoder takes from the description, in this order:
// these, then kf1 to kf60.
const char* const keyNames[] = {
    "kcuu1", "kcud1", "kcub1", "kcuf1", "khome", "kend", "kpp", "knp", "kich1", "kdch1", "kcbt",
    "kri", "kind", "kLFT", "kRIT", "kHOM", "kEND", "kDC", "kIC", "kPRV", "kNXT",
    "kUP5", "kDN5", "kLFT5", "kRIT5", "kHOM5", "kEND5", "kDC5", "kIC5", "kPRV5", "kNXT5",
    "kUP3", "kDN3", "kLFT3", "kRIT3", "kHOM3", "kEND3", "kDC3", "kIC3", "kPRV3", "kNXT3"};
constexpr int namedKeys = int(sizeof keyNames / sizeof keyNames[0]);
constexpr int functionKeys = 60;

// The key's place in that order, or -1 when the decoder does not take it.
int keyPlace(const char* name, int functionKeyLimit) {
    if (name[0] != 'k') return -1;
    if (name[1] == 'f' && name[2] >= '1' && name[2] <= '9') {
        int n = 0;
        for (const char* p = name + 2; *p; ++p) {
            if (*p < '0' || *p > '9' || n > functionKeys) return -1;
            n = n * 10 + (*p - '0');
        }
        return n >= 1 && n <= functionKeyLimit ? namedKeys + n - 1 : -1;
    }
    for (int i = 0; i < namedKeys; ++i)
        if (std::strcmp(name, keyNames[i]) == 0) return i;
    return -1;
}

// One pass over the description's strings (looking each name up with
// tigetstr costs a search of all names every time).
void readKeys(ExtraKeys& keys) {
    keys.clear();
    // The shifted function keys are numbered F13 and up only where the
    // description says so reliably (xterm's and the Linux console's).
    const char* t = std::getenv("TERM");
    bool numbered = t && (std::strncmp(t, "xterm", 5) == 0 || std::strncmp(t, "linux", 5) == 0);
    const char* found[namedKeys + functionKeys] = {};
    const char* names[namedKeys + functionKeys] = {};
    const TERMTYPE* tp = reinterpret_cast<const TERMTYPE*>(cur_term);
    int standard = tp->num_Strings - tp->ext_Strings;
    for (int i = 0; i < tp->num_Strings; ++i) {
        const char* s = tp->Strings[i];
        if (!present(s) || s[0] != '\033' || !s[1]) continue;
        const char* name = i < standard ? (i < STRCOUNT ? strnames[i] : nullptr)
                                        : tp->ext_Names[tp->ext_Booleans + tp->ext_Numbers + (i - standard)];
        int place = name ? keyPlace(name, numbered ? functionKeys : 12) : -1;
        if (place < 0 || found[place]) continue;
        found[place] = s;
        names[place] = name;
    }
    for (int i = 0; i < namedKeys + functionKeys; ++i) {
        if (!found[i]) continue;
        InputEvent e = terminfoKey(names[i]);
        if (e.kind == InputEvent::Kind::key) keys.emplace_back(found[i], e);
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
    // The description's own fields: no search by name.
    c.carriageReturn = string(carriage_return);
    c.left1 = string(cursor_left);
    c.right1 = string(cursor_right);
    c.up1 = string(cursor_up);
    c.down1 = string(cursor_down);
    c.home = string(cursor_home);
    c.clear = string(clear_screen);
    c.clearToEnd = string(clr_eol);
    c.reset = string(exit_attribute_mode);
    c.bold = string(enter_bold_mode);
    c.underline = string(enter_underline_mode);
    c.reverse = string(enter_reverse_mode);
    c.blink = string(enter_blink_mode);
    c.invisible = string(enter_secure_mode);
    c.lineSetOn = string(enter_alt_charset_mode);
    c.lineSetOff = string(exit_alt_charset_mode);
    c.lineSetEnable = string(ena_acs);
    c.cursorHidden = string(cursor_invisible);
    c.cursorNormal = string(cursor_normal);
    c.enterScreen = string(enter_ca_mode);
    c.leaveScreen = string(exit_ca_mode);
    c.wrapOn = string(enter_am_mode);
    c.wrapOff = string(exit_am_mode);
    c.keypadOff = string(keypad_local);
    c.move = raw(cursor_address);
    c.column = raw(column_address);
    c.row = raw(row_address);
    c.right = raw(parm_right_cursor);
    c.left = raw(parm_left_cursor);
    c.up = raw(parm_up_cursor);
    c.down = raw(parm_down_cursor);
    c.eraseChars = raw(erase_chars);
    c.foreground = raw(set_a_foreground);
    c.background = raw(set_a_background);
    std::string acsc = raw(acs_chars);
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
        if (static_cast<unsigned char>(acsc[i]) < 128) c.lineSet[static_cast<unsigned char>(acsc[i])] = acsc[i + 1];
    c.autoMargins = auto_right_margin > 0;
    c.eatsNewline = eat_newline_glitch > 0;
    c.backColourErase = back_color_erase > 0;
    c.colours = max_colors > 0 ? max_colors : 0;
    c.noColourVideo = no_color_video > 0 ? no_color_video : 0;
    c.addressable = !c.move.empty() && hard_copy <= 0 && generic_type <= 0;
    readKeys(keys);
    return true;
}

}  // namespace pc::term
