// The command checker of the Windows programs: the common rules
// (common/command_checker.h) with the four Windows program suffixes, the
// Win32 file services (host_files.h), and cdForm kept in the common unit.
// Callers run normalizeCommand() on the whole command, then returnHome(),
// then checkCommandPart() on every part from the left, acting on each
// result (a drive or directory change) before the next.
#pragma once
#include "common/command_checker.h"
#include "wincommon/text_helpers.h"

constexpr PartCheck partPlain = PartCheck::plain;
constexpr PartCheck partFound = PartCheck::found;
constexpr PartCheck partDrive = PartCheck::drive;
constexpr PartCheck partCd = PartCheck::cd;
constexpr PartCheck partMissing = PartCheck::missing;
constexpr PartCheck partEmpty = PartCheck::empty;

// The rules the Windows programs check with.
const CommandRules& windowsCommandRules();

// Sets unit.cdForm as common normalizeCommand() answers.
void normalizeCommand(Text& command);
// Uses up unit.cdForm as common checkCommandPart() does.
PartCheck checkCommandPart(Text& part);
