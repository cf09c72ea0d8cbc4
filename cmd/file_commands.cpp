#include "cmd/file_commands.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "cmd/dos_paths.h"
#include "cmd/host_process.h"
#include "cmd/program_search.h"
#include "common/literal_words.h"
#include "common/text.h"
#include "pc/drive_map.h"

namespace zelcmd {

using namespace menulib;

namespace {

void say(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

int fail(std::string_view message) {
    std::fflush(stdout);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    return 1;
}

// A drive letter that names no drive of the map, used by every command.
constexpr std::string_view unknownDriveMessage = "Invalid drive";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool hasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

struct Args {
    std::vector<std::string> words;
    std::string switches;   // the letters after '/', upper case
};

// Words at blanks, commas and semicolons (a double-quoted part stays in its
// word, quotes dropped), switches (/P) taken out wherever they stand. A
// literal word (typed at run time) is name text only: never split, never a
// switch.
Args splitArgs(std::string_view s) {
    Args a;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (isBlank(s[i]) || s[i] == ',' || s[i] == ';')) ++i;
        if (i >= s.size()) break;
        if (s[i] == '/') {
            if (i + 1 < s.size() && s[i + 1] != literalOpen) a.switches += upperAscii(s[i++ + 1]);
            ++i;
            continue;
        }
        std::string word;
        bool quoted = false;
        while (i < s.size() && (quoted || (!isBlank(s[i]) && s[i] != ',' && s[i] != ';' && s[i] != '/'))) {
            if (s[i] == literalOpen) {
                std::size_t end = literalEnd(s, i);
                word += argumentOf(s.substr(i, end - i));
                i = end;
                continue;
            }
            if (s[i] == '"') quoted = !quoted;
            else word += s[i];
            ++i;
        }
        a.words.push_back(word);
    }
    return a;
}

bool statOf(const std::string& host, struct stat& st) { return !host.empty() && ::stat(host.c_str(), &st) == 0; }

bool isFolder(const std::string& host) {
    struct stat st;
    return statOf(host, st) && S_ISDIR(st.st_mode);
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Where the name part of a DOS path begins: after its last '\' or its "X:".
std::size_t namePartAt(std::string_view p) {
    std::size_t cut = p.find_last_of('\\');
    if (cut != std::string_view::npos) return cut + 1;
    return p.size() >= 2 && p[1] == ':' ? 2 : 0;
}

// "" for a drive that does not exist: never the current folder instead.
std::string hostOfFolder(std::string_view folderText) {
    if (folderText.empty()) return ".";
    return hostPathOf(folderText);
}

// A name that begins with a drive the map does not have.
bool unknownDrive(std::string_view name) {
    return name.size() >= 2 && name[1] == ':' && !driveExists(pc::drives::pathDrive(name, -1));
}

bool dosOrder(const DosEntry& a, const DosEntry& b) {
    std::string x = upperAscii(a.name), y = upperAscii(b.name);
    return x != y ? x < y : a.name < b.name;
}

// A pattern naming a folder stands for all its files; "X:" or "..\" too.
std::string filesPattern(const std::string& pattern) {
    if (pattern.empty()) return "*.*";
    char last = pattern.back();
    if (last == '\\' || last == ':') return pattern + "*.*";
    if (!hasWildcard(pattern) && isFolder(hostPathOf(pattern))) return pattern + "\\*.*";
    return pattern;
}

std::string dosName(const std::string& name) { return upperAscii(name); }

// The target name a DOS template makes of a name: '?' keeps the character
// there, '*' the rest of its half, anything else replaces it.
std::string templated(std::string_view pattern, std::string_view name) {
    auto halves = [](std::string_view s, std::string_view& base, std::string_view& ext, bool& dot) {
        std::size_t d = s.find_last_of('.');
        dot = d != std::string_view::npos && d != 0;
        base = dot ? s.substr(0, d) : s;
        ext = dot ? s.substr(d + 1) : std::string_view();
    };
    auto half = [](std::string_view p, std::string_view n) {
        std::string out;
        for (std::size_t k = 0; k < p.size(); ++k) {
            if (p[k] == '*') {
                if (k < n.size()) out += n.substr(k);
                break;
            }
            if (p[k] == '?') {
                if (k < n.size()) out += n[k];
            } else {
                out += p[k];
            }
        }
        return out;
    };
    std::string_view pb, pe, nb, ne;
    bool pDot, nDot;
    halves(pattern, pb, pe, pDot);
    halves(name, nb, ne, nDot);
    std::string out = half(pb, nb);
    std::string ext = half(pe, ne);
    if (!ext.empty()) out += "." + ext;
    return out;
}

// ---- TYPE ----

int doType(const Args& a) {
    if (a.words.empty()) return fail("Required parameter missing");
    for (const std::string& w : a.words) {
        if (hasWildcard(w)) return fail("Invalid filename or file not found");
        std::string host = hostPathOf(w);
        struct stat st;
        if (!statOf(host, st)) return fail("File not found - " + dosName(w));
        if (S_ISDIR(st.st_mode)) return fail("Access denied");
        FILE* f = std::fopen(host.c_str(), "rb");
        if (f == nullptr) return fail("Access denied");
        char buf[4096];
        std::size_t n;
        bool eof = false;
        while (!eof && !userBreak() && (n = std::fread(buf, 1, sizeof buf, f)) > 0) {
            const void* z = std::memchr(buf, '\x1a', n);   // TYPE stops at the DOS end of file
            if (z != nullptr) {
                n = static_cast<std::size_t>(static_cast<const char*>(z) - buf);
                eof = true;
            }
            std::fwrite(buf, 1, n, stdout);
        }
        std::fclose(f);
    }
    return 0;
}

// ---- COPY ----

bool copyBytes(const std::string& from, const std::string& to, bool append) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0666);
    if (out < 0) {
        ::close(in);
        return false;
    }
    char buf[65536];
    bool ok = true;
    for (ssize_t n; ok && (n = ::read(in, buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
    }
    if (ok && !append) {
        // COPY keeps the date and time of the file it copied.
        struct stat st;
        if (::fstat(in, &st) == 0) {
            timespec times[2] = {st.st_atim, st.st_mtim};
            ::futimens(out, times);
        }
    }
    ::close(in);
    if (::close(out) != 0) ok = false;
    return ok;
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat x, y;
    return statOf(a, x) && statOf(b, y) && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

void copied(int count) {
    char line[64];
    std::snprintf(line, sizeof line, "%9d file(s) copied\n", count);
    say(line);
}

int doCopy(const Args& a) {
    if (a.words.empty()) return fail("Required parameter missing");
    if (a.words.size() > 2) return fail("Too many parameters");
    // Sources joined by '+' are concatenated into one file.
    std::vector<std::string> sources;
    {
        const std::string& s = a.words[0];
        std::size_t start = 0;
        for (std::size_t plus; (plus = s.find('+', start)) != std::string::npos; start = plus + 1)
            if (plus > start) sources.push_back(s.substr(start, plus - start));
        if (start < s.size()) sources.push_back(s.substr(start));
    }
    if (sources.empty()) return fail("Required parameter missing");
    bool concatenate = sources.size() > 1;
    struct Source {
        std::string host, shown, name;
    };
    std::vector<Source> files;
    bool showNames = concatenate;
    for (const std::string& src : sources) {
        if (unknownDrive(src)) {
            fail(unknownDriveMessage);
            copied(0);
            return 1;
        }
        std::string pattern = filesPattern(src);
        showNames = showNames || pattern != src || hasWildcard(src);
        Listing l;
        bool found = listMatches(pattern, false, l);
        if (!found || l.entries.empty()) {
            fail("File not found - " + dosName(src));
            copied(0);
            return 1;
        }
        for (const DosEntry& e : l.entries)
            files.push_back({join(l.hostFolder, e.name), dosName(l.folderText + e.name), e.name});
    }
    std::string target = a.words.size() > 1 ? a.words[1] : std::string();
    std::string targetHost = target.empty() ? "." : hostPathOf(target);
    if (targetHost.empty()) {
        fail(unknownDriveMessage);
        copied(0);
        return 1;
    }
    bool intoFolder = target.empty() || target.back() == '\\' || target.back() == ':' || isFolder(targetHost);
    bool toTemplate = !intoFolder && hasWildcard(target.substr(namePartAt(target)));
    if (!intoFolder && !toTemplate && files.size() > 1) concatenate = true;
    if (concatenate) {
        // Into one file: the target, else the first source, which the rest are added to.
        std::string to = target.empty() ? files[0].host : intoFolder ? join(targetHost, files[0].name) : targetHost;
        bool first = true;
        for (const Source& f : files) {
            say(f.shown + "\n");
            if (sameFile(f.host, to)) {
                if (!first) {
                    fail("File cannot be copied onto itself");
                    copied(0);
                    return 1;
                }
                first = false;
                continue;
            }
            if (!copyBytes(f.host, to, !first)) {
                fail("File creation error");
                copied(0);
                return 1;
            }
            first = false;
        }
        copied(1);
        return 0;
    }
    std::string templateFolder, templatePattern;
    if (toTemplate) {
        std::size_t at = namePartAt(target);
        templateFolder = hostOfFolder(target.substr(0, at));
        templatePattern = target.substr(at);
    }
    int count = 0;
    for (const Source& f : files) {
        std::string to = intoFolder   ? join(targetHost, f.name)
                         : toTemplate ? join(templateFolder, templated(templatePattern, f.name))
                                      : targetHost;
        if (showNames) say(f.shown + "\n");
        if (sameFile(f.host, to)) {
            fail("File cannot be copied onto itself");
            copied(count);
            return 1;
        }
        if (!copyBytes(f.host, to, false)) {
            fail("File creation error");
            copied(count);
            return 1;
        }
        ++count;
    }
    copied(count);
    return 0;
}

// ---- DEL ----

bool ask(const std::string& question) {
    say(question);
    std::fflush(stdout);
    std::string answer;
    for (int c; (c = std::getchar()) != EOF && c != '\n';) answer += static_cast<char>(c);
    std::size_t p = answer.find_first_not_of(" \t");
    if (!isatty(0)) say(answer + "\n");
    return p != std::string::npos && upperAscii(answer[p]) == 'Y';
}

// "*.*" and its like: every file of the folder.
bool allFiles(std::string_view namePattern) {
    return namePattern.find('.') != std::string_view::npos &&
           namePattern.find_first_not_of("*?.") == std::string_view::npos &&
           pc::drives::matchesWildcard(namePattern, "ZZZZZZZZ.ZZZ");
}

int doDel(const Args& a) {
    if (a.words.empty()) return fail("Required parameter missing");
    if (a.words.size() > 1) return fail("Too many parameters");
    if (unknownDrive(a.words[0])) return fail(unknownDriveMessage);
    std::string pattern = filesPattern(a.words[0]);
    Listing l;
    if (!listMatches(pattern, false, l)) return fail("Path not found");
    bool each = a.switches.find('P') != std::string::npos;
    if (!each && allFiles(l.namePattern)) {
        say("All files in directory will be deleted!\n");
        if (!ask("Are you sure (Y/N)?")) return 0;
    }
    if (l.entries.empty()) return fail("File not found");
    for (const DosEntry& e : l.entries) {
        if (each && !ask(dosName(l.folderText + e.name) + ",    Delete (Y/N)?")) continue;
        if (::unlink(join(l.hostFolder, e.name).c_str()) != 0) return fail("Access denied");
    }
    return 0;
}

// ---- REN ----

int doRen(const Args& a) {
    if (a.words.size() < 2) return fail("Required parameter missing");
    if (a.words.size() > 2) return fail("Too many parameters");
    const std::string& to = a.words[1];
    if (namePartAt(to) != 0) return fail("Invalid parameter");
    Listing l;
    if (!listMatches(a.words[0], false, l) || l.entries.empty()) return fail("Duplicate file name or file not found");
    int failed = 0;
    for (const DosEntry& e : l.entries) {
        std::string newName = templated(to, e.name);
        std::string found;
        std::string target = join(l.hostFolder, newName);
        if (newName.empty() || (pc::drives::lookUpName(l.hostFolder, newName, found) &&
                                upperAscii(found) != upperAscii(e.name))) {
            failed = 1;
            continue;
        }
        if (::rename(join(l.hostFolder, e.name).c_str(), target.c_str()) != 0) failed = 1;
    }
    return failed ? fail("Duplicate file name or file not found") : 0;
}

// ---- MD, RD ----

int doMd(const Args& a) {
    if (a.words.empty()) return fail("Required parameter missing");
    std::string host = hostPathOf(a.words[0]);
    if (host.empty() || ::mkdir(host.c_str(), 0777) != 0) return fail("Unable to create directory");
    return 0;
}

int doRd(const Args& a) {
    if (a.words.empty()) return fail("Required parameter missing");
    std::string host = hostPathOf(a.words[0]);
    char here[4096];
    bool current = getcwd(here, sizeof here) != nullptr && sameFile(host, here);
    if (host.empty() || current || !isFolder(host) || ::rmdir(host.c_str()) != 0)
        return fail("Invalid path, not directory,\nor directory not empty");
    return 0;
}

// ---- VER, VOL, DIR ----

// Wine keeps a drive's label and serial number in its root.
std::string rootFile(int drive, const char* name) {
    std::string text;
    FILE* f = std::fopen((driveTable.map.folder[drive] + "/" + name).c_str(), "rb");
    if (f == nullptr) return text;
    for (int c; (c = std::fgetc(f)) != EOF && c != '\n' && c != '\r' && text.size() < 64;) text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

// The volume lines; how many.
int volumeLines(int drive) {
    char letter = static_cast<char>('A' + drive);
    std::string label = rootFile(drive, ".windows-label");
    if (label.empty()) say(std::string(" Volume in drive ") + letter + " has no label\n");
    else say(std::string(" Volume in drive ") + letter + " is " + upperAscii(label) + "\n");
    std::string serial = rootFile(drive, ".windows-serial");
    unsigned long number = 0;
    if (serial.empty() || std::sscanf(serial.c_str(), "%lx", &number) != 1) return 1;
    char line[64];
    std::snprintf(line, sizeof line, " Volume Serial Number is %04lX-%04lX\n", (number >> 16) & 0xffff, number & 0xffff);
    say(line);
    return 2;
}

int driveOf(const std::string& word) {
    int drive = pc::drives::pathDrive(word, currentDrive());
    return drive;
}

int doVol(const Args& a) {
    int drive = a.words.empty() ? currentDrive() : driveOf(a.words[0]);
    if (drive < 0 || !driveExists(drive)) return fail(unknownDriveMessage);
    say("\n");
    volumeLines(drive);
    return 0;
}

struct Pager {
    bool on = false;
    int lines = 0;
    std::string folder;
    void line(std::string_view text) {
        say(text);
        if (!on || ++lines < 23) return;
        lines = 0;
        std::fflush(stdout);
        const char* message = "Press any key to continue . . .";
        if (!pauseForKey(message)) say(std::string(message) + "\n");
        say("\n(continuing " + folder + ")\n");
    }
};

std::string entryLine(const std::string& name, bool directory, std::uint64_t size, std::time_t modified) {
    std::string base = name, ext;
    std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot != 0 && name != "..") {
        base = name.substr(0, dot);
        ext = name.substr(dot + 1);
    }
    std::tm t{};
    localtime_r(&modified, &t);
    int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    char sizeText[32];
    if (directory) std::snprintf(sizeText, sizeof sizeText, " %-9s", "<DIR>");
    else std::snprintf(sizeText, sizeof sizeText, "%10llu", static_cast<unsigned long long>(size));
    char line[512];
    std::snprintf(line, sizeof line, "%-8s %-3s%s %02d-%02d-%02d  %2d:%02d%c\n", upperAscii(base).c_str(),
                  upperAscii(ext).c_str(), sizeText, t.tm_mon + 1, t.tm_mday, t.tm_year % 100, hour, t.tm_min,
                  t.tm_hour < 12 ? 'a' : 'p');
    return line;
}

int doDir(const Args& a) {
    for (char s : a.switches)
        if (s != 'P' && s != 'W' && s != 'B') return fail(std::string("Invalid switch - /") + s);
    bool bare = a.switches.find('B') != std::string::npos, wide = a.switches.find('W') != std::string::npos;
    if (a.words.size() > 1) return fail("Too many parameters");
    std::string pattern = filesPattern(a.words.empty() ? std::string() : a.words[0]);
    // DIR NAME is DIR NAME.*
    std::size_t at = namePartAt(pattern);
    if (pattern.find('.', at) == std::string::npos) pattern += ".*";
    int drive = pc::drives::pathDrive(pattern, currentDrive());
    if (drive < 0 || !driveExists(drive)) return fail(unknownDriveMessage);
    Listing l;
    bool found = listMatches(pattern, true, l);
    std::string folderDos = found ? dosPathOf(l.hostFolder) : std::string();
    Pager pager{a.switches.find('P') != std::string::npos, 0, folderDos};
    if (!bare) {
        say("\n");
        pager.lines = 1 + volumeLines(drive);
    }
    if (!found) return fail("File not found");
    if (!bare) {
        pager.line(" Directory of " + folderDos + "\n");
        pager.line("\n");
    }
    std::vector<DosEntry> shown;
    if (!bare && l.hostFolder != driveTable.map.folder[drive] && dosPathOf(l.hostFolder).size() > 3) {
        for (const char* dots : {".", ".."}) {
            struct stat st;
            if (pc::drives::matchesWildcard(l.namePattern, dots) && statOf(join(l.hostFolder, dots), st))
                shown.push_back({dots, true, 0, st.st_mtime});
        }
    }
    shown.insert(shown.end(), l.entries.begin(), l.entries.end());
    if (shown.empty()) return fail("File not found");
    std::uint64_t bytes = 0;
    std::string row;
    int column = 0;
    for (const DosEntry& e : shown) {
        bytes += e.size;
        if (bare) {
            pager.line(dosName(e.name) + "\n");
        } else if (wide) {
            std::string cell = e.directory ? "[" + dosName(e.name) + "]" : dosName(e.name);
            if (++column == 5) {
                pager.line(row + cell + "\n");
                row.clear();
                column = 0;
            } else {
                cell.resize(std::max<std::size_t>(cell.size() + 1, 16), ' ');
                row += cell;
            }
        } else {
            pager.line(entryLine(e.name, e.directory, e.size, e.modified));
        }
    }
    if (bare) return 0;
    if (!row.empty()) {
        while (!row.empty() && row.back() == ' ') row.pop_back();
        pager.line(row + "\n");
    }
    char line[128];
    std::snprintf(line, sizeof line, "%9zu file(s)%11llu bytes\n", shown.size(), static_cast<unsigned long long>(bytes));
    pager.line(line);
    struct statvfs fs;
    unsigned long long free = 0;
    if (::statvfs(l.hostFolder.c_str(), &fs) == 0) free = static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
    std::snprintf(line, sizeof line, "%28llu bytes free\n", free);
    pager.line(line);
    return 0;
}

// ---- PATH ----

int doPath(std::string_view args) {
    std::size_t p = 0;
    while (p < args.size() && (isBlank(args[p]) || args[p] == '=')) ++p;
    std::string value(args.substr(p));
    while (!value.empty() && isBlank(value.back())) value.pop_back();
    if (value.empty()) {
        const char* path = std::getenv("PATH");
        if (path == nullptr || *path == '\0') {
            say("No Path\n");
            return 0;
        }
        say("PATH=" + pc::drives::dosFormPath(path, [](std::string_view folder) {
                return dosPathOf(std::string(folder));
            }) + "\n");
        return 0;
    }
    if (value == ";") unsetenv("PATH");
    else setenv("PATH", hostFormPath(value).c_str(), 1);
    return 0;
}

}  // namespace

bool listMatches(std::string_view dosPattern, bool withFolders, Listing& out) {
    out = Listing{};
    std::size_t at = namePartAt(dosPattern);
    out.folderText = std::string(dosPattern.substr(0, at));
    out.namePattern = std::string(dosPattern.substr(at));
    if (out.namePattern.empty()) out.namePattern = "*.*";
    out.hostFolder = hostOfFolder(out.folderText);
    if (out.hostFolder.empty() || !isFolder(out.hostFolder)) return false;
    DIR* d = ::opendir(out.hostFolder.c_str());
    if (d == nullptr) return false;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name[0] == '.') continue;   // ".", ".." and the host's hidden files
        if (!pc::drives::matchesWildcard(out.namePattern, name)) continue;
        struct stat st;
        if (!statOf(join(out.hostFolder, name), st)) continue;   // a broken link
        bool folder = S_ISDIR(st.st_mode);
        if (folder && !withFolders) continue;
        out.entries.push_back({name, folder, folder ? 0 : static_cast<std::uint64_t>(st.st_size), st.st_mtime});
    }
    ::closedir(d);
    std::sort(out.entries.begin(), out.entries.end(), dosOrder);
    return true;
}

bool dosFileExists(std::string_view dosName) {
    std::size_t at = namePartAt(dosName);
    std::string name = upperAscii(dosName.substr(at));
    if (name == "NUL" || name.rfind("NUL.", 0) == 0) return isFolder(hostOfFolder(dosName.substr(0, at)));
    if (hasWildcard(name)) {
        Listing l;
        return listMatches(dosName, false, l) && !l.entries.empty();
    }
    struct stat st;
    return statOf(hostPathOf(dosName), st) && !S_ISDIR(st.st_mode);
}

std::vector<std::string> matchingFiles(std::string_view dosPattern) {
    std::vector<std::string> names;
    Listing l;
    if (listMatches(dosPattern, false, l))
        for (const DosEntry& e : l.entries) names.push_back(l.folderText + e.name);
    return names;
}

bool isFileCommand(ProcessorWord word) {
    switch (word) {
    case ProcessorWord::type:
    case ProcessorWord::copy:
    case ProcessorWord::del:
    case ProcessorWord::ren:
    case ProcessorWord::md:
    case ProcessorWord::rd:
    case ProcessorWord::dir:
    case ProcessorWord::ver:
    case ProcessorWord::vol:
    case ProcessorWord::path: return true;
    default: return false;
    }
}

int runFileCommand(ProcessorWord word, std::string_view args) {
    Args a = splitArgs(args);
    switch (word) {
    case ProcessorWord::type: return doType(a);
    case ProcessorWord::copy: return doCopy(a);
    case ProcessorWord::del: return doDel(a);
    case ProcessorWord::ren: return doRen(a);
    case ProcessorWord::md: return doMd(a);
    case ProcessorWord::rd: return doRd(a);
    case ProcessorWord::dir: return doDir(a);
    case ProcessorWord::ver: say(std::string("\n") + dosVersionText + "\n\n"); return 0;
    case ProcessorWord::vol: return doVol(a);
    case ProcessorWord::path: return doPath(withoutMarks(args));
    default: return 0;
    }
}

}  // namespace zelcmd
