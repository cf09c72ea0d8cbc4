// The host's desktop entries as menu items: the file format, the Exec line,
// where the entries live and which of them a menu takes.
#include <gtest/gtest.h>
#include <map>
#include <set>
#include "common/desktop_entry.h"

using namespace menulib;

namespace {

using Args = std::vector<std::string>;

// The group named Desktop Action brings its own Name and Exec. If reading ran on past its heading,
// exec would end as "gedit --new-window" and the name as "New Window". Name[de] has to stay apart
// from Name in the same way, or the German text would replace the plain one.
TEST(DesktopEntry, ReadsItsGroupOnly) {
    std::optional<DesktopEntry> e = readDesktopEntry(
        "# a comment\n[Desktop Entry]\nType=Application\nName=Text Editor\nName[de]=Texteditor\n"
        "Exec=gedit %U\nTryExec=gedit\nTerminal=false\nNoDisplay=true\nOnlyShowIn=GNOME;XFCE;\n"
        "Comment=line\\sone\\ntwo\n\n[Desktop Action new]\nName=New Window\nExec=gedit --new-window\n");
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->application);
    EXPECT_EQ(e->name, "Text Editor");
    EXPECT_EQ(e->exec, "gedit %U");
    EXPECT_EQ(e->tryExec, "gedit");
    EXPECT_FALSE(e->terminal);
    EXPECT_TRUE(e->noDisplay);
    // The semicolon after XFCE closes the list and starts no third, empty name.
    EXPECT_EQ(e->onlyShowIn, (Args{"GNOME", "XFCE"}));
    // Without the [Desktop Entry] group there is no result at all, while a Link still gives an
    // entry, with application false. A caller has to test both.
    EXPECT_FALSE(readDesktopEntry("[Other]\nName=x\n"));
    EXPECT_FALSE(readDesktopEntry("[Desktop Entry]\nType=Link\nName=x\n")->application);
    // The value in the file is a\\b\sc with a CR at its end. The doubled backslash becomes one, \s
    // becomes a blank and the CR goes with the line end.
    EXPECT_EQ(readDesktopEntry("[Desktop Entry]\r\nExec=a\\\\b\\sc\r\n")->exec, "a\\b c");
}

// Splitting and field codes are tested together. A code that stands alone leaves no argument, but
// one inside a word leaves the rest of the word: "--name=%c" gives "--name=". Two percent signs
// give one.
TEST(DesktopEntry, ExecArguments) {
    struct Case {
        const char* exec;
        // nullopt stands for a line that can't be run: an unclosed quote, an unknown code such as
        // %z, text joined to a closing quote, or nothing but blanks.
        std::optional<Args> args;
    } cases[] = {
        {"gedit %U", Args{"gedit"}},
        {"vlc --started-from-file %f", Args{"vlc", "--started-from-file"}},
        {"/opt/My App/run", Args{"/opt/My", "App/run"}},
        {"\"/opt/My App/run\" --x", Args{"/opt/My App/run", "--x"}},
        {"sh -c \"echo \\\"hi\\\" \\$HOME\"", Args{"sh", "-c", "echo \"hi\" $HOME"}},
        {"app --name=%c --icon %i %k", Args{"app", "--name=", "--icon"}},
        {"printf 100%%", Args{"printf", "100%"}},
        {"app \"unclosed", std::nullopt},
        {"app %z", std::nullopt},
        {"app \"a\"b", std::nullopt},
        {"  ", std::nullopt},
    };
    for (const Case& k : cases) EXPECT_EQ(execArguments(k.exec), k.args) << k.exec;
}

// The desktop is a list split at colons, and one matching name decides, so "ubuntu:GNOME" meets
// OnlyShowIn=GNOME. With no desktop named, OnlyShowIn can't be met and NotShowIn can't exclude,
// which is why the two give opposite answers for "".
TEST(DesktopEntry, ShownInThisDesktop) {
    DesktopEntry only, not_;
    only.onlyShowIn = {"GNOME"};
    not_.notShowIn = {"KDE"};
    EXPECT_TRUE(shownInDesktop(only, "ubuntu:GNOME"));
    EXPECT_FALSE(shownInDesktop(only, "KDE"));
    EXPECT_FALSE(shownInDesktop(only, ""));
    EXPECT_TRUE(shownInDesktop(not_, "GNOME"));
    EXPECT_FALSE(shownInDesktop(not_, "X:KDE"));
    EXPECT_TRUE(shownInDesktop(not_, ""));
    EXPECT_TRUE(shownInDesktop(DesktopEntry{}, ""));
}

// The user's folder comes first, and the choice between two entries of one id rests on that order.
// Empty settings fall back to the usual folders.
TEST(DesktopEntry, Folders) {
    EXPECT_EQ(desktopEntryFolders("", "/home/u", ""),
              (Args{"/home/u/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications"}));
    // A relative folder in the list is skipped, and a slash at the end doesn't become a double
    // slash before "applications".
    EXPECT_EQ(desktopEntryFolders("/d/", "/home/u", "/a:relative:/b/"),
              (Args{"/d/applications", "/a/applications", "/b/applications"}));
}

// A program with its own window is detached from the terminal by the redirections and the final &,
// while a terminal program gets the bare command. The last case comes to 4 + 130 = 134 characters,
// more than the 128 a menu file keeps of a commands line.
TEST(DesktopEntry, ItemCommands) {
    struct Case {
        Args args;
        bool terminal;
        const char* commands;   // "" when left out
    } cases[] = {
        {{"htop"}, true, "~~htop"},
        {{"gedit"}, false, "~~gedit </dev/null >/dev/null 2>&1 &"},
        // The path quoted as the launchers read it; arguments as the shell needs them.
        {{"/opt/My App/run", "--x", "a b", "it's"}, true, "~~\"/opt/My App/run\" --x 'a b' 'it'\\''s'"},
        {{"sh", "-c", "echo $HOME"}, true, "~~sh -c 'echo $HOME'"},
        {{"caf\xC3\xA9", "\xC3\xA9t\xC3\xA9"}, true, "~~caf\x82 '\x82t\x82'"},   // é in code page 437
        {{"cd", "~/x"}, true, ""},                // '~' splits an item's steps
        {{"ask^me"}, true, ""},
        {{"\xE2\x9C\x93"}, true, ""},             // a character CP437 lacks
        {{"/opt/$X/run"}, true, ""},
        {{"x", std::string(130, 'a')}, true, ""},
    };
    for (const Case& k : cases) {
        std::string why;
        EXPECT_EQ(desktopItemCommands(k.args, k.terminal, why), k.commands) << k.args[0];
        // A reason is given exactly when the commands come back empty, so a caller may test either
        // one.
        EXPECT_EQ(why.empty(), *k.commands != '\0') << k.args[0];
    }
}

// A tree of folders and files in memory.
struct Tree {
    // Text by full path. Folders are not stored: one exists as long as some file's path runs
    // through it.
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> env;
    // What the host calls executable, compared as whole strings. "gedit" and "/usr/bin/htop" stand
    // for the two ways a TryExec line may name a program; an entry without TryExec, such as vim
    // below, is taken although it is missing here.
    std::set<std::string> programs{"gedit", "/usr/bin/htop"};

    // The functions hold a pointer to this Tree and no copy of its maps, so the Tree must outlive
    // the host, and files added later are seen too.
    DesktopHost host() {
        DesktopHost h;
        // The count comes first because operator[] alone would add an empty variable for a name
        // that is not set.
        h.environment = [this](std::string_view n) { return env.count(std::string(n)) ? env[std::string(n)] : ""; };
        h.list = [this](const std::string& dir, std::vector<std::pair<std::string, bool>>& out) {
            // Two files in one subfolder give the same pair, and the set keeps it once.
            std::set<std::pair<std::string, bool>> seen;
            for (auto& [path, text] : files) {
                // The added slash keeps a folder "/a" from claiming the files of "/ab".
                if (!path.starts_with(dir + "/")) continue;
                std::string rest = path.substr(dir.size() + 1);
                std::size_t slash = rest.find('/');
                // For "kde/konsole.desktop" this gives {"kde", true}. Without a slash, substr up
                // to npos takes the whole file name and the flag is false.
                seen.insert({rest.substr(0, slash), slash != std::string::npos});
            }
            out.assign(seen.begin(), seen.end());
            return !seen.empty();
        };
        h.read = [this](const std::string& p, std::string& t) {
            if (!files.count(p)) return false;
            t = files[p];
            return true;
        };
        h.executable = [this](const std::string& p) { return programs.count(p) > 0; };
        return h;
    }
};

// The text ends in a newline before the extra part, so that part can be whole key lines.
std::string entry(const std::string& name, const std::string& exec, const std::string& more = "") {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + more;
}

// Each file stands for one reason to take, change or drop an entry. Those dropped by their own
// keys go silently; an entry whose command can't be held in a menu is reported.
TEST(DesktopEntry, TheProgramsAMenuTakes) {
    Tree t;
    // XDG_DATA_HOME is left unset, so the user's folder is derived from HOME.
    t.env = {{"HOME", "/home/u"}, {"XDG_DATA_DIRS", "/usr/share"}, {"XDG_CURRENT_DESKTOP", "XFCE"}};
    const std::string user = "/home/u/.local/share/applications/", sys = "/usr/share/applications/";
    t.files[sys + "gedit.desktop"] = entry("Text Editor", "gedit %U", "TryExec=gedit\n");
    t.files[sys + "htop.desktop"] = entry("Htop", "htop", "Terminal=true\nTryExec=/usr/bin/htop\n");
    t.files[sys + "gone.desktop"] = entry("Gone", "gone", "TryExec=gone\n");
    t.files[sys + "hidden.desktop"] = entry("Hidden", "x", "Hidden=true\n");
    t.files[sys + "nodisplay.desktop"] = entry("NoDisplay", "x", "NoDisplay=true\n");
    t.files[sys + "kde.desktop"] = entry("Kde only", "x", "OnlyShowIn=KDE;\n");
    t.files[sys + "notxfce.desktop"] = entry("Not here", "x", "NotShowIn=XFCE;\n");
    t.files[sys + "link.desktop"] = "[Desktop Entry]\nType=Link\nName=Web\nURL=http://x\n";
    // The first character has no place in code page 437, so this is counted as a name that can't
    // be shown.
    t.files[sys + "check.desktop"] = entry("\xE2\x9C\x93 Check", "check");
    t.files[sys + "tilde.desktop"] = entry("Tilde", "sh -c \"cd ~\"");
    t.files[sys + "long.desktop"] = entry(std::string(40, 'L'), "long");
    // A subfolder becomes part of the id with a hyphen: this one is "kde-konsole.desktop", the
    // same id as the user's file below, which therefore replaces it.
    t.files[sys + "kde/konsole.desktop"] = entry("Konsole", "konsole");
    // The user's entries win by id: one replaces the system's, one hides it.
    t.files[sys + "vim.desktop"] = entry("Vim", "vim %F", "Terminal=true\n");
    t.files[user + "vim.desktop"] = entry("My Vim", "vim -p", "Terminal=true\n");
    t.files[sys + "game.desktop"] = entry("Game", "game");
    // A hidden entry must still claim its id. If it were dropped before the ids are compared, the
    // system's Game would come back.
    t.files[user + "game.desktop"] = entry("Game", "game", "Hidden=true\n");
    t.files[user + "kde-konsole.desktop"] = entry("My Konsole", "konsole --x");
    t.files[sys + "caf.desktop"] = entry("Caf\xC3\xA9", "cafe");

    DesktopPrograms got = collectDesktopPrograms(t.host());
    std::vector<std::pair<std::string, std::string>> items;
    for (const DesktopProgram& p : got.programs) items.emplace_back(p.name, p.commands);
    const std::string detached = " </dev/null >/dev/null 2>&1 &";
    // The order is that of the ids and not of the names: gedit comes before htop, so "Text Editor"
    // stands before "Htop". The name of 40 letters is cut to 32.
    EXPECT_EQ(items, (std::vector<std::pair<std::string, std::string>>{
                         {"Caf\x82", "~~cafe" + detached},
                         {"Text Editor", "~~gedit" + detached},
                         {"Htop", "~~htop"},
                         {"My Konsole", "~~konsole --x" + detached},
                         {std::string(32, 'L'), "~~long" + detached},
                         {"My Vim", "~~vim -p"}}));
    EXPECT_EQ(got.namesNotShown, 1);
    ASSERT_EQ(got.leftOut.size(), 1u);
    EXPECT_EQ(got.leftOut[0], sys + "tilde.desktop  (~ or ^ in its command)");
}

// The Windows programs' items under Wine: `start /unix` and a full host path,
// arguments split as a Windows command line does; Prune reads them back.
TEST(DesktopEntry, UnixStartItems) {
    const std::string term = "/usr/bin/xterm";
    struct Case {
        Args args;
        bool terminal;
        // An empty terminalProgram means that no terminal was found, which matters just for items
        // that need one. On success why stays empty.
        std::string terminalProgram, commands, why;
    } cases[] = {
        {{"/usr/bin/gedit"}, false, "", "start /unix /usr/bin/gedit", ""},
        {{"/opt/My App/run", "--x", "a b"}, false, "", "start /unix \"/opt/My App/run\" --x \"a b\"", ""},
        {{"/usr/bin/htop"}, true, term, "start /unix /usr/bin/xterm -e /usr/bin/htop", ""},
        {{"/usr/bin/htop"}, true, "", "", "runs in a terminal, and no terminal was found"},
        {{""}, false, "", "", "its program was not found"},
        {{"gedit"}, false, "", "", "its program was not found"},
        {{"/bin/sh", "-c", "echo \"x\""}, false, "", "", "an argument the menu can't quote"},
        {{"/bin/sh", "a b\\"}, false, "", "", "an argument the menu can't quote"},
        {{"/bin/sh", "cd ~"}, false, "", "", "~ or ^ in its command"},
        {{"/bin/caf\xC3\xA9"}, false, "", "start /unix /bin/caf\x82", ""},
        {{"/bin/\xE2\x9C\x93"}, false, "", "", "characters the menu can't hold"},
        {{"/bin/x", std::string(120, 'a')}, false, "", "", "too long for an item"},
    };
    // The program has to be a full path, so a bare "gedit" is refused. An argument ending in a
    // backslash is refused when it needs quotes, because the backslash would escape the closing
    // quote. The longest case has 19 characters before its 120 letters, 139 in all.
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(unixStartItemCommands(c.args, c.terminal, c.terminalProgram, why), c.commands) << c.args[0];
        EXPECT_EQ(why, c.why) << c.args[0];
    }
    struct Back {
        const char* commands;
        Args programs;
    } back[] = {
        {"start /unix /usr/bin/gedit", {"/usr/bin/gedit"}},
        {"~START /UNIX \"/opt/My App/run\" --x \"a b\"", {"/opt/My App/run"}},
        {"start /unix /usr/bin/xterm -e /usr/bin/htop -d 5", {"/usr/bin/xterm", "/usr/bin/htop"}},
        {"start /unix /usr/bin/xterm -e htop", {"/usr/bin/xterm"}},
        {"start notepad.exe", {}},
        {"start /unix relative", {}},
        {"C:\\WP\\WP.EXE", {}},
    };
    // The way back gives the terminal and the program behind -e, but a program without a full path
    // is left out, since there is no file to look for. Commands of other kinds give an empty list.
    for (const Back& b : back) EXPECT_EQ(unixStartPrograms(b.commands), b.programs) << b.commands;
    EXPECT_EQ(zDrivePath("/usr/share/applications"), "Z:\\usr\\share\\applications");
}

}  // namespace
