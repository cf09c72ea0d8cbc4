#include "wincommon/text_helpers.h"

#include "common/menu_format.h"

namespace wincommon {

using namespace menulib;

std::string makeString(char c, int count) {
    return count > 0 ? std::string(static_cast<std::size_t>(count), c) : std::string();
}

std::string intToText(std::int32_t value) { return std::to_string(value); }

void toCString(std::string_view s, char* buffer, std::size_t size) {
    if (size == 0) return;
    std::size_t n = s.size() < size - 1 ? s.size() : size - 1;
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
}

Text fromCString(const char* s) {
    Text out;
    if (!s) return out;
    std::size_t n = 0;
    while (n < Text::capacity() && s[n] != '\0') ++n;
    out.assign(std::string_view(s, n));
    return out;
}

std::vector<std::string> splitArguments(std::string_view tail) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < tail.size()) {
        while (i < tail.size() && (tail[i] == ' ' || tail[i] == '\t')) ++i;
        std::size_t start = i;
        bool quoted = false;
        while (i < tail.size() && (quoted || (tail[i] != ' ' && tail[i] != '\t'))) {
            if (tail[i] == '"') quoted = !quoted;
            ++i;
        }
        if (i > start) words.emplace_back(tail.substr(start, i - start));
    }
    return words;
}

std::string fileExtension(std::string_view path) {
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos) return "";
    return upperCase(path.substr(dot + 1, 3));
}

bool isProgramExtension(std::string_view e) { return e == "EXE" || e == "COM" || e == "BAT" || e == "PIF"; }

}  // namespace wincommon
