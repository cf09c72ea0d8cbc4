// The command processor zelcmd: one command line or a batch file, DOS
// builtins, everything else through /bin/sh with the program found the DOS way.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "cmd/batch.h"

namespace zelcmd {

struct Processor {
    std::string selfPath;   // this executable, for COMMAND /C
    bool echoOn = true;
    int lastCode = 0;       // changed by programs and by failing builtins
    int batchDepth = 0;
    // Set by the outer loop, which runs its batch file itself: this program,
    // as the last command, is not started; its arguments go back to the loop
    // (restartWanted), which carries on as that program would.
    std::string restartPath;
    bool restartWanted = false;
    bool terminating = false;   // Y to "Terminate batch job": every batch file ends
    std::vector<std::string> restartArgs;
    // Variables SET from typed text, by name, with their literal marks: a
    // later %NAME% is typed text again. The environment holds the bare text.
    std::map<std::string, std::string> typedValues;
};
extern Processor processor;

// A fresh processor as zelcmd starts one: its state, the drive map, COMSPEC.
void startProcessor(const std::string& selfPath);

// Runs one command line (IF and FOR included). tail: nothing follows it, so
// a program replaces the processor instead of running as a child. Returns
// the exit code.
int runCommandLine(std::string_view line, bool tail);
// One simple command: a builtin or a program. chain: the batch file being
// run, nullptr outside one.
int runSimpleCommand(std::string_view line, bool tail, Chain* chain);
int runBatchFile(std::string hostPath, std::vector<std::string> params, bool tail);

// Shows PROMPT and hands over to the user's $SHELL.
[[noreturn]] void runInteractive();

std::string expandPrompt(std::string_view prompt);

void clearScreen();

}  // namespace zelcmd
