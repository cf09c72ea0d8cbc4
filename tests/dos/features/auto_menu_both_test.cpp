// The same disk gives the same automatic menu in the terminal program and
// the Windows editor: both programs' creation runs over one fixture tree.
#include <gtest/gtest.h>
#include <algorithm>
#include "dos/app/program_state.h"
#include "dos/features/auto_menu.h"
#include "tests/dos/features/disk_tree.h"
#include "tests/support/program.h"
#include "winedit/editor_tools.h"

using namespace zelwedit;
using namespace zel;
using namespace menulib;

namespace {

using namespace disktree;

// The editor's walk over the same folders the drive map gives C: and D:.
struct BothPrograms : DiskTree {
    BothPrograms() {
        // Quoted paths and the left-out programs take the same way in both.
        writeBytes(c / "My Tools" / "RUN.BAT", "@ECHO OFF\r\n");
        writeBytes(c / "A~B" / "X.EXE", disktree::program(64));
        writeBytes(c / ("L" + std::string(130, 'o')) / "LONG.BAT", "REM\r\n");
        writeBytes(c / "BAD" / "BAD.EXE", disktree::program(512, {{0x3C, little32(0xFFFFFFFC)}}));
        restart();
    }

    fs::path hostOf(const std::string& dir) const {
        fs::path p = dir[0] == 'C' ? c : d;
        std::string rest = dir.substr(3);
        for (char& ch : rest) ch = ch == '\\' ? '/' : ch;
        return rest.empty() ? p : p / rest;
    }

    std::vector<Item> editorMenu(ProgramKind kind, bool windowsItems) {
        CreateWalk walk;
        walk.kind = kind;
        walk.drives = "CD";
        walk.list = [this](const std::string& dir, std::vector<DirEntry>& entries) {
            std::error_code e;
            for (const auto& f : fs::directory_iterator(hostOf(dir), e)) {
                std::string name = f.path().filename().string();
                entries.push_back({name, f.is_directory(), name[0] == '.', f.is_symlink()});
            }
            return !e;
        };
        walk.reader = [this](const std::string& path) {
            std::size_t slash = path.rfind('\\');
            return stdioProgramReader((hostOf(path.substr(0, slash + 1)) / path.substr(slash + 1)).string());
        };
        CreatedMenu created = createProgramMenu(walk);
        leftOut = created.leftOut;
        std::sort(leftOut.begin(), leftOut.end());   // the order of the walk is the host's listing
        std::vector<Item> items;
        for (const FixedMenuItem& i : created.items)
            if (windowsItems || (i.commands != "quit" && i.commands != "win")) items.emplace_back(i.name, i.commands);
        return items;
    }
    std::vector<std::string> leftOut;
};

std::vector<Item> sorted(std::vector<Item> items) {
    // Both sort by name; the nameless .EXE is dropped by both sorts.
    std::erase_if(items, [](const Item& i) { return i.first.empty(); });
    std::sort(items.begin(), items.end());
    return items;
}

TEST_F(BothPrograms, SameTreeSameMenu) {
    for (auto [letter, kind] : {std::pair{'a', ProgramKind::all}, {'d', ProgramKind::dos}, {'w', ProgramKind::windows}}) {
        keys({altF, 'c', std::uint16_t(letter), 'd'});
        pc::virt::key('x');   // the report of what was left out
        ASSERT_EQ(runMenuProgram(), -1) << pc::virt::screenText();
        std::vector<Item> terminal = sorted(menuItems());
        std::vector<std::string> terminalLeftOut = autoMenu.leftOut;
        std::sort(terminalLeftOut.begin(), terminalLeftOut.end());
        // The terminal menu offers Windows only where WIN.COM is: none here.
        EXPECT_EQ(terminal, sorted(editorMenu(kind, false))) << letter;
        EXPECT_EQ(terminalLeftOut, leftOut) << letter;
        // C:\A~B\X.EXE and the long one, both DOS programs.
        EXPECT_EQ(leftOut.size(), kind == ProgramKind::windows ? 0u : 2u) << letter;
        resetProgramState();   // the next run takes its memory again
        restart();
    }
}

}  // namespace
