/*
 * Turns the colour scheme character in settings into the eleven attributes in colors.activeColors,
 * and holds the tables that setting digits index. A scheme is copied from a built-in row, the
 * custom colours or a randomly picked row. Custom colours are copied as stored, so
 * checkCustomColors has to run before loadActiveColors if its corrections are to show.
 */
#include "dos/model/settings.h"

#include <cstring>
#include <random>
#include "pc/clock.h"

namespace zel {

MenuSettings settings;
ColorState colors;

// Rows follow the scheme digits '0' to '8', columns follow ColorElement. The high hex digit is the
// background, the low one the foreground: 0x1E is yellow on blue.
const std::uint8_t builtInSchemes[9][11] = {
    {0x07, 0x70, 0x07, 0x70, 0x70, 0x07, 0x07, 0x70, 0x70, 0x70, 0x07},   // Monochrome
    {0x1E, 0x70, 0x1B, 0x70, 0x4F, 0x70, 0x70, 0x1F, 0x31, 0x2F, 0x4F},   // Blue
    {0x30, 0x1F, 0x31, 0x1F, 0x1E, 0x70, 0x2F, 0x0A, 0x6F, 0x5F, 0x1E},   // Cyan
    {0x0E, 0x70, 0x0A, 0x70, 0x30, 0x1F, 0x5F, 0x70, 0x1E, 0x4F, 0x30},   // Black
    {0x2F, 0x0A, 0x20, 0x0A, 0x1E, 0x70, 0x5F, 0x70, 0x71, 0x6F, 0x1E},   // Green
    {0x4F, 0x70, 0x40, 0x70, 0x1E, 0x71, 0x71, 0x1F, 0x30, 0x2F, 0x1E},   // Red
    {0x5F, 0x70, 0x50, 0x70, 0x2F, 0x0A, 0x71, 0x1F, 0x1E, 0x30, 0x2F},   // Magenta
    {0x6F, 0x70, 0x60, 0x70, 0x71, 0x1F, 0x2F, 0x0A, 0x5F, 0x30, 0x71},   // Brown
    {0x70, 0x1F, 0x71, 0x1F, 0x5F, 0x70, 0x1E, 0x70, 0x2F, 0x4F, 0x5F},   // White
};

// The scheme character minus '0' is the index, so ':' (the character after '9') gives 10, Random.
// Indexes 9 and 10 have no row in builtInSchemes.
const char* const schemeNames[11] = {
    "Monochrome", "Blue", "Cyan", "Black", "Green", "Red", "Magenta", "Brown", "White", "Custom", "Random",
};

const int soundLengthFactor[10] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
// Higher digits give smaller ratios; setMouseRatio receives the entry, so '5' passes 15.
const int mouseRatioTable[10] = {0, 123, 72, 43, 25, 15, 9, 5, 3, 2};
const char* const blankerDelayNames[10] = {"OFF",   "15 sec", "30 sec", "1 min",  "2 min",
                                           "4 min", "7 min",  "10 min", "15 min", "20 min"};
const char* const blankerStyleNames[8] = {"", "Blank", "Message", "Stars", "Faces", "Bars", "Lines", "Mixed"};

namespace {

// Seeded from the time of day on first use, as a DOS program randomises.
int randomScheme() {
    if (!colors.randomSeeded) {
        pc::clock::DateTime t = pc::clock::now();
        // Hundredths of a second since midnight: 12:00:00.00 gives 4320000, and the largest value,
        // 8639999, fits an unsigned.
        unsigned seed = static_cast<unsigned>(((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths);
        colors.randomGenerator.seed(seed + 1);
        colors.randomSeeded = true;
    }
    std::uniform_int_distribution<int> pick(0, 7);
    // Gives rows 1 to 8, so Random never picks Monochrome. The same row can come up twice running.
    return 1 + pick(colors.randomGenerator);
}

struct Replacement { std::uint8_t from, to; };
// Each entry keeps the background and changes only the foreground. No result is itself listed as a
// source, so one lookup is enough and a second changes nothing.
constexpr Replacement unreadable[] = {
    {0x00, 0x0F}, {0x01, 0x0F}, {0x08, 0x0F}, {0x11, 0x1F}, {0x18, 0x1F}, {0x22, 0x2F}, {0x23, 0x2F},
    {0x32, 0x3F}, {0x33, 0x3F}, {0x44, 0x4F}, {0x45, 0x4F}, {0x46, 0x4F}, {0x54, 0x5F}, {0x55, 0x5F},
    {0x56, 0x5F}, {0x64, 0x6F}, {0x65, 0x6F}, {0x66, 0x6F}, {0x77, 0x7F}, {0x88, 0x8F}, {0x98, 0x9F},
    {0x99, 0x9F}, {0xAA, 0xA0}, {0xAB, 0xA0}, {0xBA, 0xB0}, {0xBB, 0xB0}, {0xCC, 0xC0}, {0xCD, 0xC0},
    {0xDC, 0xD0}, {0xDD, 0xD0}, {0xEE, 0xE0}, {0xEF, 0xE0}, {0xFE, 0xF0}, {0xFF, 0xF0},
};

std::uint8_t readable(std::uint8_t attribute) {
    for (const auto& r : unreadable)
        if (attribute == r.from) return r.to;
    return attribute;
}

}  // namespace

void loadActiveColors() {
    char c = settings.colorScheme;
    if (c == ':') {
        std::memcpy(colors.activeColors, builtInSchemes[randomScheme()], sizeof colors.activeColors);
    } else if (c == '9') {
        std::memcpy(colors.activeColors, settings.customColors, sizeof colors.activeColors);
    } else if (c >= '0' && c <= '8') {
        std::memcpy(colors.activeColors, builtInSchemes[c - '0'], sizeof colors.activeColors);
    } else {
        // An unknown character falls back to Monochrome instead of indexing outside the table.
        std::memcpy(colors.activeColors, builtInSchemes[0], sizeof colors.activeColors);
    }
}


void checkCustomColors(MenuSettings& s) {
    std::uint8_t* c = s.customColors;
    // Runs before the pairs are compared, because it can make two colours equal: 00 and 01 both
    // become 0F.
    for (int e = 0; e < 10; ++e) c[e] = readable(c[e]);
    // The exchanged colours can be unreadable themselves (10 gives 01): they
    // are replaced too, or the next load would change them again. Only for
    // 7F would that give the normal colour back; it keeps the exchange.
    for (int normal = 0; normal < 8; normal += 2)
        if (c[normal + 1] == c[normal]) {
            // Swaps foreground and background; the mask keeps the new background below 8. 1E gives
            // 6 * 16 + 1, which is 61.
            const auto exchanged = static_cast<std::uint8_t>((c[normal] & 7) * 16 + c[normal] / 16);
            c[normal + 1] = readable(exchanged) != c[normal] ? readable(exchanged) : exchanged;
        }
}

}  // namespace zel
