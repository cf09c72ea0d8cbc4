// The command checker of the Windows programs: the common rules
// (common/command_checker.h) with the four Windows program suffixes, the
// Win32 file services (host_files.h), and cdForm kept in the common unit.
// Callers run normalizeCommand() on the whole command, then returnHome(),
// then checkCommandPart() on every part from the left, acting on each
// result (a drive or directory change) before the next.
#pragma once
#include "common/command_checker.h"
#include "wincommon/text_helpers.h"

namespace wincommon {

constexpr menulib::PartCheck partPlain = menulib::PartCheck::plain;
constexpr menulib::PartCheck partFound = menulib::PartCheck::found;
constexpr menulib::PartCheck partDrive = menulib::PartCheck::drive;
constexpr menulib::PartCheck partCd = menulib::PartCheck::cd;
constexpr menulib::PartCheck partMissing = menulib::PartCheck::missing;
constexpr menulib::PartCheck partEmpty = menulib::PartCheck::empty;

// The rules the Windows programs check with.
const menulib::CommandRules& windowsCommandRules();

// Sets unit.cdForm as common normalizeCommand() answers.
void normalizeCommand(Text& command);
// Uses up unit.cdForm as common checkCommandPart() does.
menulib::PartCheck checkCommandPart(Text& part);

}  // namespace wincommon
