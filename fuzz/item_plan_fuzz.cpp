// Any bytes as an item's commands and the answers to its questions: the
// launch plan asks each question once, in order, and ends with a plan that
// fits the command language (255 characters, a link that stays in the
// program directory, every question answered), the same every time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "dos/services/launch_plan.h"
#include "fuzz/fuzz_check.h"

using namespace zel;

namespace {

bool samePlan(const ItemPlan& a, const ItemPlan& b) {
    return a.action == b.action && a.question == b.question && a.mode == b.mode && a.commands == b.commands &&
           a.linkTo == b.linkTo && a.needsWindows == b.needsWindows && a.confirm == b.confirm;
}

std::size_t count(std::string_view s, char c) {
    std::size_t n = 0;
    for (char x : s) n += x == c;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte: the menu's default mode and whether it asks first.
    const char defaultMode = char('0' + data[0] % 6);   // '0' and '5' are no modes
    const bool prompt = data[0] & 0x80;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    // Then the commands as the menu file gives them (one line, 128 at most),
    // and one answer a line.
    std::size_t end = rest.find('\n');
    std::string commands(rest.substr(0, std::min<std::size_t>(end, 128)));
    for (char& c : commands)
        if (c == '\r') c = ' ';
    std::vector<std::string> typed;
    while (end != std::string_view::npos) {
        rest.remove_prefix(end + 1);
        end = rest.find('\n');
        std::string a = menulib::cleanAnswer(rest.substr(0, end));
        if (a.find('^') == std::string::npos) typed.push_back(a);   // the launcher asks again for those
    }

    const ItemToPlan item{"Item", commands, 7};
    const LaunchFacts facts{defaultMode, prompt, "C:\\ZEL\\", "MAINMENU", "$P$G", "C:\\COMMAND.COM"};
    std::vector<std::string> answers;
    ItemPlan plan = planItem(item, answers, facts);
    while (plan.action == ItemAction::askQuestion) {
        FUZZ_CHECK(plan.question.size() <= menulib::questionWidth);
        FUZZ_CHECK(plan.question.find('^') == std::string::npos);
        // Each answer takes one question's two marks away.
        FUZZ_CHECK(2 * answers.size() < count(commands, '^'));
        answers.push_back(typed.empty() ? std::string() : typed[answers.size() % typed.size()]);
        plan = planItem(item, answers, facts);
    }
    FUZZ_CHECK(samePlan(plan, planItem(item, answers, facts)));
    FUZZ_CHECK(plan.commands.size() <= 255);
    FUZZ_CHECK(plan.mode == RunMode::noRam || plan.mode == RunMode::piggyback || plan.mode == RunMode::swap ||
               plan.mode == RunMode::windows);
    FUZZ_CHECK(!plan.needsWindows || plan.mode == RunMode::windows);
    FUZZ_CHECK(plan.action == ItemAction::refuseQuit || plan.confirm == (prompt || plan.mode == RunMode::windows));
    if (plan.action == ItemAction::openMenu) {
        FUZZ_CHECK(!plan.linkTo.empty() && plan.linkTo.size() <= 8);
        FUZZ_CHECK(plan.linkTo.find_first_of(":\\/.") == std::string::npos);
    }
    if (plan.action == ItemAction::run && plan.mode != RunMode::windows) {
        // Every question was answered: no mark is left outside the answers.
        std::string outside;
        for (std::size_t i = 0; i < plan.commands.size(); ++i) {
            if (plan.commands[i] == '\x02') {
                std::size_t close = plan.commands.find('\x03', i);
                if (close == std::string::npos) break;
                i = close;
                continue;
            }
            outside += plan.commands[i];
        }
        FUZZ_CHECK(outside.find('^') == std::string::npos || commands.find("~~~~") != std::string::npos);
    }
    return 0;
}
