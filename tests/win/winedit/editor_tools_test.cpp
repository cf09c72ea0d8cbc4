#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "wincommon/text_helpers.h"
#include "winedit/editor_tools.h"

using namespace zelwedit;
using namespace wincommon;
using namespace menulib;

namespace {

TEST(EditorColours, StepsWrapAndDefaultsPairUp) {
    EXPECT_EQ(colorUp(16), 0);
    EXPECT_EQ(colorUp(15), 0);
    EXPECT_EQ(colorDown(16), 15);
    EXPECT_EQ(colorDown(0), 15);
    EXPECT_EQ(colorDown(12), 11);
    struct { int t, b, wantT, wantB; } cases[] = {
        {16, 4, 0, 4}, {16, 0, 15, 0}, {9, 16, 9, 0}, {0, 16, 0, 15}, {16, 16, 16, 16}, {3, 5, 3, 5},
    };
    for (auto& c : cases) {
        int t = c.t, b = c.b;
        normalizeColorPair(t, b);
        EXPECT_EQ(t, c.wantT);
        EXPECT_EQ(b, c.wantB);
    }
    EXPECT_FALSE(colorsReadable(4, 4));
    EXPECT_TRUE(colorsReadable(16, 16));
    EXPECT_EQ(colorLine(12), "12 -- Blue");
    EXPECT_EQ(colorLine(16), "16 -- Default");
    EXPECT_EQ(colorLine(13), "13 -- Fuscia");
}

TEST(EditorFonts, StoredFormsAndTheHeightLimit) {
    std::string line = lineWithStockFont("pw", 3);
    EXPECT_EQ(line, "pw" + std::string(48, ' ') + "3");
    EXPECT_EQ(readFontField(std::string(50, ' ') + "7").stockFont, 1);
    FontField f;
    f.faceName = "Courier New";
    f.pitchAndFamily = 49;
    f.weight = 700;
    f.height = -27;
    f.charSet = 0;
    line = lineWithCustomFont(std::string(60, 'x'), f);
    EXPECT_EQ(line, std::string(50, 'x') + "Courier New 49 0 0 0 0 0 0 0 700 0 0 0 -27");
    FontField back = readFontField(line);
    EXPECT_TRUE(back.custom);
    EXPECT_EQ(back.faceName, "Courier New");
    EXPECT_EQ(back.height, -27);
    EXPECT_EQ(back.weight, 700);
    EXPECT_EQ(clampFontHeight(-27, 25), -15);
    EXPECT_EQ(clampFontHeight(12, 25), 12);
    EXPECT_EQ(clampFontHeight(-15, 25), -15);
}

TEST(EditorFiles, ItemsMadeFromFiles) {
    EXPECT_EQ(fileExtension("C:\\DOCS\\README.TXT"), "TXT");
    EXPECT_EQ(fileExtension("C:\\A.B\\NOEXT"), "B\\N");
    EXPECT_EQ(fileExtension("NOEXT"), "");
    EXPECT_TRUE(isProgramExtension("PIF"));
    EXPECT_FALSE(isProgramExtension("TXT"));
    EXPECT_EQ(associationPrefix("notepad.exe ^.txt"), "notepad.exe ");
    EXPECT_EQ(associationPrefix("C:\\ED.EXE"), "C:\\ED.EXE ");
    EXPECT_EQ(associationPrefix("XXXXXXXXXX"), "");
    EXPECT_EQ(associationPrefix("^.txt"), "");
    EXPECT_EQ(nameFromCommands("NOTEPAD.EXE C:\\DOCS\\README.TXT"), "Readme");
    EXPECT_EQ(nameFromCommands("C:\\WP\\WP.EXE"), "Wp");
}

// A small tree behind the lister.
struct Tree {
    std::map<std::string, std::vector<DirEntry>> dirs;
    void add(const std::string& dir, const std::string& name, bool folder = false, bool link = false, bool hidden = false) {
        dirs[dir].push_back({name, folder, hidden, link});
        if (folder && !link) dirs[dir + name + "\\"];
    }
    DirectoryLister lister() {
        return [this](const std::string& d, std::vector<DirEntry>& out) {
            auto it = dirs.find(d);
            if (it == dirs.end()) return false;
            out = it->second;
            return true;
        };
    }
};

TEST(EditorWalk, DepthFirstInListedOrderSkippingLinksAndPseudoFolders) {
    Tree t;
    t.add("C:\\", ".", true);
    t.add("C:\\", "B", true);
    t.add("C:\\", "A", true);
    t.add("C:\\", "PROC", true);
    t.add("C:\\", "LOOP", true, true);
    t.add("C:\\B\\", "..", true);
    t.add("C:\\B\\", "X", true);
    t.add("C:\\PROC\\", "1", true);
    // A folder with many subfolders: the pending list grows as needed.
    for (int i = 0; i < 300; ++i) t.add("C:\\A\\", "SUB" + std::to_string(i), true);
    std::vector<std::string> order;
    walkTree("C:\\", t.lister(), [&](const std::string& d, const std::vector<DirEntry>&) {
        order.push_back(d);
        return true;
    }, [](const std::string& d) { return d == "C:\\PROC\\"; });
    ASSERT_EQ(order.size(), 304u);
    EXPECT_EQ(order[0], "C:\\");
    EXPECT_EQ(order[1], "C:\\B\\");
    EXPECT_EQ(order[2], "C:\\B\\X\\");
    EXPECT_EQ(order[3], "C:\\A\\");
    EXPECT_EQ(order[4], "C:\\A\\SUB0\\");
    EXPECT_EQ(order.back(), "C:\\A\\SUB299\\");
}

// Automatic creation over one folder of .COM programs.
CreatedMenu createOver(int programs, const std::function<bool()>& stop = nullptr) {
    CreateWalk walk;
    walk.kind = ProgramKind::all;
    walk.drives = "CD";
    walk.list = [programs](const std::string& dir, std::vector<DirEntry>& entries) {
        if (dir == "C:\\")
            for (int i = 0; i < programs; ++i) entries.push_back({"P" + std::to_string(i) + ".COM"});
        return true;
    };
    walk.reader = [](const std::string&) { return ProgramFileRead([](std::uint64_t, std::size_t) { return std::nullopt; }); };
    walk.stop = stop;
    return createProgramMenu(walk);
}

TEST(EditorWalk, TheLimitIsReachedWithThe500thItemAndACloseEndsTheWalk) {
    std::size_t fixed = createOver(0).items.size();
    struct { int programs; std::size_t items; bool limit; } cases[] = {
        {499 - static_cast<int>(fixed), 499, false},
        {500 - static_cast<int>(fixed), 500, true},    // exactly full: the user is told
        {600, 500, true},
    };
    for (auto& c : cases) {
        CreatedMenu m = createOver(c.programs);
        EXPECT_EQ(m.items.size(), c.items) << c.programs;
        EXPECT_EQ(m.limitReached, c.limit) << c.programs;
    }
    int asked = 0;
    CreatedMenu stopped = createOver(50, [&] { return ++asked == 3; });
    EXPECT_EQ(stopped.items.size(), fixed + 3);
    EXPECT_FALSE(stopped.limitReached);
}

TEST(EditorFind, RequestsListsAndCounts) {
    Tree t;
    t.add("C:\\", "DOS", true);
    t.add("C:\\", "WP.EXE");
    t.add("C:\\", "HIDDEN.EXE", false, false, true);
    t.add("C:\\DOS\\", "EDIT.COM");
    t.add("C:\\DOS\\", "DOS");
    t.add("D:\\", "WP.EXE");
    for (int i = 0; i < 120; ++i) t.add("D:\\", "F" + std::to_string(i) + ".COM");

    struct { const char* typed; bool oneFolder; const char* folder; const char* pattern; } requests[] = {
        {"C:", true, "C:\\", ""}, {"C:\\DOS", true, "C:\\", "DOS"}, {"C:\\DOS\\", true, "C:\\DOS\\", ""},
        {"C:\\DOS\\*.COM", true, "C:\\DOS\\", "*.COM"}, {"WP.EXE", false, "", "WP.EXE"},
    };
    for (auto& r : requests) {
        FindRequest q = findRequest(r.typed);
        EXPECT_EQ(q.oneFolder, r.oneFolder) << r.typed;
        EXPECT_EQ(q.folder, r.folder) << r.typed;
        EXPECT_EQ(q.pattern, r.pattern) << r.typed;
    }
    auto lines = findLines(findRequest("C:"), "CD", t.lister());
    EXPECT_EQ(lines, (std::vector<std::string>{"<DIR> C:\\DOS"}));
    EXPECT_EQ(findCountText(findRequest("C:"), 1), "1 directory listed");
    lines = findLines(findRequest("C:\\DOS"), "CD", t.lister());
    EXPECT_TRUE(lines.empty());    // the folder DOS is not a file
    lines = findLines(findRequest("wp.exe"), "CD", t.lister());
    EXPECT_EQ(lines, (std::vector<std::string>{"C:\\WP.EXE", "D:\\WP.EXE"}));
    EXPECT_EQ(findCountText(findRequest("wp.exe"), 2), "2 files listed");
    lines = findLines(findRequest("*.*"), "CD", t.lister());
    EXPECT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[0], "C:\\WP.EXE");    // hidden files are not listed
    EXPECT_EQ(findCountText(findRequest("*.*"), 100), "Only first 100 files listed");

    std::string folder;
    EXPECT_EQ(findLineToAdd(" Type \"WP.EXE\" to find", folder), "");
    EXPECT_EQ(findLineToAdd("<DIR> C:\\DOS", folder), "");
    EXPECT_EQ(folder, "C:\\DOS\\*.*");
    EXPECT_EQ(findLineToAdd("c:\\readme.txt", folder), "C:\\README.TXT");
    // The real path, blanks and all: a folder of Program Files is listed and added.
    EXPECT_EQ(findLineToAdd("<DIR> C:\\Program Files", folder), "");
    EXPECT_EQ(folder, "C:\\PROGRAM FILES\\*.*");
    EXPECT_EQ(findLineToAdd("C:\\Program Files\\My App\\app.exe", folder), "C:\\PROGRAM FILES\\MY APP\\APP.EXE");
    EXPECT_TRUE(wildcardMatch("W*.*", "WP.EXE"));
    EXPECT_TRUE(wildcardMatch("*.*", "README"));
    EXPECT_TRUE(wildcardMatch("?P.EXE", "wp.exe"));
    EXPECT_FALSE(wildcardMatch("*.COM", "WP.EXE"));
}

// Programs of this computer in the editor: each desktop program becomes a
// `start /unix` item, its program found along the host's folders and a
// terminal program run in the terminal found; asked about as the disk's.
TEST(EditorDesktop, ItemsStartHostProgramsAndAreAskedAboutOneByOne) {
    std::map<std::string, std::string> onHost = {{"gedit", "/usr/bin/gedit"}, {"htop", "/usr/bin/htop"}};
    auto locate = [&](const std::string& name) { return onHost.count(name) ? onHost[name] : std::string(); };
    DesktopItemCommands commands = unixStartCommandsFor(locate);
    std::string why;
    EXPECT_EQ(commands({"gedit", "--new"}, false, why), "start /unix /usr/bin/gedit --new");
    EXPECT_EQ(commands({"/opt/x/run"}, false, why), "start /unix /opt/x/run");
    EXPECT_EQ(commands({"gone"}, false, why), "");
    EXPECT_EQ(why, "its program was not found");
    EXPECT_EQ(commands({"htop"}, true, why), "");   // no terminal on this host
    EXPECT_EQ(why, "runs in a terminal, and no terminal was found");
    onHost["xterm"] = "/usr/bin/xterm";
    EXPECT_EQ(commands({"htop"}, true, why), "start /unix /usr/bin/xterm -e /usr/bin/htop");
    onHost["x-terminal-emulator"] = "/usr/bin/x-terminal-emulator";
    EXPECT_EQ(commands({"htop"}, true, why), "start /unix /usr/bin/x-terminal-emulator -e /usr/bin/htop");

    DesktopPrograms found;
    for (const char* n : {"Editor", "Files", "Htop", "Web"}) found.programs.push_back({n, std::string("start /unix /bin/") + n});
    found.leftOut = {"/usr/share/applications/vim.desktop  (runs in a terminal, and no terminal was found)"};
    found.namesNotShown = 2;
    std::vector<std::string> asked;
    CreateWalk walk;
    walk.ask = [&](const std::string& name) {
        asked.push_back(name);
        return name == "Files" ? IncludeAnswer::no : name == "Htop" ? IncludeAnswer::yesToAll : IncludeAnswer::yes;
    };
    CreatedMenu m = createDesktopMenu(found, walk);
    EXPECT_EQ(asked, (std::vector<std::string>{"Editor", "Files", "Htop"}));
    std::size_t fixed = createdMenuStart(hostProgramsTitle, true).size();
    ASSERT_EQ(m.items.size(), fixed + 3);
    EXPECT_EQ(m.items[0].name, "  Programs of this computer");
    EXPECT_EQ(m.items[fixed].commands, "start /unix /bin/Editor");
    EXPECT_EQ(m.items[fixed + 2].name, "Web");
    EXPECT_EQ(m.leftOut, (std::vector<std::string>{found.leftOut[0], "2 programs whose name the menu can't show"}));

    // The 500-item limit and a close at a question, as on the disks.
    DesktopPrograms many;
    for (int i = 0; i < 600; ++i) many.programs.push_back({"P" + std::to_string(i), "start /unix /bin/p"});
    CreatedMenu full = createDesktopMenu(many, CreateWalk{});
    EXPECT_EQ(full.items.size(), 500u);
    EXPECT_TRUE(full.limitReached);
    int questions = 0;
    CreateWalk closing;
    closing.stop = [&] { return ++questions == 3; };
    EXPECT_EQ(createDesktopMenu(many, closing).items.size(), fixed + 3);
}

}  // namespace
