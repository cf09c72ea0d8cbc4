// Menu file rules shared by the three programs: names, the settings line, the
// second line with its Windows font field, the sort order of items.
// Portable standard C++ only: the Windows programs are built with it too.
// Positions are 1-based, as the file counts them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "common/text.h"   // upperAscii

namespace menulib {

// Removes every blank and upper-cases a-z; nothing else changes.
std::string normaliseName(std::string_view s);


// ---- Names and items ----------------------------------------------------

constexpr int maxMenuItems = 500;
constexpr int itemNameWidth = 32;
constexpr int itemCommandsWidth = 128;
constexpr int itemPasswordWidth = 8;
constexpr int menuNameWidth = 8;
constexpr std::string_view defaultMenuName = "MAINMENU";
constexpr std::string_view untitledMenuName = "untitled";
constexpr std::string_view menuFileExtension = ".ZEL";

// The sort key of an item with no name: it sorts after every real name.
constexpr char emptyNameKey = '\xFF';

// Compares two item names for the item order: upper-cased (a-z only),
// character by character as unsigned bytes, a prefix first; an empty name
// counts as chr(255). Negative, 0 or positive.
int compareItemNames(std::string_view a, std::string_view b);
inline bool itemNameLess(std::string_view a, std::string_view b) { return compareItemNames(a, b) < 0; }

// Every reader drops the items at the end of a file whose names are only
// blanks (or empty).
bool isBlankName(std::string_view name);
// The name an item with a blank name gets when a sort would leave it last,
// so that the next load keeps it: its commands without the leading blanks
// and '~' (and chr(255)), cut to the name's width. Empty when nothing is
// left: such an item runs nothing and may go.
std::string nameForLastBlankItem(std::string_view commands);

// A field is one line of the file: CR and LF in it would shift every later
// line. Each run of them becomes one `with` (the step separator in commands).
std::string lineBreaksAs(std::string_view field, char with);
bool holdsLineBreak(std::string_view field);

// A password as it is compared: blanks removed, a-z upper-cased, at most 8.
std::string normalisePassword(std::string_view s);

// ---- Line 1: the settings line ------------------------------------------

constexpr char formatMark = '"';
constexpr int dosSettingsLength = 99;       // the DOS program writes 99 characters
constexpr int editorSettingsLength = 100;   // the editor pads to at least 100
constexpr int settingsLookedAt = 60;        // the DOS reader never looks further

constexpr int posFormatMark = 1;
constexpr int posPromptBeforeRun = 2;
constexpr int posSoundVolume = 3;
constexpr int posMouseSpeed = 4;
constexpr int posBlankerDelay = 5;
constexpr int posColorScheme = 6;
constexpr int posSlowScreen = 7;
constexpr int posDefaultMode = 8;
constexpr int posBlankerStyle = 9;
constexpr int posCustomColors = 12;         // 11 attributes, two characters each, to 33
constexpr int customColorCount = 11;
constexpr int posAcrossThenDown = 34;
constexpr int posSingleSpacing = 35;
constexpr int posNumLockOff = 36;
constexpr int posWindowsSettings = 39;      // five characters, 39 to 43
constexpr int windowsSettingsCount = 5;
constexpr int posAfterRunAction = 39;       // '0' nothing, '1' icon, '2' title bar
constexpr int posShellTextColor = 40;
constexpr int posShellBackColor = 41;
constexpr int posEditorTextColor = 42;
constexpr int posEditorBackColor = 43;

// A settings line that is not empty and starts below the double quote.
bool isOldFormat(std::string_view settingsLine);

// Character at a 1-based position; a blank beyond the end, as if the line
// were padded.
char settingAt(std::string_view line, int pos);
// Puts c at a 1-based position, padding the line with blanks to reach it.
void putSetting(std::string& line, int pos, char c);

// Custom colours: attribute a is stored as chr(40 + a mod 16), then
// chr(40 + a div 16).
std::string encodeCustomColors(const std::uint8_t colors[customColorCount]);
// Writes the 22 characters at positions 12-33 (padding the line as needed).
void putCustomColors(std::string& line, const std::uint8_t colors[customColorCount]);
// Reads positions 12-33 into colors. An element is set only when both of its
// characters are in '('..'7'; the value is taken modulo limit (128 or 256).
void decodeCustomColors(std::string_view line, std::uint8_t colors[customColorCount], int limit);

// Colour letters 'A'..'P' = index 0..15; anything else is the default (-1).
int colorLetterIndex(char c);
// The letter of an index 0..15; 'Q' (the editor's "default") otherwise.
char colorLetter(int index);

// ---- Line 2: password, blanker message, Windows font ---------------------

constexpr int secondLinePasswordWidth = 10;    // positions 1-10
constexpr int blankerMessageStart = 11;        // positions 11-50
constexpr int blankerMessageWidth = 40;
constexpr int secondLineFixedLength = 50;
constexpr int fontFieldStart = 51;

// The password of line 2 as the DOS program reads it: the first 10
// characters, normalised, at most 8.
std::string secondLinePassword(std::string_view line2);
// The blanker message: positions 11-50 as they are, when the line is longer
// than 10 characters. False (message untouched) otherwise.
bool secondLineMessage(std::string_view line2, std::string& message);
// Positions 1-50 as the DOS program writes them: the password padded to 10,
// then the message padded to 40 (each cut to its field).
std::string secondLineFixedPart(std::string_view password, std::string_view message);
// The line to write: the fixed part, followed by everything after position
// 50 of the old line when it has any (so the font is kept).
std::string mergeSecondLine(std::string_view oldLine2, std::string_view fixedPart);
// Writes the password into positions 1-10 in place. A line shorter than 10 is
// first padded with blanks, so the password is never lost; otherwise the
// length of the line stays the same.
void putSecondLinePassword(std::string& line2, std::string_view password);

// The Windows font field, from position 51.
struct FontField {
    bool custom = false;
    int stockFont = 1;                 // 1..5 when not custom
    std::string faceName;
    // The fields of a Windows logical font, in the order they are written.
    int pitchAndFamily = 0, quality = 0, clipPrecision = 0, outPrecision = 0, charSet = 0;
    int strikeOut = 0, underline = 0, italic = 0, weight = 0;
    int orientation = 0, escapement = 0, width = 0, height = 0;
};
constexpr int stockFontCount = 5;
extern const char* const stockFontNames[stockFontCount];   // stock font 1..5

// Reads the font field of line 2: stock font 1 for a line of 50 characters
// or fewer, a digit '1'..'5' alone, or a custom font description.
FontField readFontField(std::string_view line2);
// Only position 51 as a stock font character (what a shell on Windows 3.0
// does): 1..5, and 1 for anything else.
int readStockFontOnly(std::string_view line2);
// The text of the field: the stock digit, or the face name and 13 integers.
std::string fontFieldText(const FontField& font);
// Line 2 made exactly 50 characters long (padded or cut), then the field.
std::string withFontField(std::string_view line2, const FontField& font);

}  // namespace menulib
