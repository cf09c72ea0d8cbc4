#include "common/processor_words.h"
#include <cctype>
#include "common/literal_words.h"
#include "common/text.h"

namespace menulib {

ProcessorWord processorWord(std::string_view word) {
    struct Name {
        std::string_view name;
        ProcessorWord word;
    };
    static constexpr Name names[] = {
        {"REM", ProcessorWord::rem},       {"ECHO", ProcessorWord::echo},     {"CLS", ProcessorWord::cls},
        {"CD", ProcessorWord::cd},         {"CHDIR", ProcessorWord::cd},      {"CALL", ProcessorWord::call},
        {"COMMAND", ProcessorWord::command}, {"EXIT", ProcessorWord::exit},   {"PROMPT", ProcessorWord::prompt},
        {"SET", ProcessorWord::set},       {"PAUSE", ProcessorWord::pause},
        {"IF", ProcessorWord::ifWord},     {"GOTO", ProcessorWord::gotoWord}, {"FOR", ProcessorWord::forWord},
        {"SHIFT", ProcessorWord::shift},   {"TYPE", ProcessorWord::type},     {"COPY", ProcessorWord::copy},
        {"DEL", ProcessorWord::del},       {"ERASE", ProcessorWord::del},     {"REN", ProcessorWord::ren},
        {"RENAME", ProcessorWord::ren},    {"MD", ProcessorWord::md},         {"MKDIR", ProcessorWord::md},
        {"RD", ProcessorWord::rd},         {"RMDIR", ProcessorWord::rd},      {"DIR", ProcessorWord::dir},
        {"VER", ProcessorWord::ver},       {"VOL", ProcessorWord::vol},       {"PATH", ProcessorWord::path},
    };
    if (word.size() > 7) return ProcessorWord::none;
    std::string u = upperAscii(word);
    for (const Name& n : names)
        if (u == n.name) return n.word;
    return ProcessorWord::none;
}

bool isShellWord(std::string_view word) {
    static constexpr std::string_view shellWords[] = {
        "if", "then", "else", "elif", "fi", "case", "esac", "for", "while", "until", "do", "done",
        "{", "}", "!", "[[", "export", "unset", "readonly", ".", ":", "eval", "exec", "return",
        "shift", "trap", "times", "type", "command", "alias", "unalias", "ulimit", "umask", "wait",
        "read", "getopts", "hash", "jobs", "fg", "bg", "local", "source", "break", "continue",
    };
    for (std::string_view s : shellWords)
        if (word == s) return true;
    return false;
}

bool isShellAssignment(std::string_view s) {
    std::size_t n = 0;
    while (n < s.size() && (std::isalnum(static_cast<unsigned char>(s[n])) || s[n] == '_')) ++n;
    return n > 0 && !std::isdigit(static_cast<unsigned char>(s[0])) && n < s.size() && s[n] == '=';
}

namespace {

bool isAsciiAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
// A character of a DOS path's name or drive; typed text stands for a name too.
bool isPathChar(char c) {
    return isAsciiAlnum(c) || static_cast<unsigned char>(c) >= 0x80 || c == literalClose ||
           std::string_view("._-~:").find(c) != std::string_view::npos;
}

// The word that ends at s[at] is a DOS path: a drive (C:) or one with a
// separator (C:\SRC, ..\DIR, \DIR).
bool endsDosPath(std::string_view s, std::size_t at) {
    std::size_t from = at;
    while (from > 0 && s[from - 1] != literalClose && (s[from - 1] == '\\' || isPathChar(s[from - 1]))) --from;
    if (from > 0 && std::string_view(" \t\n;&|()<>=").find(s[from - 1]) == std::string_view::npos) return false;
    std::string_view word = s.substr(from, at - from);
    bool drive = word.size() >= 2 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':';
    return drive || word.find('\\') != std::string_view::npos;
}

}  // namespace

bool backslashQuotes(std::string_view s, std::size_t at) {
    if (at + 1 >= s.size()) return false;
    char n = s[at + 1];
    if (n == literalOpen || n == literalClose) return false;
    // The shell's syntax wherever it stands.
    if (std::string_view("\n'\"\\$`|&;<>()").find(n) != std::string_view::npos) return true;
    // A path's last separator before a blank: C:\ D:\, XCOPY C:\SRC\ D:\DST.
    if (n == ' ' || n == '\t') return !endsDosPath(s, at);
    // The shell's only in some places (globs, #, ~, !, braces), and a DOS
    // path may hold them after its separator: C:\DATA\*.*, PROGRA~1\?.TXT.
    if (std::string_view("*?[#~!{}").find(n) != std::string_view::npos) return at == 0 || !isPathChar(s[at - 1]);
    return false;
}

bool plainWords(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == literalOpen) {
            i = literalEnd(s, i) - 1;
            continue;
        }
        if (std::string_view("|&;<>()$`\"'*?[#~\n").find(s[i]) != std::string_view::npos) return false;
        if (s[i] == '\\' && backslashQuotes(s, i)) return false;
    }
    return true;
}

}  // namespace menulib
