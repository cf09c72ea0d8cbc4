#include "winshell/launch_plan.h"

#include "common/menu_format.h"
#include "wincommon/command_checker.h"
#include "wincommon/common_unit.h"
#include "wincommon/host_files.h"

using namespace menulib;

int takeLeadingTildes(Text& text) {
    std::string_view s = text.view();
    std::size_t n = s.find_first_not_of('~');
    if (n == std::string_view::npos) n = s.size();
    text = s.substr(n);
    return static_cast<int>(n);
}

namespace {

bool isRemark(std::string_view part) {
    if (part.size() < 3) return false;
    if (upperAscii(part.substr(0, 3)) != "REM") return false;
    return part.size() == 3 || part[3] == ' ' || part[3] == '~';
}

}  // namespace

void removeRemarks(Text& text) {
    std::string_view s = text.view();
    std::size_t tildes = s.find_first_not_of('~');
    if (tildes == std::string_view::npos || tildes + 1 >= s.size()) return;
    std::string out(s.substr(0, tildes));
    std::size_t i = tildes;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        std::size_t end = s.find('~', i);
        std::size_t next = end == std::string_view::npos ? s.size() : end + 1;
        std::string_view part = s.substr(i, next - i);   // with its "~"
        if (!isRemark(part)) out += part;
        i = next;
    }
    text = out;
}

bool nextQuestion(Text& text, int& open, int& close, std::string& question) {
    for (;;) {
        std::string_view s = text.view();
        std::size_t a = s.find('^');
        if (a == std::string_view::npos) return false;
        std::size_t b = s.find('^', a + 1);
        if (b == std::string_view::npos) {
            std::string t(s);
            t.erase(a, 1);
            text = t;
            continue;
        }
        open = static_cast<int>(a);
        close = static_cast<int>(b);
        question = std::string(s.substr(a + 1, b - a - 1));
        if (question.size() > static_cast<std::size_t>(questionWidth)) question.resize(questionWidth);
        return true;
    }
}

std::string cleanAnswer(std::string_view typed) {
    std::string a(typed.substr(0, answerWidth));
    while (!a.empty() && a.back() == ' ') a.pop_back();
    return a;
}

void putAnswer(Text& text, int open, int close, std::string_view answer) {
    std::string t(text.view());
    t.replace(static_cast<std::size_t>(open), static_cast<std::size_t>(close - open + 1), answer);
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

namespace {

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
    normalizeCommand(command);
    std::string_view all = command.view();
    std::size_t start = 0;
    bool more = true;
    while (more) {
        std::size_t end = all.find('~', start);
        more = end != std::string_view::npos;
        if (!more) end = all.size();
        bool last = !more;
        Text part(all.substr(start, end - start));
        start = end + 1;

        PartCheck code = checkCommandPart(part);
        if (!plan.batch) {
            switch (code) {
            case partFound:
                if (last) {
                    std::string_view p = part.view();
                    std::size_t w = static_cast<std::size_t>(commandWordLength(p));
                    plan.program = std::string(p.substr(0, w));
                    std::string_view args = p.substr(w);
                    if (!args.empty() && args[0] == ' ') args.remove_prefix(1);
                    plan.arguments = std::string(args);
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
            std::string line(part.view());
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
