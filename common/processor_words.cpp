#include "common/processor_words.h"
#include <cctype>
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

}  // namespace menulib
