// Turning an item's commands into one start: the text rules (tildes,
// remarks, questions, keywords) and the walk over the parts that decides
// between a direct start and the batch file ZEL$$.BAT. Portable: the file
// services come from host_files.h; the Win32 side shows the messages and
// starts the result.
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "wincommon/menu_name.h"
#include "wincommon/text_helpers.h"

namespace zelw {

// Removes the leading "~" and returns how many there were.
int takeLeadingTildes(wincommon::Text& text);
// The menu library's rules (common/item_text.h) on the shell's text.
void removeRemarks(wincommon::Text& text);
bool nextQuestion(wincommon::Text& text, int& open, int& close, std::string& question);
// The question with both marks replaced by the answer, marked as typed
// (common/literal_words.h): it never splits steps and is escaped for the
// command processor wherever it goes through one.
void putAnswer(wincommon::Text& text, int open, int close, std::string_view answer);

enum class CmdReader { batchFile, commandLine };
// The marked line with its typed text escaped for one reading by the Windows
// command processor (& | < > ^ outside quotes, % as that reader needs), the
// marks kept; the author's text is left as written.
std::string escapedForCmd(std::string_view marked, CmdReader reader);

enum class ItemKind { program, dosPrompt, quitWindows, alreadyWindows, menuLink };
// After leading blanks and "~" are removed from text.
ItemKind classifyCommands(wincommon::Text& text, wincommon::MenuName& linkMenu);

// What the walk over the parts decided.
struct LaunchPlan {
    bool failed = false;
    bool batch = false;                    // lines hold the whole batch file
    std::vector<std::string> lines;        // ZEL$$.BAT, when batch
    std::string program, arguments;        // a direct start, when not batch
    bool byAssociation = false;            // program is a document: its type's program opens it
    std::vector<std::string> messages;     // not-found messages, in order
};
// Normalises commands and takes every part through checkCommandPart(),
// making drive and directory changes current on the way. The caller has
// made homeDir current first.
LaunchPlan planLaunch(std::string_view commands, bool dosAtLeast330);

// The batch file's line after the item's steps.
constexpr const char* failedStepPause = "IF ERRORLEVEL 1 PAUSE";

// The two lines that take the batch file back to homeDir.
std::vector<std::string> batchReturnLines(std::string_view homeDir);

}  // namespace zelw
