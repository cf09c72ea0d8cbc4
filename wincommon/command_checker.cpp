#include "wincommon/command_checker.h"

#include <string>
#include "wincommon/common_unit.h"
#include "wincommon/host_files.h"

const CommandRules& windowsCommandRules() {
    static const CommandRules rules{windowsProgramSuffixes, hostFindFile, hostSearchPath, {}};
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
