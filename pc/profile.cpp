// The machine profile: DOSPC "key=value" words over defaults.
#include "pc/profile.h"
#include <charconv>
#include <string>

namespace pc {
namespace {

Profile current;

std::string lowered(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return r;
}

bool number(std::string_view s, std::uint32_t& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// "5.0", "3.20", "3.3" (= 3.30, as DOS counts its minor version), "6".
bool dosVersion(std::string_view s, std::uint8_t& major, std::uint8_t& minor) {
    auto dot = s.find('.');
    std::uint32_t ma = 0, mi = 0;
    if (!number(s.substr(0, dot), ma) || ma < 1 || ma > 99) return false;
    if (dot != std::string_view::npos) {
        std::string_view m = s.substr(dot + 1);
        if (m.size() > 2 || !number(m, mi)) return false;
        if (m.size() == 1) mi *= 10;
    }
    major = std::uint8_t(ma);
    minor = std::uint8_t(mi);
    return true;
}

}  // namespace

Profile parseProfile(std::string_view text, Profile p, std::string* badWord) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
        std::string_view original = text.substr(i, j - i);
        std::string word = lowered(original);
        i = j;
        if (word.empty()) continue;
        auto eq = word.find('=');
        std::string key = eq == std::string::npos ? word : word.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
        std::uint32_t n = 0;
        bool understood = true;
        if (eq == std::string::npos) {
            understood = false;
        } else if (key == "dos") {
            understood = dosVersion(value, p.dosMajor, p.dosMinor);
        } else if (key == "display") {
            if (value == "vga") p.display = Display::vga;
            else if (value == "ega") p.display = Display::ega;
            else if (value == "cga") p.display = Display::cga;
            else if (value == "mono") p.display = Display::mono;
            else understood = false;
        } else if (key == "mouse") {
            if (value == "on") p.mouse = true;
            else if (value == "off") p.mouse = false;
            else understood = false;
        } else if (key == "screen") {
            if (value == "centre" || value == "center") p.screen = ScreenPlace::centre;
            else if (value == "corner") p.screen = ScreenPlace::corner;
            else understood = false;
        } else if (key == "ems") {
            if (number(value, n) && n <= 32768) p.emsKB = n;
            else understood = false;
        } else if (key == "mem") {
            if (number(value, n) && n <= 1024) p.memKB = n;
            else understood = false;
        } else if (key == "blankunit") {
            if (number(value, n) && n >= 1 && n <= 15) p.blankUnitSeconds = std::uint8_t(n);
            else understood = false;
        } else {
            understood = false;
        }
        if (!understood && badWord && badWord->empty()) *badWord = std::string(original);
    }
    return p;
}

const Profile& profile() { return current; }
void setProfile(const Profile& p) { current = p; }

}  // namespace pc
