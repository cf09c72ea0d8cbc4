#include "common/menu_format.h"

#include <algorithm>
#include <climits>

namespace menulib {

std::string normaliseName(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == ' ') continue;
        out += upperAscii(c);
    }
    return out;
}

// ---- Names and items ----------------------------------------------------

int compareItemNames(std::string_view a, std::string_view b) {
    static constexpr char emptyKey[1] = {emptyNameKey};
    if (a.empty()) a = std::string_view(emptyKey, 1);
    if (b.empty()) b = std::string_view(emptyKey, 1);
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(upperAscii(a[i]));
        auto cb = static_cast<unsigned char>(upperAscii(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool isBlankName(std::string_view name) { return name.find_first_not_of(' ') == std::string_view::npos; }

std::string nameForLastBlankItem(std::string_view commands) {
    static constexpr char skipped[] = {' ', '~', emptyNameKey};
    std::size_t start = commands.find_first_not_of(std::string_view(skipped, sizeof skipped));
    if (start == std::string_view::npos) return {};
    return std::string(commands.substr(start, itemNameWidth));
}

std::string lineBreaksAs(std::string_view field, char with) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size();) {
        if (field[i] != '\r' && field[i] != '\n') {
            out += field[i++];
            continue;
        }
        while (i < field.size() && (field[i] == '\r' || field[i] == '\n')) ++i;
        out += with;
    }
    return out;
}

bool holdsLineBreak(std::string_view field) { return field.find_first_of("\r\n") != std::string_view::npos; }

std::string normalisePassword(std::string_view s) {
    std::string out = normaliseName(s);
    if (out.size() > static_cast<std::size_t>(itemPasswordWidth)) out.resize(itemPasswordWidth);
    return out;
}

// ---- Line 1 ---------------------------------------------------------------

bool isOldFormat(std::string_view settingsLine) {
    return !settingsLine.empty() && static_cast<unsigned char>(settingsLine[0]) < static_cast<unsigned char>(formatMark);
}

char settingAt(std::string_view line, int pos) {
    if (pos < 1 || static_cast<std::size_t>(pos) > line.size()) return ' ';
    return line[pos - 1];
}

void putSetting(std::string& line, int pos, char c) {
    if (pos < 1) return;
    if (line.size() < static_cast<std::size_t>(pos)) line.resize(pos, ' ');
    line[pos - 1] = c;
}

std::string encodeCustomColors(const std::uint8_t colors[customColorCount]) {
    std::string out;
    for (int e = 0; e < customColorCount; ++e) {
        out += static_cast<char>(40 + colors[e] % 16);
        out += static_cast<char>(40 + colors[e] / 16);
    }
    return out;
}

void putCustomColors(std::string& line, const std::uint8_t colors[customColorCount]) {
    std::string code = encodeCustomColors(colors);
    for (int i = 0; i < static_cast<int>(code.size()); ++i) putSetting(line, posCustomColors + i, code[i]);
}

static int nibbleOf(char c) {
    int v = static_cast<unsigned char>(c) - 40;
    return v >= 0 && v <= 15 ? v : -1;
}

void decodeCustomColors(std::string_view line, std::uint8_t colors[customColorCount], int limit) {
    if (limit < 1) limit = 256;
    for (int e = 0; e < customColorCount; ++e) {
        int fore = nibbleOf(settingAt(line, posCustomColors + 2 * e));
        int back = nibbleOf(settingAt(line, posCustomColors + 2 * e + 1));
        if (fore < 0 || back < 0) continue;
        colors[e] = static_cast<std::uint8_t>((back * 16 + fore) % limit);
    }
}

int colorLetterIndex(char c) { return c >= 'A' && c <= 'P' ? c - 'A' : -1; }

char colorLetter(int index) { return index >= 0 && index <= 15 ? static_cast<char>('A' + index) : 'Q'; }

// ---- Line 2 ---------------------------------------------------------------

static std::string fitted(std::string_view s, std::size_t width) {
    std::string out(s.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string secondLinePassword(std::string_view line2) {
    return normalisePassword(line2.substr(0, secondLinePasswordWidth));
}

bool secondLineMessage(std::string_view line2, std::string& message) {
    if (line2.size() <= static_cast<std::size_t>(secondLinePasswordWidth)) return false;
    message = std::string(line2.substr(secondLinePasswordWidth, blankerMessageWidth));
    return true;
}

std::string secondLineFixedPart(std::string_view password, std::string_view message) {
    return fitted(password, secondLinePasswordWidth) + fitted(message, blankerMessageWidth);
}

std::string mergeSecondLine(std::string_view oldLine2, std::string_view fixedPart) {
    std::string out = fitted(fixedPart, secondLineFixedLength);
    if (oldLine2.size() > static_cast<std::size_t>(secondLineFixedLength))
        out += oldLine2.substr(secondLineFixedLength);
    return out;
}

void putSecondLinePassword(std::string& line2, std::string_view password) {
    if (line2.size() < static_cast<std::size_t>(secondLinePasswordWidth)) line2.resize(secondLinePasswordWidth, ' ');
    line2.replace(0, secondLinePasswordWidth, fitted(password, secondLinePasswordWidth));
}

const char* const stockFontNames[stockFontCount] = {
    "System font", "Very small font", "Fixed pitch font", "Thin font", "Dos font",
};

static int stockFontOf(char c) { return c >= '1' && c <= '5' ? c - '0' : 1; }

int readStockFontOnly(std::string_view line2) {
    if (line2.size() < static_cast<std::size_t>(fontFieldStart)) return 1;
    return stockFontOf(line2[fontFieldStart - 1]);
}

// Takes one integer off the end of text: trailing blanks skipped, then
// digits backwards until a blank is taken, the text is used up or the value
// passes 10000.
static int takeValueFromEnd(std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    long long value = 0, place = 1;
    while (!text.empty()) {
        char c = text.back();
        text.pop_back();
        if (c >= '0' && c <= '9') {
            value += (c - '0') * place;
            if (place < 1000000000000LL) place *= 10;
        } else if (c == '-') {
            value = -value;
        }
        if (c == ' ' || value > 10000) break;
    }
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

FontField readFontField(std::string_view line2) {
    FontField f;
    if (line2.size() <= static_cast<std::size_t>(secondLineFixedLength)) return f;
    std::string text(line2.substr(secondLineFixedLength));
    if (text.size() == 1) {
        f.stockFont = stockFontOf(text[0]);
        return f;
    }
    f.custom = true;
    int* fromEnd[13] = {&f.height, &f.width, &f.escapement, &f.orientation, &f.weight,
                        &f.italic, &f.underline, &f.strikeOut, &f.charSet, &f.outPrecision,
                        &f.clipPrecision, &f.quality, &f.pitchAndFamily};
    for (int* v : fromEnd) *v = takeValueFromEnd(text);
    f.faceName = text;
    return f;
}

std::string fontFieldText(const FontField& font) {
    if (!font.custom) return std::string(1, static_cast<char>('0' + std::clamp(font.stockFont, 1, stockFontCount)));
    std::string out = font.faceName;
    for (int v : {font.pitchAndFamily, font.quality, font.clipPrecision, font.outPrecision, font.charSet,
                  font.strikeOut, font.underline, font.italic, font.weight, font.orientation,
                  font.escapement, font.width, font.height}) {
        out += ' ';
        out += std::to_string(v);
    }
    return out;
}

std::string withFontField(std::string_view line2, const FontField& font) {
    return fitted(line2, secondLineFixedLength) + fontFieldText(font);
}

}  // namespace menulib
