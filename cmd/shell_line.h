// The text a batch line hands to /bin/sh -c. What the author wrote is shell
// syntax; what the user typed (literal words, common/literal_words.h) never
// enters that text: each typed word becomes a positional parameter, and where
// it stood the line holds a reference to it, quoted for the place it stands
// (unquoted: "${N}", one argument; in double quotes, ${...}, $((...)) or an
// unquoted here document: ${N}; in single quotes: '"${N}"'). The shell
// expands a reference without reading what it holds as syntax.
//
// The author's text reaches the shell as written, with two DOS habits kept: a
// backslash outside quotes that is a path's separator (C:\DIR\FILE, not a\ b
// nor a\'b: menulib::backslashQuotes) stays a backslash, NUL as a redirection
// target is /dev/null.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zelcmd {

struct ShellLine {
    std::string text;                  // for /bin/sh -c
    std::vector<std::string> pieces;   // $1, $2, ... in order; no mark bytes
};

// lead: words put first, each one argument and a parameter too (a program's
// host path, its own arguments).
ShellLine shellLine(std::string_view marked, const std::vector<std::string>& lead = {});

// /bin/sh -c text, $0, the pieces.
std::vector<std::string> shellArgv(const ShellLine& line);

}  // namespace zelcmd
