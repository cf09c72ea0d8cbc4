// The batch reader: the lines of a batch file, their expansion (%0..%9,
// %NAME%, %%) and the control flow the processor keeps to itself (IF, GOTO,
// FOR, SHIFT). It reads through a BatchEnvironment, so it runs the same over
// the host (cmd/processor.cpp) and over a fake in tests and the fuzz target.
//
// Text typed at run time arrives as literal words (common/literal_words.h):
// a literal is never a keyword (NOT, EXIST, ERRORLEVEL, IN, DO), never ends
// a FOR set and never splits a comparison; what it holds is compared, looked
// up or handed on as data.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zelcmd {

// A batch file named without CALL: the current batch file gives way to it.
struct Chain {
    bool wanted = false;
    std::string hostPath;
    std::vector<std::string> params;   // %0 first
};

// What the batch reader needs from outside.
struct BatchEnvironment {
    virtual ~BatchEnvironment() = default;
    // The byte reader: the whole text of a batch file; false when unreadable.
    virtual bool readBatch(const std::string& path, std::string& bytes) = 0;
    virtual bool variable(const std::string& name, std::string& value) = 0;
    // IF EXIST: some file (not a folder) matches the DOS name, wildcards allowed.
    virtual bool exists(std::string_view dosName) = 0;
    // A FOR set's wildcard: the files it matches, each with the pattern's
    // folder part in front, in directory order.
    virtual std::vector<std::string> matchFiles(std::string_view dosPattern) = 0;
    // A command that is none of the reader's own. tail: nothing runs after
    // it. chain: the batch being run (nullptr outside one). Returns its code.
    virtual int run(std::string_view command, bool tail, Chain* chain) = 0;
    virtual void show(std::string_view text) = 0;       // output
    virtual void complain(std::string_view text) = 0;   // a message of failure, one line
    virtual std::string prompt() = 0;                    // PROMPT, expanded
    virtual int errorLevel() = 0;
    virtual void setErrorLevel(int code) = 0;
    virtual bool echoOn() = 0;
    virtual void setEchoOn(bool on) = 0;
    virtual int& depth() = 0;   // batch files running inside one another (CALL)
    // Asked before each line and each round of a FOR: false stops the batch
    // (a user's break, a test's bound on a batch that loops).
    virtual bool keepGoing() { return true; }
    // After a stop, asked by the outermost batch file: true when it must
    // still run its last line (the one that brings the menu back).
    virtual bool lastLineAfterStop() { return false; }
};

// Where a batch file stands: its lines, parameters and the next line.
struct BatchContext {
    std::vector<std::string> script;  // the lines as read, unexpanded
    std::vector<std::string> params;  // %0 first
    std::size_t next = 0;
    bool quiet = false;               // the running line began with '@'
    bool jumped = false;              // a GOTO moved next (or ended the batch)
    bool ended = false;
    bool stopped = false;             // keepGoing said stop inside a FOR
    Chain chain;
};

// Lines at LF (a CR before it dropped), up to a DOS end-of-file byte.
std::vector<std::string> batchLines(std::string_view bytes);
// %0..%9 (literal words; a missing one is empty), %% as %, %NAME% from the
// environment (an unknown name stays as written). What expansion puts in
// stops at maxExpandedLine bytes of line, as DOS cuts its lines: a batch
// file that feeds its parameters back to itself cannot grow without end.
std::string expandBatchLine(std::string_view line, const std::vector<std::string>& params, BatchEnvironment& env);

// One command: IF, FOR, GOTO and SHIFT here, anything else through env.run.
// batch is nullptr on a command line of its own (GOTO and SHIFT do nothing).
int runStatement(BatchEnvironment& env, std::string_view command, bool tail, BatchContext* batch);
// A whole batch file, and those it chains to. Echo state is restored after it.
int runBatch(BatchEnvironment& env, std::string path, std::vector<std::string> params, bool tail);

constexpr int maxBatchDepth = 64;
constexpr std::size_t maxExpandedLine = 8192;

}  // namespace zelcmd
