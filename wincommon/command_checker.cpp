#include "wincommon/command_checker.h"

#include <string>
#include "wincommon/common_unit.h"
#include "wincommon/host_files.h"

namespace wincommon {

using namespace menulib;

const CommandRules& windowsCommandRules() {
    // Quoted paths keep their blanks (CD "\PROGRAM FILES"): an item for a
    // program in such a folder runs and is found by Prune.
    static const CommandRules rules{windowsProgramSuffixes, hostFindFile, hostSearchPath, {}, false, true};
    return rules;
}

void normalizeCommand(Text& command) {
    std::string text(command.view());
    unit.cdForm = normalizeCommand(text, windowsCommandRules());
    command = text;
}

PartCheck checkCommandPart(Text& part) {
    std::string text(part.view());
    PartCheck result = checkCommandPart(text, unit.cdForm, windowsCommandRules());
    part = text;
    return result;
}

}  // namespace wincommon
