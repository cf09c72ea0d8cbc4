#include "common/literal_words.h"

namespace menulib {

namespace {
bool isMark(char c) { return c == literalOpen || c == literalClose; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::string literalWord(std::string_view word) {
    std::string out(1, literalOpen);
    for (char c : word)
        if (!isMark(c)) out += c;
    return out + literalClose;
}

std::string literalWords(std::string_view typed) {
    std::string out;
    std::size_t i = 0;
    while (i < typed.size()) {
        if (isBlank(typed[i])) {
            out += typed[i++];
            continue;
        }
        std::size_t start = i;
        bool quoted = false;
        while (i < typed.size() && (quoted || !isBlank(typed[i]))) {
            if (typed[i] == '"') quoted = !quoted;
            ++i;
        }
        out += literalWord(typed.substr(start, i - start));
    }
    return out;
}

bool hasLiteral(std::string_view s) { return s.find(literalOpen) != std::string_view::npos; }

std::string withoutMarks(std::string_view s) {
    std::string out;
    for (char c : s)
        if (!isMark(c)) out += c;
    return out;
}

std::size_t literalEnd(std::string_view s, std::size_t at) {
    std::size_t close = s.find(literalClose, at + 1);
    return close == std::string_view::npos ? s.size() : close + 1;
}

std::size_t findOutsideLiterals(std::string_view s, char c, std::size_t from) {
    std::size_t i = from;
    while (i < s.size()) {
        if (s[i] == literalOpen) {
            i = literalEnd(s, i);
            continue;
        }
        if (s[i] == c) return i;
        ++i;
    }
    return std::string_view::npos;
}

bool hasOptionWord(std::string_view typed) {
    std::string words = literalWords(typed);
    for (std::size_t at = words.find(literalOpen); at != std::string::npos; at = words.find(literalOpen, at + 1)) {
        std::string word = argumentOf(std::string_view(words).substr(at, literalEnd(words, at) - at));
        if (word.starts_with('-') || word.starts_with('+')) return true;
    }
    return false;
}

std::string argumentOf(std::string_view literalText) {
    std::string out;
    for (char c : literalText)
        if (c != '"' && !isMark(c)) out += c;
    return out;
}

}  // namespace menulib
