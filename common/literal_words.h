// Text a user types at run time (the answer to a question, a batch file's
// %0..%9) is data, never shell syntax. It travels through the batch file as
// literal words: each word between two control bytes that the line editor
// cannot produce. The command processor hands a literal word to a program as
// one argument (double quotes in it only group, as a DOS program's start-up
// code reads them) and to its own commands (ECHO, CD, SET...) as the text.
#pragma once
#include <string>
#include <string_view>

namespace menulib {

constexpr char literalOpen = '\x02';
constexpr char literalClose = '\x03';

// The typed text split at blanks (a double-quoted part stays in its word),
// each word marked as literal; blanks between words are kept.
std::string literalWords(std::string_view typed);
// One word marked as literal, whatever it holds.
std::string literalWord(std::string_view word);

bool hasLiteral(std::string_view s);
// The text with the marks taken out: what the user typed.
std::string withoutMarks(std::string_view s);
// s[at] opens a literal: the position just after its close.
std::size_t literalEnd(std::string_view s, std::size_t at);
// The first c at or after from that is not inside a literal (npos if none).
std::size_t findOutsideLiterals(std::string_view s, char c, std::size_t from = 0);
// The argument a literal's text becomes: double quotes removed.
std::string argumentOf(std::string_view literalText);
// Some word of the typed text, as it reaches a program, begins with '-' or
// '+' (vim, less and more take "+command" as an option too).
bool hasOptionWord(std::string_view typed);

}  // namespace menulib
