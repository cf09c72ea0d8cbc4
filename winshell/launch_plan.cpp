#include "winshell/launch_plan.h"

#include "common/literal_words.h"
#include "common/item_text.h"
#include "common/menu_format.h"
#include "wincommon/command_checker.h"
#include "wincommon/common_unit.h"
#include "wincommon/host_files.h"

namespace zelw {

using namespace wincommon;
using namespace menulib;

int takeLeadingTildes(Text& text) {
    std::string_view s = text.view();
    std::size_t n = s.find_first_not_of('~');
    if (n == std::string_view::npos) n = s.size();
    text = s.substr(n);
    return static_cast<int>(n);
}

void removeRemarks(Text& text) {
    std::string s(text.view());
    menulib::removeRemarks(s);
    text = s;
}

bool nextQuestion(Text& text, int& open, int& close, std::string& question) {
    std::string s(text.view());
    std::size_t a = 0, b = 0;
    bool found = menulib::nextQuestion(s, a, b, question);
    text = s;
    open = static_cast<int>(a);
    close = static_cast<int>(b);
    return found;
}

void putAnswer(Text& text, int open, int close, std::string_view answer) {
    std::string t(text.view());
    t.replace(static_cast<std::size_t>(open), static_cast<std::size_t>(close - open + 1),
              answer.empty() ? std::string() : literalWord(answer));
    text = t;
}

ItemKind classifyCommands(Text& text, MenuName& linkMenu) {
    std::string_view s = text.view();
    std::size_t lead = s.find_first_not_of(" ~");
    text = lead == std::string_view::npos ? std::string_view() : s.substr(lead);
    std::string upper = upperAscii(text.view());
    if (upper == "DOS") return ItemKind::dosPrompt;
    if (upper == "QUIT") return ItemKind::quitWindows;
    if (upper == "WIN" || (upper.size() > 3 && upper.compare(0, 3, "WIN") == 0 && std::string_view(".  /~").find(upper[3]) != std::string_view::npos))
        return ItemKind::alreadyWindows;
    std::size_t at = upper.find(".ZEL");
    if (at != std::string::npos && hasLiteral(upper.substr(0, at))) at = std::string::npos;   // a typed name is no link
    int i = at == std::string::npos ? 0 : static_cast<int>(at) + 1;
    int w = firstWordLength(text.view());
    if (i > 1 && i < 10 && i < w) {
        linkMenu = menuNameFrom(text.view().substr(0, static_cast<std::size_t>(i - 1)));
        return ItemKind::menuLink;
    }
    return ItemKind::program;
}

std::vector<std::string> batchReturnLines(std::string_view homeDir) {
    std::vector<std::string> lines;
    lines.emplace_back(homeDir.substr(0, 2));
    std::string_view dir = homeDir.size() > 2 ? homeDir.substr(2) : std::string_view();
    if (dir.size() > 1 && dir.back() == '\\') dir.remove_suffix(1);
    if (dir.empty()) dir = "\\";
    lines.push_back("CD" + std::string(dir));
    return lines;
}

std::string escapedForCmd(std::string_view marked, CmdReader reader) {
    std::string out;
    bool quoted = false;   // as the command processor reads the line so far
    for (std::size_t i = 0; i < marked.size();) {
        char c = marked[i];
        if (c != literalOpen) {
            if (c == '"') quoted = !quoted;
            out += c;
            ++i;
            if (c == '^' && !quoted && i < marked.size() && marked[i] != literalOpen) out += marked[i++];
            continue;
        }
        std::size_t end = literalEnd(marked, i);
        bool quotedBefore = quoted;
        out += literalOpen;
        for (char t : marked.substr(i + 1, end - i - 1)) {
            if (t == literalClose) continue;
            if (t == '%') {
                // A batch file reads %% as %; a command line has only ^ (outside quotes).
                out += reader == CmdReader::batchFile ? "%%" : quoted ? "\"^%\"" : "^%";
            } else if (t == '"') {
                quoted = !quoted;
                out += t;
            } else if (!quoted && (t == '&' || t == '|' || t == '<' || t == '>' || t == '^')) {
                out += '^';
                out += t;
            } else {
                out += t;
            }
        }
        if (quoted != quotedBefore) {   // an open quote in the text: closed, so the author's text reads as written
            out += '"';
            quoted = quotedBefore;
        }
        out += literalClose;
        i = end;
    }
    return out;
}

namespace {

// A part's text without its marks, and which characters were typed.
struct TypedText {
    std::string text;
    std::vector<bool> typed;
};

TypedText unmarked(std::string_view s) {
    TypedText t;
    bool in = false;
    for (char c : s) {
        if (c == literalOpen || c == literalClose) {
            in = c == literalOpen;
            continue;
        }
        t.text += c;
        t.typed.push_back(in);
    }
    return t;
}

std::string marked(const TypedText& t) {
    std::string out;
    bool in = false;
    for (std::size_t i = 0; i < t.text.size(); ++i) {
        if (t.typed[i] != in) out += (in = t.typed[i]) ? literalOpen : literalClose;
        out += t.text[i];
    }
    if (in) out += literalClose;
    return out;
}

// The checker rewrote the part's text (a program's name, blanks of a drive or
// CD part, the ends trimmed): what it kept at either end keeps its marks, the
// changed middle is typed where any of it was.
TypedText afterCheck(const TypedText& before, std::string now) {
    TypedText after;
    std::size_t typedTildes = 0;   // the checker trims trailing '~': typed ones are text
    while (typedTildes < before.text.size() && before.text[before.text.size() - 1 - typedTildes] == '~' &&
           before.typed[before.text.size() - 1 - typedTildes])
        ++typedTildes;
    if (typedTildes > 0 && !now.ends_with(std::string(typedTildes, '~'))) now += std::string(typedTildes, '~');
    after.text = now;
    after.typed.assign(now.size(), false);
    std::size_t a = 0;
    while (a < now.size() && a < before.text.size() && now[a] == before.text[a]) ++a;
    std::size_t b = 0;
    while (b < now.size() - a && b < before.text.size() - a &&
           now[now.size() - 1 - b] == before.text[before.text.size() - 1 - b])
        ++b;
    for (std::size_t i = 0; i < a; ++i) after.typed[i] = before.typed[i];
    for (std::size_t i = 0; i < b; ++i) after.typed[now.size() - 1 - i] = before.typed[before.text.size() - 1 - i];
    bool middleTyped = false;
    for (std::size_t i = a; i + b < before.text.size(); ++i) middleTyped = middleTyped || before.typed[i];
    for (std::size_t i = a; i + b < now.size(); ++i) after.typed[i] = middleTyped;
    return after;
}

// CMD or COMMAND: the program reads its command line as commands, so typed
// text there is escaped for it too.
bool isCommandProcessor(std::string_view program) {
    std::size_t slash = program.find_last_of("\\:");
    std::string name = upperAscii(slash == std::string_view::npos ? program : program.substr(slash + 1));
    std::size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    return name == "CMD" || name == "COMMAND";
}

std::string notFound(const char* what, std::string_view part) {
    return std::string("I can't find ") + what + " \"" + std::string(part) + "\"!";
}

bool isBatchName(std::string_view part) {
    std::string word = upperAscii(part.substr(0, static_cast<std::size_t>(firstWordLength(part))));
    return word.size() >= 4 && word.compare(word.size() - 4, 4, ".BAT") == 0;
}

}  // namespace

LaunchPlan planLaunch(std::string_view commands, bool dosAtLeast330) {
    LaunchPlan plan;
    Text command(commands);
    std::string_view first = command.view();
    first.remove_prefix(std::min(first.size(), first.find_first_not_of("~ ")));
    // A typed program name is looked for as it is, not taken apart into its folders.
    if (hasLiteral(first.substr(0, static_cast<std::size_t>(firstWordLength(first)) + 1))) unit.cdForm = false;
    else normalizeCommand(command);
    std::string_view all = command.view();
    std::size_t start = 0;
    bool more = true;
    while (more) {
        // A '~' the user typed is text, never a new step.
        std::size_t end = findOutsideLiterals(all, '~', start);
        more = end != std::string_view::npos;
        if (!more) end = all.size();
        bool last = !more;
        TypedText before = unmarked(all.substr(start, end - start));
        start = end + 1;

        Text part(before.text);
        PartCheck code = checkCommandPart(part);
        std::string typedPart = marked(afterCheck(before, std::string(part.view())));
        part = withoutMarks(typedPart);
        std::size_t w = static_cast<std::size_t>(commandWordLength(part.view()));
        bool nested = isCommandProcessor(part.view().substr(0, w));
        if (!plan.batch) {
            switch (code) {
            case partFound:
                if (last) {
                    std::string_view p = part.view();
                    plan.program = std::string(p.substr(0, w));
                    std::string args = withoutMarks(nested ? escapedForCmd(typedPart, CmdReader::commandLine) : typedPart);
                    args.erase(0, std::min(args.size(), static_cast<std::size_t>(w)));
                    if (!args.empty() && args[0] == ' ') args.erase(0, 1);
                    plan.arguments = args;
                    plan.byAssociation = !isProgramExtension(fileExtension(plan.program));
                } else {
                    plan.batch = true;
                }
                break;
            case partPlain:
                plan.batch = true;
                break;
            case partDrive:
                if (!hostSetDrive(part[0])) {
                    plan.messages.push_back(notFound("drive", part.view()));
                    plan.failed = true;
                }
                break;
            case partCd:
                if (!hostSetDirectory(unquoted(part.view().substr(2)))) {
                    plan.messages.push_back(notFound("directory", part.view()));
                    plan.failed = true;
                }
                break;
            case partMissing:
                plan.messages.push_back(notFound("file", part.view()));
                plan.failed = true;
                break;
            case partEmpty:
                break;
            }
            if (plan.batch) {
                plan.lines.push_back(dosAtLeast330 ? "@ECHO OFF" : "ECHO OFF>NUL");
                plan.lines.push_back("CLS");
            }
        }
        if (plan.batch) {
            std::string line = nested ? escapedForCmd(typedPart, CmdReader::commandLine) : typedPart;
            line = withoutMarks(escapedForCmd(line, CmdReader::batchFile));
            if (isBatchName(part.view())) line = (dosAtLeast330 ? "CALL " : "COMMAND /C ") + line;
            plan.lines.push_back(line);
        }
    }
    if (plan.batch) {
        // A step that failed (a misspelt name among them) leaves its
        // console open, its message readable, until a key.
        plan.lines.push_back(failedStepPause);
        for (std::string& l : batchReturnLines(unit.homeDir.view())) plan.lines.push_back(l);
        plan.program.clear();
        plan.arguments.clear();
    }
    return plan;
}

}  // namespace zelw
