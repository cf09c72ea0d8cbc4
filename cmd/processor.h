// The command processor zelcmd: one command line or a batch file, DOS
// builtins, everything else through /bin/sh with the program found the DOS way.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct Processor {
    std::string selfPath;   // this executable, for COMMAND /C
    bool echoOn = true;
    int lastCode = 0;       // changed by programs and by failing builtins
    int batchDepth = 0;
};
extern Processor processor;

// A batch file named without CALL: the current batch file gives way to it.
struct Chain {
    bool wanted = false;
    std::string hostPath;
    std::vector<std::string> params;   // %0 first
};

// Runs one command line. tail: nothing follows it, so a program replaces the
// processor instead of running as a child. chain: the batch file being run,
// nullptr outside one. Returns the exit code.
int runCommandLine(std::string_view line, bool tail, Chain* chain);
int runBatchFile(std::string hostPath, std::vector<std::string> params, bool tail);

// Shows PROMPT and hands over to the user's $SHELL.
[[noreturn]] void runInteractive();

std::string expandPrompt(std::string_view prompt);
// %NAME%, %0..%9 and %%; a sequence with nothing to put there stays as written.
std::string expandVariables(std::string_view line, const std::vector<std::string>& params);
// The command text handed to /bin/sh: backslashes outside quotes are DOS path
// separators and stay literal, NUL as a redirection target is /dev/null.
std::string shellText(std::string_view text);

void clearScreen();
