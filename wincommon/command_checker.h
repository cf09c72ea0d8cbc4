// The command checker: an item's commands put into the explicit form
// drive ~ CD dir ~ program, then each part classified (and a found program
// rewritten to its file name). Callers run normalizeCommand() on the whole
// command, then returnHome(), then checkCommandPart() on every part from the
// left, acting on each result (a drive or directory change) before the next.
#pragma once
#include <cstdint>
#include "wincommon/text_helpers.h"

enum PartCheck : std::uint8_t {
    partPlain = 0,      // a word not known as a program and not required to exist
    partFound = 1,      // a program that was found; the part names its file
    partDrive = 2,      // "X:"
    partCd = 3,         // CD followed by a blank or "\", then the directory
    partMissing = 9,    // a program that must exist and was not found
    partEmpty = 255,
};

constexpr int programExtensionCount = 5;
// Tried in this order: the name as written, then the four suffixes.
extern const char* const programExtensions[programExtensionCount];

void normalizeCommand(Text& command);
PartCheck checkCommandPart(Text& part);
