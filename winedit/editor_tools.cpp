#include "winedit/editor_tools.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <deque>
#include "wincommon/text_helpers.h"

namespace zelwedit {

using namespace wincommon;
using namespace menulib;

namespace {

const char* const colorNames[17] = {"Black", "Maroon", "Green", "Olive",  "Navy",   "Purple", "Teal",
                                    "Gray",  "Silver", "Red",   "Lime",   "Yellow", "Blue",   "Fuscia",
                                    "Aqua",  "White",  "Default"};

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string smallAfterFirst(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 1; i < out.size(); ++i) out[i] = lowerAscii(out[i]);
    return out;
}

}  // namespace

// ---- Colours ------------------------------------------------------------------

std::string colorLine(int index) {
    if (index < 0 || index > 16) index = 16;
    return intToText(index) + " -- " + colorNames[index];
}

int colorUp(int index) { return index >= 15 ? 0 : index + 1; }
int colorDown(int index) { return index == 0 || index >= 16 ? 15 : index - 1; }

void normalizeColorPair(int& text, int& background) {
    if (text == 16 && background != 16) text = background == 0 ? 15 : 0;
    if (background == 16 && text != 16) background = text == 0 ? 15 : 0;
}

bool colorsReadable(int text, int background) { return text == 16 || text != background; }

// ---- Fonts --------------------------------------------------------------------

int clampFontHeight(int height, int fieldPixelHeight) {
    int m = fieldPixelHeight * 3 / 5;
    return std::abs(height) > m ? -m : height;
}

std::string lineWithStockFont(std::string_view line2, int choice) {
    FontField f;
    f.stockFont = choice;
    return withFontField(line2, f);
}

std::string lineWithCustomFont(std::string_view line2, const FontField& font) {
    FontField f = font;
    f.custom = true;
    return withFontField(line2, f);
}

// ---- Files as items -------------------------------------------------------------

std::string associationPrefix(std::string_view value) {
    std::string v(value.substr(0, value.find('^')));
    if (v.empty() || v.back() != ' ') v += ' ';
    if (v == "XXXXXXXXXX " || v == " ") return "";
    return v;
}

std::string nameFromCommands(std::string_view commands) {
    std::size_t slash = commands.find_last_of('\\');
    std::string_view name = slash == std::string_view::npos ? commands : commands.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    return smallAfterFirst(name);
}

std::string notAnItemMessage(std::string_view path, ProgramItemFit fit) {
    std::string why = fit == ProgramItemFit::tooLong ? "is too long for an item's commands"
                                                     : "holds ~ or ^, which an item's commands can't hold";
    return "\"" + std::string(path) + "\" " + why + ".  So I don't know how to put it on the menu.";
}

std::string notAProgramMessage(std::string_view path) {
    return "\"" + std::string(path) +
           "\" isn't a program and doesn't have an associated program.  So I don't know how to put it on the menu.";
}

// ---- Automatic creation ---------------------------------------------------------

ProgramFileRead stdioProgramReader(const std::string& path) {
    struct Open {
        std::FILE* file = nullptr;
        std::string buffer;
        ~Open() {
            if (file) std::fclose(file);
        }
    };
    auto open = std::make_shared<Open>();
    return [open, path](std::uint64_t offset, std::size_t size) -> std::optional<std::string_view> {
        if (!open->file) open->file = std::fopen(path.c_str(), "rb");
        if (!open->file || offset > 0x7FFFFFFF || std::fseek(open->file, long(offset), SEEK_SET) != 0) return std::nullopt;
        open->buffer.resize(size);
        open->buffer.resize(std::fread(open->buffer.data(), 1, size, open->file));
        return std::string_view(open->buffer);
    };
}

std::string limitMessage() {
    return "You exceeded the limit of 500 programs -- and so I didn't include some of your programs.  Try running "
           "\"Create menu automatically\" again, but in the mode where you can say which items to include.";
}

// ---- The walk -------------------------------------------------------------------

void walkTree(const std::string& root, const DirectoryLister& list, const FolderVisitor& visit,
              const std::function<bool(const std::string& dir)>& skip) {
    std::deque<std::string> pending{root};
    std::vector<DirEntry> entries;
    while (!pending.empty()) {
        std::string dir = pending.front();
        pending.pop_front();
        if (skip && skip(dir)) continue;
        entries.clear();
        if (!list(dir, entries)) continue;
        if (!visit(dir, entries)) return;
        std::vector<std::string> below;
        for (const DirEntry& e : entries)
            if (e.directory && !e.link && !e.name.empty() && e.name[0] != '.') below.push_back(dir + e.name + "\\");
        pending.insert(pending.begin(), below.begin(), below.end());
    }
}

namespace {

// One found program offered: asked about (while asking), then taken. False
// when the creation ends here: the menu is full or a stop was asked for.
struct Offer {
    const CreateWalk& w;
    CreatedMenu& menu;
    bool asking = w.ask != nullptr;
    bool stopped = false;

    bool stop() { return stopped = stopped || (w.stop && w.stop()); }
    bool operator()(const std::string& askedName, FixedMenuItem item) {
        if (asking) {
            IncludeAnswer a = w.ask(askedName);
            if (a == IncludeAnswer::no) return !stop();
            if (a == IncludeAnswer::yesToAll) asking = false;
        }
        menu.items.push_back(std::move(item));
        if (w.added) w.added(int(menu.items.size()));
        // The 500th item fills the menu: the limit is reached then, not
        // only when one more program turns up.
        if (menu.items.size() >= std::size_t(maxMenuItems)) {
            menu.limitReached = true;
            return false;
        }
        return !stop();
    }
};

}  // namespace

CreatedMenu createProgramMenu(const CreateWalk& w) {
    CreatedMenu menu;
    menu.items = createdMenuStart(kindTitle(w.kind), true);
    Offer offer{w, menu};
    auto visit = [&](const std::string& dir, const std::vector<DirEntry>& entries) {
        for (const DirEntry& e : entries) {
            if (e.directory || !isProgramName(e.name)) continue;
            std::string path = dir + e.name;
            std::optional<ProgramKind> is = programKindOf(e.name, w.reader(path));
            if (!is || (w.kind != ProgramKind::all && w.kind != *is)) continue;
            std::string commands;
            ProgramItemFit fit = programItemCommands(kindPrefix(*is), path, commands);
            if (fit != ProgramItemFit::fits) {
                menu.leftOut.push_back(leftOutLine(path, fit));
                continue;
            }
            if (!offer(e.name, {programItemName(e.name), commands})) return false;
        }
        return true;
    };
    for (char d : w.drives) {
        if (menu.limitReached || offer.stopped) break;
        walkTree(std::string(1, d) + ":\\", w.list, visit, w.skip);
    }
    return menu;
}

DesktopItemCommands unixStartCommandsFor(const std::function<std::string(const std::string& name)>& locate) {
    return [locate](const std::vector<std::string>& arguments, bool terminal, std::string& why) {
        std::vector<std::string> args = arguments;
        if (!args.empty() && !args[0].starts_with('/')) args[0] = locate(args[0]);
        std::string term;
        if (terminal)
            for (const char* t : {"x-terminal-emulator", "xterm"})
                if (term.empty()) term = locate(t);
        return unixStartItemCommands(args, terminal, term, why);
    };
}

CreatedMenu createDesktopMenu(const DesktopPrograms& found, const CreateWalk& w) {
    CreatedMenu menu;
    menu.items = createdMenuStart(hostProgramsTitle, true);
    menu.leftOut = found.leftOut;
    if (found.namesNotShown > 0) menu.leftOut.push_back(namesNotShownLine(found.namesNotShown));
    Offer offer{w, menu};
    for (const DesktopProgram& p : found.programs)
        if (!offer(p.name, {p.name, p.commands})) break;
    return menu;
}

// ---- Find file --------------------------------------------------------------------

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    std::string p = upperCase(pattern), n = upperCase(name);
    // "*.*" and "X.*" also match names without a dot, as DOS lets them.
    std::size_t pi = 0, ni = 0, star = std::string::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    if (pi + 2 == p.size() && p[pi] == '.' && p[pi + 1] == '*') pi = p.size();
    if (pi + 1 == p.size() && p[pi] == '.') pi = p.size();
    return pi == p.size();
}

FindRequest findRequest(std::string_view typed) {
    FindRequest r;
    std::string t(typed);
    if (t.find_first_of(":\\") == std::string::npos) {
        r.pattern = t;
        return r;
    }
    if (t.size() == 2 && t[1] == ':') t += '\\';
    std::size_t p = t.find_last_of(":\\");
    r.oneFolder = true;
    r.folder = t.substr(0, p + 1);
    if (r.folder.back() == ':') r.folder += '\\';
    r.pattern = t.substr(p + 1);
    return r;
}

std::vector<std::string> findLines(const FindRequest& request, const std::string& drives, const DirectoryLister& list,
                                   const std::function<bool(const std::string& dir)>& skip) {
    std::vector<std::string> lines;
    bool subfolders = request.oneFolder && request.pattern.empty();
    auto visit = [&](const std::string& dir, const std::vector<DirEntry>& entries) {
        if (subfolders) {
            for (const DirEntry& e : entries)
                if (e.directory && !e.name.empty() && e.name[0] != '.' && lines.size() < findListLimit)
                    lines.push_back("<DIR> " + dir + e.name);
        } else {
            for (const DirEntry& e : entries)
                if (!e.directory && !e.hidden && wildcardMatch(request.pattern, e.name) && lines.size() < findListLimit)
                    lines.push_back(dir + e.name);
        }
        return !request.oneFolder && lines.size() < findListLimit;
    };
    if (request.oneFolder) {
        std::vector<DirEntry> entries;
        if (list(request.folder, entries)) visit(request.folder, entries);
        return lines;
    }
    for (char d : drives) {
        if (lines.size() >= findListLimit) break;
        walkTree(std::string(1, d) + ":\\", list, visit, skip);
    }
    return lines;
}

std::string findCountText(const FindRequest& request, int lines) {
    bool subfolders = request.oneFolder && request.pattern.empty();
    std::string t = lines >= findListLimit ? "Only first " : "";
    t += intToText(lines);
    if (subfolders) t += lines == 1 ? " directory" : " directories";
    else t += lines == 1 ? " file" : " files";
    return t + " listed";
}

const char* const findHelpLines[18] = {
    " Type \"WP.EXE\" to find WP.EXE on the disk",
    " \"W*.*\" finds all files starting with \"W\"",
    " ",
    " \"*.COM\" lists all COM-files on the disk",
    " \"C:\\DOS\\*.COM\" lists COM-files in \"C:\\DOS\"",
    " ",
    " \"C:\\\" lists subdirectories under \"C:\\\"",
    " \"C:\\*.*\" lists files in \"C:\\\"",
    " ",
    " \"C:\\DOS\\\" lists subdirectories under \"C:\\DOS\"",
    " \"C:\\DOS\" shows if C:\\ has a file called \"DOS\"",
    " ",
    " To add a new menu item, double-click on a",
    " program -- or highlight it and click \"Add.\"",
    " ",
    " You can also pick a non-program (like",
    " \"README.TXT\") -- if its extension (here",
    " \"TXT\") has an associated program.",
};

std::string findLineToAdd(std::string_view line, std::string& folder) {
    folder.clear();
    if (line.empty() || line[0] == ' ') return "";
    // The real path: a folder may have blanks in its name (Program Files).
    std::string l = upperCase(line);
    std::size_t gt = l.find_last_of('>');
    if (gt != std::string::npos) {
        std::size_t from = l.find_first_not_of(' ', gt + 1);
        folder = (from == std::string::npos ? std::string() : l.substr(from)) + "\\*.*";
        return "";
    }
    return l;
}

}  // namespace zelwedit
