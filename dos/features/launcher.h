// Running the chosen item: the command language, the batch file
// ZEL$<tag>.BAT and the preparation of a run beneath the menu.
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "common/command_checker.h"

struct LaunchState {
    bool firstCommandResolved = false;   // the first command was found along PATH
    bool ok = true;                      // no drive, directory or file was missing
    // The lines that run the prepared item from a batch file: those written
    // in modes 1 to 3, or the one program of a direct start.
    std::vector<std::string> runLines;
};
extern LaunchState launch;

// Part classes of classifySegment (the command checker's, common/command_checker.h).
constexpr int segmentShellCommand = int(PartCheck::plain);
constexpr int segmentProgram = int(PartCheck::found);
constexpr int segmentDrive = int(PartCheck::drive);
constexpr int segmentDirectory = int(PartCheck::cd);
constexpr int segmentMissing = int(PartCheck::missing);
constexpr int segmentEmpty = int(PartCheck::empty);

void runItem();
void stripRemarks(std::string& commands);
void prepareFirstCommand(std::string& commands);
int classifySegment(std::string& segment);
void reportMissing(std::string_view kind, std::string_view segment);
// The DOS rules of the command checker (suffixes, file finder, PATH).
const CommandRules& dosCommandRules();
// The menu a link opens (GAME.ZEL as the first word: "GAME"); "" when the
// commands are no link.
std::string menuLinkOf(std::string_view commands);

// The DOS search for a program: the name as written, then with .BAT, .EXE
// and .COM added, each in the current directory and then in every directory
// of the ';'-separated list. The first hit as a path ("" when none): the
// name alone when it is in the current directory.
std::string searchProgram(std::string_view name, std::string_view directories);
// WIN.COM in the current directory or along PATH.
bool winComFound();

// programDir + "ZEL$" + userTag + ".BAT"
std::string batchFilePath();

// A mode-3 run that could not be done goes to the outer loop instead: the
// batch file is written again from the run's lines, starting in the drive
// and directory the launcher chose and ending with the restart line, with
// no EXIT (that would end the outer loop). False, and no batch file left,
// when it cannot be written.
// "File writing error!" and why, for the batch file that could not be written.
std::string batchWriteFailure();
bool writeOuterLoopBatch();
