// The processor's own file commands over the drive map (cmd/dos_paths.h):
// TYPE, COPY, DEL/ERASE, REN, MD, RD, DIR, VER, VOL and PATH, with DOS's
// messages, and the file lookups of IF EXIST and FOR. Names are DOS paths;
// wildcards match the DOS way (pc::drives::matchesWildcard). Each command
// returns 0, or 1 after saying what failed.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>
#include "common/processor_words.h"

namespace zelcmd {

struct DosEntry {
    std::string name;   // as the host spells it
    bool directory = false;
    std::uint64_t size = 0;
    std::time_t modified = 0;
};

// The folder a DOS pattern's path names and its entries that match the
// pattern's last part, in DOS order; dot files stay hidden. folderText is
// the pattern's path as written, up to and with its last '\' ("C:\DATA\").
struct Listing {
    std::string hostFolder;
    std::string folderText;
    std::string namePattern;
    std::vector<DosEntry> entries;
};
// False when the folder does not exist (or the drive).
bool listMatches(std::string_view dosPattern, bool withFolders, Listing& out);

// IF EXIST: a file matches (a folder's NUL stands for the folder).
bool dosFileExists(std::string_view dosName);
// FOR's wildcard items: the files matched, each after the pattern's path.
std::vector<std::string> matchingFiles(std::string_view dosPattern);

bool isFileCommand(menulib::ProcessorWord word);
// args: the text after the command word, redirections taken out; literal
// words (common/literal_words.h) are names as typed.
int runFileCommand(menulib::ProcessorWord word, std::string_view args);

// The version the processor reports (VER, PROMPT's $V).
constexpr const char* dosVersionText = "DOS Version 5.00";

}  // namespace zelcmd
