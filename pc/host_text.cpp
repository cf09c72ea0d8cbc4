#include "pc/host_text.h"
#include <cstdlib>
#include <strings.h>
#include "common/cp437.h"

using namespace menulib;

namespace pc::text {
namespace {

bool highBytes(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

bool namesUtf8(const char* locale) {
    std::string_view l(locale);
    std::size_t dot = l.find('.');
    if (dot == std::string_view::npos) return false;
    std::string_view set = l.substr(dot + 1);
    set = set.substr(0, set.find('@'));
    return (set.size() == 5 && strncasecmp(set.data(), "UTF-8", 5) == 0) ||
           (set.size() == 4 && strncasecmp(set.data(), "UTF8", 4) == 0);
}

}  // namespace

bool hostIsUtf8() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != '\0') return namesUtf8(v);
    }
    return false;
}

// Run by run of bytes above 0x7F: a UTF-8 character is such a run, a CP437
// letter one byte of one, so a text may hold both (a host name kept as it
// was beside a typed é).
std::string hostTextOf(std::string_view dosText) {
    if (!highBytes(dosText) || !hostIsUtf8()) return std::string(dosText);
    std::string out;
    for (std::size_t i = 0; i < dosText.size();) {
        if (static_cast<unsigned char>(dosText[i]) < 0x80) {
            out += dosText[i++];
            continue;
        }
        std::size_t end = i;
        while (end < dosText.size() && static_cast<unsigned char>(dosText[end]) >= 0x80) ++end;
        std::string_view run = dosText.substr(i, end - i);
        out += isUtf8(run) ? std::string(run) : cp437ToUtf8(run);
        i = end;
    }
    return out;
}

std::string dosTextOf(std::string_view hostText) {
    std::string out;
    if (!highBytes(hostText) || !hostIsUtf8() || !cp437FromUtf8Exactly(hostText, out)) return std::string(hostText);
    for (char c : out)
        if (static_cast<unsigned char>(c) < 0x20) return std::string(hostText);   // no control bytes (the marks among them)
    return out;
}

}  // namespace pc::text
