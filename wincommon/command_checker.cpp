#include "wincommon/command_checker.h"

#include <string>
#include "common/menu_format.h"
#include "wincommon/common_unit.h"
#include "wincommon/host_files.h"

const char* const programExtensions[programExtensionCount] = {"", ".BAT", ".EXE", ".COM", ".PIF"};

namespace {

bool isDriveLetter(char c) {
    char u = upperAscii(c);
    return u >= 'A' && u <= 'Z';
}

// The current directory first, then every directory of PATH.
bool searchOnPath(std::string_view name, std::string& found) {
    if (name.empty()) return false;
    if (hostFindFile("", name, found)) return true;
    std::string path = hostSearchPath();
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(';', start);
        if (end == std::string::npos) end = path.size();
        std::string_view dir = std::string_view(path).substr(start, end - start);
        if (!dir.empty() && hostFindFile(dir, name, found)) return true;
        start = end + 1;
    }
    return false;
}

// The current directory first, then the one directory given.
bool searchInDirectory(std::string_view dir, std::string_view name, std::string& found) {
    if (hostFindFile("", name, found)) return true;
    return hostFindFile(dir, name, found);
}

std::string_view fileNameOf(std::string_view path) {
    std::size_t at = path.find_last_of(":\\");
    return at == std::string_view::npos ? path : path.substr(at + 1);
}

// Position (1-based) of the last of chars within the first w characters.
int lastWithin(std::string_view s, int w, const char* chars) {
    std::string_view head = s.substr(0, static_cast<std::size_t>(w));
    std::size_t at = head.find_last_of(chars);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool hasDrive(std::string_view s) { return s.size() > 2 && s[1] == ':' && isDriveLetter(s[0]); }

bool startsWithCd(std::string_view s) {
    return s.size() > 2 && upperAscii(s[0]) == 'C' && upperAscii(s[1]) == 'D' && (s[2] == ' ' || s[2] == '\\');
}

}  // namespace

void normalizeCommand(Text& command) {
    unit.cdForm = false;
    std::string text(command.view());
    while (!text.empty() && (text.back() == ' ' || text.back() == '~')) text.pop_back();
    std::size_t lead = text.find_first_not_of("~ ");
    text.erase(0, lead == std::string::npos ? text.size() : lead);

    int w = firstWordLength(text);
    bool d = hasDrive(text);
    int s = lastWithin(text, w, "\\");

    bool explicitForm = (d && text[2] == '~') || (text.size() > 2 && text[2] == ' ') || startsWithCd(text);
    if (explicitForm || w == 0) {
        command = text;
        return;
    }
    if (s == 0 && !d) {
        std::string word = text.substr(0, static_cast<std::size_t>(w));
        std::string found;
        bool ok = false;
        for (const char* ext : programExtensions)
            if ((ok = searchOnPath(word + ext, found))) break;
        if (!ok) {
            command = text;
            return;
        }
        text = found + text.substr(static_cast<std::size_t>(w));
        w = firstWordLength(text);
        d = hasDrive(text);
        s = lastWithin(text, w, "\\");
    }
    unit.cdForm = true;
    if (s > 0) {
        text[static_cast<std::size_t>(s) - 1] = '~';
        if (d) {
            text.insert(2, "~CD ");
            if (text.size() > 6 && text[6] == '~') text[5] = '\\';
        } else {
            text.insert(0, "CD ");
            if (text.size() > 3 && text[3] == '~') text[2] = '\\';
        }
    } else if (d) {
        text.insert(2, "~");
    }
    command = text;
}

PartCheck checkCommandPart(Text& part) {
    std::string text(part.view());
    std::size_t lead = text.find_first_not_of(' ');
    text.erase(0, lead == std::string::npos ? text.size() : lead);
    while (!text.empty() && text.back() == '~') text.pop_back();
    part = text;
    if (text.empty()) return partEmpty;

    int w = firstWordLength(text);
    if (w == 2 && text[1] == ':' && isDriveLetter(text[0])) {
        part = removeSpaces(text);
        return partDrive;
    }
    if (startsWithCd(text)) {
        part = removeSpaces(text);
        return partCd;
    }
    int p = lastWithin(text, w, "\\:");
    if (p == 1 && text[0] == ':') return partPlain;

    std::string rest = text.substr(static_cast<std::size_t>(w));
    std::string found;
    if (p > 0) {
        std::string name = text.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(w - p));
        std::string dir = text.substr(0, static_cast<std::size_t>(p));
        if (p > 3 && dir.back() == '\\') dir.pop_back();
        bool ok = false;
        if (!name.empty())
            for (const char* ext : programExtensions)
                if ((ok = searchInDirectory(dir, name + ext, found))) break;
        if (!ok) return partMissing;
        part = text.substr(0, static_cast<std::size_t>(p)) + std::string(fileNameOf(found)) + rest;
        return partFound;
    }

    bool mustExist = unit.cdForm;
    unit.cdForm = false;
    if (w > 4) {
        std::string upper = upperAscii(text);
        for (int i = 1; i < programExtensionCount; ++i) {
            std::size_t at = upper.find(programExtensions[i]);
            if (at != std::string::npos && at + 4 == static_cast<std::size_t>(w)) mustExist = true;
        }
    }
    std::string word = text.substr(0, static_cast<std::size_t>(w));
    bool ok = false;
    if (!word.empty())
        for (const char* ext : programExtensions)
            if ((ok = searchOnPath(word + ext, found))) break;
    if (!ok) return mustExist ? partMissing : partPlain;
    part = std::string(fileNameOf(found)) + rest;
    return partFound;
}
