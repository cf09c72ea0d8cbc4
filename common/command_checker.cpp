#include "common/command_checker.h"
#include <algorithm>
#include "common/processor_words.h"
#include "common/text.h"

namespace menulib {

namespace {

bool isLetter(char c) {
    char u = upperAscii(c);
    return u >= 'A' && u <= 'Z';
}

// "X:" in front of a longer text.
bool hasDrive(std::string_view s) { return s.size() > 2 && s[1] == ':' && isLetter(s[0]); }

bool startsWithCd(std::string_view s) {
    return s.size() > 2 && upperAscii(s[0]) == 'C' && upperAscii(s[1]) == 'D' && (s[2] == ' ' || s[2] == '\\');
}

// 1-based position of the last of chars within the first w characters; 0 if none.
std::size_t lastWithin(std::string_view s, std::size_t w, const char* chars) {
    std::size_t at = s.substr(0, w).find_last_of(chars);
    return at == std::string_view::npos ? 0 : at + 1;
}

std::string_view fileNameOf(std::string_view path) {
    std::size_t at = path.find_last_of(":\\");
    return at == std::string_view::npos ? path : path.substr(at + 1);
}

bool endsWithSuffix(std::string_view word, const CommandRules& rules) {
    std::string u = upperAscii(word);
    for (std::string_view suffix : rules.suffixes)
        if (u.size() > suffix.size() && u.ends_with(suffix)) return true;
    return false;
}

// One name, exactly as given: the current directory, then each directory of the list.
bool findAlong(const CommandRules& rules, const std::string& name, std::string_view directories, std::string& full) {
    if (rules.findFile("", name, full)) return true;
    std::size_t start = 0;
    while (start <= directories.size()) {
        std::size_t end = directories.find(';', start);
        if (end == std::string_view::npos) end = directories.size();
        std::string_view dir = directories.substr(start, end - start);
        if (!dir.empty() && rules.findFile(dir, name, full)) return true;
        start = end + 1;
    }
    return false;
}

std::string findBareWord(const CommandRules& rules, std::string_view word) {
    if (rules.skipProcessorWords && isProcessorWord(word)) return {};
    return findProgram(rules, word, rules.searchPath());
}

// A quoted path as the first word ("C:\MY DIR\PROG.EXE" /X): its folder
// becomes current as for any other path, in quotes where it has a blank:
// C:~CD "\MY DIR"~PROG.EXE /X.
bool quotedExplicitForm(std::string& c) {
    std::size_t close = c.find('"', 1);
    if (close == std::string::npos) return false;
    std::string path = c.substr(1, close - 1), rest = c.substr(close + 1);
    std::size_t slash = path.find_last_of('\\');
    bool drive = path.size() > 1 && path[1] == ':' && isLetter(path[0]);
    if (slash == std::string::npos && !drive) return false;
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string name = path.substr(slash == std::string::npos ? 2 : slash + 1);
    std::string out;
    if (drive) {
        out = path.substr(0, 2) + "~";
        if (!dir.empty()) dir.erase(0, 2);
    }
    if (slash != std::string::npos) out += "CD " + quotedIfBlank(dir.empty() ? std::string("\\") : dir) + "~";
    c = out + quotedIfBlank(name) + rest;
    return true;
}

}  // namespace

std::string findProgram(const CommandRules& rules, std::string_view name, std::string_view directories) {
    if (name.empty()) return {};
    std::string full;
    if (findAlong(rules, std::string(name), directories, full)) return full;
    for (std::string_view suffix : rules.suffixes)
        if (findAlong(rules, std::string(name) + std::string(suffix), directories, full)) return full;
    return {};
}

bool normalizeCommand(std::string& text, const CommandRules& rules) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '~')) text.pop_back();
    text.erase(0, std::min(text.size(), text.find_first_not_of("~ ")));
    if (text.starts_with('"')) return text.size() >= 3 && text[2] != ' ' && quotedExplicitForm(text);

    std::size_t w = std::size_t(firstWordLength(text));
    bool drive = hasDrive(text);
    std::size_t slash = lastWithin(text, w, "\\");
    bool explicitForm = (drive && text[2] == '~') || (text.size() > 2 && text[2] == ' ') || startsWithCd(text);
    if (explicitForm || w == 0) return false;
    if (slash == 0 && !drive) {
        std::string found = findBareWord(rules, std::string_view(text).substr(0, w));
        if (found.empty()) return false;
        if (rules.fullPath) found = rules.fullPath(found);
        if (found.empty()) return false;
        text = found + text.substr(w);
        w = std::size_t(firstWordLength(text));
        drive = hasDrive(text);
        slash = lastWithin(text, w, "\\");
    }
    if (slash > 0) {
        text[slash - 1] = '~';
        if (drive) {
            text.insert(2, "~CD ");
            if (text.size() > 6 && text[6] == '~') text[5] = '\\';
        } else {
            text.insert(0, "CD ");
            if (text.size() > 3 && text[3] == '~') text[2] = '\\';
        }
    } else if (drive) {
        text.insert(2, "~");
    }
    return true;
}

PartCheck checkCommandPart(std::string& text, bool& mustExist, const CommandRules& rules) {
    text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
    while (!text.empty() && text.back() == '~') text.pop_back();
    if (text.empty()) return PartCheck::empty;

    // A quoted program word holds blanks; the rest is the same.
    const bool quoted = text[0] == '"' && text.find('"', 1) != std::string::npos;
    std::size_t w = std::size_t(quoted ? commandWordLength(text) : firstWordLength(text));
    std::string word = quoted ? text.substr(1, w - 2) : text.substr(0, w);
    if (!quoted && w == 2 && text[1] == ':' && isLetter(text[0])) {
        text = rules.quotedBlanksStay ? removeBlanksOutsideQuotes(text) : removeSpaces(text);
        return PartCheck::drive;
    }
    if (!quoted && startsWithCd(text)) {
        text = rules.quotedBlanksStay ? removeBlanksOutsideQuotes(text) : removeSpaces(text);
        return PartCheck::cd;
    }
    std::size_t p = lastWithin(word, word.size(), "\\:");
    if (p == 1 && word[0] == ':') return PartCheck::plain;   // a label

    std::string rest = text.substr(w);
    auto rebuilt = [&](const std::string& program) { return (quoted ? quotedIfBlank(program) : program) + rest; };
    if (p > 0) {
        // The directory the word names, without its last '\' unless that
        // leaves the root ("\" or "C:\").
        std::string dir = word.substr(0, p);
        bool root = dir == "\\" || (dir.size() == 3 && dir[1] == ':');
        if (dir.back() == '\\' && !root) dir.pop_back();
        std::string found = findProgram(rules, std::string_view(word).substr(p), dir);
        if (found.empty()) return PartCheck::missing;
        text = rebuilt(word.substr(0, p) + std::string(fileNameOf(found)));
        return PartCheck::found;
    }
    bool must = mustExist;
    mustExist = false;
    if (endsWithSuffix(word, rules)) must = true;
    std::string found = findBareWord(rules, word);
    if (found.empty()) return must ? PartCheck::missing : PartCheck::plain;
    text = rebuilt(std::string(fileNameOf(found)));
    return PartCheck::found;
}

}  // namespace menulib
