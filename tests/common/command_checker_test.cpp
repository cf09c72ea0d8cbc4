// The shared command checker on a finder of a few files, with each
// program's rules: the suffixes, the processor words, the full path.
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "common/command_checker.h"
#include "common/text.h"

using namespace menulib;

namespace {

// Files by full upper-case path, one drive C:.
struct Disk {
    std::set<std::string> files;
    std::string path = "C:\\DOS;C:\\WP";
    std::string current = "C:\\MENU";

    bool find(std::string_view dir, std::string_view name, std::string& found) const {
        std::string d = dir.empty() ? current : std::string(dir);
        std::string p = d.back() == '\\' ? d + std::string(name) : d + "\\" + std::string(name);
        if (!files.count(upperAscii(p))) return false;
        found = p;
        return true;
    }
    CommandRules rules(std::span<const std::string_view> suffixes, bool dos) const {
        CommandRules r{suffixes, [this](std::string_view d, std::string_view n, std::string& f) { return find(d, n, f); },
                       [this] { return path; }, {}, dos, true};
        if (dos) r.fullPath = [](std::string_view p) { return upperAscii(p); };
        return r;
    }
};

struct Checked {
    std::string text;
    PartCheck result;
};

// normalizeCommand, then every part in turn from the home directory,
// acting on a change of directory, as the callers do.
std::vector<Checked> walk(Disk& disk, std::string command, const CommandRules& rules) {
    disk.current = "C:\\MENU";
    bool mustExist = normalizeCommand(command, rules);
    std::vector<Checked> out;
    std::size_t from = 0;
    for (;;) {
        std::size_t to = command.find('~', from);
        std::string part = command.substr(from, to == std::string::npos ? std::string::npos : to - from);
        PartCheck r = checkCommandPart(part, mustExist, rules);
        if (r == PartCheck::cd) disk.current = "C:" + unquoted(part.substr(2));
        out.push_back({part, r});
        if (to == std::string::npos) return out;
        from = to + 1;
    }
}

}  // namespace

TEST(CommandChecker, OneWalkUnderEachProgramsRules) {
    Disk disk;
    disk.files = {"C:\\WP\\WP.EXE", "C:\\DOS\\EDIT.PIF", "C:\\DOS\\ECHO.COM", "C:\\UTIL\\LIST.COM",
                  "C:\\MY DIR\\RUN.BAT", "C:\\MY DIR\\MY PROG.EXE"};
    CommandRules dos = disk.rules(dosProgramSuffixes, true);
    CommandRules win = disk.rules(windowsProgramSuffixes, false);
    using P = PartCheck;
    struct Case {
        const char* command;
        bool windows;
        std::vector<Checked> want;
    } cases[] = {
        // Found along PATH: its directory first; DOS expands to upper case.
        {"wp", false, {{"C:", P::drive}, {"CD\\WP", P::cd}, {"WP.EXE", P::found}}},
        {"wp/x", true, {{"C:", P::drive}, {"CD\\WP", P::cd}, {"wp.EXE/x", P::found}}},
        {"wp/x", false, {{"C:", P::drive}, {"CD\\WP", P::cd}, {"WP.EXE/x", P::found}}},
        // A third character blank: no search in step 1, found in step 2.
        {"WP FILE", false, {{"WP.EXE FILE", P::found}}},
        // .PIF only for Windows.
        {"EDIT", true, {{"C:", P::drive}, {"CD\\DOS", P::cd}, {"EDIT.PIF", P::found}}},
        {"EDIT", false, {{"EDIT", P::plain}}},
        {"X.PIF", false, {{"X.PIF", P::plain}}},
        {"EDIT.PIF~X.PIF", true, {{"C:", P::drive}, {"CD\\DOS", P::cd}, {"EDIT.PIF", P::found}, {"X.PIF", P::missing}}},
        // The processor's own words are never looked for under DOS.
        {"ECHO hi~PAUSE", false, {{"ECHO hi", P::plain}, {"PAUSE", P::plain}}},
        {"ECHO hi", true, {{"C:", P::drive}, {"CD\\DOS", P::cd}, {"ECHO.COM hi", P::found}}},
        // A path makes a program: it must exist; a label never is one.
        {"\\UTIL\\LIST~:end~C:\\WP\\NOPE", false,
         {{"CD\\UTIL", P::cd}, {"LIST.COM", P::found}, {":end", P::plain}, {"C:\\WP\\NOPE", P::missing}}},
        // Placed after a CD, the program must be found there.
        {"C:\\GONE\\X.EXE", true, {{"C:", P::drive}, {"CD\\GONE", P::cd}, {"X.EXE", P::missing}}},
        {"~~ ~", false, {{"", P::empty}}},
        // A quoted path keeps its blanks: its folder becomes current, quoted.
        {"\"C:\\MY DIR\\RUN.BAT\" a", false, {{"C:", P::drive}, {"CD\"\\MY DIR\"", P::cd}, {"RUN.BAT a", P::found}}},
        {"~~~~\"C:\\MY DIR\\RUN.BAT\"", true, {{"C:", P::drive}, {"CD\"\\MY DIR\"", P::cd}, {"RUN.BAT", P::found}}},
        {"\"C:\\MY DIR\\MY PROG\" /x", true,
         {{"C:", P::drive}, {"CD\"\\MY DIR\"", P::cd}, {"\"MY PROG.EXE\" /x", P::found}}},
        {"\"C:\\MY DIR\\GONE.EXE\"", false, {{"C:", P::drive}, {"CD\"\\MY DIR\"", P::cd}, {"GONE.EXE", P::missing}}},
        {"\"\\UTIL\\LIST.COM\"", false, {{"CD\\UTIL", P::cd}, {"LIST.COM", P::found}}},
        // A quoted part after the first is checked where it points.
        {"ECHO x~\"C:\\MY DIR\\RUN\" b~\"C:\\MY DIR\\NO.EXE\"", false,
         {{"ECHO x", P::plain}, {"\"C:\\MY DIR\\RUN.BAT\" b", P::found}, {"\"C:\\MY DIR\\NO.EXE\"", P::missing}}},
    };
    for (const Case& k : cases) {
        std::vector<Checked> got = walk(disk, k.command, k.windows ? win : dos);
        EXPECT_EQ(got.size(), k.want.size()) << k.command;
        if (got.size() != k.want.size()) continue;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, k.want[i].text) << k.command << " part " << i;
            EXPECT_EQ(int(got[i].result), int(k.want[i].result)) << k.command << " part " << i;
        }
    }
}

TEST(CommandChecker, SearchTriesEachSuffixEverywhereBeforeTheNext) {
    Disk disk;
    disk.files = {"C:\\MENU\\WP.EXE", "C:\\WP\\WP.BAT"};
    CommandRules dos = disk.rules(dosProgramSuffixes, true);
    EXPECT_EQ(findProgram(dos, "WP", disk.path), "C:\\WP\\WP.BAT");
    disk.files.insert("C:\\MENU\\WP.BAT");
    EXPECT_EQ(findProgram(dos, "WP", disk.path), "C:\\MENU\\WP.BAT");   // the current directory first
    disk.files.insert("C:\\DOS\\WP");
    EXPECT_EQ(findProgram(dos, "wp", disk.path), "C:\\DOS\\wp");        // the name as written before any suffix
    EXPECT_EQ(findProgram(dos, "", disk.path), "");
    EXPECT_EQ(findProgram(dos, "WP", ""), "C:\\MENU\\WP.BAT");
}
