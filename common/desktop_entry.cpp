#include "common/desktop_entry.h"
#include <algorithm>
#include <map>
#include "common/cp437.h"
#include "common/menu_format.h"
#include "common/text.h"

namespace menulib {

namespace {

// A value's string escapes: \s \n \t \r \\ (others stay as they are).
std::string unescaped(std::string_view v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] != '\\' || i + 1 == v.size()) {
            out += v[i];
            continue;
        }
        char c = v[++i];
        switch (c) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default: out += '\\'; out += c; break;
        }
    }
    return out;
}

std::string trimmed(std::string_view s) {
    std::size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

std::vector<std::string> listOf(std::string_view v, char separator) {
    std::vector<std::string> out;
    for (std::string& part : splitAt(v, separator))
        if (!part.empty()) out.push_back(std::move(part));
    return out;
}

bool isTrue(std::string_view v) { return v == "true"; }

// Field codes are '%' and a letter; "%%" is a '%'.
bool removeFieldCodes(std::string& arg) {
    std::string out;
    for (std::size_t i = 0; i < arg.size(); ++i) {
        if (arg[i] != '%') {
            out += arg[i];
            continue;
        }
        if (i + 1 == arg.size()) return false;
        char c = arg[++i];
        if (c == '%') out += '%';
        else if (std::string_view("fFuUdDnNickvm").find(c) == std::string_view::npos) return false;
    }
    arg = out;
    return true;
}

// A word the shell reads as it is.
bool plainWord(std::string_view s) {
    return !s.empty() && s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_@%+=:,./-") ==
                             std::string_view::npos;
}

std::string shellQuoted(std::string_view s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The entries of one applications folder and those below it, by id
// (sub/foo.desktop is sub-foo.desktop).
void collectFolder(const DesktopHost& host, const std::string& dir, const std::string& idPrefix, int depth,
                   std::map<std::string, std::string>& files) {
    std::vector<std::pair<std::string, bool>> entries;
    if (depth > 8 || !host.list(dir, entries)) return;
    for (const auto& [name, folder] : entries) {
        if (name.empty() || name[0] == '.') continue;
        std::string path = dir + "/" + name;
        if (folder) collectFolder(host, path, idPrefix + name + "-", depth + 1, files);
        else if (name.ends_with(".desktop")) files.try_emplace(idPrefix + name, path);
    }
}

}  // namespace

std::optional<DesktopEntry> readDesktopEntry(std::string_view text) {
    DesktopEntry e;
    bool inGroup = false, seen = false;
    for (const std::string& raw : splitAt(text, '\n')) {
        std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            inGroup = line == "[Desktop Entry]";
            seen = seen || inGroup;
            continue;
        }
        if (!inGroup) continue;
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = trimmed(line.substr(0, eq));
        std::string value = unescaped(trimmed(line.substr(eq + 1)));
        if (key == "Name") e.name = value;
        else if (key == "Exec") e.exec = value;
        else if (key == "TryExec") e.tryExec = value;
        else if (key == "Type") e.application = value == "Application";
        else if (key == "Terminal") e.terminal = isTrue(value);
        else if (key == "NoDisplay") e.noDisplay = isTrue(value);
        else if (key == "Hidden") e.hidden = isTrue(value);
        else if (key == "OnlyShowIn") e.onlyShowIn = listOf(value, ';');
        else if (key == "NotShowIn") e.notShowIn = listOf(value, ';');
    }
    if (!seen) return std::nullopt;
    return e;
}

bool shownInDesktop(const DesktopEntry& e, std::string_view currentDesktops) {
    std::vector<std::string> current = listOf(currentDesktops, ':');
    auto named = [&](const std::vector<std::string>& list) {
        for (const std::string& d : current)
            if (std::find(list.begin(), list.end(), d) != list.end()) return true;
        return false;
    };
    if (!e.onlyShowIn.empty() && !named(e.onlyShowIn)) return false;
    return !named(e.notShowIn);
}

std::optional<std::vector<std::string>> execArguments(std::string_view exec) {
    std::vector<std::string> args;
    std::size_t i = 0;
    while (i < exec.size()) {
        while (i < exec.size() && (exec[i] == ' ' || exec[i] == '\t')) ++i;
        if (i == exec.size()) break;
        std::string arg;
        bool quoted = false, code = false;
        if (exec[i] == '"') {
            quoted = true;
            ++i;
            for (;;) {
                if (i == exec.size()) return std::nullopt;   // no closing quote
                char c = exec[i++];
                if (c == '"') break;
                if (c == '\\' && i < exec.size() && std::string_view("\"`$\\").find(exec[i]) != std::string_view::npos) c = exec[i++];
                arg += c;
            }
            if (i < exec.size() && exec[i] != ' ' && exec[i] != '\t') return std::nullopt;
        } else {
            while (i < exec.size() && exec[i] != ' ' && exec[i] != '\t') arg += exec[i++];
            // A field code alone goes with its argument.
            code = arg.size() == 2 && arg[0] == '%' && arg[1] != '%';
        }
        if (!quoted && !removeFieldCodes(arg)) return std::nullopt;
        if (!code) args.push_back(arg);
    }
    if (args.empty()) return std::nullopt;
    return args;
}

std::vector<std::string> desktopEntryFolders(std::string_view dataHome, std::string_view home, std::string_view dataDirs) {
    std::vector<std::string> out;
    // Relative paths in these variables are not valid and are ignored.
    if (dataHome.starts_with('/')) out.push_back(std::string(dataHome));
    else if (home.starts_with('/')) out.push_back(std::string(home) + "/.local/share");
    std::vector<std::string> dirs = listOf(dataDirs, ':');
    std::erase_if(dirs, [](const std::string& d) { return d[0] != '/'; });
    if (dirs.empty()) dirs = {"/usr/local/share", "/usr/share"};
    for (std::string& d : dirs) out.push_back(std::move(d));
    for (std::string& d : out) {
        while (d.size() > 1 && d.back() == '/') d.pop_back();
        d += "/applications";
    }
    return out;
}

std::string desktopItemCommands(const std::vector<std::string>& arguments, bool terminal, std::string& why) {
    std::string line;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        std::string a;
        if (!cp437FromUtf8Exactly(arguments[k], a)) {
            why = "characters the menu can't hold";
            return "";
        }
        // '~' splits an item's steps and '^' asks a question: no item carries them.
        if (a.find_first_of("~^\n\r") != std::string::npos) {
            why = "~ or ^ in its command";
            return "";
        }
        if (k == 0) {
            // The program word: quoted with double quotes, which the launchers read.
            if (a.find_first_of("\"$`\\'") != std::string::npos) {
                why = "a program name the menu can't quote";
                return "";
            }
            line += quotedIfBlank(a);
        } else {
            line += " " + (plainWord(a) ? a : shellQuoted(a));
        }
    }
    // A window of its own: started in the background, its output away from
    // the menu's screen, so the menu is back at once.
    std::string commands = "~~" + line + (terminal ? "" : " </dev/null >/dev/null 2>&1 &");
    if (commands.size() > std::size_t(menulib::itemCommandsWidth)) {
        why = "too long for an item";
        return "";
    }
    return commands;
}

std::string namesNotShownLine(int count) {
    return std::to_string(count) + (count == 1 ? " program" : " programs") + " whose name the menu can't show";
}

DesktopPrograms collectDesktopPrograms(const DesktopHost& host) { return collectDesktopPrograms(host, desktopItemCommands); }

DesktopPrograms collectDesktopPrograms(const DesktopHost& host, const DesktopItemCommands& itemCommands) {
    std::vector<std::string> folders = desktopEntryFolders(host.environment("XDG_DATA_HOME"), host.environment("HOME"),
                                                           host.environment("XDG_DATA_DIRS"));
    // The first folder holding an id decides for it: the user's entry, even
    // one that hides the program, wins over the system's.
    std::map<std::string, std::string> files;
    for (const std::string& f : folders) {
        std::map<std::string, std::string> here;
        collectFolder(host, f, "", 0, here);
        for (auto& [id, path] : here) files.try_emplace(id, path);
    }
    const std::string desktops = host.environment("XDG_CURRENT_DESKTOP");
    DesktopPrograms out;
    for (const auto& [id, path] : files) {
        std::string text;
        if (!host.read(path, text)) continue;
        std::optional<DesktopEntry> e = readDesktopEntry(text);
        if (!e || !e->application || e->noDisplay || e->hidden || e->name.empty() || e->exec.empty()) continue;
        if (!shownInDesktop(*e, desktops)) continue;
        if (!e->tryExec.empty() && !host.executable(e->tryExec)) continue;
        std::string name;
        if (!cp437FromUtf8Exactly(e->name, name)) {
            ++out.namesNotShown;
            continue;
        }
        if (name.size() > std::size_t(menulib::itemNameWidth)) name.resize(std::size_t(menulib::itemNameWidth));
        std::optional<std::vector<std::string>> args = execArguments(e->exec);
        std::string why = "its Exec line is not understood";
        std::string commands = args ? itemCommands(*args, e->terminal, why) : std::string();
        if (commands.empty()) {
            out.leftOut.push_back(path + "  (" + why + ")");
            continue;
        }
        out.programs.push_back({name, commands});
    }
    return out;
}

namespace {

// One argument as a Windows command line splits it: blanks inside double
// quotes; a quote, or a backslash before the closing one, has no plain form.
bool windowsArgument(std::string_view a, std::string& out) {
    if (a.find('"') != std::string_view::npos) return false;
    if (!a.empty() && a.find_first_of(" \t") == std::string_view::npos) {
        out += a;
        return true;
    }
    if (!a.empty() && a.back() == '\\') return false;
    out += "\"" + std::string(a) + "\"";
    return true;
}

// The words of a Windows command line (no escapes: the items hold none).
std::vector<std::string> windowsWords(std::string_view s) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i == s.size()) break;
        std::string w;
        bool quoted = false;
        for (; i < s.size() && (quoted || (s[i] != ' ' && s[i] != '\t')); ++i) {
            if (s[i] == '"') quoted = !quoted;
            else w += s[i];
        }
        words.push_back(w);
    }
    return words;
}

}  // namespace

std::string unixStartItemCommands(const std::vector<std::string>& arguments, bool terminal,
                                  std::string_view terminalProgram, std::string& why) {
    if (terminal && terminalProgram.empty()) {
        why = "runs in a terminal, and no terminal was found";
        return "";
    }
    if (arguments.empty() || !arguments[0].starts_with('/')) {
        why = "its program was not found";
        return "";
    }
    std::vector<std::string> words;
    if (terminal) words = {std::string(terminalProgram), "-e"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::string line = "start /unix";
    for (const std::string& w : words) {
        std::string a;
        if (!cp437FromUtf8Exactly(w, a)) {
            why = "characters the menu can't hold";
            return "";
        }
        if (a.find_first_of("~^\n\r") != std::string::npos) {
            why = "~ or ^ in its command";
            return "";
        }
        line += ' ';
        if (!windowsArgument(a, line)) {
            why = "an argument the menu can't quote";
            return "";
        }
    }
    if (line.size() > std::size_t(menulib::itemCommandsWidth)) {
        why = "too long for an item";
        return "";
    }
    return line;
}

std::vector<std::string> unixStartPrograms(std::string_view commands) {
    std::size_t from = commands.find_first_not_of("~ ");
    std::vector<std::string> w = windowsWords(from == std::string_view::npos ? std::string_view() : commands.substr(from));
    if (w.size() < 3 || upperAscii(w[0]) != "START" || upperAscii(w[1]) != "/UNIX" || !w[2].starts_with('/')) return {};
    std::vector<std::string> programs{w[2]};
    if (w.size() > 4 && w[3] == "-e" && w[4].starts_with('/')) programs.push_back(w[4]);
    return programs;
}

std::string zDrivePath(std::string_view hostPath) {
    std::string out = "Z:";
    for (char c : hostPath) out += c == '/' ? '\\' : c;
    return out;
}

}  // namespace menulib
