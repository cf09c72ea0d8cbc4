#include "pc/terminal/render.h"
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <string_view>
#include "common/cp437.h"
#include "pc/terminal/cp437.h"

using namespace menulib;

namespace pc::term {
namespace {

constexpr std::uint8_t attrBits[5] = {attr::bold, attr::underline, attr::reverse, attr::blink, attr::invisible};

// "\e[<numbers>m" -> the numbers; false for any other shape.
bool sgrNumbers(const std::string& s, std::string& numbers) {
    if (s.size() < 4 || s[0] != '\033' || s[1] != '[' || s.back() != 'm') return false;
    for (std::size_t i = 2; i + 1 < s.size(); ++i)
        if (!((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) return false;
    numbers = s.substr(2, s.size() - 3);
    return true;
}

void appendNumber(std::string& s, int n) {
    char d[12];
    int k = 0;
    unsigned v = n < 0 ? 0u : unsigned(n);
    do {
        d[k++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    while (k) s += d[--k];
}

std::string ansi(int a, char final) {
    std::string s = "\033[";
    appendNumber(s, a);
    s += final;
    return s;
}

// The plain ANSI forms, known by their text: no expansion needed to tell.
bool plainForm(const std::string& cap, Param p, Form& f) {
    if (p == Param::move) {
        if (cap != "\033[%i%p1%d;%p2%dH") return false;
        f.final = 'H';
        f.offset = 1;
        return true;
    }
    std::string_view v = cap;
    if (!v.starts_with("\033[")) return false;
    v.remove_prefix(2);
    int offset = 0;
    if (v.starts_with("%i")) {
        offset = 1;
        v.remove_prefix(2);
    }
    if (v.size() != 6 || !v.starts_with("%p1%d") || v[5] < '@' || v[5] > '~') return false;
    f.final = v[5];
    f.offset = offset;
    return true;
}

Form formOf(const std::string& cap, Param p) {
    Form f{cap};
    if (cap.empty() || plainForm(cap, p, f)) return f;
    if (p == Param::move) {
        static const int probes[][2] = {{1, 2}, {99, 100}};
        for (const auto& q : probes) {
            char b[32];
            std::snprintf(b, sizeof b, "\033[%d;%dH", q[0] + 1, q[1] + 1);
            if (expand(cap, q[0], q[1]) != b) return f;
        }
        f.final = 'H';
        f.offset = 1;
        return f;
    }
    std::string one = expand(cap, 1);
    if (one.size() != 4 || one[0] != '\033' || one[1] != '[' || (one[2] != '1' && one[2] != '2')) return f;
    char final = one[3];
    int offset = one[2] - '1';
    for (int n : {10, 100})
        if (expand(cap, n) != ansi(n + offset, final)) return f;
    f.final = final;
    f.offset = offset;
    return f;
}

std::string param(const Renderer& r, Param p, int a, int b = 0) {
    const Form& f = r.forms[int(p)];
    if (f.cap.empty()) return {};
    if (!f.final) return expand(f.cap, a, b);
    if (p != Param::move) return ansi(a + f.offset, f.final);
    std::string s = "\033[";
    appendNumber(s, a + 1);
    s += ';';
    appendNumber(s, b + 1);
    s += 'H';
    return s;
}

bool isBlank(const Glyph& g) { return !g.lineSet && g.length == 1 && g.bytes[0] == ' '; }

// A cell drawn with `have` looks as one drawn with `want`: the same style, or
// for a blank the same background with nothing that shows on a blank.
bool fits(const Style& have, const Style& want, bool blank) {
    if ((have.attrs | want.attrs) & attr::unknown) return false;
    if (have == want) return true;
    constexpr std::uint8_t shows = attr::underline | attr::reverse;
    return blank && have.bg == want.bg && !((have.attrs | want.attrs) & shows) &&
           (have.attrs & attr::blink) == (want.attrs & attr::blink);
}

bool sameGlyph(const Glyph& x, const Glyph& y) {
    return x.lineSet == y.lineSet && x.length == y.length && std::memcmp(x.bytes, y.bytes, x.length) == 0;
}

bool sameGlyph(const Renderer& r, std::uint8_t a, std::uint8_t b) {
    return a == b || sameGlyph(r.glyphs[a], r.glyphs[b]);
}

inline bool sameLook(const Renderer& r, const Renderer::Shown& s, std::uint8_t ch, const Style& style) {
    if (s.ch == ch && s.style == style) return true;
    return sameGlyph(r, s.ch, ch) && fits(s.style, style, isBlank(r.glyphs[ch]));
}

std::string repeated(const std::string& s, int n, std::size_t limit) {
    if (s.empty() || n <= 0 || s.size() * std::size_t(n) >= limit) return {};
    std::string t;
    for (int i = 0; i < n; ++i) t += s;
    return t;
}

void keepShorter(std::string& best, bool& have, std::string candidate) {
    if (candidate.empty()) return;
    if (!have || candidate.size() < best.size()) {
        best = std::move(candidate);
        have = true;
    }
}

// The cells from..to-1 of the row written again as the terminal shows them:
// moves right by overwriting, when the style in effect draws them as they are.
std::string overwrite(const Renderer& r, int row, int from, int to, std::size_t limit) {
    if (!r.styleKnown || r.lineSet < 0 || to <= from) return {};
    std::string s;
    for (int k = from; k < to; ++k) {
        const Renderer::Shown& sh = r.shown[row * video::columns + k];
        const Glyph& g = r.glyphs[sh.ch];
        if (g.lineSet != (r.lineSet == 1) || !fits(r.style, sh.style, isBlank(g))) return {};
        s.append(g.bytes, g.length);
        if (s.size() >= limit) return {};
    }
    return s;
}

// Along the row, from column `from` to `to`: the shortest way, or "" (none
// shorter than limit). Sets done when no move is needed at all.
std::string horizontal(const Renderer& r, int row, int from, int to, std::size_t limit, bool& none) {
    none = from == to;
    if (none) return {};
    std::string best;
    bool have = false;
    auto consider = [&](std::string s) {
        if (!s.empty() && s.size() < limit) keepShorter(best, have, std::move(s));
    };
    consider(param(r, Param::column, to + r.originColumn));
    if (to > from) {
        consider(param(r, Param::right, to - from));
        consider(repeated(r.caps.right1, to - from, limit));
        consider(overwrite(r, row, from, to, have ? best.size() : limit));
    } else {
        consider(param(r, Param::left, from - to));
        consider(repeated(r.caps.left1, from - to, limit));
    }
    // A carriage return goes to the terminal's first column, left of the
    // screen when it stands in the middle.
    if (!r.caps.carriageReturn.empty()) {
        std::string cr = r.caps.carriageReturn;
        const int right = to + r.originColumn;
        if (right == 0) consider(cr);
        else {
            std::size_t rest = (have ? best.size() : limit);
            if (rest > cr.size()) {
                rest -= cr.size();
                std::string h;
                bool hv = false;
                keepShorter(h, hv, param(r, Param::right, right));
                keepShorter(h, hv, repeated(r.caps.right1, right, rest));
                if (r.originColumn == 0) keepShorter(h, hv, overwrite(r, row, 0, to, rest));
                if (hv) consider(cr + h);
            }
        }
    }
    return best;
}

std::string vertical(const Renderer& r, int from, int to, std::size_t limit) {
    std::string best;
    bool have = false;
    auto consider = [&](std::string s) {
        if (!s.empty() && s.size() < limit) keepShorter(best, have, std::move(s));
    };
    consider(param(r, Param::row, to + r.originRow));
    if (to > from) {
        consider(param(r, Param::down, to - from));
        consider(repeated(r.caps.down1, to - from, limit));
    } else {
        consider(param(r, Param::up, from - to));
        consider(repeated(r.caps.up1, from - to, limit));
    }
    return best;
}

void moveTo(Renderer& r, int row, int column, std::string& out) {
    if (r.row == row && r.column == column) return;
    std::string best = param(r, Param::move, row + r.originRow, column + r.originColumn);
    if (row + r.originRow == 0 && column + r.originColumn == 0 && !r.caps.home.empty() &&
        r.caps.home.size() < best.size())
        best = r.caps.home;
    if (r.row >= 0 && r.column >= 0) {
        std::string v;
        bool reachable = true;
        if (row != r.row) {
            v = vertical(r, r.row, row, best.size());
            reachable = !v.empty();
        }
        if (reachable && v.size() < best.size()) {
            bool none = false;
            std::string h = horizontal(r, row, r.column, column, best.size() - v.size(), none);
            if (none || !h.empty()) best = v + h;
        }
    }
    out += best;
    r.row = row;
    r.column = column;
}

// A colour's SGR numbers (true) or the terminal's own string for it (false).
bool colourParam(Renderer& r, bool foreground, int n, const std::string*& text) {
    std::string* params = foreground ? r.fgParams : r.bgParams;
    std::uint8_t* form = foreground ? r.fgForm : r.bgForm;
    if (!form[n]) {
        // The usual strings, known by their text; any other is expanded.
        const std::string& cap = foreground ? r.caps.foreground : r.caps.background;
        char base = foreground ? '3' : '4';
        std::string eight = std::string("\033[") + base + "%p1%dm";
        std::string sixteen = std::string("\033[%?%p1%{8}%<%t") + base + "%p1%d%e%p1%{16}%<%t" +
                              (foreground ? "9" : "10") + "%p1%{8}%-%d%e" + (foreground ? "38" : "48") +
                              ";5;%p1%d%;m";
        if ((cap == eight && n < 8) || (cap == sixteen && n < 8)) {
            params[n] = std::string(1, base) + char('0' + n);
            form[n] = 1;
        } else if (cap == sixteen) {
            params[n] = std::string(foreground ? "9" : "10") + char('0' + n - 8);
            form[n] = 1;
        }
    }
    if (!form[n]) {
        std::string s = expand(foreground ? r.caps.foreground : r.caps.background, n);
        form[n] = sgrNumbers(s, params[n]) ? 1 : 2;
        if (form[n] == 2) params[n] = s;
    }
    text = &params[n];
    return form[n] == 1;
}

void setStyle(Renderer& r, const Style& want, std::string& out) {
    const Style& have = r.style;
    bool fresh = !r.styleKnown || (have.attrs & ~want.attrs) || (want.fg < 0 && have.fg >= 0) ||
                 (want.bg < 0 && have.bg >= 0);
    bool fgNew = want.fg >= 0 && (fresh || want.fg != have.fg);
    bool bgNew = want.bg >= 0 && (fresh || want.bg != have.bg);
    const std::string *fg = nullptr, *bg = nullptr;
    bool fgSgr = fgNew && colourParam(r, true, want.fg, fg);
    bool bgSgr = bgNew && colourParam(r, false, want.bg, bg);
    // One SGR for everything where every part is SGR numbers.
    std::string p;
    auto add = [&](const std::string& s) {
        if (!p.empty()) p += ';';
        p += s;
    };
    if (r.sgrAttrs) {
        if (fresh) p = "0";
        for (int k = 0; k < 5; ++k)
            if ((want.attrs & attrBits[k]) && (fresh || !(have.attrs & attrBits[k]))) add(r.attrParams[k]);
    } else {
        if (fresh) {
            out += r.caps.reset;
            r.lineSet = -1;   // a reset may leave the line-drawing set too
        }
        for (int k = 0; k < 5; ++k)
            if ((want.attrs & attrBits[k]) && (fresh || !(have.attrs & attrBits[k]))) out += r.attrParams[k];
    }
    if (fgSgr) add(*fg);
    if (bgSgr) add(*bg);
    if (!p.empty() || (r.sgrAttrs && fresh)) {
        out += "\033[";
        if (p != "0") out += p;
        out += 'm';
    }
    if (fgNew && !fgSgr) out += *fg;
    if (bgNew && !bgSgr) out += *bg;
    r.style = want;
    r.styleKnown = true;
}

void setLineSet(Renderer& r, bool on, std::string& out) {
    if (r.lineSet == int(on)) return;
    out += on ? r.caps.lineSetOn : r.caps.lineSetOff;
    r.lineSet = on;
}

// The terminal's cells beyond the screen, written as blanks of the screen's
// background (a terminal that erases in the colour in effect was cleared in
// it already). The terminal's last cell is left alone where writing it would
// scroll.
void paintMargins(Renderer& r, const Style& background, std::string& out) {
    setStyle(r, background, out);
    setLineSet(r, false, out);
    const bool cornerScrolls = r.caps.autoMargins && !r.caps.eatsNewline;
    for (int row = 0; row < r.height; ++row) {
        const bool besideScreen = row >= r.originRow && row < r.originRow + video::rows;
        const int right = r.originColumn + video::columns;
        const int spans[2][2] = {{0, besideScreen ? r.originColumn : r.width}, {besideScreen ? right : r.width, r.width}};
        for (const auto& span : spans) {
            int from = span[0], to = span[1];
            const bool last = row == r.height - 1 && to == r.width;
            const bool guarded = last && cornerScrolls && !r.caps.wrapOff.empty() && !r.caps.wrapOn.empty();
            if (last && cornerScrolls && !guarded) --to;
            if (to <= from) continue;
            out += param(r, Param::move, row, from);
            if (guarded) out += r.caps.wrapOff;
            out.append(std::size_t(to - from), ' ');
            if (guarded) out += r.caps.wrapOn;
        }
    }
    r.row = r.column = -1;
    r.marginStyle = background;
}

// The style most blanks of the frame have: the screen's background.
Style frameBackground(const Renderer& r, const Frame& f) {
    int blanks[256] = {};
    for (int i = 0; i < Renderer::cells; ++i)
        if (isBlank(r.glyphs[f.cells[i * 2]])) ++blanks[f.cells[i * 2 + 1]];
    int most = int(std::max_element(std::begin(blanks), std::end(blanks)) - std::begin(blanks));
    return blanks[most] > 0 ? styleOf(r, std::uint8_t(most), f.blinking, f.mode) : Style{};
}

// background: the style most blanks of the frame have; where the terminal
// clears in the colour in effect, the screen is cleared in it, so those
// blanks need not be drawn. The cells beyond the screen get it too when the
// screen stands in the middle of a larger terminal.
void clearScreen(Renderer& r, const Style& background, std::string& out) {
    out += r.caps.reset;
    r.style = Style{};
    r.styleKnown = !r.caps.reset.empty();
    r.lineSet = -1;
    Renderer::Shown blank{' ', Style{}};
    const bool margin = r.width > video::columns || r.height > video::rows;
    if (r.caps.clear.empty()) {
        blank.style.attrs = attr::unknown;
        r.row = r.column = -1;
    } else {
        constexpr std::uint8_t noErase = attr::underline | attr::reverse | attr::blink;
        if (r.styleKnown && r.caps.backColourErase && (!margin || r.centred) && !(background.attrs & noErase) &&
            !(background == Style{})) {
            setStyle(r, background, out);
            blank.style = background;
        }
        out += r.caps.clear;
        // The terminal's home is the screen's first cell only in the corner.
        r.row = r.column = r.originRow == 0 && r.originColumn == 0 ? 0 : -1;
        if (margin && r.centred && r.styleKnown && !(background == Style{}) && !(blank.style == background))
            paintMargins(r, background, out);
        else
            r.marginStyle = blank.style;
    }
    for (auto& s : r.shown) s = blank;
    r.valid = true;
}

void writeCell(Renderer& r, int row, int column, std::uint8_t ch, const Style& s, std::string& out) {
    int i = row * video::columns + column;
    const Glyph& g = r.glyphs[ch];
    // Without the newline glitch, the last cell of the screen scrolls it.
    bool corner = row + r.originRow == r.height - 1 && column + r.originColumn == r.width - 1 && r.caps.autoMargins &&
                  !r.caps.eatsNewline;
    if (corner && (r.caps.wrapOff.empty() || r.caps.wrapOn.empty())) {
        r.shown[i] = {ch, s};
        return;
    }
    if (r.row != row || r.column != column) moveTo(r, row, column, out);
    if (!(r.styleKnown && (r.style == s || fits(r.style, s, isBlank(g))))) setStyle(r, s, out);
    if (r.lineSet != int(g.lineSet)) setLineSet(r, g.lineSet, out);
    if (corner) out += r.caps.wrapOff;
    out.append(g.bytes, g.length);
    if (corner) out += r.caps.wrapOn;
    r.shown[i] = {ch, r.style};
    r.column = column + 1;
    // At the right edge the cursor waits to wrap: where it is depends on the terminal.
    if (r.column + r.originColumn >= r.width) r.row = r.column = -1;
}

void encode(Glyph& g, char32_t u) {
    auto put = [&](unsigned v) { g.bytes[g.length++] = char(v); };
    if (u < 0x80) put(unsigned(u));
    else if (u < 0x800) {
        put(0xC0 | unsigned(u >> 6));
        put(0x80 | (unsigned(u) & 0x3F));
    } else {
        put(0xE0 | unsigned(u >> 12));
        put(0x80 | (unsigned(u >> 6) & 0x3F));
        put(0x80 | (unsigned(u) & 0x3F));
    }
}

}  // namespace

Style styleOf(const Renderer& r, std::uint8_t a, bool blinking, int mode) {
    static const std::int8_t ansiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    int fg = a & 0x0F, bg = (a >> 4) & 0x07;
    std::uint8_t attrs = 0;
    if (a & 0x80) {
        if (blinking) attrs |= attr::blink;
        else bg |= 8;
    }
    if (mode == 7) {
        // Monochrome adapter: underline, reverse, invisible, bright.
        bool reverse = (a & 0x77) == 0x70;
        if ((a & 0x77) == 0) fg = bg = 0;
        else if (reverse) {
            fg = 0;
            bg = 7;
        } else {
            if ((a & 0x07) == 1) attrs |= attr::underline;
            fg = (a & 0x08) ? 15 : 7;
            bg = 0;
        }
    }
    Style s;
    if (r.colours == 0) {
        int fgLevel = fg & 7, bgLevel = bg & 7;
        if (bgLevel != 0 && fgLevel != 7) attrs |= attr::reverse;
        if (fg & 8) attrs |= attr::bold;
        if (fg == bg) attrs |= attr::invisible;
    } else {
        if (r.colours == 8) {
            if (fg & 8) attrs |= attr::bold;
            fg &= 7;
            bg &= 7;
        }
        s.fg = std::int8_t(ansiColour[fg & 7] + (fg & 8));
        s.bg = std::int8_t(ansiColour[bg & 7] + (bg & 8));
        // What the terminal cannot show together with colour is left out.
        static const std::uint8_t ncvBits[][2] = {{2, attr::underline}, {4, attr::reverse}, {8, attr::blink},
                                                  {32, attr::bold}, {64, attr::invisible}};
        for (const auto& b : ncvBits)
            if (r.caps.noColourVideo & b[0]) attrs &= std::uint8_t(~b[1]);
    }
    s.attrs = attrs & r.attrsAvailable;
    return s;
}

void setUp(Renderer& r, const Caps& caps, bool utf8, int (*width)(char32_t)) {
    r.caps = caps;
    const std::string* capOf[int(Param::count)] = {&caps.move, &caps.column, &caps.row, &caps.right,
                                                   &caps.left, &caps.up, &caps.down, &caps.eraseChars};
    for (int p = 0; p < int(Param::count); ++p) r.forms[p] = formOf(*capOf[p], Param(p));

    const std::string* attrCaps[5] = {&caps.bold, &caps.underline, &caps.reverse, &caps.blink, &caps.invisible};
    r.sgrAttrs = caps.reset.find("\033[m") != std::string::npos || caps.reset.find("\033[0m") != std::string::npos;
    r.attrsAvailable = 0;
    for (int k = 0; k < 5; ++k) {
        r.attrParams[k] = *attrCaps[k];
        if (attrCaps[k]->empty()) continue;
        r.attrsAvailable |= attrBits[k];
        std::string n;
        if (!sgrNumbers(*attrCaps[k], n)) r.sgrAttrs = false;
    }
    if (r.sgrAttrs)
        for (int k = 0; k < 5; ++k)
            if (!attrCaps[k]->empty()) sgrNumbers(*attrCaps[k], r.attrParams[k]);

    r.colours = caps.colours >= 16 ? 16 : caps.colours >= 8 ? 8 : 0;
    if (caps.foreground.empty() || caps.background.empty()) r.colours = 0;
    for (int n = 0; n < 16; ++n) r.fgForm[n] = r.bgForm[n] = 0;

    setGlyphs(r, utf8, width);
    forget(r);
}

bool setGlyphs(Renderer& r, bool utf8, int (*width)(char32_t)) {
    bool changed = false;
    for (int b = 0; b < 256; ++b) {
        Glyph g;
        if (utf8) {
            char32_t u = cp437ToUnicode(std::uint8_t(b));
            if (width(u) == 1) {
                encode(g, u);
                changed |= !sameGlyph(g, r.glyphs[b]);
                r.glyphs[b] = g;
                continue;
            }
        }
        char line = lineDrawing(std::uint8_t(b));
        char mapped = line ? r.caps.lineSet[int(line)] : 0;
        if (mapped && !r.caps.lineSetOn.empty()) {
            g.bytes[g.length++] = mapped;
            g.lineSet = true;
        } else {
            g.bytes[g.length++] = plainFallback(std::uint8_t(b));
        }
        changed |= !sameGlyph(g, r.glyphs[b]);
        r.glyphs[b] = g;
    }
    return changed;
}

void forget(Renderer& r) {
    r.valid = false;
    r.row = r.column = -1;
    r.styleKnown = false;
    r.lineSet = -1;
    r.cursorShown = -1;
}

void render(Renderer& r, const Frame& f, std::string& out) {
    bool visible = f.cursorColumn >= 0 && f.cursorColumn < video::columns && f.cursorRow >= 0 &&
                   f.cursorRow < video::rows;
    if (!visible && r.cursorShown != 0 && !r.caps.cursorHidden.empty()) {
        out += r.caps.cursorHidden;
        r.cursorShown = 0;
    }
    Style styles[256];
    bool known[256] = {};
    auto cellAt = [&](int i, std::uint8_t& ch) -> const Style& {
        ch = f.cells[i * 2];
        std::uint8_t a = f.cells[i * 2 + 1];
        if (i == f.pointer) a ^= 0x77;   // the text pointer inverts its cell
        if (!known[a]) {
            styles[a] = styleOf(r, a, f.blinking, f.mode);
            known[a] = true;
        }
        return styles[a];
    };
    if (!r.valid) {
        out.reserve(out.size() + 4 * Renderer::cells);   // a whole screen: one allocation
        r.originRow = r.centred && r.height > video::rows ? (r.height - video::rows) / 2 : 0;
        r.originColumn = r.centred && r.width > video::columns ? (r.width - video::columns) / 2 : 0;
        clearScreen(r, frameBackground(r, f), out);
    } else if (r.centred && (r.width > video::columns || r.height > video::rows) && r.styleKnown) {
        // The cells beyond the screen follow its background (the blanker's
        // dark, another colour scheme).
        Style background = frameBackground(r, f);
        if (!(background == r.marginStyle)) paintMargins(r, background, out);
    }

    for (int row = 0; row < video::rows; ++row) {
        int column = 0;
        while (column < video::columns) {
            int i = row * video::columns + column;
            std::uint8_t ch;
            Style s = cellAt(i, ch);
            if (sameLook(r, r.shown[i], ch, s)) {
                ++column;
                continue;
            }
            constexpr std::uint8_t noErase = attr::underline | attr::reverse | attr::blink;
            if (isBlank(r.glyphs[ch]) && !(s.attrs & noErase) && (r.caps.backColourErase || s.bg < 0)) {
                // A run of blanks of one look: erased rather than written.
                int last = column, end = column;
                for (int k = column + 1; k < video::columns; ++k) {
                    std::uint8_t c2;
                    const Style& s2 = cellAt(row * video::columns + k, c2);
                    if (!isBlank(r.glyphs[c2]) || !fits(s2, s, true)) break;
                    end = k;
                    if (!sameLook(r, r.shown[row * video::columns + k], c2, s2)) last = k;
                }
                int n = last - column + 1;
                bool toEnd = end == video::columns - 1 && r.originColumn + video::columns == r.width &&
                             !r.caps.clearToEnd.empty();
                std::string erase = param(r, Param::erase, n);
                if (toEnd && (erase.empty() || r.caps.clearToEnd.size() <= erase.size())) erase = r.caps.clearToEnd;
                else toEnd = false;
                if (!erase.empty() && erase.size() < std::size_t(n)) {
                    moveTo(r, row, column, out);
                    if (!(r.styleKnown && fits(r.style, s, true))) setStyle(r, s, out);
                    out += erase;
                    int stop = toEnd ? video::columns - 1 : last;
                    for (int k = column; k <= stop; ++k) r.shown[row * video::columns + k] = {' ', r.style};
                    column = stop + 1;
                    continue;
                }
            }
            writeCell(r, row, column, ch, s, out);
            ++column;
        }
    }

    if (visible) {
        moveTo(r, f.cursorRow, f.cursorColumn, out);
        if (r.cursorShown != 1) {
            out += r.caps.cursorNormal;
            r.cursorShown = 1;
        }
    }
}

}  // namespace pc::term
