// Finding a program the DOS way: the current directory, then PATH; the name
// as written, then with .BAT, .EXE and .COM added; without regard to case.
#pragma once
#include <string>
#include <vector>
#include "pc/program_search.h"

namespace zelcmd {

using FoundProgram = pc::programs::Found;

// word: a plain name (WP), a DOS path (C:\WP\WP, ..\WP) or, when hostForm is
// set, a host path (./run, /usr/bin/env).
bool findProgram(const std::string& word, bool hostForm, FoundProgram& found);

// The folders of PATH on the host. A PATH in DOS form (';'-separated, drive
// letters, backslashes) is mapped through the drive map.
std::vector<std::string> pathFolders();
// PATH in host form for a value given in DOS form; other values unchanged.
std::string hostFormPath(const std::string& value);

bool endsWithNoCase(const std::string& s, const char* suffix);

}  // namespace zelcmd
