#include "cmd/processor.h"
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include "cmd/dos_paths.h"
#include "cmd/file_commands.h"
#include "cmd/host_process.h"
#include "cmd/program_search.h"
#include "cmd/shell_line.h"
#include "common/literal_words.h"
#include "common/processor_words.h"
#include "common/text.h"
#include "pc/host_text.h"

extern char** environ;

namespace zelcmd {

using namespace menulib;


Processor processor;

namespace {

constexpr int notFoundCode = 127;

void say(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void complain(const char* text) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", text);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string upper(std::string_view s) { return upperAscii(s); }

std::string trimLeft(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size() && isBlank(s[b])) ++b;
    return std::string(s.substr(b));
}

std::string trim(std::string_view s) {
    std::string t = trimLeft(s);
    while (!t.empty() && isBlank(t.back())) t.pop_back();
    return t;
}

std::string promptText() {
    const char* p = std::getenv("PROMPT");
    return p != nullptr ? p : "$P$G";
}

// A variable as written or, as SET stores names, in upper case; one SET
// from typed text comes back marked as typed.
bool variable(const std::string& name, std::string& value) {
    std::string key = name;
    const char* v = std::getenv(key.c_str());
    if (v == nullptr) v = std::getenv((key = upper(name)).c_str());
    if (v == nullptr) return false;
    value = v;
    auto typed = processor.typedValues.find(key);
    if (typed != processor.typedValues.end() && withoutMarks(typed->second) == value) value = typed->second;
    return true;
}

// ---- redirections of the builtins ----

struct Redirection {
    std::string out[3];    // by descriptor: 0 input, 1 output, 2 errors
    bool append[3] = {};
};

// Removes <, >, >> (with 1 or 2 before >) outside double quotes.
std::string takeRedirections(std::string_view text, Redirection& r) {
    std::string kept;
    bool quoted = false;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == literalOpen) {
            std::size_t end = literalEnd(text, i);
            kept.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (quoted || (c != '>' && c != '<')) {
            kept += c;
            ++i;
            continue;
        }
        int fd = c == '<' ? 0 : 1;
        if (fd == 1 && !kept.empty() && (kept.back() == '1' || kept.back() == '2') &&
            (kept.size() == 1 || isBlank(kept[kept.size() - 2]))) {
            fd = kept.back() - '0';
            kept.pop_back();
        }
        ++i;
        bool append = false;
        if (fd != 0 && i < text.size() && text[i] == '>') {
            append = true;
            ++i;
        }
        while (i < text.size() && isBlank(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !isBlank(text[i]) && text[i] != '<' && text[i] != '>' && text[i] != '|') ++i;
        r.out[fd] = std::string(text.substr(start, i - start));
        r.append[fd] = append;
    }
    return kept;
}

std::string redirectionTarget(const std::string& name) {
    std::string u = upper(name);
    if (u == "NUL" || u == "NUL:") return "/dev/null";
    if (name.find('/') != std::string::npos) return name;
    return hostPathOf(name);
}

struct SavedDescriptors {
    int fd[3] = {-1, -1, -1};
};

bool applyRedirection(const Redirection& r, SavedDescriptors& saved) {
    std::fflush(stdout);
    for (int fd = 0; fd < 3; ++fd) {
        if (r.out[fd].empty()) continue;
        std::string target = redirectionTarget(r.out[fd]);
        int flags = fd == 0 ? O_RDONLY : O_WRONLY | O_CREAT | (r.append[fd] ? O_APPEND : O_TRUNC);
        int f = target.empty() ? -1 : open(target.c_str(), flags, 0666);
        if (f < 0) {
            complain(fd == 0 ? "File not found" : "File creation error");
            return false;
        }
        saved.fd[fd] = dup(fd);
        dup2(f, fd);
        close(f);
    }
    return true;
}

void restoreRedirection(SavedDescriptors& saved) {
    std::fflush(stdout);
    for (int fd = 0; fd < 3; ++fd) {
        if (saved.fd[fd] < 0) continue;
        dup2(saved.fd[fd], fd);
        close(saved.fd[fd]);
        saved.fd[fd] = -1;
    }
}

// ---- builtins ----

using Builtin = ProcessorWord;

// The builtin a line starts with, and where its arguments begin.
Builtin builtinOf(std::string_view s, std::size_t& argsAt) {
    std::size_t n = 0;
    while (n < s.size() && std::isalpha(static_cast<unsigned char>(s[n]))) ++n;
    Builtin id = processorWord(s.substr(0, n));
    // The batch reader's words: a line that reaches here is the shell's (for i in ...).
    if (id == Builtin::none || id == Builtin::ifWord || id == Builtin::forWord || id == Builtin::gotoWord ||
        id == Builtin::shift)
        return Builtin::none;
    if (id == Builtin::command && s.size() >= n + 4 && upper(s.substr(n, 4)) == ".COM") n += 4;
    if (n < s.size() && std::strchr(" \t.:/\\;,=+([<>|\"", s[n]) == nullptr) return Builtin::none;
    argsAt = n;
    return id;
}

// The first '|' outside double quotes and literal words; npos for none.
std::size_t pipeAt(std::string_view s) {
    bool quoted = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == literalOpen) i = literalEnd(s, i) - 1;
        else if (s[i] == '"') quoted = !quoted;
        else if (s[i] == '|' && !quoted) return i;
    }
    return std::string_view::npos;
}


int fail(const char* message) {
    complain(message);
    processor.lastCode = 1;
    return 1;
}

void doEcho(std::string_view args) {
    if (args.empty() || (isBlank(args[0]) && trim(args).empty())) {
        say(processor.echoOn ? "ECHO is on\n" : "ECHO is off\n");
        return;
    }
    std::string text(args.substr(1));
    if (isBlank(args[0])) {
        std::string word = upper(trim(text));
        if (word == "OFF" || word == "ON") {
            processor.echoOn = word == "ON";
            return;
        }
    }
    say(text + "\n");
}

int doCd(std::string_view args) {
    std::string a = trim(args);
    if (a.size() >= 2 && a.front() == '"' && a.back() == '"') a = a.substr(1, a.size() - 2);   // a path with blanks
    if (a.empty()) {
        say(currentDosDirectory(-1) + "\n");
        return 0;
    }
    int drive = driveOnly(a);
    if (drive >= 0) {
        if (!driveExists(drive)) return fail("Invalid drive");
        say(currentDosDirectory(drive) + "\n");
        return 0;
    }
    int r = changeDirectory(a);
    if (r == invalidDrive) return fail("Invalid drive");
    if (r == invalidDirectory) return fail("Invalid directory");
    return 0;
}

// marked: the arguments with their literal words, so a value from typed
// text is remembered as typed.
int doSet(std::string_view marked) {
    std::string a = trimLeft(marked);
    if (withoutMarks(a).empty()) {
        for (char** e = environ; *e != nullptr; ++e) say(std::string(*e) + "\n");
        return 0;
    }
    std::size_t eq = a.find('=');
    std::string name = eq == std::string::npos ? std::string() : upper(trim(withoutMarks(a.substr(0, eq))));
    if (name.empty()) return fail("Syntax error");
    std::string typed = a.substr(eq + 1);
    std::size_t open = a.rfind(literalOpen, eq);
    if (open != std::string::npos && a.find(literalClose, open) > eq) typed.insert(0, 1, literalOpen);   // '=' was typed
    std::string value = withoutMarks(typed);
    if (name == "PATH") {
        value = hostFormPath(value);
        if (hasLiteral(typed)) typed = literalWord(value);
    }
    processor.typedValues.erase(name);
    if (value.empty()) {
        unsetenv(name.c_str());
        return 0;
    }
    setenv(name.c_str(), value.c_str(), 1);
    if (hasLiteral(typed)) processor.typedValues[name] = typed;
    return 0;
}

void doPrompt(std::string_view args) {
    std::string a = trimLeft(args);
    if (!a.empty() && a[0] == '=') a = trimLeft(a.substr(1));
    if (a.empty()) unsetenv("PROMPT");
    else setenv("PROMPT", a.c_str(), 1);
}

// Without a terminal there is nobody to wait for.
void doPause() {
    const char* message = "Press any key to continue . . .";
    if (!pauseForKey(message)) say(std::string(message) + "\n");
}

[[noreturn]] void doExit(std::string_view args) {
    std::string a = trim(args);
    int code = processor.lastCode;
    if (!a.empty() && a.size() <= 9 && a.find_first_not_of("0123456789") == std::string::npos)
        code = std::atoi(a.c_str()) & 255;
    std::fflush(stdout);
    std::exit(code);
}

// COMMAND [switches] [/C line]: a second processor with its own state.
int doCommand(std::string_view args, bool tail) {
    std::vector<std::string> argv{processor.selfPath};
    std::size_t i = 0;
    while (i < args.size()) {
        while (i < args.size() && isBlank(args[i])) ++i;
        if (i + 1 < args.size() && args[i] == '/' && (args[i + 1] == 'C' || args[i + 1] == 'c')) {
            argv.push_back("/C");
            argv.push_back(trimLeft(args.substr(i + 2)));
            break;
        }
        while (i < args.size() && !isBlank(args[i])) ++i;
    }
    if (tail) replaceProcess(argv);
    return processor.lastCode = runAndWait(argv, false);
}

int runBuiltin(Builtin b, std::string_view args, bool tail) {
    switch (b) {
    case Builtin::call: {
        std::string rest = trimLeft(args);
        return rest.empty() ? processor.lastCode : runCommandLine(rest, tail);
    }
    case Builtin::command: return doCommand(args, tail);
    default: break;
    }
    Redirection r;
    std::string marked = takeRedirections(args, r);
    std::string a = withoutMarks(marked);
    SavedDescriptors saved;
    if (!applyRedirection(r, saved)) {
        restoreRedirection(saved);
        processor.lastCode = 1;
        return 1;
    }
    switch (b) {
    case Builtin::echo: doEcho(a); break;
    case Builtin::cls: clearScreen(); break;
    case Builtin::cd: doCd(a); break;
    case Builtin::set: doSet(marked); break;
    case Builtin::prompt: doPrompt(a); break;
    case Builtin::pause: doPause(); break;
    case Builtin::exit: restoreRedirection(saved); doExit(a);
    default:
        // The file commands get the literal words: a typed name is one name.
        if (isFileCommand(b) && runFileCommand(b, marked) != 0) processor.lastCode = 1;
        break;
    }
    restoreRedirection(saved);
    return processor.lastCode;
}

// ---- programs ----

struct FirstWord {
    std::string word;
    std::string rest;
    bool hostForm = false;
    bool literal = false;   // typed at run time: a program's name, never shell syntax
};

bool isHostPath(const std::string& word) {
    struct stat st;
    return word.find('/') != std::string::npos && stat(word.c_str(), &st) == 0;
}

// The program word: quoted, a host path (./run, /usr/bin/env) that exists,
// or a DOS word, which ends at a blank or a switch (WP/X is WP with /X).
FirstWord firstWord(const std::string& s) {
    FirstWord w;
    if (s[0] == literalOpen) {
        std::size_t end = literalEnd(s, 0);
        w.word = argumentOf(s.substr(0, end));
        w.rest = s.substr(end);
        w.literal = true;
        w.hostForm = isHostPath(w.word);
        return w;
    }
    if (s[0] == '"') {
        // A quoted program word holds blanks: a host path or a DOS path.
        std::size_t close = s.find('"', 1);
        if (close == std::string::npos) close = s.size();
        w.word = s.substr(1, close - 1);
        w.rest = close < s.size() ? s.substr(close + 1) : std::string();
        w.hostForm = isHostPath(w.word);
        return w;
    }
    std::size_t hostEnd = s.find_first_of(" \t|&;<>()\x02");
    std::string hostWord = s.substr(0, hostEnd);
    if (isHostPath(hostWord)) {
        w.word = hostWord;
        w.rest = hostEnd == std::string::npos ? std::string() : s.substr(hostEnd);
        w.hostForm = true;
        return w;
    }
    std::size_t end = s.find_first_of(" \t/|&;<>(),=\"\x02");
    w.word = s.substr(0, end);
    w.rest = end == std::string::npos ? std::string() : s.substr(end);
    return w;
}

// Arguments at blanks; a literal word is one argument, glued to what touches it.
std::vector<std::string> splitBlanks(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) ++i;
        std::string word;
        bool any = false;
        while (i < s.size() && !isBlank(s[i])) {
            any = true;
            if (s[i] == literalOpen) {
                std::size_t end = literalEnd(s, i);
                word += argumentOf(s.substr(i, end - i));
                i = end;
            } else {
                word += s[i++];
            }
        }
        if (any) out.push_back(word);
    }
    return out;
}

// Batch parameters, separated as DOS does; a quoted parameter stays whole.
std::vector<std::string> splitParams(std::string_view s) {
    std::vector<std::string> out;
    auto sep = [](char c) { return isBlank(c) || c == ',' || c == ';' || c == '='; };
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && sep(s[i])) ++i;
        std::size_t start = i;
        bool quoted = false;
        while (i < s.size() && (quoted || !sep(s[i]))) {
            if (s[i] == literalOpen) {
                i = literalEnd(s, i);
                continue;
            }
            if (s[i] == '"') quoted = !quoted;
            ++i;
        }
        if (i > start) out.emplace_back(s.substr(start, i - start));
    }
    return out;
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat x, y;
    return stat(a.c_str(), &x) == 0 && stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

bool isRestartProgram(const std::string& hostPath) {
    return !processor.restartPath.empty() && sameFile(hostPath, processor.restartPath);
}

int runProgram(const std::string& s, bool tail, Chain* chain) {
    bool shellSyntax = s[0] == '(' || isShellAssignment(s);
    FirstWord w = firstWord(s);
    FoundProgram found;
    bool isFound = !shellSyntax && findProgram(w.word, w.hostForm, found);
    if (!isFound && (w.literal || (!shellSyntax && !isShellWord(w.word)))) {
        complain("Bad command or file name");
        return processor.lastCode = notFoundCode;
    }
    if (isFound && found.isBatch) {
        std::vector<std::string> params{w.literal ? literalWord(w.word) : w.word};
        for (std::string& p : splitParams(w.rest)) params.push_back(p);
        if (chain != nullptr) {
            chain->wanted = true;
            chain->hostPath = found.hostPath;
            chain->params = params;
            return processor.lastCode;
        }
        return runBatchFile(found.hostPath, params, tail);
    }
    std::vector<std::string> argv;
    if (!isFound) {
        argv = shellArgv(shellLine(s));
    } else if (plainWords(w.rest)) {
        argv = {found.hostPath};
        for (std::string& a : splitBlanks(w.rest)) argv.push_back(a);
    } else {
        argv = shellArgv(shellLine(w.rest, {found.hostPath}));
    }
    if (tail && isFound && argv[0] == found.hostPath && isRestartProgram(found.hostPath)) {
        processor.restartWanted = true;
        processor.restartArgs.assign(argv.begin() + 1, argv.end());
        return processor.lastCode;
    }
    if (tail) replaceProcess(argv);
    return processor.lastCode = runAndWait(argv, false);
}

bool readWhole(const std::string& path, std::string& text) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    return true;
}

}  // namespace

std::string expandPrompt(std::string_view prompt) {
    std::string out;
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        if (prompt[i] != '$') {
            out += prompt[i];
            continue;
        }
        if (++i >= prompt.size()) break;
        std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        char buf[64];
        switch (upperAscii(prompt[i])) {
        case 'P': out += currentDosDirectory(-1); break;
        case 'N': {
            int d = currentDrive();
            if (d >= 0) out += static_cast<char>('A' + d);
            break;
        }
        case 'G': out += '>'; break;
        case 'L': out += '<'; break;
        case 'B': out += '|'; break;
        case 'Q': out += '='; break;
        case '$': out += '$'; break;
        case '_': out += '\n'; break;
        case 'E': out += '\x1b'; break;
        case 'H': if (!out.empty()) out.pop_back(); break;
        case 'V': out += dosVersionText; break;
        case 'T':
            std::snprintf(buf, sizeof buf, "%2d:%02d:%02d.00", t.tm_hour, t.tm_min, t.tm_sec);
            out += buf;
            break;
        case 'D':
            std::strftime(buf, sizeof buf, "%a %m-%d-%Y", &t);
            out += buf;
            break;
        default: break;   // unknown: shows nothing, as DOS does
        }
    }
    return out;
}

int runSimpleCommand(std::string_view line, bool tail, Chain* chain) {
    std::size_t start = 0;
    while (start < line.size() && (isBlank(line[start]) || line[start] == '@')) ++start;
    std::string s(line.substr(start));
    if (s.empty()) return processor.lastCode;
    int drive = driveOnly(s);
    if (drive >= 0) {
        if (changeDrive(drive) != pathOk) return fail("Invalid drive");
        return processor.lastCode;
    }
    std::size_t argsAt = 0;
    Builtin b = builtinOf(s, argsAt);
    if (b == Builtin::rem) return processor.lastCode;
    std::size_t bar = pipeAt(s);
    if (b != Builtin::none && bar == std::string::npos) return runBuiltin(b, std::string_view(s).substr(argsAt), tail);
    // A file command feeding a pipe (DIR | sort, TYPE X | more) is this
    // processor once more at the head of the shell's pipe; other builtins
    // there are the shell's commands of that name (ECHO | ...).
    if (isFileCommand(b)) {
        // The head goes to the processor with its marks: it is told what was typed.
        std::vector<std::string> argv =
            shellArgv(shellLine(std::string_view(s).substr(bar), {processor.selfPath, "/C", s.substr(0, bar)}));
        if (tail) replaceProcess(argv);
        return processor.lastCode = runAndWait(argv, false);
    }
    return runProgram(s, tail, chain);
}

namespace {

// The batch reader over the host: files through the drive map, commands run
// here, the processor's state.
struct HostBatchEnvironment final : BatchEnvironment {
    // A batch file is DOS text (the menu's is CP437): its commands, names and
    // arguments go on in the host's.
    bool readBatch(const std::string& path, std::string& bytes) override {
        if (!readWhole(path, bytes)) return false;
        bytes = pc::text::hostTextOf(bytes);
        return true;
    }
    bool variable(const std::string& name, std::string& value) override { return zelcmd::variable(name, value); }
    bool exists(std::string_view dosName) override { return dosFileExists(dosName); }
    std::vector<std::string> matchFiles(std::string_view dosPattern) override { return matchingFiles(dosPattern); }
    int run(std::string_view command, bool tail, Chain* chain) override { return runSimpleCommand(command, tail, chain); }
    void show(std::string_view text) override { say(text); }
    void complain(std::string_view text) override { zelcmd::complain(std::string(text).c_str()); }
    std::string prompt() override { return expandPrompt(promptText()); }
    int errorLevel() override { return processor.lastCode; }
    void setErrorLevel(int code) override { processor.lastCode = code; }
    bool echoOn() override { return processor.echoOn; }
    void setEchoOn(bool on) override { processor.echoOn = on; }
    int& depth() override { return processor.batchDepth; }
    // Ctrl-C: the command that ran has stopped; DOS asks about the rest.
    bool keepGoing() override {
        if (processor.terminating) return false;
        if (!userBreak()) return true;
        clearUserBreak();
        std::fflush(stdout);
        if (!askYesNo("\nTerminate batch job (Y/N)? ")) return true;
        processor.terminating = true;
        return false;
    }
    // The outer loop's batch file ends with the line that brings the menu back.
    bool lastLineAfterStop() override {
        if (processor.restartPath.empty()) return false;
        processor.terminating = false;
        return true;
    }
};

}  // namespace

void startProcessor(const std::string& selfPath) {
    processor = Processor{};
    processor.selfPath = selfPath;
    catchUserBreak();
    loadDrives();
    if (std::getenv("COMSPEC") == nullptr) {
        std::string comspec = dosPathOf(selfPath);
        setenv("COMSPEC", comspec.empty() ? selfPath.c_str() : comspec.c_str(), 1);
    }
}

int runCommandLine(std::string_view line, bool tail) {
    HostBatchEnvironment env;
    return runStatement(env, line, tail, nullptr);
}

int runBatchFile(std::string hostPath, std::vector<std::string> params, bool tail) {
    HostBatchEnvironment env;
    return runBatch(env, std::move(hostPath), std::move(params), tail);
}

void runInteractive() {
    say(expandPrompt(promptText()) + "\n");
    std::fflush(stdout);
    const char* sh = std::getenv("SHELL");
    std::string shell = sh != nullptr && *sh != '\0' ? sh : "/bin/sh";
    char real[PATH_MAX];
    if (realpath(shell.c_str(), real) != nullptr && processor.selfPath == real)
        shell = "/bin/sh";   // SHELL=zelcmd would start us again and again
    char* args[] = {shell.data(), nullptr};
    execv(args[0], args);
    char fallback[] = "/bin/sh";
    char* shArgs[] = {fallback, nullptr};
    execv(fallback, shArgs);
    complain("Cannot start the shell");
    std::exit(notFoundCode);
}

}  // namespace zelcmd
