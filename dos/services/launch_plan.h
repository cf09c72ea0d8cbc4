// The launch plan of an item: the text rules of its commands (remarks,
// ^questions^, run mode, DOS, links, Windows) turned into the steps the
// launcher carries out, apart from any dialog; and the walk's rules over the
// commands' parts on the disk (the DOS search for a program, each part
// checked, a batch file named as a command called).
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "common/command_checker.h"
#include "common/item_text.h"
#include "dos/model/program.h"

namespace zel {

// The item as the plan reads it.
struct ItemToPlan {
    std::string_view name;
    std::string_view commands;
    int number = 0;               // its place in the menu
};

// What the plan reads besides the item.
struct LaunchFacts {
    char defaultMode = '1';           // the menu's digit for items that name no mode
    bool promptBeforeRun = false;     // ask "YES -- execute" first
    std::string_view programDir;      // with its trailing backslash
    std::string_view menuName;
    std::string_view prompt;          // the environment's PROMPT and COMSPEC
    std::string_view comspec;
};

enum class ItemAction : std::uint8_t {
    askQuestion,   // the next ^question^ needs its answer first
    refuseQuit,    // QUIT: Windows is not quit from here
    openMenu,      // a link to the menu linkTo
    run,           // commands run in mode
};

struct ItemPlan {
    ItemAction action = ItemAction::run;
    std::string question;          // askQuestion: its text, cut to questionWidth
    RunMode mode = RunMode::noRam;
    std::string commands;          // run: the parts to carry out, '~' between them
    std::string linkTo;            // openMenu: the menu's name
    bool needsWindows = false;     // check first that Windows can be started
    bool confirm = false;          // ask before running
};

// The plan of an item once answers (each already cleaned, see cleanAnswer)
// are given to its first questions: either the next question to ask, or
// what to do. Pure: it reads neither the disk nor the screen.
ItemPlan planItem(const ItemToPlan& item, const std::vector<std::string>& answers, const LaunchFacts& facts);

// The widths of a question and of an answer, the answer's cut
// (menulib::cleanAnswer; an answer may not hold '^') and the remark rule
// are the menu library's (common/item_text.h).
void stripRemarks(std::string& commands);

// ---- the walk over the parts, on the disk ----------------------------------

// What the walk over the parts found.
struct LaunchState {
    bool firstCommandResolved = false;   // the first command was found along PATH
    bool ok = true;                      // no drive, directory or file was missing
    // The lines that run the prepared item from a batch file: those written
    // in modes 1 to 3, or the one program of a direct start.
    std::vector<std::string> runLines;
};
extern LaunchState launch;

// Part classes of classifySegment (the command checker's, common/command_checker.h).
constexpr int segmentShellCommand = int(menulib::PartCheck::plain);
constexpr int segmentProgram = int(menulib::PartCheck::found);
constexpr int segmentDrive = int(menulib::PartCheck::drive);
constexpr int segmentDirectory = int(menulib::PartCheck::cd);
constexpr int segmentMissing = int(menulib::PartCheck::missing);
constexpr int segmentEmpty = int(menulib::PartCheck::empty);

void prepareFirstCommand(std::string& commands);
// The DOS rules of the command checker (suffixes, file finder, PATH).
const menulib::CommandRules& dosCommandRules();
// The menu a link opens (GAME.ZEL as the first word: "GAME"); "" when the
// commands are no link.
std::string menuLinkOf(std::string_view commands);
int classifySegment(std::string& segment);

// The DOS search for a program: the name as written, then with .BAT, .EXE
// and .COM added, each in the current directory and then in every directory
// of the ';'-separated list. The first hit as a path ("" when none): the
// name alone when it is in the current directory.
std::string searchProgram(std::string_view name, std::string_view directories);
// One name as written, in the current directory and then in each listed one.
std::string searchFile(std::string_view name, std::string_view directories);
std::string pathVariable();
// WIN.COM in the current directory or along PATH.
bool winComFound();
// A batch file named as a command runs in a second command processor, so
// that the rest of this batch file still runs after it.
std::string withBatchCall(const std::string& s);
// The first word of a command: up to its first blank, '~' or '/'.
std::string_view firstWord(std::string_view s);
// A string of the command language keeps at most 255 characters.
void cutToLine(std::string& s);
// programDir + "ZEL$" + userTag + ".BAT"
std::string batchFilePath();

}  // namespace zel
