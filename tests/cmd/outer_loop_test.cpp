#include "tests/cmd/host_run.h"

namespace {

// A stand-in for the menu program in C:\MENU. Each start logs its arguments,
// its parent, its parent's parent, how many children its parent has, whether
// it has a terminal, its parent's name and $FAKE_NOTE; it asks for another
// cycle (writes $FAKE_BATCH and exits 3) until $FAKE_LIMIT starts, then exits
// with $FAKE_LAST. The batch file wanders off to C:\ and comes back as the
// menu's do, with the lines $FAKE_BEFORE (escapes as printf's) before its last
// line, which is $FAKE_END when set, else the restart line.
const char* fakeMenu = R"(#!/bin/sh
dir=$(dirname "$0")
log="$dir/cycles.log"
n=1
[ -f "$log" ] && n=$(($(wc -l < "$log") + 1))
grandparent=$(sed 's/.*) //' /proc/$PPID/stat | cut -d' ' -f2)
children=$(wc -w < /proc/$PPID/task/$PPID/children)
tty=notty
[ -t 0 ] && tty=tty
echo "$* | $PPID $grandparent $children $tty $(cat /proc/$PPID/comm) ${FAKE_NOTE:--}" >> "$log"
if [ "$n" -ge "${FAKE_LIMIT:-1}" ]; then exit "${FAKE_LAST:-0}"; fi
if [ -n "$FAKE_BATCH" ]; then
  printf '@ECHO OFF\r\nCLS\r\nCD \\\r\nECHO OFF>NUL\r\nC:\r\nCD\\MENU\r\n%b%s\r\n' "${FAKE_BEFORE:-}" \
    "${FAKE_END:-ZEL2 $((n + 1)) 1 $3}" > "$dir/$FAKE_BATCH"
fi
exit 3
)";

class OuterLoop : public HostFolder {
protected:
    fs::path menuDir;
    void SetUp() override {
        HostFolder::SetUp();
        menuDir = c("MENU");
        for (const char* p : {"zel", "ZEL2", "zelcmd"}) copyProgram(p, menuDir);
        write(menuDir / "zelmenu", fakeMenu, true);
        setEnv("FAKE_BATCH", "ZEL$.BAT");
    }
    struct Cycle {
        std::string args;
        pid_t parent;
        pid_t grandparent;
        int siblings;   // the parent's children, this one among them
        std::string tty;
        std::string parentName;
        std::string note;
    };
    std::vector<Cycle> cycles() {
        std::vector<Cycle> out;
        std::istringstream log(readText(menuDir / "cycles.log"));
        for (std::string line; std::getline(log, line);) {
            Cycle k;
            std::size_t bar = line.find(" | ");
            k.args = line.substr(0, bar);
            std::istringstream rest(line.substr(bar + 3));
            rest >> k.parent >> k.grandparent >> k.siblings >> k.tty >> k.parentName >> k.note;
            out.push_back(k);
        }
        return out;
    }
};

// A hundred items in a row: every menu start is the only child of the zel
// the test started, right beneath the test; nothing piles up in between or
// beside it. (Ancestors above the test are the host's business, not ours.)
TEST_F(OuterLoop, HundredCyclesKeepTheProcessTreeFlat) {
    setEnv("FAKE_LIMIT", "100");
    HostRun r = run({(menuDir / "zel").string(), "GAMES"}, root / "home");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<Cycle> k = cycles();
    ASSERT_EQ(k.size(), 100u);
    EXPECT_EQ(k[0].args, "1 1 GAMES");
    EXPECT_EQ(k[1].args, "2 1 GAMES");
    EXPECT_EQ(k[99].args, "100 1 GAMES");
    for (const Cycle& one : k) {
        EXPECT_EQ(one.parent, r.pid);
        EXPECT_EQ(one.grandparent, getpid());
        EXPECT_EQ(one.siblings, 1);
    }
}

// The batch file's last line, as zelcmd /C would run it: this folder's ZEL2
// carries on in the same process (named ZEL2, with what the batch file set);
// another program, even another folder's ZEL2, takes the process over.
TEST_F(OuterLoop, TheBatchFileEndsAsTheCommandProcessorWould) {
    write(c("OTHER/zelmenu"), "#!/bin/sh\necho \"$* | $PPID\" > \"$(dirname \"$0\")/other.log\"\nexit 4\n", true);
    copyProgram("ZEL2", c("OTHER"));
    struct {
        const char* name;
        const char* before;
        const char* end;
        int code;
        std::vector<std::string> parentNames;   // of each menu start
        const char* note;                       // the last start's FAKE_NOTE
        const char* other;                      // OTHER's menu's log
    } cases[] = {
        {"the restart line: the loop carries on as ZEL2", "", "", 0, {"zel", "ZEL2", "ZEL2"}, "-", ""},
        {"what the batch file set reaches the next menu", "SET FAKE_NOTE=from-batch\\r\\n", "", 0,
         {"zel", "ZEL2", "ZEL2"}, "from-batch", ""},
        {"another program ends the loop with its code", "", "false", 1, {"zel"}, "-", ""},
        {"another folder's ZEL2 is started", "", "C:\\OTHER\\ZEL2 7 1 ELSE", 4, {"zel"}, "-", "7 1 ELSE | {PID}\n"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        fs::remove(menuDir / "cycles.log");
        fs::remove(c("OTHER/other.log"));
        setEnv("FAKE_LIMIT", "3");
        setEnv("FAKE_BEFORE", k.before);
        setEnv("FAKE_END", k.end);
        HostRun r = run({(menuDir / "zel").string()}, root / "home");
        EXPECT_EQ(r.code, k.code) << r.err;
        std::vector<Cycle> starts = cycles();
        ASSERT_EQ(starts.size(), k.parentNames.size());
        for (std::size_t i = 0; i < starts.size(); ++i) {
            EXPECT_EQ(starts[i].parentName, k.parentNames[i]) << i;
            EXPECT_EQ(starts[i].parent, r.pid) << i;
        }
        EXPECT_EQ(starts.back().note, k.note);
        std::string other = fs::exists(c("OTHER/other.log")) ? readText(c("OTHER/other.log")) : "";
        EXPECT_EQ(other, filled(k.other, {{"PID", std::to_string(r.pid)}}));
    }
}

TEST_F(OuterLoop, EndsTheCycle) {
    write(menuDir / "ZEL$AB.BAT", "@ECHO decoy\r\n");
    struct {
        const char* name;
        const char* limit;
        const char* last;
        const char* batch;
        int code;
        std::size_t starts;
        const char* err;
    } cases[] = {
        {"exit 0 ends it", "1", "0", "ZEL$.BAT", 0, 1, ""},
        {"another code ends it with that code", "2", "7", "ZEL$.BAT", 7, 2, ""},
        {"a missing batch file ends it, no loop", "1", "3", "ZEL$.BAT", 1, 1,
         "ZEL: the menu program ended to run {MENU}/ZEL$.BAT, but that file is missing.\n"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        fs::remove(menuDir / "cycles.log");
        fs::remove(menuDir / "ZEL$.BAT");
        setEnv("FAKE_LIMIT", k.limit);
        setEnv("FAKE_LAST", k.last);
        HostRun r = run({(menuDir / "zel").string()}, root / "home");
        EXPECT_EQ(r.code, k.code);
        EXPECT_EQ(r.err, filled(k.err, {{"MENU", menuDir.string()}}));
        EXPECT_EQ(cycles().size(), k.starts);
        EXPECT_EQ(cycles()[0].args, "1 1");
    }
}

// zel takes the menu program's start words, [-]item page [menu], and
// --limited; words of another form are refused before anything starts.
TEST_F(OuterLoop, TakesTheMenuProgramsStartWords) {
    struct {
        std::vector<std::string> words;
        int code;
        const char* menuArgs;   // "" when the menu must not start
    } cases[] = {
        {{}, 0, "1 1"},
        {{"GAMES"}, 0, "1 1 GAMES"},
        {{"-1", "1", "MENU"}, 0, "-1 1 MENU"},
        {{"7", "3"}, 0, "7 3"},
        {{"--limited"}, 0, "-1 1"},
        {{"--limited", "5", "2", "GAMES"}, 0, "-5 2 GAMES"},
        {{"--limited", "-2", "1"}, 0, "-2 1"},
        {{"--limited", "GAMES"}, 0, "-1 1 GAMES"},
        {{"GAMES", "extra"}, 2, ""},
        {{"-5"}, 2, ""},
        {{"1", "1", "GAMES", "more"}, 2, ""},
        {{"--limits"}, 2, ""},
    };
    for (auto& k : cases) {
        std::string shown;
        for (const std::string& w : k.words) shown += w + " ";
        SCOPED_TRACE(shown);
        fs::remove(menuDir / "cycles.log");
        std::vector<std::string> argv{(menuDir / "zel").string()};
        argv.insert(argv.end(), k.words.begin(), k.words.end());
        HostRun r = run(argv, root / "home");
        EXPECT_EQ(r.code, k.code) << r.err;
        if (*k.menuArgs == '\0') {
            EXPECT_FALSE(fs::exists(menuDir / "cycles.log"));
            EXPECT_NE(r.err.find("Usage: zel [--kiosk] [--limited] [[-]item page] [menu]"), std::string::npos) << r.err;
            continue;
        }
        ASSERT_EQ(cycles().size(), 1u);
        EXPECT_EQ(cycles()[0].args, k.menuArgs);
    }
}

// A batch file the menu did not write in this run (left by another run or
// another menu) never runs: the menu's exit code 3 alone finds none.
TEST_F(OuterLoop, NeverRunsABatchFileThisRunDidNotWrite) {
    write(menuDir / "ZEL$.BAT", "@ECHO stale-ran\r\n");
    setEnv("FAKE_BATCH", "");
    setEnv("FAKE_LIMIT", "2");
    HostRun r = run({(menuDir / "zel").string()}, root / "home");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.find("stale-ran"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("but that file is missing"), std::string::npos) << r.err;
    EXPECT_EQ(cycles().size(), 1u);
}

// ZEL=" a b" names ZEL$AB.BAT, by the rule the menu program uses; ZEL2 passes
// its three parameters on as they are.
TEST_F(OuterLoop, RunsTheBatchFileOfTheUserTag) {
    write(menuDir / "ZEL$.BAT", "@ECHO decoy\r\n");
    setEnv("ZEL", " a b");
    setEnv("FAKE_BATCH", "ZEL$AB.BAT");
    setEnv("FAKE_LIMIT", "2");
    HostRun r = run({(menuDir / "ZEL2").string(), "-5", "3", "MAINMENU"}, root / "home");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.find("decoy"), std::string::npos);
    std::vector<Cycle> k = cycles();
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].args, "-5 3 MAINMENU");
    EXPECT_EQ(k[1].args, "2 1 MAINMENU");
}

// The menu gets the terminal; what it leaves changed is put back.
TEST_F(OuterLoop, HandsTheTerminalOverAndTakesItBack) {
    std::string changesTheTerminal = fakeMenu;
    changesTheTerminal.insert(changesTheTerminal.find('\n') + 1, "stty -echo -icanon\n");
    write(menuDir / "zelmenu", changesTheTerminal, true);
    termios after;
    HostRun r = runOnTerminal({(menuDir / "zel").string()}, root / "home", "", "", &after);
    EXPECT_EQ(r.code, 0);
    ASSERT_EQ(cycles().size(), 1u);
    EXPECT_EQ(cycles()[0].tty, "tty");
    EXPECT_TRUE(after.c_lflag & ECHO);
    EXPECT_TRUE(after.c_lflag & ICANON);
}

}  // namespace
