#include "dos/services/launch_plan.h"
#include <algorithm>
#include "common/command_checker.h"
#include "common/literal_words.h"
#include "common/menu_format.h"
#include "common/menu_name.h"
#include "common/text.h"
#include "common/user_tag.h"
#include "dos/services/console.h"
#include "pc/dos.h"
#include "pc/drive_map.h"
#include "pc/env.h"

namespace zel {

using namespace menulib;

LaunchState launch;

namespace {

constexpr std::size_t lineCapacity = 255;   // a string of the command language
constexpr std::string_view shellPromptText = "Type EXIT to return to menu.$_";

// A file of that name in a DOS directory ("" = the current one): the path
// as joined, the name as written.
bool findDosFile(std::string_view dir, std::string_view name, std::string& found) {
    std::string path(dir);
    if (!path.empty() && path.back() != '\\' && path.back() != ':') path += '\\';
    path += name;
    if (!pc::dos::fileExists(path)) return false;
    found = path;
    return true;
}

std::string dosFullPath(std::string_view path) { return pc::dos::fullPath(path); }

// The DOS rules of the command checker: three program suffixes; the words
// the command processor carries out itself are never looked for (a host
// program of such a name, echo in /usr/bin, never runs for them); quoted
// host paths keep their blanks.
const CommandRules& dosRules() {
    static const CommandRules rules{dosProgramSuffixes, findDosFile, pathVariable, dosFullPath, true, true};
    return rules;
}

RunMode runModeOfDigit(char digit) {
    return digit >= '1' && digit <= '4' ? static_cast<RunMode>(digit) : RunMode::noRam;
}

// The leading '~' name the run mode (none: the menu's default); they and
// the blanks among them go.
RunMode takeRunMode(std::string& c, char defaultMode) {
    std::size_t n = 0;
    while (n < c.size() && c[n] == '~') ++n;
    std::size_t rest = c.find_first_not_of(" ~");
    c.erase(0, rest == std::string::npos ? c.size() : rest);
    return n == 0 ? runModeOfDigit(defaultMode) : runModeOfDigit(char('0' + std::min<std::size_t>(n, 4)));
}

// A link's menu name: like the start-up's, by the one name rule, so a link
// never leads out of the program directory.
std::string linkName(std::string_view u, std::size_t dot) { return menulib::menuNameFromOutside(u.substr(0, dot)); }

bool isWindowsCommand(std::string_view u) {
    if (!u.starts_with("WIN")) return false;
    return u.size() == 3 || u[3] == '.' || u[3] == ' ' || u[3] == '/' || u[3] == '~';
}

// Puts the answers in place of the questions, in order; false, with the
// next question in plan, when there are fewer answers than questions.
bool putAnswers(std::string& c, const std::vector<std::string>& answers, ItemPlan& plan) {
    if (c.starts_with("~~~~")) return true;   // Windows items ask in the Windows shell
    std::size_t asked = 0;
    std::size_t s, e;
    std::string question;
    for (;;) {
        if (!menulib::nextQuestion(c, s, e, question)) return true;
        if (asked == answers.size()) {
            plan.action = ItemAction::askQuestion;
            plan.question = question;
            return false;
        }
        // The answer adds parameters only: the command processor gets its
        // words as literal arguments, never as shell syntax.
        c = c.substr(0, s) + literalWords(answers[asked++]) + c.substr(e + 1);
        cutToLine(c);
        stripRemarks(c);
    }
}

}  // namespace

void cutToLine(std::string& s) {
    if (s.size() > lineCapacity) s.resize(lineCapacity);
}

ItemPlan planItem(const ItemToPlan& item, const std::vector<std::string>& answers, const LaunchFacts& facts) {
    ItemPlan plan;
    std::string c(item.commands);
    stripRemarks(c);
    if (!putAnswers(c, answers, plan)) return plan;

    plan.mode = takeRunMode(c, facts.defaultMode);
    std::string u = upperCase(c);
    if (u == "DOS") {
        std::string p(facts.prompt);
        c = "CD\\~PROMPT " + std::string(shellPromptText) + p + "~" + quotedIfBlank(facts.comspec) + "~PROMPT " + p + "~REM";
        cutToLine(c);
        if (plan.mode == RunMode::windows) plan.mode = RunMode::noRam;
    } else if (u == "QUIT") {
        plan.action = ItemAction::refuseQuit;
        return plan;
    } else {
        plan.linkTo = menuLinkOf(u);
        if (!plan.linkTo.empty()) {
            plan.action = ItemAction::openMenu;
            plan.mode = RunMode::noRam;
        }
    }

    if (plan.mode == RunMode::windows) {
        c = "ECHO Loading Windows and ZEL for Windows and \"" + std::string(item.name) + "\" . . .~WIN " +
            quotedIfBlank(std::string(facts.programDir) + "ZELW.EXE") + " " + std::string(facts.menuName) + " " +
            std::to_string(item.number) + " !";
        cutToLine(c);
    }
    if (plan.mode == RunMode::windows || isWindowsCommand(u)) {
        plan.mode = RunMode::windows;
        plan.needsWindows = true;
    }
    plan.confirm = facts.promptBeforeRun || plan.mode == RunMode::windows;
    plan.commands = c;
    return plan;
}

std::string pathVariable() { return pc::env::get("PATH"); }

std::string searchFile(std::string_view name, std::string_view directories) {
    CommandRules exact = dosRules();
    exact.suffixes = {};
    return findProgram(exact, name, directories);
}

std::string_view firstWord(std::string_view s) { return s.substr(0, std::size_t(firstWordLength(s))); }

std::string withBatchCall(const std::string& s) {
    if (!upperCase(firstWord(s)).ends_with(".BAT")) return s;
    std::string called = (program.dosAtLeast330 ? "CALL " : "COMMAND /C ") + s;
    cutToLine(called);
    return called;
}

std::string batchFilePath() { return program.programDir.str() + batchFileName(program.userTag.view()); }

std::string searchProgram(std::string_view name, std::string_view directories) {
    pc::drives::ListingScope oneSearch;
    return findProgram(dosRules(), name, directories);
}

bool winComFound() {
    pc::drives::ListingScope oneSearch;
    return !searchFile("WIN.COM", pathVariable()).empty();
}

void stripRemarks(std::string& c) { menulib::removeRemarks(c); }

void prepareFirstCommand(std::string& c) {
    launch.firstCommandResolved = false;
    std::size_t end = c.find_last_not_of(" ~");
    c.erase(end == std::string::npos ? 0 : end + 1);
    c.erase(0, std::min(c.size(), c.find_first_not_of("~ ")));
    std::size_t w = std::size_t(firstWordLength(c));
    // A typed program name is the command processor's to find.
    if (hasLiteral(std::string_view(c).substr(0, w + 1))) return;
    pc::drives::ListingScope oneSearch;   // a name, then with each suffix, in the same folders
    launch.firstCommandResolved = normalizeCommand(c, dosRules());
    cutToLine(c);
}

int classifySegment(std::string& s) {
    s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
    while (!s.empty() && s.back() == '~') s.pop_back();
    // Run-time text and quoted paths are read by the command processor
    // alone, so they are taken as written, in the batch file.
    if (hasLiteral(s) || s.starts_with('"')) {
        launch.firstCommandResolved = false;
        return segmentShellCommand;
    }
    pc::drives::ListingScope oneSearch;
    PartCheck r = checkCommandPart(s, launch.firstCommandResolved, dosRules());
    cutToLine(s);
    return int(r);
}

std::string menuLinkOf(std::string_view commands) {
    std::string u = upperCase(commands);
    std::size_t at = menulib::menuLinkLength(u);
    if (at == 0 || hasLiteral(u.substr(0, at))) return "";
    return linkName(u, at);
}

const CommandRules& dosCommandRules() { return dosRules(); }

}  // namespace zel
