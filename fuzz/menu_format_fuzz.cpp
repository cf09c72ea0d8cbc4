// Any bytes as the first two lines of a menu: the settings, the custom
// colours, the password and message of line 2 and the Windows font field are
// read without harm, and what is written back reads as what was written.
#include <cstdint>
#include <string>
#include <string_view>
#include "common/menu_format.h"
#include "fuzz/fuzz_check.h"

using namespace menulib;

namespace {

bool sameFont(const FontField& a, const FontField& b) {
    return a.custom == b.custom && (a.custom ? a.faceName == b.faceName && a.height == b.height &&
                                                   a.width == b.width && a.weight == b.weight &&
                                                   a.italic == b.italic && a.charSet == b.charSet &&
                                                   a.pitchAndFamily == b.pitchAndFamily
                                             : a.stockFont == b.stockFont);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    std::size_t cut = all.find('\n');
    std::string_view line1 = all.substr(0, cut);
    std::string_view line2 = cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1);

    isOldFormat(line1);
    for (int pos = -2; pos < 110; ++pos) settingAt(line1, pos);
    for (int limit : {128, 256}) {
        std::uint8_t colors[customColorCount] = {};
        decodeCustomColors(line1, colors, limit);
        std::string written(line1);
        putCustomColors(written, colors);
        std::uint8_t again[customColorCount];
        decodeCustomColors(written, again, limit);
        for (int i = 0; i < customColorCount; ++i) FUZZ_CHECK(again[i] == colors[i]);
    }

    std::string password = secondLinePassword(line2);
    FUZZ_CHECK(password.size() <= 8);
    std::string message;
    secondLineMessage(line2, message);
    std::string fixed = secondLineFixedPart(password, message);
    FUZZ_CHECK(fixed.size() == 50);
    std::string merged = mergeSecondLine(line2, fixed);
    FUZZ_CHECK(secondLinePassword(merged) == password);
    std::string withPassword(line2);
    putSecondLinePassword(withPassword, password);
    FUZZ_CHECK(secondLinePassword(withPassword) == password);

    FontField font = readFontField(line2);
    FUZZ_CHECK(font.custom || (font.stockFont >= 1 && font.stockFont <= stockFontCount));
    readStockFontOnly(line2);
    // What the editor writes reads back the same: a face name that does not
    // end like a number, values in the range the reader takes whole.
    bool writable = !font.custom;
    if (font.custom && !font.faceName.empty() &&
        std::string_view("0123456789- ").find(font.faceName.back()) == std::string_view::npos) {
        writable = true;
        for (int v : {font.pitchAndFamily, font.quality, font.clipPrecision, font.outPrecision, font.charSet,
                      font.strikeOut, font.underline, font.italic, font.weight, font.orientation, font.escapement,
                      font.width, font.height})
            if (v < -10000 || v > 10000) writable = false;
    }
    if (writable) FUZZ_CHECK(sameFont(font, readFontField(withFontField(line2, font))));

    // The sort rule is an order.
    std::string_view a = line1.substr(0, line1.size() / 2), b = line1.substr(line1.size() / 2);
    FUZZ_CHECK((compareItemNames(a, b) < 0) == (compareItemNames(b, a) > 0));
    FUZZ_CHECK(compareItemNames(a, a) == 0);
    return 0;
}
