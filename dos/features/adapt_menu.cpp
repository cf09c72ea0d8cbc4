// The Adapt menu: one line per setting, each opening a small dialog that
// changes it; the colour chooser and the custom colour editor.
#include <array>
#include <string>
#include <string_view>
#include "dos/services/console.h"
#include "dos/services/menu_file.h"
#include "dos/model/program.h"
#include "dos/model/settings.h"
#include "dos/widgets/choice_box.h"
#include "dos/widgets/input.h"
#include "dos/widgets/line_editor.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/screen.h"

namespace zel {

using namespace menulib;

AdaptMenuState adaptState;

void resetAdaptMenu() { adaptState = AdaptMenuState{}; }

namespace {

constexpr char keyEsc = 27;
constexpr int adaptTitle = 3;              // place of "Adapt" on the top bar
constexpr int frameLeft = 14, frameTop = 2, frameRight = 62, frameBottom = 17;
constexpr int lineWidth = 41;              // text column 4 to the text area's right edge
constexpr int schemeSampleWidth = 17;
constexpr int colorSampleIndent = 18;      // the highlight leaves the samples alone
constexpr char triangleLeft = static_cast<char>(0x11);
constexpr char doubleLine = static_cast<char>(0xCD);

struct ChoiceDialog {
    int width, height;
    std::array<std::string_view, 2> titles;   // the second may be empty
    std::string_view letters;
    std::array<std::string_view, 11> labels;  // one per letter; empty for none
    std::string_view footnote = {};           // below a blank row
};

const ChoiceDialog promptDialog{41, 6, {"Do you want to be prompted for an OK", "  before a program is executed?"},
                                "YN", {"YES", "NO"}};
const ChoiceDialog orderDialog{48, 5, {"How do you want menu items alphabetized?", ""},
                               "AD", {"Across, then down", "Down, then across"}};
const ChoiceDialog spacingDialog{42, 5, {"How do you want menu items spaced?", ""},
                                 "SD", {"Single spaced", "Double spaced"}};
const ChoiceDialog soundDialog{26, 14, {"How loud do you want", "the sound effects?"}, "0123456789",
                               {"NO SOUND EFFECTS", "SOFT", "", "", "", "MIDDLE", "", "", "", "LOUD"}};
const ChoiceDialog mouseDialog{30, 14, {"How fast do you want your", "  mouse to move?"}, "0123456789",
                               {"MOUSE OFF", "SLOWEST", "", "SLOW", "", "MIDDLE SPEED", "", "FAST", "", "FASTEST"}};
const ChoiceDialog numLockDialog{40, 7, {"In ZEL, do you want NumLock off?", ""}, "TL",
                                 {"Turn it off automatically", "Leave it alone"},
                                 "Any changes will start next time."};
const ChoiceDialog colorDialog{36, 14, {"What main color do you want?", ""}, "0123456789R",
                               {schemeNames[0], schemeNames[1], schemeNames[2], schemeNames[3], schemeNames[4],
                                schemeNames[5], schemeNames[6], schemeNames[7], schemeNames[8], schemeNames[9],
                                schemeNames[10]}};
const ChoiceDialog screenSpeedDialog{36, 6, {"What speed do you want for", "  screen display?"}, "FS",
                                     {"FAST (may cause distortion)", "SLOW (use if FAST distorts)"}};
const ChoiceDialog delayDialog{31, 14, {"What delay do you want for", "  the screen blanker?"}, "0123456789",
                               {blankerDelayNames[0], blankerDelayNames[1], blankerDelayNames[2],
                                blankerDelayNames[3], blankerDelayNames[4], blankerDelayNames[5],
                                blankerDelayNames[6], blankerDelayNames[7], blankerDelayNames[8],
                                blankerDelayNames[9]}};
const ChoiceDialog styleDialog{31, 11, {"What style do you want for", "  the screen blanker?"}, blankerStyleLetters,
                               {blankerStyleNames[1], blankerStyleNames[2], blankerStyleNames[3],
                                blankerStyleNames[4], blankerStyleNames[5], blankerStyleNames[6],
                                blankerStyleNames[7]}};

// What closing a dialog asks of the Adapt menu.
enum class AfterDialog { nothing, repaint, leave };

int titleCount(const ChoiceDialog& d) { return d.titles[1].empty() ? 1 : 2; }

// Opens the dialog's box over the Adapt menu and writes its lines.
void drawChoiceDialog(const ChoiceDialog& d) {
    resetFullScreen();
    openCenteredWindow(d.width, d.height);
    const int titles = titleCount(d);
    for (int t = 0; t < titles; ++t) writeLine(d.titles[t]);
    drawChoices(d.letters, titles + 1);
    writer.writerRow = static_cast<std::uint8_t>(titles + 2);
    for (std::size_t i = 0; i < d.letters.size(); ++i) writeLineAtMargin(d.labels[i]);
    if (!d.footnote.empty()) {
        ++writer.writerRow;
        writeLineAtMargin(d.footnote);
    }
}

// The chosen hot letter, Esc, or 0 when another top-bar menu was asked for.
char runChoiceDialog(const ChoiceDialog& d, char current) {
    drawChoiceDialog(d);
    input.inputContext = InputContext::choiceBox;
    char key = runChoice(charPosition(current, d.letters));
    closeWindow();
    return key;
}

template <class T>
bool store(T& field, T value) {
    if (field == value) return false;
    field = value;
    menu.menuChanged = true;
    return true;
}

// One of two answers, each a value of the setting.
template <class T>
AfterDialog chooseOneOfTwo(const ChoiceDialog& d, T& field, T first, T second, AfterDialog onChange) {
    char key = runChoiceDialog(d, field == first ? d.letters[0] : d.letters[1]);
    if (key == 0) return AfterDialog::leave;
    if (key == keyEsc) return AfterDialog::nothing;
    return store(field, key == d.letters[0] ? first : second) ? onChange : AfterDialog::nothing;
}

AfterDialog chooseSound() {
    char key = runChoiceDialog(soundDialog, settings.soundVolume);
    if (key == 0) return AfterDialog::leave;
    if (key == keyEsc) return AfterDialog::nothing;
    settings.soundVolume = key;
    menu.menuChanged = true;   // even for the volume in effect
    return AfterDialog::nothing;
}

AfterDialog chooseMouseSpeed() {
    char key = runChoiceDialog(mouseDialog, settings.mouseSpeed);
    if (key == 0) return AfterDialog::leave;
    if (key != keyEsc) applyMouseSpeed(key);
    return AfterDialog::nothing;
}

AfterDialog chooseDelay() {
    char key = runChoiceDialog(delayDialog, settings.blankerDelay);
    if (key == 0) return AfterDialog::leave;
    if (key != keyEsc) store(settings.blankerDelay, key);
    return AfterDialog::nothing;
}

AfterDialog chooseStyle() {
    const int current = settings.blankerStyle - '0';
    char key = runChoiceDialog(styleDialog, current >= 1 && current <= 7 ? blankerStyleLetters[current - 1] : 0);
    if (key == 0) return AfterDialog::leave;
    if (key != keyEsc) store(settings.blankerStyle, static_cast<char>('0' + charPosition(key, blankerStyleLetters)));
    return AfterDialog::nothing;
}

std::string withoutTrailingBlanks(std::string_view s) {
    std::size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

AfterDialog typeBlankerMessage() {
    resetFullScreen();
    openCenteredWindow(45, 5);
    writeLine("Type blanker message, then hit ENTER.");
    std::string field(settings.blankerMessage.view());
    field.resize(editor.longAnswer.capacity(), ' ');
    editor.longAnswer = field;
    input.lineEditorMode = LineEditorMode::longField;
    input.inputContext = InputContext::fieldOrMessage;
    runLineEditor();
    const bool abandoned = input.commandCode > 0;
    const bool escaped = input.keyChar == keyEsc;
    if (abandoned) nextRequestedMenu();
    closeWindow();
    input.inputContext = InputContext::choiceBox;
    if (abandoned) return AfterDialog::leave;
    if (escaped) return AfterDialog::nothing;
    std::string text = withoutTrailingBlanks(editor.longAnswer.view());
    if (text != settings.blankerMessage.view()) {
        settings.blankerMessage = std::string_view(text).substr(0, settings.blankerMessage.capacity());
        menu.menuChanged = true;
    }
    return AfterDialog::nothing;
}

void repaintUnderAdapt();

// The custom colour editor.

void showColorNumbers() {
    putTextAbsolute(1, 1, std::string(80, ' '), 0x07);
    int column = 6;
    for (int n = 0; n < 16; ++n) {
        std::string label = " " + std::to_string(n) + "=";
        putTextAbsolute(column, 1, label, 0x07);
        column += static_cast<int>(label.size());
        putTextAbsolute(column, 1, "\xDB", static_cast<std::uint8_t>(n));
        ++column;
    }
}

// Screen column of the box's interior left edge.
int interiorLeft() { return console.windowLeft - 1; }

void paintSample(int windowRow, std::uint8_t attr) {
    setCellAttributes(schemeSampleWidth, console.windowTop + windowRow, interiorLeft(), attr);
}

void changeAttribute(std::uint8_t& stored, char key) {
    int v = stored;
    switch (key) {
    case '1': v = (v & 15) == 0 ? v + 15 : v - 1; break;
    case '2': v = (v & 15) == 15 ? v - 15 : v + 1; break;
    case '3': v -= 16; break;
    case '4': v += 16; break;
    default: return;
    }
    v = (v + 256) % colors.colorLimit;
    if (v != stored) {
        stored = static_cast<std::uint8_t>(v);
        menu.menuChanged = true;
    }
}

// Returns false when another top-bar menu was asked for.
bool editCustomColors() {
    constexpr std::string_view letters = "ABCDEFGHIJZ";
    constexpr int rowOffset = 3, exitLine = 11;
    resetFullScreen();
    openCenteredWindow(36, 18);
    showColorNumbers();
    writeLine("Hit \"A\" - \"J\" to pick elements.");
    writeLine("Hit \"1234\" to change colors.");
    drawChoices(letters, rowOffset);
    writer.writerRow = rowOffset + 1;
    for (std::string_view label : {"Normal", "-Highlight", "Frame", "-Highlight", "Window-1", "-Highlight",
                                   "Window-2", "-Highlight", "Top bar", "Bottom bar", "Exit"})
        writeLineAtMargin(label);
    putText(30, rowOffset + exitLine + 1, "\x18\x18", draw.textAttr);
    putText(6, rowOffset + exitLine + 2, "Background colors 8-15 \xC4\xC1\xD9", draw.textAttr);
    putText(6, rowOffset + exitLine + 3, "only work on VGA/EGA PCs", draw.textAttr);

    choice.colorEditorActive = true;
    choice.highlightIndent = colorSampleIndent;
    int line = exitLine;
    placeMouseOnChoice(line);
    bool leave = false;
    for (;;) {
        for (int e = 0; e < 10; ++e) paintSample(rowOffset + 1 + e, settings.customColors[e]);
        input.inputContext = InputContext::choiceBox;
        char key = runChoice(line);
        line = choice.choiceLine;
        if (key >= 'A' && key <= 'J') continue;
        if (key >= '1' && key <= '4') {
            if (line >= 1 && line < exitLine) changeAttribute(settings.customColors[line - 1], key);
            continue;
        }
        leave = key == 0;
        break;
    }
    choice.colorEditorActive = false;
    choice.highlightIndent = 0;
    closeWindow();
    settings.customColors[TopBarHighlight] = settings.customColors[Window1];
    checkCustomColors(settings);
    loadActiveColors();
    return !leave;
}

AfterDialog chooseColors() {
    const ChoiceDialog& d = colorDialog;
    drawChoiceDialog(d);
    for (int s = 0; s < 10; ++s)
        paintSample(titleCount(d) + 2 + s, s == 9 ? settings.customColors[Normal] : builtInSchemes[s][Normal]);
    putText(18, 4, std::string{triangleLeft, doubleLine, doubleLine} + "  use \"0\"", draw.textAttr);
    putText(20, 5, "if you don't", draw.textAttr);
    putText(21, 6, "see colors", draw.textAttr);
    choice.highlightIndent = colorSampleIndent;
    input.inputContext = InputContext::choiceBox;
    char key = runChoice(charPosition(settings.colorScheme == ':' ? 'R' : settings.colorScheme, d.letters));
    choice.highlightIndent = 0;
    closeWindow();
    if (key == 0) return AfterDialog::leave;
    if (key == keyEsc) return AfterDialog::nothing;
    const char scheme = key == 'R' ? ':' : key;
    AfterDialog after = AfterDialog::nothing;
    if (scheme != settings.colorScheme || scheme == '9') {
        settings.colorScheme = scheme;
        menu.menuChanged = true;
        after = AfterDialog::repaint;
        if (scheme != '9') loadActiveColors();
    }
    if (scheme == '9' && !editCustomColors()) {
        // Left for another menu: the new colours are shown all the same.
        repaintUnderAdapt();
        return AfterDialog::leave;
    }
    return after;
}

AfterDialog runDialog(char letter) {
    switch (letter) {
    case 'P': return chooseOneOfTwo(promptDialog, settings.promptBeforeRun, '1', '0', AfterDialog::nothing);
    case 'A': return chooseOneOfTwo(orderDialog, settings.acrossThenDown, true, false, AfterDialog::repaint);
    case 'L': return chooseOneOfTwo(spacingDialog, settings.singleSpacing, true, false, AfterDialog::repaint);
    case 'S': return chooseSound();
    case 'M': return chooseMouseSpeed();
    case 'N': return chooseOneOfTwo(numLockDialog, settings.numLockOff, true, false, AfterDialog::nothing);
    case 'C': return chooseColors();
    case 'R': return chooseOneOfTwo(screenSpeedDialog, settings.slowScreen, false, true, AfterDialog::nothing);
    case 'B': return chooseDelay();
    case 'Y': return chooseStyle();
    case 'G': return typeBlankerMessage();
    default: return AfterDialog::nothing;
    }
}

std::string digitSetting(std::string_view name, char digit, std::string_view word) {
    if (digit == '0') return std::string(name) + ": OFF";
    return std::string(name) + " " + std::string(word) + ": " + std::string(1, digit);
}

const char* schemeName(char scheme) {
    if (scheme == ':') return schemeNames[10];
    return scheme >= '0' && scheme <= '9' ? schemeNames[scheme - '0'] : "";
}

// The Adapt menu's line for a hot letter.
std::string adaptLine(char letter) {
    const MenuSettings& s = settings;
    std::string text;
    switch (letter) {
    case 'P': text = std::string("Prompt when execute program: ") + (s.promptBeforeRun == '1' ? "YES" : "NO"); break;
    case 'A': text = std::string("Alphabetize items: ") + (s.acrossThenDown ? "Across, then down" : "Down, then across"); break;
    case 'L': text = std::string("Line spacing: ") + (s.singleSpacing ? "Single" : "Double"); break;
    case 'S': text = digitSetting("Sound", s.soundVolume, "volume"); break;
    case 'M': text = digitSetting("Mouse", s.mouseSpeed, "speed"); break;
    case 'N': text = std::string("NumLock: ") + (s.numLockOff ? "Turn off" : "Leave alone"); break;
    case 'C': text = std::string("Color: ") + schemeName(s.colorScheme); break;
    case 'R': text = std::string("Screen speed: ") + (s.slowScreen ? "SLOW" : "FAST"); break;
    case 'B':
        text = std::string("Screen blanker: ") +
               (s.blankerDelay >= '0' && s.blankerDelay <= '9' ? blankerDelayNames[s.blankerDelay - '0'] : "");
        break;
    case 'Y':
        text = std::string("Blanker style: ") +
               (s.blankerStyle >= '1' && s.blankerStyle <= '7' ? blankerStyleNames[s.blankerStyle - '0'] : "");
        break;
    case 'G': text = "Blanker message: " + std::string(s.blankerMessage.view().substr(0, 19)); break;
    default: return {};
    }
    text += " ...";
    text.resize(lineWidth, ' ');
    return text;
}

constexpr std::string_view adaptLetters = "PAL-SMN-CR-BYG";

// The letters with the lines this display cannot use blanked.
std::string availableLetters() {
    std::string letters(adaptLetters);
    if (console.displayClass == 0) letters[charPosition('C', adaptLetters) - 1] = ' ';
    if (console.displayClass != 2) letters[charPosition('R', adaptLetters) - 1] = ' ';
    return letters;
}

void openAdaptFrame() {
    resetFullScreen();
    openWindow(frameLeft, frameTop, frameRight, frameBottom);
}

void writeAdaptLines(const std::string& letters) {
    // A closed dialog leaves the whole screen as the output window.
    setOutputWindow(frameLeft + 3, frameTop + 1, frameRight - 2, frameBottom - 1);
    // Every row back to the window colour: the highlight of the last line
    // chosen reaches past the text.
    for (int row = frameTop + 1; row < frameBottom; ++row)
        setCellAttributes(frameRight - frameLeft - 1, row, frameLeft + 1, draw.textAttr);
    drawChoices(letters, 0);
    writer.writerRow = 1;
    for (char letter : adaptLetters) writeLineAtMargin(adaptLine(letter));
}

// After a change of colours, spacing or order: the menu screen anew, with
// the Adapt title open and its menu on top.
void repaintUnderAdapt() {
    closeWindow();
    redrawMenuScreen();
    drawTopBar(adaptTitle);
    showMessageRow();
    openAdaptFrame();
}

}  // namespace

void adaptMenu() {
    const std::string letters = availableLetters();
    openAdaptFrame();
    for (;;) {
        writeAdaptLines(letters);
        input.inputContext = InputContext::choiceBox;
        const int start = adaptState.lastLetter ? charPosition(adaptState.lastLetter, letters) : 0;
        char key = runChoice(start);
        if (key == 0 || key == keyEsc) break;
        adaptState.lastLetter = key;
        AfterDialog after = runDialog(key);
        if (after == AfterDialog::leave) break;
        if (after == AfterDialog::repaint) repaintUnderAdapt();
    }
    closeWindow();
    choice.choiceRowOffset = -1;
}

}  // namespace zel
