#include "cmd/batch.h"
#include <cctype>
#include "common/literal_words.h"
#include "common/processor_words.h"
#include "common/text.h"

namespace zelcmd {

using namespace menulib;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
// The separators between DOS parameters and between the items of a FOR set.
bool isSeparator(char c) { return isBlank(c) || c == ',' || c == ';' || c == '='; }

std::size_t skipBlanks(std::string_view s, std::size_t p) {
    while (p < s.size() && isBlank(s[p])) ++p;
    return p;
}

// The end of a word starting at p: the first blank outside literal words
// and double quotes (or the first "==" when stopAtEquals).
std::size_t wordEnd(std::string_view s, std::size_t p, bool stopAtEquals = false) {
    bool quoted = false;
    while (p < s.size()) {
        char c = s[p];
        if (c == literalOpen) {
            p = literalEnd(s, p);
            continue;
        }
        if (c == '"') quoted = !quoted;
        else if (!quoted && isBlank(c)) break;
        else if (!quoted && stopAtEquals && c == '=' && p + 1 < s.size() && s[p + 1] == '=') break;
        ++p;
    }
    return p;
}

// A keyword is written by the author: a literal word never is one.
bool isKeyword(std::string_view word, std::string_view keyword) {
    return !hasLiteral(word) && upperAscii(word) == keyword;
}

// The statement word a command begins with ("IF", "for"...), letters only.
std::string_view leadingWord(std::string_view s) {
    std::size_t n = 0;
    while (n < s.size() && std::isalpha(static_cast<unsigned char>(s[n]))) ++n;
    if (n < s.size() && !isSeparator(s[n]) && s[n] != ':') return {};
    return s.substr(0, n);
}

enum class Parse : std::uint8_t { ok, notOurs, syntaxError };

int syntaxError(BatchEnvironment& env) {
    env.complain("Syntax error");
    env.setErrorLevel(1);
    return 1;
}

// IF [NOT] ERRORLEVEL n | EXIST name | a==b, then a command. What is
// compared or looked up is the text, literal words included as data.
Parse parseIf(BatchEnvironment& env, std::string_view s, bool& holds, std::string_view& command) {
    std::size_t p = skipBlanks(s, 0);
    std::size_t e = wordEnd(s, p);
    bool negate = false;
    if (isKeyword(s.substr(p, e - p), "NOT")) {
        negate = true;
        p = skipBlanks(s, e);
        e = wordEnd(s, p);
    }
    std::string_view first = s.substr(p, e - p);
    bool errorLevel = isKeyword(first, "ERRORLEVEL"), exist = isKeyword(first, "EXIST");
    if (errorLevel || exist) {
        std::size_t a = skipBlanks(s, e);
        std::size_t b = wordEnd(s, a);
        std::string arg = withoutMarks(s.substr(a, b - a));
        if (arg.empty()) return Parse::syntaxError;
        if (errorLevel) {
            if (arg.size() > 5 || arg.find_first_not_of("0123456789") != std::string::npos) return Parse::syntaxError;
            holds = env.errorLevel() >= std::stoi(arg);
        } else {
            holds = env.exists(arg);
        }
        e = b;
    } else {
        std::size_t aEnd = wordEnd(s, p, true);
        std::string a = withoutMarks(s.substr(p, aEnd - p));
        std::size_t q = skipBlanks(s, aEnd);
        if (a.empty() || s.substr(q, 2) != "==") return Parse::notOurs;
        q = skipBlanks(s, q + 2);
        std::size_t bEnd = wordEnd(s, q);
        if (bEnd == q) return Parse::syntaxError;
        holds = a == withoutMarks(s.substr(q, bEnd - q));
        e = bEnd;
    }
    if (negate) holds = !holds;
    std::size_t c = skipBlanks(s, e);
    if (c >= s.size()) return Parse::syntaxError;
    command = s.substr(c);
    return Parse::ok;
}

struct ForLoop {
    std::string variable;             // "%V"
    std::vector<std::string> items;   // as they go into the command
    std::string_view command;
};

bool hasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// FOR %V IN (set) DO command. A wildcard item stands for the files it
// matches; their names come from the disk, so they go in as literal words.
Parse parseFor(BatchEnvironment& env, std::string_view s, ForLoop& loop) {
    std::size_t p = skipBlanks(s, 0);
    if (p + 1 >= s.size() || s[p] != '%' || isSeparator(s[p + 1]) || s[p + 1] == literalOpen) return Parse::notOurs;
    loop.variable = std::string(s.substr(p, 2));
    p = skipBlanks(s, p + 2);
    std::size_t e = p;
    while (e < s.size() && std::isalpha(static_cast<unsigned char>(s[e]))) ++e;
    if (!isKeyword(s.substr(p, e - p), "IN")) return Parse::syntaxError;
    p = skipBlanks(s, e);
    if (p >= s.size() || s[p] != '(') return Parse::syntaxError;
    std::size_t close = findOutsideLiterals(s, ')', p + 1);
    if (close == std::string_view::npos) return Parse::syntaxError;
    std::string_view set = s.substr(p + 1, close - p - 1);
    p = skipBlanks(s, close + 1);
    e = wordEnd(s, p);
    if (!isKeyword(s.substr(p, e - p), "DO")) return Parse::syntaxError;
    p = skipBlanks(s, e);
    if (p >= s.size()) return Parse::syntaxError;
    loop.command = s.substr(p);
    for (std::size_t i = 0; i < set.size();) {
        while (i < set.size() && isSeparator(set[i])) ++i;
        std::size_t start = i;
        while (i < set.size() && !isSeparator(set[i])) i = set[i] == literalOpen ? literalEnd(set, i) : i + 1;
        if (i == start) continue;
        std::string_view item = set.substr(start, i - start);
        std::string text = withoutMarks(item);
        if (text.empty()) continue;
        if (hasWildcard(text)) {
            for (const std::string& name : env.matchFiles(text)) loop.items.push_back(literalWord(name));
        } else {
            loop.items.emplace_back(item);
        }
    }
    return Parse::ok;
}

// The command with each %V outside literal words replaced by the item.
std::string substitute(std::string_view command, const std::string& variable, const std::string& item) {
    std::string out;
    for (std::size_t i = 0; i < command.size();) {
        if (command[i] == literalOpen) {
            std::size_t end = literalEnd(command, i);
            out.append(command.substr(i, end - i));
            i = end;
        } else if (command.substr(i, variable.size()) == variable) {
            if (out.size() + item.size() <= maxExpandedLine) out += item;   // an item is one literal: whole or not at all
            i += variable.size();
        } else {
            out += command[i++];
        }
    }
    return out;
}

// The label a line defines (":NAME rest"), "" for none.
std::string labelOf(std::string_view line) {
    std::size_t p = 0;
    while (p < line.size() && (isBlank(line[p]) || line[p] == '@')) ++p;
    if (p >= line.size() || line[p] != ':') return {};
    std::size_t e = ++p;
    while (e < line.size() && !isSeparator(line[e]) && line[e] != ':') ++e;
    return std::string(line.substr(p, e - p));
}

// DOS tells labels apart by their first eight characters, in any case.
bool sameLabel(std::string_view a, std::string_view b) {
    return upperAscii(a.substr(0, 8)) == upperAscii(b.substr(0, 8));
}

int runGoto(BatchEnvironment& env, std::string_view args, BatchContext* batch) {
    if (batch == nullptr) return env.errorLevel();   // nothing to jump in
    std::size_t p = skipBlanks(args, 0);
    while (p < args.size() && (args[p] == ':' || isSeparator(args[p]))) ++p;
    std::size_t e = p;
    while (e < args.size() && !isSeparator(args[e])) e = args[e] == literalOpen ? literalEnd(args, e) : e + 1;
    std::string label = withoutMarks(args.substr(p, e - p));
    batch->jumped = true;
    if (!label.empty()) {
        for (std::size_t i = 0; i < batch->script.size(); ++i) {
            std::string defined = labelOf(batch->script[i]);
            if (!defined.empty() && sameLabel(defined, label)) {
                batch->next = i + 1;
                return env.errorLevel();
            }
        }
    }
    env.complain("Label not found");
    env.setErrorLevel(1);
    batch->ended = true;
    return 1;
}

int statement(BatchEnvironment& env, std::string_view command, bool tail, BatchContext* batch, bool inFor);

int runFor(BatchEnvironment& env, const ForLoop& loop, BatchContext* batch) {
    for (const std::string& item : loop.items) {
        if (!env.keepGoing()) {
            if (batch != nullptr) batch->stopped = true;
            break;
        }
        std::string command = substitute(loop.command, loop.variable, item);
        if (batch != nullptr && !batch->quiet && env.echoOn())
            env.show(env.prompt() + withoutMarks(command) + "\n");
        statement(env, command, false, batch, true);
        if (batch != nullptr && (batch->jumped || batch->ended || batch->chain.wanted)) break;
    }
    return env.errorLevel();
}

// Empty lines, labels and remarks do nothing, so they never count as the last line.
bool runsSomething(std::string_view line) {
    std::size_t p = 0;
    while (p < line.size() && (isBlank(line[p]) || line[p] == '@')) ++p;
    if (p >= line.size() || line[p] == ':') return false;
    return processorWord(leadingWord(line.substr(p))) != ProcessorWord::rem;
}

// Adds text to a line being expanded, as far as maxExpandedLine allows.
// A value with literal words in it (a variable SET from typed text) is cut
// between them, so each stays closed.
void insertCut(std::string& out, std::string_view text, bool literal) {
    std::size_t room = out.size() < maxExpandedLine ? maxExpandedLine - out.size() : 0;
    if (literal) {
        if (room > 2) out += literalWord(text.substr(0, room - 2));
        return;
    }
    std::string_view kept = text.substr(0, room);
    std::size_t open = kept.rfind(literalOpen);
    if (open != std::string_view::npos && kept.find(literalClose, open) == std::string_view::npos) kept = kept.substr(0, open);
    out.append(kept);
}

}  // namespace

std::vector<std::string> batchLines(std::string_view text) {
    std::size_t eof = text.find('\x1a');   // DOS end of file
    if (eof != std::string_view::npos) text = text.substr(0, eof);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string expandBatchLine(std::string_view line, const std::vector<std::string>& params, BatchEnvironment& env) {
    std::string out;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == literalOpen) {
            // Typed text is data: a % in it names nothing, and what an
            // expansion would put in could close the literal early.
            std::size_t end = literalEnd(line, i);
            out.append(line.substr(i, end - i));
            i = end;
            continue;
        }
        if (c != '%' || i + 1 >= line.size()) {
            out += c;
            ++i;
            continue;
        }
        char next = line[i + 1];
        if (next == '%') {
            out += '%';
            i += 2;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(next))) {
            auto n = static_cast<std::size_t>(next - '0');
            if (n < params.size()) insertCut(out, params[n], true);
            i += 2;
            continue;
        }
        std::size_t close = line.find('%', i + 1);
        std::string name = close == std::string_view::npos ? std::string()
                                                           : std::string(line.substr(i + 1, close - i - 1));
        std::string value;
        if (!name.empty() && name.find_first_of(" \t=") == std::string::npos && !hasLiteral(name) && env.variable(name, value)) {
            insertCut(out, value, false);
            i = close + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

namespace {

int statement(BatchEnvironment& env, std::string_view command, bool tail, BatchContext* batch, bool inFor) {
    std::size_t p = 0;
    while (p < command.size() && (isBlank(command[p]) || command[p] == '@')) ++p;
    std::string_view s = command.substr(p);
    std::string_view word = leadingWord(s);
    std::string_view args = s.substr(word.size());
    std::string keyword = upperAscii(word);
    if (keyword == "IF") {
        bool holds = false;
        std::string_view then;
        Parse r = parseIf(env, args, holds, then);
        if (r == Parse::ok) return holds ? statement(env, then, tail, batch, inFor) : env.errorLevel();
        if (word != "if") return syntaxError(env);   // lower case and not ours: the shell's if
    } else if (keyword == "FOR") {
        if (inFor) {
            env.complain("FOR cannot be nested");
            env.setErrorLevel(1);
            return 1;
        }
        ForLoop loop;
        Parse r = parseFor(env, args, loop);
        if (r == Parse::ok) return runFor(env, loop, batch);
        if (r == Parse::syntaxError || word != "for") return syntaxError(env);
    } else if (keyword == "GOTO") {
        return runGoto(env, args, batch);
    } else if (keyword == "SHIFT") {
        if (batch != nullptr && !batch->params.empty()) batch->params.erase(batch->params.begin());
        return env.errorLevel();
    }
    return env.run(command, tail, batch != nullptr ? &batch->chain : nullptr);
}

}  // namespace

int runStatement(BatchEnvironment& env, std::string_view command, bool tail, BatchContext* batch) {
    return statement(env, command, tail, batch, false);
}

int runBatch(BatchEnvironment& env, std::string path, std::vector<std::string> params, bool tail) {
    if (env.depth() >= maxBatchDepth) {
        env.complain("Batch files nested too deeply");
        env.setErrorLevel(1);
        return 1;
    }
    ++env.depth();
    bool echoBefore = env.echoOn();
    for (;;) {
        std::string bytes;
        if (!env.readBatch(path, bytes)) {
            env.complain("Batch file missing");
            env.setErrorLevel(1);
            break;
        }
        BatchContext batch;
        batch.script = batchLines(bytes);
        batch.params = std::move(params);
        std::size_t last = batch.script.size();
        for (std::size_t i = batch.script.size(); i-- > 0;) {
            if (runsSomething(batch.script[i])) {
                last = i;
                break;
            }
        }
        while (batch.next < batch.script.size() && !batch.ended && !batch.chain.wanted) {
            if (batch.stopped || !env.keepGoing()) {
                batch.stopped = false;
                // The batch file ends here, but the outermost one of a run
                // that must end with its last line goes on there.
                if (env.depth() != 1 || batch.next > last || last >= batch.script.size() || !env.lastLineAfterStop())
                    break;
                batch.next = last;
            }
            std::size_t i = batch.next++;
            std::string line = expandBatchLine(batch.script[i], batch.params, env);
            std::size_t p = 0;
            batch.quiet = false;
            while (p < line.size() && (isBlank(line[p]) || line[p] == '@')) {
                if (line[p] == '@') batch.quiet = true;
                ++p;
            }
            if (p >= line.size() || line[p] == ':') continue;   // empty line or label
            std::string command = line.substr(p);
            if (env.echoOn() && !batch.quiet) env.show(env.prompt() + withoutMarks(command) + "\n");
            batch.jumped = false;
            runStatement(env, command, tail && i == last, &batch);
        }
        if (!batch.chain.wanted) break;
        path = batch.chain.hostPath;
        params = batch.chain.params;
    }
    env.setEchoOn(echoBefore);
    --env.depth();
    return env.errorLevel();
}

}  // namespace zelcmd
