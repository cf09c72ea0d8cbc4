// The command checker of an item's commands, one set of rules for the menu
// program's launcher, the Windows shell and the Windows editor. An item's
// commands are parts separated by '~'. A caller
//   1. runs normalizeCommand() on the whole command: a first word that names
//      a program by a path, or one found along the search path, becomes the
//      explicit form drive ~ CD directory ~ program (C:\WP\WP.EXE /X becomes
//      C:~CD \WP~WP.EXE /X);
//   2. goes back to its home directory, then runs checkCommandPart() on each
//      part from the left, acting on each result (changing the drive or the
//      directory) before it checks the next part, since the search starts
//      in the current directory.
// The program supplies what differs between the hosts in a CommandRules:
// the suffixes tried, the file finder, the search path and, where the finder
// does not give full paths, the expansion to one.
//
// Usage:
//   CommandRules rules{programSuffixes, myFindFile, mySearchPath};
//   bool mustExist = normalizeCommand(command, rules);
//   for each part: PartCheck r = checkCommandPart(part, mustExist, rules);
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace menulib {

// What a part is, with the numeric codes the programs have always used.
enum class PartCheck : std::uint8_t {
    plain = 0,     // a word not known as a program and not required to exist (ECHO, GAME.ZEL)
    found = 1,     // a program that was found; the part now names its file
    drive = 2,     // "X:"
    cd = 3,        // CD followed by a blank or '\', then the directory
    missing = 9,   // a program that must exist and was not found
    empty = 255,   // nothing left after trimming
};

// Tried after the name as written, in this order.
inline constexpr std::string_view dosProgramSuffixes[] = {".BAT", ".EXE", ".COM"};
inline constexpr std::string_view windowsProgramSuffixes[] = {".BAT", ".EXE", ".COM", ".PIF"};

struct CommandRules {
    // The suffixes of programs (dosProgramSuffixes or windowsProgramSuffixes).
    std::span<const std::string_view> suffixes;
    // Looks for a file (a folder does not count) called name in dir, a DOS
    // directory as the command wrote it ("" = the current directory). On
    // success path is where it was found: dir and name joined, name as given
    // (the part is rewritten to that file name), or the full path.
    std::function<bool(std::string_view dir, std::string_view name, std::string& path)> findFile;
    // The directories searched after the current one: PATH's value, ';' between.
    std::function<std::string()> searchPath;
    // The full path of a path findFile gave, as the host expands one (DOS:
    // upper case); none when findFile gives full paths already.
    std::function<std::string(std::string_view path)> fullPath;
    // Bare words the command processor carries out itself (processor_words.h)
    // are never looked for, so they stay plain commands.
    bool skipProcessorWords = false;
    // A drive or CD part keeps the blanks inside double quotes (host paths
    // hold blanks: CD "MY DIR"); otherwise every blank goes.
    bool quotedBlanksStay = false;
};

// The search for a program: the name as written, then with each suffix;
// each in the current directory, then in each directory of the ';'-separated
// list. The first hit as findFile gave it; "" when none (or the name is empty).
std::string findProgram(const CommandRules& rules, std::string_view name, std::string_view directories);

// Step 1. Trims leading and trailing blanks and '~' and rewrites the first
// command into the explicit form (a bare word found is replaced by the full
// path of the hit). Left as it is: a command already in that
// form (X:~...), one whose third character is a blank (WP FILE.TXT: no
// search), one beginning with CD and a blank or '\', and a bare word found
// nowhere. True when it produced the form, so the program it placed after
// the CD must exist (the mustExist of the first checkCommandPart()).
bool normalizeCommand(std::string& command, const CommandRules& rules);

// Step 2, one part. Trims leading blanks and trailing '~'; a drive or CD
// part loses every blank. A program named with a path, or found along the
// search path, is rewritten to the file found (WP /X becomes WP.EXE /X).
// A bare word that is found nowhere is plain, unless it ends in a program
// suffix or mustExist is set: then it is missing. mustExist is used up by
// the first bare word it meets.
PartCheck checkCommandPart(std::string& part, bool& mustExist, const CommandRules& rules);

}  // namespace menulib
