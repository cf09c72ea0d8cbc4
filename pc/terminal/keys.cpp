// Terminal input decoding.
#include "pc/terminal/keys.h"
#include <cstring>
#include "pc/keyboard.h"
#include "common/cp437.h"
#include "pc/terminal/cp437.h"

using namespace menulib;

namespace pc::term {
namespace {

using pc::keyboard::alt;
using pc::keyboard::ctrl;
using pc::keyboard::leftShift;

enum Named { up, down, left, right, home, end, pgUp, pgDn, ins, del, f1 };   // f1 + 0..11

struct Codes { std::uint16_t plain, shift, ctrl, alt; };
const Codes named[] = {
    {0x4800, 0x4800, 0x8D00, 0x9800}, {0x5000, 0x5000, 0x9100, 0xA000},
    {0x4B00, 0x4B00, 0x7300, 0x9B00}, {0x4D00, 0x4D00, 0x7400, 0x9D00},
    {0x4700, 0x4700, 0x7700, 0x9700}, {0x4F00, 0x4F00, 0x7500, 0x9F00},
    {0x4900, 0x4900, 0x8400, 0x9900}, {0x5100, 0x5100, 0x7600, 0xA100},
    {0x5200, 0x5200, 0x9200, 0xA200}, {0x5300, 0x5300, 0x9300, 0xA300},
};

// Modifier parameter of xterm sequences: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
std::uint8_t flagsOf(int modifier) {
    int m = modifier > 1 ? modifier - 1 : 0;
    std::uint8_t f = 0;
    if (m & 1) f |= leftShift;
    if (m & (2 | 8)) f |= alt;
    if (m & 4) f |= ctrl;
    return f;
}

InputEvent keyEvent(std::uint16_t key, std::uint8_t flags) {
    InputEvent e;
    e.kind = InputEvent::Kind::key;
    e.key = key;
    e.flags = flags;
    return e;
}

InputEvent namedKey(int n, std::uint8_t flags) {
    std::uint16_t k;
    if (n >= f1) {
        int i = n - f1;
        if (i < 10) {
            k = flags & alt ? 0x6800 + (i << 8) : flags & ctrl ? 0x5E00 + (i << 8)
              : flags & leftShift ? 0x5400 + (i << 8) : 0x3B00 + (i << 8);
        } else {
            int j = i - 10;   // F11, F12
            k = flags & alt ? 0x8B00 + (j << 8) : flags & ctrl ? 0x8900 + (j << 8)
              : flags & leftShift ? 0x8700 + (j << 8) : 0x8500 + (j << 8);
        }
    } else {
        const Codes& c = named[n];
        k = flags & alt ? c.alt : flags & ctrl ? c.ctrl : flags & leftShift ? c.shift : c.plain;
    }
    return keyEvent(std::uint16_t(k), flags);
}

InputEvent ignoredEvent() {
    InputEvent e;
    e.kind = InputEvent::Kind::ignored;
    return e;
}

// A character typed with Alt: the scan code alone, as the BIOS gives it.
InputEvent altKey(unsigned char c) {
    std::uint16_t k;
    if (c >= '1' && c <= '9') k = std::uint16_t((0x78 + (c - '1')) << 8);
    else if (c == '0') k = 0x8100;
    else if (c == '-') k = 0x8200;
    else if (c == '=') k = 0x8300;
    else if (c == 0x7F || c == 8) k = 0x0E00;
    else if (c == '\r' || c == '\n') k = 0x1C00;
    else if (c == '\t') k = 0xA500;
    else if (c == ' ') k = 0x3920;
    else if (c >= 1 && c <= 26) k = std::uint16_t(pc::keyboard::keyForChar(std::uint8_t(c + 'a' - 1)) & 0xFF00);
    else if (c == 27) k = 0x0100;
    else k = std::uint16_t(pc::keyboard::keyForChar(c) & 0xFF00);
    if (k == 0) return ignoredEvent();
    return keyEvent(k, alt);
}

// A plain byte below 128.
InputEvent plainKey(unsigned char c) {
    switch (c) {
    case '\r':
    case '\n': return keyEvent(0x1C0D, 0);
    case 8:
    case 0x7F: return keyEvent(0x0E08, 0);
    case '\t': return keyEvent(0x0F09, 0);
    case 27: return keyEvent(0x011B, 0);
    case 0: return keyEvent(0x0300, ctrl);
    case 0x1C: return keyEvent(0x2B1C, ctrl);
    case 0x1D: return keyEvent(0x1B1D, ctrl);
    case 0x1E: return keyEvent(0x071E, ctrl);
    case 0x1F: return keyEvent(0x0C1F, ctrl);
    default: break;
    }
    if (c < 0x20) return keyEvent(std::uint16_t((pc::keyboard::keyForChar(std::uint8_t(c + 'a' - 1)) & 0xFF00) | c), ctrl);
    return keyEvent(pc::keyboard::keyForChar(c), 0);
}

// A character beyond ASCII as the PC would have it: its code page 437 byte.
// One the set lacks, or has only as a control code (a line end, Esc, Tab
// would act as keys, and CR or LF would break a menu file's lines), or as
// 255 (the sort mark of an empty name), comes as the key no PC gives, which
// the fields refuse with a tone.
InputEvent pcCharacter(int code) {
    int b = cp437FromUnicode(code);
    if (b < 0x20 || b == 0xFF) return keyEvent(pc::keyboard::noPcCharacter, 0);
    return keyEvent(std::uint16_t(b), 0);
}

// A character code with xterm modifiers (CSI u, modifyOtherKeys).
InputEvent charWithFlags(int code, std::uint8_t flags) {
    if (code == 9 && (flags & leftShift)) return keyEvent(0x0F00, flags);
    if (code < 0 || code > 0x7F) return pcCharacter(code);
    unsigned char c = std::uint8_t(code);
    if (flags & alt) {
        InputEvent e = altKey(c >= 'A' && c <= 'Z' ? std::uint8_t(c + 32) : c);
        e.flags = flags;
        return e;
    }
    if (flags & ctrl) {
        if (c >= 'a' && c <= 'z') c = std::uint8_t(c - 'a' + 1);
        else if (c >= 'A' && c <= 'Z') c = std::uint8_t(c - 'A' + 1);
        if (c == '\r') return keyEvent(0x1C0A, flags);
        if (c == 8 || c == 0x7F) return keyEvent(0x0E7F, flags);
    }
    InputEvent e = plainKey(c);
    if (e.kind == InputEvent::Kind::key) e.flags = std::uint8_t(e.flags | flags);
    return e;
}

int tildeKey(int n) {
    switch (n) {
    case 1: case 7: return home;
    case 2: return ins;
    case 3: return del;
    case 4: case 8: return end;
    case 5: return pgUp;
    case 6: return pgDn;
    case 11: case 12: case 13: case 14: case 15: return f1 + (n - 11);
    case 17: case 18: case 19: case 20: case 21: return f1 + 5 + (n - 17);
    case 23: case 24: return f1 + 10 + (n - 23);
    default: return -1;
    }
}

// F13..F20 of VT220-style keyboards are the shifted F3..F10.
int shiftedFunction(int n) {
    switch (n) {
    case 25: return 2; case 26: return 3; case 28: return 4; case 29: return 5;
    case 31: return 6; case 32: return 7; case 33: return 8; case 34: return 9;
    default: return -1;
    }
}

int letterKey(char f) {
    switch (f) {
    case 'A': return up;
    case 'B': return down;
    case 'C': return right;
    case 'D': return left;
    case 'H': return home;
    case 'F': return end;
    case 'P': return f1;
    case 'Q': return f1 + 1;
    case 'R': return f1 + 2;
    case 'S': return f1 + 3;
    default: return -1;
    }
}

std::size_t utf8Length(unsigned char c) {
    if (c < 0xC2) return 1;   // stray continuation or overlong lead: taken alone
    if (c < 0xE0) return 2;
    if (c < 0xF0) return 3;
    if (c < 0xF5) return 4;
    return 1;
}

std::size_t decodeHigh(std::string_view in, bool complete, bool utf8, InputEvent& ev) {
    unsigned char c = std::uint8_t(in[0]);
    int code = c;
    std::size_t len = 1;
    if (utf8) {
        len = utf8Length(c);
        if (len == 1) {
            ev = ignoredEvent();
            return 1;
        }
        if (in.size() < len) {
            if (!complete) return 0;
            ev = ignoredEvent();
            return 1;
        }
        code = c & (0x7F >> len);
        for (std::size_t i = 1; i < len; ++i) {
            unsigned char d = std::uint8_t(in[i]);
            if ((d & 0xC0) != 0x80) {
                ev = ignoredEvent();
                return i;
            }
            code = code << 6 | (d & 0x3F);
        }
    }
    ev = pcCharacter(code);
    return len;
}

struct Params {
    int v[8] = {0};
    int count = 0;
    int get(int i, int fallback) const { return i < count && v[i] ? v[i] : fallback; }
};

InputEvent mouseEvent(int code, int x, int y, bool release) {
    InputEvent e;
    e.kind = InputEvent::Kind::mouse;
    e.code = code;
    e.column = x < 0 ? 0 : x;
    e.row = y < 0 ? 0 : y;
    e.release = release;
    return e;
}

std::size_t decodeCsi(std::string_view in, bool complete, InputEvent& ev) {
    // in starts with ESC [
    std::size_t i = 2;
    if (in.size() <= i) {
        if (!complete) return 0;
        ev = altKey('[');
        return 2;
    }
    if (in[i] == '[') {   // Linux console F1..F5: ESC [ [ A..E
        if (in.size() <= 3) {
            if (!complete) return 0;
            ev = ignoredEvent();
            return 3;
        }
        char f = in[3];
        ev = f >= 'A' && f <= 'E' ? namedKey(f1 + (f - 'A'), 0) : ignoredEvent();
        return 4;
    }
    if (in[i] == 'M') {   // X10 mouse: ESC [ M b x y
        if (in.size() < 6) {
            if (!complete) return 0;
            ev = ignoredEvent();
            return in.size();
        }
        ev = mouseEvent(std::uint8_t(in[3]) - 32, std::uint8_t(in[4]) - 33, std::uint8_t(in[5]) - 33, false);
        return 6;
    }
    bool sgr = in[i] == '<';
    bool privateMark = sgr || in[i] == '?' || in[i] == '>' || in[i] == '=';
    if (privateMark) ++i;
    Params p;
    bool inNumber = false;
    for (;; ++i) {
        if (i >= in.size()) {
            if (!complete && i < 40) return 0;
            ev = ignoredEvent();
            return in.size();
        }
        unsigned char c = std::uint8_t(in[i]);
        if (c >= '0' && c <= '9') {
            if (!inNumber) {
                if (p.count < 8) ++p.count;
                inNumber = true;
            }
            int& v = p.v[p.count - 1];
            if (v < 100000) v = v * 10 + (c - '0');
            continue;
        }
        if (c == ';') {
            if (!inNumber && p.count < 8) ++p.count;   // an empty parameter
            inNumber = false;
            continue;
        }
        if (c == ':') {   // sub-parameters: skip to the next ';'
            while (i + 1 < in.size() && in[i + 1] != ';' && in[i + 1] >= 0x30 && in[i + 1] <= 0x3F) ++i;
            continue;
        }
        if (c >= 0x40 && c <= 0x7E) break;   // final byte
        if (c == '$' || (c >= 0x20 && c <= 0x2F)) {
            if (c == '$') break;             // rxvt's shifted keys end in '$'
            continue;                        // intermediate bytes
        }
        // A control byte inside: the sequence was cut; drop what we have.
        ev = ignoredEvent();
        return i;
    }
    char f = in[i];
    std::size_t used = i + 1;
    if (sgr) {
        if ((f == 'M' || f == 'm') && p.count >= 3)
            ev = mouseEvent(p.v[0], p.v[1] - 1, p.v[2] - 1, f == 'm');
        else
            ev = ignoredEvent();
        return used;
    }
    if (privateMark) {
        ev = ignoredEvent();
        return used;
    }
    int n = letterKey(f);
    if (n >= 0) {
        ev = namedKey(n, flagsOf(p.get(1, 1)));
        return used;
    }
    switch (f) {
    case '~':
    case '$':
    case '^':
    case '@': {
        int first = p.get(0, 0);
        std::uint8_t fl = flagsOf(p.get(1, 1));
        if (f == '$') fl |= leftShift;
        if (f == '^') fl |= ctrl;
        if (f == '@') fl |= ctrl | leftShift;
        if (first == 27 && p.count >= 3) {   // modifyOtherKeys
            ev = charWithFlags(p.v[2], flagsOf(p.get(1, 1)));
            return used;
        }
        if (f == '~' && (first == 200 || first == 201)) {
            ev.kind = first == 200 ? InputEvent::Kind::pasteStart : InputEvent::Kind::pasteEnd;
            return used;
        }
        int k = tildeKey(first);
        int sf = shiftedFunction(first);
        if (k >= 0) ev = namedKey(k, fl);
        else if (sf >= 0) ev = namedKey(f1 + sf, std::uint8_t(fl | leftShift));
        else ev = ignoredEvent();   // unknown keys
        return used;
    }
    case 'Z': ev = keyEvent(0x0F00, leftShift); return used;
    case 'u': ev = charWithFlags(p.get(0, 0), flagsOf(p.get(1, 1))); return used;
    case 'a': ev = namedKey(up, leftShift); return used;     // rxvt shifted arrows
    case 'b': ev = namedKey(down, leftShift); return used;
    case 'c': ev = namedKey(right, leftShift); return used;
    case 'd': ev = namedKey(left, leftShift); return used;
    default: ev = ignoredEvent(); return used;               // focus reports, keypad 5, ...
    }
}

std::size_t decodeSs3(std::string_view in, bool complete, InputEvent& ev) {
    // in starts with ESC O
    std::size_t i = 2;
    int modifier = 1;
    while (i < in.size() && in[i] >= '0' && in[i] <= '9') modifier = in[i++] - '0';   // old xterm: ESC O 2 P
    if (i >= in.size()) {
        if (!complete) return 0;
        ev = altKey('o');
        ev.flags |= leftShift;
        return 2;
    }
    char f = in[i];
    std::uint8_t fl = flagsOf(modifier);
    int n = letterKey(f);
    if (n >= 0) ev = namedKey(n, fl);
    else if (f >= 'a' && f <= 'd') ev = namedKey(f == 'a' ? up : f == 'b' ? down : f == 'c' ? right : left, ctrl);
    else if (f == 'M') ev = keyEvent(0x1C0D, fl);
    else if (f >= 'p' && f <= 'y') ev = plainKey(std::uint8_t('0' + (f - 'p')));
    else if (f == 'j') ev = keyEvent(0x372A, 0);
    else if (f == 'k') ev = keyEvent(0x4E2B, 0);
    else if (f == 'm') ev = keyEvent(0x4A2D, 0);
    else if (f == 'n') ev = plainKey('.');
    else if (f == 'o') ev = plainKey('/');
    else if (f == 'l') ev = plainKey(',');
    else if (f == 'X') ev = plainKey('=');
    else ev = ignoredEvent();
    return i + 1;
}

InputEvent withAlt(const InputEvent& e) { return withFlags(e, alt); }

}  // namespace

std::size_t decodeInput(std::string_view in, bool complete, bool utf8, InputEvent& ev, const ExtraKeys* extra) {
    ev = InputEvent{};
    if (in.empty()) return 0;
    unsigned char c = std::uint8_t(in[0]);
    if (c == 27 && extra) {
        // The terminal's own description first: its sequences are exact.
        bool prefix = false;
        for (const auto& [seq, e] : *extra) {
            if (in.size() >= seq.size() && in.compare(0, seq.size(), seq) == 0) {
                ev = e;
                return seq.size();
            }
            if (seq.size() > in.size() && seq.compare(0, in.size(), in) == 0) prefix = true;
        }
        if (prefix && !complete) return 0;
    }
    if (c != 27) {
        if (c < 0x80) {
            ev = plainKey(c);
            return 1;
        }
        return decodeHigh(in, complete, utf8, ev);
    }
    if (in.size() == 1) {
        if (!complete) return 0;
        ev = plainKey(27);
        return 1;
    }
    unsigned char n = std::uint8_t(in[1]);
    if (n == '[') return decodeCsi(in, complete, ev);
    if (n == 'O') return decodeSs3(in, complete, ev);
    if (n == 27) {
        // ESC ESC [ ... : Alt with a cursor key on some terminals; else two Escs.
        if (in.size() == 2 && !complete) return 0;
        if (in.size() > 2 && (in[2] == '[' || in[2] == 'O')) {
            std::size_t used = decodeInput(in.substr(1), complete, utf8, ev, extra);
            if (used == 0) return 0;
            if (ev.kind == InputEvent::Kind::key) ev = withAlt(ev);
            return used + 1;
        }
        ev = plainKey(27);
        return 1;
    }
    if (n >= 0x80) {   // Alt with a character beyond ASCII: the character alone
        std::size_t used = decodeHigh(in.substr(1), complete, utf8, ev);
        return used ? used + 1 : 0;
    }
    ev = altKey(n);
    return 2;
}

std::size_t decodePasted(std::string_view in, bool complete, bool utf8, InputEvent& ev) {
    ev = InputEvent{};
    if (in.empty()) return 0;
    constexpr std::string_view endMark = "\033[201~";
    unsigned char c = std::uint8_t(in[0]);
    if (c == 27) {
        if (in.starts_with(endMark)) {
            ev.kind = InputEvent::Kind::pasteEnd;
            return endMark.size();
        }
        if (!complete && endMark.starts_with(in)) return 0;
        ev = ignoredEvent();
        return 1;
    }
    if (c == '\r' || c == '\n') ev = plainKey('\r');
    else if (c == '\t') ev = plainKey(' ');
    else if (c < 0x20 || c == 0x7F) ev = ignoredEvent();
    else if (c < 0x80) ev = plainKey(c);
    else return decodeHigh(in, complete, utf8, ev);
    return 1;
}

std::uint16_t wheelArrow(const InputEvent& ev) {
    if (ev.kind != InputEvent::Kind::mouse || !(ev.code & 64) || (ev.code & 32) || ev.release) return 0;
    switch (ev.code & 3) {
    case 0: return 0x4800;
    case 1: return 0x5000;
    default: return 0;   // sideways
    }
}

int buttonsAfter(int buttons, const InputEvent& ev) {
    if (ev.kind != InputEvent::Kind::mouse || (ev.code & 64)) return buttons;   // wheel: no change
    int b = ev.code & 3;
    int bit = b == 0 ? 1 : b == 2 ? 2 : 0;
    if (ev.code & 32) {   // motion: the button it names is held
        if (b == 3) return 0;
        return buttons | bit;
    }
    if (ev.release) return buttons & ~bit;
    if (b == 3) return 0;   // X10 release names no button
    return buttons | bit;
}

InputEvent withFlags(const InputEvent& e, std::uint8_t flags) {
    if (e.kind != InputEvent::Kind::key) return e;
    std::uint8_t all = std::uint8_t(e.flags | flags);
    for (int k = 0; k < f1 + 12; ++k)
        if (namedKey(k, e.flags).key == e.key) return namedKey(k, all);
    InputEvent r = e;
    r.flags = all;
    return r;
}

InputEvent terminfoKey(std::string_view cap) {
    struct Entry { std::string_view name; int key; std::uint8_t flags; };   // lengths known: no strlen per look-up
    static constexpr Entry entries[] = {
        {"kcuu1", up, 0}, {"kcud1", down, 0}, {"kcub1", left, 0}, {"kcuf1", right, 0},
        {"khome", home, 0}, {"kend", end, 0}, {"kpp", pgUp, 0}, {"knp", pgDn, 0},
        {"kich1", ins, 0}, {"kdch1", del, 0},
        {"kri", up, leftShift}, {"kind", down, leftShift}, {"kLFT", left, leftShift}, {"kRIT", right, leftShift},
        {"kHOM", home, leftShift}, {"kEND", end, leftShift}, {"kDC", del, leftShift}, {"kIC", ins, leftShift},
        {"kPRV", pgUp, leftShift}, {"kNXT", pgDn, leftShift},
        {"kUP5", up, ctrl}, {"kDN5", down, ctrl}, {"kLFT5", left, ctrl}, {"kRIT5", right, ctrl},
        {"kHOM5", home, ctrl}, {"kEND5", end, ctrl}, {"kDC5", del, ctrl}, {"kIC5", ins, ctrl},
        {"kPRV5", pgUp, ctrl}, {"kNXT5", pgDn, ctrl},
        {"kUP3", up, alt}, {"kDN3", down, alt}, {"kLFT3", left, alt}, {"kRIT3", right, alt},
        {"kHOM3", home, alt}, {"kEND3", end, alt}, {"kDC3", del, alt}, {"kIC3", ins, alt},
        {"kPRV3", pgUp, alt}, {"kNXT3", pgDn, alt},
    };
    for (const Entry& e : entries)
        if (cap == e.name) return namedKey(e.key, e.flags);
    if (cap == "kcbt") return keyEvent(0x0F00, leftShift);
    if (cap.size() >= 3 && cap.substr(0, 2) == "kf") {
        int n = 0;
        for (char ch : cap.substr(2)) {
            if (ch < '0' || ch > '9') return {};
            n = n * 10 + (ch - '0');
        }
        // kf1-kf12 plain, kf13-kf24 shifted, kf25-kf36 with Ctrl, kf49-kf60 with Alt.
        if (n >= 1 && n <= 12) return namedKey(f1 + n - 1, 0);
        if (n >= 13 && n <= 24) return namedKey(f1 + n - 13, leftShift);
        if (n >= 25 && n <= 36) return namedKey(f1 + n - 25, ctrl);
        if (n >= 49 && n <= 60) return namedKey(f1 + n - 49, alt);
    }
    return {};
}

}  // namespace pc::term
