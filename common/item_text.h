// The rules of an item's commands that the terminal menu and the Windows
// shell read alike: steps separated by "~", REM steps, ^questions^ and their
// answers, a link to another menu. A "~" inside typed text (between the
// literal marks of common/literal_words.h) ends no step.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace menulib {

constexpr std::size_t questionWidth = 70;
constexpr std::size_t answerWidth = 40;

// A step (its leading blanks gone) that is a remark: REM alone or followed
// by a blank or "~".
bool isRemark(std::string_view step);
// Drops every remark step, keeping the leading "~" of the run mode. A
// command of one character after them is left alone.
void removeRemarks(std::string& commands);

// The first "^"...second "^" pair: 0-based positions of both marks and the
// question between, cut to questionWidth. A lone "^" is deleted and the
// search goes on. False when no "^" is left.
bool nextQuestion(std::string& commands, std::size_t& open, std::size_t& close, std::string& question);
// A "^"..."^" pair is in the text: it asks a question when it runs.
bool asksQuestion(std::string_view text);
// What an answer keeps: answerWidth characters, trailing blanks removed.
std::string cleanAnswer(std::string_view typed);

// The length of a linked menu's name in commands (upper case, leading
// blanks and "~" gone) such as "GAMES.ZEL": 1-8 characters before ".ZEL",
// inside the first word. 0 when they link to no menu.
std::size_t menuLinkLength(std::string_view upperCommands);

}  // namespace menulib
