#include "wincommon/text_helpers.h"

#include "common/menu_format.h"

int charPos(char c, std::string_view s) {
    std::size_t at = s.find(c);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string removeSpaces(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

std::string upperCase(std::string_view s) { return upperAscii(s); }

std::string makeString(char c, int count) {
    return count > 0 ? std::string(static_cast<std::size_t>(count), c) : std::string();
}

std::string intToText(std::int32_t value) { return std::to_string(value); }

int firstWordLength(std::string_view s) {
    std::size_t at = s.find_first_of("~ /");
    return static_cast<int>(at == std::string_view::npos ? s.size() : at);
}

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

std::vector<std::string> splitArguments(std::string_view tail) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < tail.size()) {
        while (i < tail.size() && (tail[i] == ' ' || tail[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < tail.size() && tail[i] != ' ' && tail[i] != '\t') ++i;
        if (i > start) words.emplace_back(tail.substr(start, i - start));
    }
    return words;
}
