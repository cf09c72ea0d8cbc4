#include "common/text.h"

namespace menulib {

std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upperAscii(c);
    return out;
}

std::string removeSpaces(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

std::string removeBlanksOutsideQuotes(std::string_view s) {
    std::string out;
    bool quoted = false;
    for (char c : s) {
        if (c == '"') quoted = !quoted;
        if (c != ' ' || quoted) out += c;
    }
    return out;
}

int firstWordLength(std::string_view s) {
    std::size_t at = s.find_first_of("~ /");
    return static_cast<int>(at == std::string_view::npos ? s.size() : at);
}

std::string quotedIfBlank(std::string_view path) {
    if (path.find(' ') == std::string_view::npos) return std::string(path);
    return "\"" + std::string(path) + "\"";
}

std::string unquoted(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return std::string(s.substr(1, s.size() - 2));
    return std::string(s);
}

int commandWordLength(std::string_view s) {
    if (s.starts_with('"')) {
        std::size_t close = s.find('"', 1);
        if (close != std::string_view::npos) return static_cast<int>(close + 1);
    }
    return firstWordLength(s);
}

int charPosition(char c, std::string_view s) {
    std::size_t at = s.find(c);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool textToInt(std::string_view s, int& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        if (v > 32768) return false;
    }
    if (negative) v = -v;
    if (v > 32767) return false;
    value = static_cast<int>(v);
    return true;
}

std::vector<std::string> splitAt(std::string_view s, char separator) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    for (;;) {
        std::size_t j = s.find(separator, i);
        if (j == std::string_view::npos) {
            parts.emplace_back(s.substr(i));
            return parts;
        }
        parts.emplace_back(s.substr(i, j - i));
        i = j + 1;
    }
}

}  // namespace menulib
