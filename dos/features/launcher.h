// Running the chosen item: the password, the questions and the launch plan
// carried out (the batch file ZEL$<tag>.BAT, or a run beneath the menu).
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "dos/services/launch_plan.h"

namespace zel {

// Set by a batch file's line before its restart: "MENU item name" of the
// item that ran, so the menu comes back on that item by its name.
inline constexpr std::string_view restartItemVariable = "ZELITEM";

void runItem();
void reportMissing(std::string_view kind, std::string_view segment);

// A mode-3 run that could not be done goes to the outer loop instead: the
// batch file is written again from the run's lines, starting in the drive
// and directory the launcher chose and ending with the restart line, with
// no EXIT (that would end the outer loop). False, and no batch file left,
// when it cannot be written.
bool writeOuterLoopBatch();
// "File writing error!" and why, for the batch file that could not be written.
std::string batchWriteFailure();

}  // namespace zel
