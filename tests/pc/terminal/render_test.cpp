// The output layer against a small model of a terminal: the bytes of every
// update, applied to the model, must leave it showing the frame.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "pc/terminal/render.h"

using pc::term::Caps;
using pc::term::Frame;
using pc::term::Renderer;
using pc::term::Style;
namespace attr = pc::term::attr;

namespace {

constexpr int columns = 80, rows = 25;

// ---- Terminal descriptions, as terminfo has them ----

Caps xterm256() {
    Caps c;
    c.carriageReturn = "\r";
    c.left1 = "\b";
    c.right1 = "\033[C";
    c.up1 = "\033[A";
    c.down1 = "\n";
    c.home = "\033[H";
    c.clear = "\033[H\033[2J";
    c.clearToEnd = "\033[K";
    c.reset = "\033(B\033[m";
    c.bold = "\033[1m";
    c.underline = "\033[4m";
    c.reverse = "\033[7m";
    c.blink = "\033[5m";
    c.invisible = "\033[8m";
    c.lineSetOn = "\033(0";
    c.lineSetOff = "\033(B";
    c.cursorHidden = "\033[?25l";
    c.cursorNormal = "\033[?12l\033[?25h";
    c.wrapOn = "\033[?7h";
    c.wrapOff = "\033[?7l";
    c.move = "\033[%i%p1%d;%p2%dH";
    c.column = "\033[%i%p1%dG";
    c.row = "\033[%i%p1%dd";
    c.right = "\033[%p1%dC";
    c.left = "\033[%p1%dD";
    c.up = "\033[%p1%dA";
    c.down = "\033[%p1%dB";
    c.eraseChars = "\033[%p1%dX";
    c.foreground = "\033[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    c.background = "\033[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    const char* acsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
    for (const char* p = acsc; p[0] && p[1]; p += 2) c.lineSet[int(p[0])] = p[1];
    c.autoMargins = c.eatsNewline = c.backColourErase = true;
    c.colours = 256;
    c.addressable = true;
    return c;
}

Caps xterm8() {
    Caps c = xterm256();
    c.foreground = "\033[3%p1%dm";
    c.background = "\033[4%p1%dm";
    c.colours = 8;
    return c;
}

// The Linux console: shifts into its line-drawing set, a reset that also
// shifts back, no invisible, and underline that does not mix with colour.
Caps linuxConsole() {
    Caps c = xterm8();
    c.lineSetOn = "\016";
    c.lineSetOff = "\017";
    c.lineSetEnable = "\033)0";
    c.reset = "\033[m\017";
    c.invisible.clear();
    c.noColourVideo = 18;
    return c;
}

// A VT100: no colour, no erase of characters, no column or row moves, no
// cursor hiding; the last cell of the screen scrolls unless wrapping is off.
Caps vt100() {
    Caps c = xterm256();
    c.foreground.clear();
    c.background.clear();
    c.colours = 0;
    c.eraseChars.clear();
    c.column.clear();
    c.row.clear();
    c.cursorHidden.clear();
    c.cursorNormal.clear();
    c.lineSetEnable = "\033(B\033)0";
    c.lineSetOn = "\016";
    c.lineSetOff = "\017";
    c.reset = "\033[m\017";
    c.invisible.clear();
    c.backColourErase = false;
    c.eatsNewline = false;
    return c;
}

// Nothing in the plain forms: strings the renderer must expand, attributes
// and colours that are not SGR numbers it could merge.
Caps unusual() {
    Caps c = xterm256();
    c.move = "\033[%i%p1%03d;%p2%03dH";
    c.column.clear();
    c.right = "\033[%p1%03dC";
    c.reset = "\033[0;10m";
    c.bold = "\033[1m\033[1m";
    c.foreground = "\033[38:5:%p1%dm";
    c.background = "\033[48:5:%p1%dm";
    c.colours = 16;
    c.eatsNewline = false;
    return c;
}

// ---- A terminal model ----

struct Cell {
    std::string text = " ";
    std::size_t at = 0;
    int fg = -1, bg = -1;
    std::uint8_t attrs = 0;
};

struct Model {
    int w = columns, h = rows;   // the terminal's size
    bool eatsNewline = true;
    std::vector<Cell> cells = std::vector<Cell>(columns * rows);
    Model() = default;
    Model(int width, int height) : w(width), h(height), cells(std::size_t(width * height)) {}
    int row = 0, column = 0;
    bool pendingWrap = false, wrap = true;
    bool g0Lines = false, g1Lines = false, shifted = false;
    int fg = -1, bg = -1;
    std::uint8_t attrs = 0;
    bool cursorShown = true;
    int scrolled = 0;

    Cell& at(int r, int c) { return cells[std::size_t(r * w + c)]; }
    void erase(int r, int c) {
        Cell& x = at(r, c);
        x = Cell{};
        x.bg = bg;
    }
    void scroll() {
        cells.erase(cells.begin(), cells.begin() + w);
        cells.resize(w * h);
        ++scrolled;
    }
    void sgr(const std::vector<std::string>& ps) {
        if (ps.empty()) {
            fg = bg = -1;
            attrs = 0;
        }
        for (std::size_t i = 0; i < ps.size(); ++i) {
            const std::string& p = ps[i];
            if (p.rfind("38:5:", 0) == 0) { fg = std::stoi(p.substr(5)); continue; }
            if (p.rfind("48:5:", 0) == 0) { bg = std::stoi(p.substr(5)); continue; }
            int n = p.empty() ? 0 : std::stoi(p);
            if (n == 0) { fg = bg = -1; attrs = 0; }
            else if (n == 1) attrs |= attr::bold;
            else if (n == 4) attrs |= attr::underline;
            else if (n == 5) attrs |= attr::blink;
            else if (n == 7) attrs |= attr::reverse;
            else if (n == 8) attrs |= attr::invisible;
            else if (n == 10) {}
            else if (n >= 30 && n <= 37) fg = n - 30;
            else if (n == 39) fg = -1;
            else if (n >= 40 && n <= 47) bg = n - 40;
            else if (n == 49) bg = -1;
            else if (n >= 90 && n <= 97) fg = n - 90 + 8;
            else if (n >= 100 && n <= 107) bg = n - 100 + 8;
            else if (n == 38 || n == 48) {
                (n == 38 ? fg : bg) = std::stoi(ps.at(i + 2));
                i += 2;
            } else ADD_FAILURE() << "SGR " << n;
        }
    }
    void put(const std::string& text) {
        if (pendingWrap && wrap) {
            pendingWrap = false;
            column = 0;
            if (++row == h) { scroll(); row = h - 1; }
        }
        Cell& x = at(row, column);
        x.text = text;
        x.at = offset;
        x.fg = fg;
        x.bg = bg;
        x.attrs = attrs;
        if (column < w - 1) ++column;
        else if (!wrap) {}
        else if (eatsNewline) pendingWrap = true;
        else {
            column = 0;
            if (++row == h) { scroll(); row = h - 1; }
        }
    }
    std::size_t offset = 0;
    void apply(const std::string& b) {
        for (std::size_t i = 0; i < b.size(); ++i) {
            offset = i;
            unsigned char ch = static_cast<unsigned char>(b[i]);
            if (ch == 0x1B) {
                char next = b.at(++i);
                if (next == '(' || next == ')') {
                    char set = b.at(++i);
                    (next == '(' ? g0Lines : g1Lines) = set == '0';
                } else if (next == 'M') {
                    if (row > 0) --row;
                    pendingWrap = false;
                } else if (next == '[') {
                    bool question = b.at(i + 1) == '?';
                    if (question) ++i;
                    std::vector<std::string> ps(1);
                    while (true) {
                        char c = b.at(++i);
                        if ((c >= '0' && c <= '9') || c == ':') ps.back() += c;
                        else if (c == ';') ps.emplace_back();
                        else {
                            if (ps.size() == 1 && ps[0].empty()) ps.clear();
                            control(c, question, ps);
                            break;
                        }
                    }
                } else ADD_FAILURE() << "ESC " << next;
            } else if (ch == '\r') { column = 0; pendingWrap = false; }
            else if (ch == '\n') { if (++row == h) { scroll(); row = h - 1; } pendingWrap = false; }
            else if (ch == '\b') { if (column > 0) --column; pendingWrap = false; }
            else if (ch == 0x0E) shifted = true;
            else if (ch == 0x0F) shifted = false;
            else if (ch >= 0x20 && ch < 0x7F) {
                bool lines = shifted ? g1Lines : g0Lines;
                put(lines ? std::string("line:") + char(ch) : std::string(1, char(ch)));
            } else if (ch >= 0xC0) {
                std::size_t n = ch >= 0xE0 ? 3 : 2;
                put(b.substr(i, n));
                i += n - 1;
            } else ADD_FAILURE() << "byte " << int(ch);
        }
    }
    void control(char c, bool question, const std::vector<std::string>& ps) {
        auto n = [&](std::size_t k, int d) { return k < ps.size() && !ps[k].empty() ? std::stoi(ps[k]) : d; };
        if (question) {
            if (c == 'l' || c == 'h') {
                for (const std::string& p : ps) {
                    if (p == "25") cursorShown = c == 'h';
                    if (p == "7") wrap = c == 'h';
                }
                return;
            }
            ADD_FAILURE() << "CSI ? " << c;
            return;
        }
        if (c != 'm' && c != 'X' && c != 'K') pendingWrap = false;
        switch (c) {
        case 'H': row = n(0, 1) - 1; column = n(1, 1) - 1; break;
        case 'd': row = n(0, 1) - 1; break;
        case 'G': column = n(0, 1) - 1; break;
        case 'A': row -= n(0, 1); break;
        case 'B': row += n(0, 1); break;
        case 'C': column += n(0, 1); break;
        case 'D': column -= n(0, 1); break;
        case 'X': for (int k = 0; k < n(0, 1) && column + k < w; ++k) erase(row, column + k); break;
        case 'K': for (int k = column; k < w; ++k) erase(row, k); break;
        case 'J': for (int k = row * w + column; k < w * h; ++k) erase(k / w, k % w); break;
        case 'm': sgr(ps); break;
        default: ADD_FAILURE() << "CSI " << c;
        }
        EXPECT_TRUE(row >= 0 && row < h && column >= 0 && column < w) << row << "," << column;
    }
};

// What a cell of the frame must look like in the model.
std::string glyphText(const Renderer& r, std::uint8_t ch) {
    const pc::term::Glyph& g = r.glyphs[ch];
    if (g.lineSet) return std::string("line:") + g.bytes[0];
    return std::string(g.bytes, g.length);
}

// The model shows the frame: every cell's glyph, and its colours and
// attributes (for a blank only what shows on one).
void expectShows(const Renderer& r, const Model& m, const Frame& f, const std::string& where) {
    EXPECT_EQ(m.scrolled, 0) << where;
    int wrong = 0;
    for (int i = 0; i < columns * rows && wrong < 3; ++i) {
        std::uint8_t ch = f.cells[i * 2], a = f.cells[i * 2 + 1];
        if (i == f.pointer) a ^= 0x77;
        Style s = pc::term::styleOf(r, a, f.blinking, f.mode);
        const Cell& c = m.cells[std::size_t((i / columns + r.originRow) * m.w + i % columns + r.originColumn)];
        std::string want = glyphText(r, ch);
        bool blank = want == " ";
        constexpr std::uint8_t onBlank = attr::underline | attr::reverse | attr::blink;
        bool ok = c.text == want && c.bg == s.bg &&
                  (blank ? (c.attrs & onBlank) == (s.attrs & onBlank) : c.fg == s.fg && c.attrs == s.attrs);
        if (!ok) {
            ++wrong;
            ADD_FAILURE() << where << ": cell " << i % columns << "," << i / columns << " shows \"" << c.text
                          << "\" " << c.fg << "/" << c.bg << "/" << int(c.attrs) << ", wanted \"" << want << "\" "
                          << int(s.fg) << "/" << int(s.bg) << "/" << int(s.attrs) << " at " << c.at;
        }
    }
    bool visible = f.cursorColumn >= 0 && f.cursorRow >= 0;
    if (visible) {
        EXPECT_EQ(m.row, f.cursorRow + r.originRow) << where;
        EXPECT_EQ(m.column, f.cursorColumn + r.originColumn) << where;
    }
    if (!r.caps.cursorHidden.empty()) {
        EXPECT_EQ(m.cursorShown, visible) << where;
    }
}

// ---- Frames ----

struct Screen {
    std::uint8_t bytes[pc::video::bytes];
    void fill(std::uint8_t ch, std::uint8_t a) {
        for (int i = 0; i < columns * rows; ++i) {
            bytes[i * 2] = ch;
            bytes[i * 2 + 1] = a;
        }
    }
    void text(int column, int row, const std::string& s, std::uint8_t a) {
        for (std::size_t k = 0; k < s.size(); ++k) {
            int i = row * columns + column + int(k);
            bytes[i * 2] = std::uint8_t(s[k]);
            bytes[i * 2 + 1] = a;
        }
    }
};

// A menu: a bar, a framed list on blue with a highlight, a status line.
Screen menu(int highlighted, int counter) {
    Screen s;
    s.fill(' ', 0x1E);
    s.text(0, 0, "    File    Edit    Adapt    Help", 0x31);
    for (int c = 33; c < columns; ++c) s.text(c, 0, " ", 0x31);
    s.text(0, 2, "\xDA", 0x1B);
    for (int c = 1; c < columns - 1; ++c) s.text(c, 2, "\xC4", 0x1B);
    s.text(columns - 1, 2, "\xBF", 0x1B);
    for (int r = 3; r < 21; ++r) {
        s.text(0, r, "\xB3", 0x1B);
        s.text(columns - 1, r, "\xB3", 0x1B);
        std::string name = "    Program " + std::to_string(r);
        name.resize(38, ' ');
        s.text(2, r, name, r == highlighted ? 0x70 : 0x1E);
    }
    std::string status = "   Wed Dec 23, 2026       MAINMENU             " + std::to_string(counter) + " of 36";
    status.resize(columns, ' ');
    s.text(0, 24, status, 0x2F);
    s.text(79, 24, "\xDB", 0x2F);
    return s;
}

// Cells changed by a fixed pseudo-random sequence: characters, attributes
// (blink, bright, every colour), runs of blanks.
void scramble(Screen& s, unsigned& seed, int changes) {
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int k = 0; k < changes; ++k) {
        int i = int(next() % (columns * rows));
        int length = int(next() % 12) + 1;
        std::uint8_t a = std::uint8_t(next());
        std::uint8_t ch = next() % 3 == 0 ? ' ' : std::uint8_t(next());
        for (int j = i; j < i + length && j < columns * rows; ++j) {
            s.bytes[j * 2] = ch == ' ' ? ' ' : std::uint8_t(ch + j - i);
            s.bytes[j * 2 + 1] = a;
        }
    }
}

int unicodeWidth(char32_t u) { return u < 0x20 ? -1 : 1; }
int lineDrawingIsWide(char32_t u) { return (u >= 0x2500 && u < 0x2600) ? 2 : u < 0x20 ? -1 : 1; }

struct Terminal {
    const char* name;
    Caps caps;
    bool utf8;
    int (*width)(char32_t);
};

std::vector<Terminal> terminals() {
    return {
        {"xterm-256color, UTF-8", xterm256(), true, unicodeWidth},
        {"xterm-256color, C locale", xterm256(), false, unicodeWidth},
        {"xterm, UTF-8 without narrow box glyphs", xterm8(), true, lineDrawingIsWide},
        {"linux", linuxConsole(), false, unicodeWidth},
        {"vt100", vt100(), false, unicodeWidth},
        {"unusual strings", unusual(), true, unicodeWidth},
    };
}

std::string update(Renderer& r, Model& m, const Frame& f) {
    std::string out;
    pc::term::render(r, f, out);
    m.apply(out);
    return out;
}

}  // namespace

TEST(OutputLayer, EveryUpdateLeavesTheTerminalShowingTheFrame) {
    struct Step {
        const char* what;
        int highlighted, counter, scrambles, pointer, cursorColumn, cursorRow;
        bool blinking;
        int mode;
        bool forget;
    };
    const Step steps[] = {
        {"first frame", 3, 1, 0, -1, -1, -1, true, 3, false},
        {"highlight moved", 4, 2, 0, -1, -1, -1, true, 3, false},
        {"pointer on a cell", 4, 2, 0, 5 * columns + 10, -1, -1, true, 3, false},
        {"cursor shown", 4, 2, 0, -1, 7, 12, true, 3, false},
        {"changes everywhere", 6, 3, 40, -1, 30, 1, true, 3, false},
        {"bright backgrounds", 6, 3, 80, 3, -1, -1, false, 3, false},
        {"monochrome attributes", 9, 4, 120, -1, 0, 24, true, 7, false},
        {"from scratch again", 9, 4, 160, -1, 79, 24, true, 3, true},
        {"more changes", 2, 5, 200, 24 * columns + 79, -1, -1, true, 3, false},
    };
    for (const Terminal& t : terminals()) {
        auto r = std::make_unique<Renderer>();
        pc::term::setUp(*r, t.caps, t.utf8, t.width);
        Model m;
        m.eatsNewline = t.caps.eatsNewline;
        m.apply(t.caps.lineSetEnable);   // as the terminal is taken
        unsigned seed = 7;
        for (const Step& s : steps) {
            Screen screen = menu(s.highlighted, s.counter);
            scramble(screen, seed, s.scrambles);
            Frame f;
            f.cells = screen.bytes;
            f.blinking = s.blinking;
            f.mode = s.mode;
            f.pointer = s.pointer;
            f.cursorColumn = s.cursorColumn;
            f.cursorRow = s.cursorRow;
            if (s.forget) pc::term::forget(*r);
            update(*r, m, f);
            expectShows(*r, m, f, std::string(t.name) + ", " + s.what);
            // Nothing changed: nothing to write.
            std::string again;
            pc::term::render(*r, f, again);
            EXPECT_EQ(again, "") << t.name << ", " << s.what;
        }
    }
}

TEST(OutputLayer, AHighlightMoveIsSmall) {
    auto r = std::make_unique<Renderer>();
    pc::term::setUp(*r, xterm256(), true, unicodeWidth);
    Model m;
    Screen before = menu(4, 2), after = menu(5, 3);
    Frame f;
    f.cells = before.bytes;
    update(*r, m, f);
    f.cells = after.bytes;
    std::string move = update(*r, m, f);
    expectShows(*r, m, f, "after the move");
    // Two rows of 38 cells and one digit: both rows' names written, their
    // blank tails erased, each colour pair in one SGR, no reset at the end.
    EXPECT_LE(move.size(), 90u) << move;
    EXPECT_EQ(move.find("\033[m"), std::string::npos) << move;
    EXPECT_NE(move.find("\033[30;47m"), std::string::npos) << move;
    EXPECT_NE(move.find("X"), std::string::npos) << move;
}

// A larger terminal shows the screen in its middle, the rest in the screen's
// background, erased where the terminal erases in colour and written as
// blanks where it does not (never its scrolling last cell); in the corner
// the rest stays as the terminal has it.
TEST(OutputLayer, InALargerTerminalTheScreenStandsInTheMiddle) {
    struct Case {
        const char* what;
        Caps caps;
        bool centred;
        int width, height, originColumn, originRow;
    };
    const Case cases[] = {
        {"erases in colour", xterm256(), true, 121, 40, 20, 7},
        {"erases in the terminal's colour", [] { Caps c = xterm256(); c.backColourErase = false; return c; }(), true,
         100, 26, 10, 0},
        {"its last cell scrolls", [] { Caps c = xterm8(); c.backColourErase = false; c.eatsNewline = false;
                                       c.wrapOff.clear(); return c; }(), true, 90, 30, 5, 2},
        {"in the corner", xterm256(), false, 121, 40, 0, 0},
    };
    for (const Case& c : cases) {
        auto r = std::make_unique<Renderer>();
        pc::term::setUp(*r, c.caps, true, unicodeWidth);
        r->centred = c.centred;
        r->width = c.width;
        r->height = c.height;
        Model m(c.width, c.height);
        m.eatsNewline = c.caps.eatsNewline;
        Frame f;
        Screen first = menu(4, 2), moved = menu(5, 3);
        f.cells = first.bytes;
        update(*r, m, f);
        EXPECT_EQ(r->originColumn, c.originColumn) << c.what;
        EXPECT_EQ(r->originRow, c.originRow) << c.what;
        expectShows(*r, m, f, std::string(c.what) + ", first frame");
        f.cells = moved.bytes;
        std::string move = update(*r, m, f);
        expectShows(*r, m, f, std::string(c.what) + ", highlight moved");
        // As small as in a terminal of the screen's size.
        if (c.caps.backColourErase) {
            EXPECT_LE(move.size(), 90u) << c.what << ": " << move;
        }
        f.cursorColumn = 30;
        f.cursorRow = 10;
        update(*r, m, f);
        expectShows(*r, m, f, std::string(c.what) + ", cursor shown");

        auto expectMargins = [&](std::uint8_t screenBackground, const std::string& where) {
            const int background = pc::term::styleOf(*r, screenBackground, true, 3).bg;
            int wrong = 0;
            for (int row = 0; row < c.height; ++row)
                for (int column = 0; column < c.width; ++column) {
                    bool inScreen = row >= c.originRow && row < c.originRow + rows && column >= c.originColumn &&
                                    column < c.originColumn + columns;
                    bool lastCell = row == c.height - 1 && column == c.width - 1;
                    if (inScreen || (lastCell && !c.caps.eatsNewline)) continue;
                    const Cell& cell = m.cells[std::size_t(row * c.width + column)];
                    int want = c.centred ? background : -1;
                    if ((cell.text != " " || cell.bg != want) && wrong++ < 3)
                        ADD_FAILURE() << c.what << ", " << where << ": margin cell " << column << "," << row
                                      << " shows " << cell.bg;
                }
        };
        expectMargins(0x1E, "the menu");
        // The screen goes dark (the blanker) and comes back: the rest follows.
        Screen dark;
        dark.fill(' ', 0x07);
        f.cells = dark.bytes;
        f.cursorColumn = f.cursorRow = -1;
        update(*r, m, f);
        expectShows(*r, m, f, std::string(c.what) + ", dark");
        expectMargins(0x07, "dark");
        f.cells = moved.bytes;
        update(*r, m, f);
        expectShows(*r, m, f, std::string(c.what) + ", back");
        expectMargins(0x1E, "back");
    }
}

TEST(OutputLayer, GlyphsFollowTheLocaleAndTheTerminal) {
    struct Case {
        const char* what;
        Caps caps;
        bool utf8;
        int (*width)(char32_t);
        std::uint8_t ch;
        std::string bytes;
        bool lineSet;
    } cases[] = {
        {"box corner in UTF-8", xterm256(), true, unicodeWidth, 0xC9, "\xE2\x95\x94", false},
        {"accented letter in UTF-8", xterm256(), true, unicodeWidth, 0x82, "\xC3\xA9", false},
        {"box corner without UTF-8", xterm256(), false, unicodeWidth, 0xC9, "l", true},
        {"box glyph the locale makes wide", xterm256(), true, lineDrawingIsWide, 0xC4, "q", true},
        {"accented letter without UTF-8", xterm256(), false, unicodeWidth, 0x82, "e", false},
        {"shade without UTF-8", xterm256(), false, unicodeWidth, 0xB1, "a", true},
        {"control glyph without UTF-8", linuxConsole(), false, unicodeWidth, 0x01, "@", false},
        {"NUL shows blank", xterm256(), true, unicodeWidth, 0x00, " ", false},
    };
    for (Case& c : cases) {
        auto r = std::make_unique<Renderer>();
        pc::term::setUp(*r, c.caps, c.utf8, c.width);
        const pc::term::Glyph& g = r->glyphs[c.ch];
        EXPECT_EQ(std::string(g.bytes, g.length), c.bytes) << c.what;
        EXPECT_EQ(g.lineSet, c.lineSet) << c.what;
    }
    // No line-drawing set at all: plain stand-ins.
    Caps bare = vt100();
    std::memset(bare.lineSet, 0, sizeof bare.lineSet);
    auto r = std::make_unique<Renderer>();
    pc::term::setUp(*r, bare, false, unicodeWidth);
    EXPECT_EQ(r->glyphs[0xC9].bytes[0], '+');
    EXPECT_FALSE(r->glyphs[0xC9].lineSet);
}

TEST(OutputLayer, StylesForTheTerminalsColours) {
    struct Case {
        const char* what;
        Caps caps;
        std::uint8_t attribute;
        bool blinking;
        int mode;
        Style want;
    } cases[] = {
        {"bright yellow on blue, 16 colours", xterm256(), 0x1E, true, 3, {11, 4, 0}},
        {"bright yellow on blue, 8 colours", xterm8(), 0x1E, true, 3, {3, 4, attr::bold}},
        {"blinking", xterm256(), 0x9F, true, 3, {15, 4, attr::blink}},
        {"bright background when blink is off", xterm256(), 0x9F, false, 3, {15, 12, 0}},
        {"monochrome underline", xterm256(), 0x01, true, 7, {7, 0, attr::underline}},
        {"monochrome reverse", xterm256(), 0x70, true, 7, {0, 7, 0}},
        {"underline left out where it does not mix with colour", linuxConsole(), 0x09, true, 7, {7, 0, attr::bold}},
        {"no colours: reverse", vt100(), 0x70, true, 7, {-1, -1, attr::reverse}},
        {"no colours: bright", vt100(), 0x0F, true, 7, {-1, -1, attr::bold}},
        {"no colours: invisible has no string on a VT100", vt100(), 0x00, true, 7, {-1, -1, 0}},
        {"colours: black on black stays colours", xterm256(), 0x00, true, 7, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto r = std::make_unique<Renderer>();
        Caps caps = c.caps;
        pc::term::setUp(*r, caps, true, unicodeWidth);
        Style s = pc::term::styleOf(*r, c.attribute, c.blinking, c.mode);
        EXPECT_EQ(int(s.fg), int(c.want.fg)) << c.what;
        EXPECT_EQ(int(s.bg), int(c.want.bg)) << c.what;
        EXPECT_EQ(int(s.attrs), int(c.want.attrs)) << c.what;
    }
}

// The description read directly gives what ncurses' own reader gives, for
// every kind of terminal ncurses' base set has (installed with it everywhere).
TEST(OutputLayer, TheDescriptionReadDirectlyIsNcursesOwn) {
    const char* names[] = {"xterm-256color", "xterm", "xterm-color", "xterm-mono", "xterm-r6", "xterm-vt220",
                           "linux", "vt100", "vt102", "vt220", "vt52", "screen", "screen-256color",
                           "screen-256color-bce", "tmux-256color", "rxvt-unicode-256color", "rxvt", "ansi",
                           "dumb", "cons25", "sun", "Eterm", "mach-color", "pcansi", "cygwin", "hurd", "wsvt25"};
    const char* saved = std::getenv("TERM");
    std::string before = saved ? saved : "";
    for (const char* name : names) {
        setenv("TERM", name, 1);
        Caps fromNcurses, direct;
        pc::term::ExtraKeys keysNcurses, keysDirect;
        ASSERT_TRUE(pc::term::readCapsWithNcurses(fromNcurses, keysNcurses)) << name;
        ASSERT_TRUE(pc::term::readCaps(direct, keysDirect)) << name;
        EXPECT_TRUE(direct == fromNcurses) << name;
        ASSERT_EQ(keysDirect.size(), keysNcurses.size()) << name;
        for (std::size_t i = 0; i < keysDirect.size(); ++i) {
            EXPECT_EQ(keysDirect[i].first, keysNcurses[i].first) << name << " key " << i;
            EXPECT_EQ(keysDirect[i].second.key, keysNcurses[i].second.key) << name << " key " << i;
            EXPECT_EQ(keysDirect[i].second.flags, keysNcurses[i].second.flags) << name << " key " << i;
        }
    }
    setenv("TERM", "no-such-terminal-anywhere", 1);
    Caps none;
    pc::term::ExtraKeys noKeys;
    EXPECT_FALSE(pc::term::readCaps(none, noKeys));
    if (saved) setenv("TERM", before.c_str(), 1);
    else unsetenv("TERM");
}
