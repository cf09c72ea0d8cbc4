// Kept apart: term.h defines macros (lines, columns, ...) that clash with
// ordinary names elsewhere.
#include "pc/terminal/terminfo.h"
#include "common/text.h"
#include <curses.h>
#include <term.h>
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace menulib;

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
    // By name in a sorted copy of the order: a description has a few hundred strings.
    static const auto sorted = [] {
        std::array<int, namedKeys> order;
        for (int i = 0; i < namedKeys; ++i) order[std::size_t(i)] = i;
        std::sort(order.begin(), order.end(), [](int a, int b) { return std::strcmp(keyNames[a], keyNames[b]) < 0; });
        return order;
    }();
    auto at = std::lower_bound(sorted.begin(), sorted.end(), name,
                               [](int i, const char* n) { return std::strcmp(keyNames[i], n) < 0; });
    return at != sorted.end() && std::strcmp(keyNames[*at], name) == 0 ? *at : -1;
}

// The keys among the description's strings, each given with its name.
struct Named {
    const char* name;
    const char* value;
};

// forEach(visit) calls visit(name, value) for each of the description's strings.
template <class ForEach>
void keysFrom(const ForEach& forEach, ExtraKeys& keys) {
    keys.clear();
    // The shifted function keys are numbered F13 and up only where the
    // description says so reliably (xterm's and the Linux console's).
    const char* t = std::getenv("TERM");
    bool numbered = t && (std::strncmp(t, "xterm", 5) == 0 || std::strncmp(t, "linux", 5) == 0);
    const char* found[namedKeys + functionKeys] = {};
    const char* names[namedKeys + functionKeys] = {};
    forEach([&](const char* name, const char* s) {
        if (!name || !present(s) || s[0] != '\033' || !s[1]) return;
        int place = keyPlace(name, numbered ? functionKeys : 12);
        if (place < 0 || found[place]) return;
        found[place] = s;
        names[place] = name;
    });
    for (int i = 0; i < namedKeys + functionKeys; ++i) {
        if (!found[i]) continue;
        InputEvent e = terminfoKey(names[i]);
        if (e.kind == InputEvent::Kind::key) keys.emplace_back(found[i], e);
    }
}

// term.h's names for the description's fields, on any record with Booleans,
// Numbers and Strings arrays in the compiled order: ncurses' own, or ours.
#undef CUR
#define CUR source.

template <class Source>
void fill(Caps& c, const Source& source) {
    c = Caps{};
    c.ringBell = string(bell);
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
}

#undef CUR

// ---- The compiled description, read directly ----
// ncurses' own reader converts and copies the whole entry; this takes only
// what the program uses. Anything it does not understand goes to ncurses.

struct Entry {
    std::string bytes;                 // the file
    std::vector<signed char> Booleans = std::vector<signed char>(BOOLCOUNT, 0);
    std::vector<int> Numbers = std::vector<int>(NUMCOUNT, -1);
    std::vector<const char*> Strings = std::vector<const char*>(STRCOUNT, nullptr);
    std::vector<Named> extended;       // extended strings with their names
};

int word(const std::string& b, std::size_t at) {
    int v = static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
    return v >= 0x8000 ? v - 0x10000 : v;
}

int longWord(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(b[at + std::size_t(k)]);
    return static_cast<int>(v);
}

// Offsets into a string table as pointers; false when one points outside it.
bool strings(const std::string& b, std::size_t offsets, int count, std::size_t table, std::size_t size,
             std::vector<const char*>& out, std::size_t* end = nullptr) {
    out.assign(std::size_t(count), nullptr);
    for (int i = 0; i < count; ++i) {
        int o = word(b, offsets + 2 * std::size_t(i));
        if (o < 0) continue;   // absent or cancelled
        if (std::size_t(o) >= size) return false;
        const char* s = b.data() + table + std::size_t(o);
        std::size_t n = strnlen(s, size - std::size_t(o));
        if (n == size - std::size_t(o)) return false;   // no end inside the table
        out[std::size_t(i)] = s;
        if (end && std::size_t(o) + n + 1 > *end) *end = std::size_t(o) + n + 1;
    }
    return true;
}

bool parse(Entry& e) {
    const std::string& b = e.bytes;
    if (b.size() < 12) return false;
    int magic = word(b, 0);
    std::size_t numberSize = magic == 0432 ? 2 : magic == 01036 ? 4 : 0;
    if (!numberSize) return false;
    int namesSize = word(b, 2), bools = word(b, 4), nums = word(b, 6), strs = word(b, 8), tableSize = word(b, 10);
    if (namesSize < 0 || bools < 0 || nums < 0 || strs < 0 || tableSize < 0) return false;
    std::size_t at = 12 + std::size_t(namesSize);
    std::size_t boolsAt = at;
    at += std::size_t(bools);
    if (at % 2) ++at;
    std::size_t numsAt = at;
    at += std::size_t(nums) * numberSize;
    std::size_t offsetsAt = at;
    at += std::size_t(strs) * 2;
    std::size_t tableAt = at;
    at += std::size_t(tableSize);
    if (at > b.size()) return false;
    for (int i = 0; i < bools && i < BOOLCOUNT; ++i) e.Booleans[std::size_t(i)] = static_cast<signed char>(b[boolsAt + std::size_t(i)]);
    for (int i = 0; i < nums && i < NUMCOUNT; ++i)
        e.Numbers[std::size_t(i)] = numberSize == 2 ? word(b, numsAt + 2 * std::size_t(i)) : longWord(b, numsAt + 4 * std::size_t(i));
    std::vector<const char*> standard;
    if (!strings(b, offsetsAt, strs, tableAt, std::size_t(tableSize), standard)) return false;
    for (int i = 0; i < strs && i < STRCOUNT; ++i) e.Strings[std::size_t(i)] = standard[std::size_t(i)];

    // The extended capabilities: only their strings and names are used.
    if (at % 2) ++at;
    if (at + 10 > b.size()) return true;   // none
    int extBools = word(b, at), extNums = word(b, at + 2), extStrs = word(b, at + 4), extTable = word(b, at + 8);
    if (extBools < 0 || extNums < 0 || extStrs < 0 || extTable < 0) return false;
    at += 10;
    at += std::size_t(extBools);
    if (at % 2) ++at;
    at += std::size_t(extNums) * numberSize;
    std::size_t extOffsets = at;
    int names = extBools + extNums + extStrs;
    at += std::size_t(extStrs + names) * 2;
    std::size_t extTableAt = at;
    if (at + std::size_t(extTable) > b.size()) return false;
    std::vector<const char*> values, nameList;
    std::size_t valuesEnd = 0;
    if (!strings(b, extOffsets, extStrs, extTableAt, std::size_t(extTable), values, &valuesEnd)) return false;
    // The names follow the values in the table.
    if (valuesEnd > std::size_t(extTable)) return false;
    if (!strings(b, extOffsets + 2 * std::size_t(extStrs), names, extTableAt + valuesEnd,
                 std::size_t(extTable) - valuesEnd, nameList))
        return false;
    for (int i = 0; i < extStrs; ++i)
        e.extended.push_back({nameList[std::size_t(extBools + extNums + i)], values[std::size_t(i)]});
    return true;
}

bool readFile(const std::string& path, std::string& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[8192];
    bytes.clear();
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buf, std::size_t(n));
        if (bytes.size() > (1u << 20)) break;
    }
    ::close(fd);
    return !bytes.empty();
}

// The places ncurses looks, in its order: $TERMINFO, ~/.terminfo,
// $TERMINFO_DIRS (an empty entry standing for the system's), the system's.
bool findEntry(const char* name, Entry& e) {
    if (!name || !*name || std::strchr(name, '/') || std::strcmp(name, "..") == 0) return false;
    static const char* const system[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
    std::vector<std::string> dirs;
    // As ncurses, no say for the environment in a program running with others' rights.
    bool environment = ::getuid() == ::geteuid() && ::getgid() == ::getegid();
    const char* d = environment ? std::getenv("TERMINFO") : nullptr;
    if (d && *d) dirs.push_back(d);
    const char* h = environment ? std::getenv("HOME") : nullptr;
    if (h && *h) dirs.push_back(std::string(h) + "/.terminfo");
    bool systemListed = false;
    const char* list = environment ? std::getenv("TERMINFO_DIRS") : nullptr;
    if (list && *list) {
        for (const std::string& d : splitAt(list, ':')) {
            if (d.empty()) {
                for (const char* s : system) dirs.push_back(s);
                systemListed = true;
            } else dirs.push_back(d);
        }
    }
    if (!systemListed)
        for (const char* s : system) dirs.push_back(s);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name[0]));
    for (const std::string& d : dirs) {
        for (const std::string& sub : {std::string(1, name[0]), std::string(hex)}) {
            if (readFile(d + "/" + sub + "/" + name, e.bytes)) return parse(e);
        }
    }
    return false;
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

namespace {

void capsOf(const Entry& e, Caps& c, ExtraKeys& keys) {
    fill(c, e);
    keysFrom(
        [&](const auto& visit) {
            for (int i = 0; i < STRCOUNT; ++i) visit(strnames[i], e.Strings[std::size_t(i)]);
            for (const Named& n : e.extended) visit(n.name, n.value);
        },
        keys);
}

}  // namespace

bool readCaps(Caps& c, ExtraKeys& keys) {
    auto entry = std::make_unique<Entry>();
    const char* name = std::getenv("TERM");
    if (findEntry(name, *entry)) {
        capsOf(*entry, c, keys);
        return true;
    }
    return readCapsWithNcurses(c, keys);
}

bool capsFromCompiled(std::string bytes, Caps& c, ExtraKeys& keys) {
    auto entry = std::make_unique<Entry>();
    entry->bytes = std::move(bytes);
    if (!parse(*entry)) return false;
    capsOf(*entry, c, keys);
    return true;
}

bool readCapsWithNcurses(Caps& c, ExtraKeys& keys) {
    int err = 0;
    // Each call makes a new description; the one before is ours to free.
    if (cur_term) del_curterm(cur_term);
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) return false;
    const TERMTYPE& t = *reinterpret_cast<const TERMTYPE*>(cur_term);
    fill(c, t);
    keysFrom(
        [&](const auto& visit) {
            int standard = t.num_Strings - t.ext_Strings;
            for (int i = 0; i < t.num_Strings; ++i)
                visit(i < standard ? (i < STRCOUNT ? strnames[i] : nullptr)
                                   : t.ext_Names[t.ext_Booleans + t.ext_Numbers + (i - standard)],
                      t.Strings[i]);
        },
        keys);
    return true;
}

}  // namespace pc::term
