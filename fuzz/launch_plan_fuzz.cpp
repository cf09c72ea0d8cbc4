// Any text as an item's commands for the Windows shell: the text rules
// (tildes, remarks, questions, keywords) and the walk over the parts end
// without harm, every answer lands where its question was, and a batch file
// is only ever lines of text.
#include <cstdint>
#include <string>
#include <string_view>
#include "fuzz/fuzz_check.h"
#include "tests/win/support/fake_host.h"
#include "wincommon/common_unit.h"
#include "common/item_text.h"
#include "winshell/launch_plan.h"

using namespace zelw;
using namespace wincommon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = [] {
        fakehost::reset();
        fakehost::addFile("C:\\WP\\WP.EXE");
        fakehost::addFile("C:\\BIN\\RUN.BAT");
        fakehost::addDirectory("D:\\GAMES");
        fakehost::setPath("C:\\BIN;D:\\GAMES");
        unit.homeDir = "C:\\ZEL\\";
        return true;
    }();
    (void)ready;
    fakehost::setCurrent("C:\\");

    // A commands line as the menu file gives it: line ends never inside.
    std::string line(reinterpret_cast<const char*>(data), size);
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    Text commands(line);
    int tildes = takeLeadingTildes(commands);
    FUZZ_CHECK(tildes >= 0 && static_cast<std::size_t>(tildes) <= size);
    FUZZ_CHECK(commands.empty() || commands[0] != '~');
    removeRemarks(commands);

    int open = 0, close = 0, asked = 0;
    std::string question;
    while (nextQuestion(commands, open, close, question)) {
        FUZZ_CHECK(question.size() <= menulib::questionWidth);
        FUZZ_CHECK(open >= 0 && open < close && static_cast<std::size_t>(close) < commands.size());
        std::string answer = menulib::cleanAnswer("A ; $(x)");
        std::size_t before = commands.size();
        putAnswer(commands, open, close, answer);
        FUZZ_CHECK(commands.size() <= before - (close - open + 1) + answer.size() + 2);   // the answer and its marks
        removeRemarks(commands);
        FUZZ_CHECK(++asked <= 256);    // every answer takes its question away
    }
    FUZZ_CHECK(commands.view().find('^') == std::string_view::npos);

    MenuName link;
    ItemKind kind = classifyCommands(commands, link);
    if (kind == ItemKind::menuLink) FUZZ_CHECK(!link.empty() && link.size() <= 8);
    if (kind != ItemKind::program) return 0;

    LaunchPlan plan = planLaunch(commands.view(), true);
    FUZZ_CHECK(!plan.batch || plan.lines.size() >= 2);
    for (const std::string& line : plan.lines) FUZZ_CHECK(line.find_first_of("\r\n\x02\x03") == std::string::npos);
    FUZZ_CHECK(plan.arguments.find_first_of("\x02\x03") == std::string::npos);   // no mark reaches a program
    FUZZ_CHECK(plan.batch || plan.lines.empty());
    return 0;
}
