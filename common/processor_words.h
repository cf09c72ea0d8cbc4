// The words the command processor carries out itself. zelcmd runs them; the
// menu program's launcher never looks for a program of such a name (a host
// program like /usr/bin/echo would never run for them).
#pragma once
#include <cstdint>
#include <string_view>

namespace menulib {

enum class ProcessorWord : std::uint8_t {
    none, rem, echo, cls, cd, call, command, exit, prompt, set, pause,
    // the batch reader's own (cmd/batch.h)
    ifWord, gotoWord, forWord, shift,
    // the file commands (cmd/file_commands.h)
    type, copy, del, ren, md, rd, dir, ver, vol, path,
};

// The word, in any case ("chdir" is cd); none for every other word.
ProcessorWord processorWord(std::string_view word);
inline bool isProcessorWord(std::string_view word) { return processorWord(word) != ProcessorWord::none; }

// Words the POSIX shell carries out itself (if, export, "."...): zelcmd hands
// a line beginning with one to the shell when no program of that name is
// found, so an item's line that begins with one needs no program.
bool isShellWord(std::string_view word);
// NAME=value at the start of a line: a shell assignment.
bool isShellAssignment(std::string_view line);

// The backslash at s[at], outside quotes: true where it quotes the next
// character as the shell reads it (a\ b, a\'b, \$HOME, \\, \*.c), false
// where it is a DOS path's separator and stays a backslash (C:\DIR\PROG.EXE,
// DATA\*.*, C:\ at the end, before typed text). Before a character the shell
// takes as it is, its backslash would only be dropped: that one is the path's.
bool backslashQuotes(std::string_view s, std::size_t at);
// Nothing outside the typed words is the shell's (quoting, expansion, globs,
// operators, a backslash that quotes): the words, split at blanks, need no shell.
bool plainWords(std::string_view s);

}  // namespace menulib
