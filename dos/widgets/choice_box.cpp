#include "dos/widgets/choice_box.h"
#include <string>
#include "dos/services/console.h"
#include "dos/model/program.h"
#include "dos/model/settings.h"
#include "dos/widgets/input.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/screen.h"

namespace zel {

using namespace menulib;

ChoiceBox choice;

namespace {

constexpr char keyEnter = 13;
constexpr char keyEsc = 27;

int letterCount() { return static_cast<int>(choice.choiceLetters.size()); }

bool choosable(int line) {
    if (line < 1 || line > letterCount()) return false;
    char c = choice.choiceLetters.at1(line);
    return c != '-' && c != ' ';
}

// Screen row (1-based) of a window row, and the interior of the window
// between its frame lines (1-based screen columns).
int screenRow(int windowRow) { return console.windowTop + windowRow; }
int interiorLeft() { return console.windowLeft - 1; }
int interiorWidth() { return console.windowRight - console.windowLeft + 4; }

void paintLine(int line, std::uint8_t attr) {
    int indent = choice.highlightIndent;
    int count = interiorWidth() - indent;
    if (count > 0) setCellAttributes(count, screenRow(choice.choiceRowOffset + line), interiorLeft() + indent, attr);
}

std::string rightAligned(int n, int width) {
    std::string s = std::to_string(n);
    return s.size() < static_cast<std::size_t>(width) ? std::string(width - s.size(), ' ') + s : s;
}

// The colour editor's marks: the highlighted element's colour numbers, and
// the targets of the colour keys beside it.
void drawColorEditorMarks() {
    constexpr int exitLine = 11;
    const int line = choice.choiceLine, drawn = choice.drawnChoiceLine;
    if (line == 0 || line >= exitLine) {
        putText(18, 14, std::string(14, ' '), draw.textAttr);
    } else {
        std::uint8_t v = settings.customColors[line - 1];
        putText(18, 14, "Color " + rightAligned(v & 15, 2) + " on" + rightAligned(v >> 4, 3), draw.textAttr);
    }
    if (drawn != 0 && drawn < exitLine)
        putText(18, choice.choiceRowOffset + drawn, std::string(13, ' '), draw.textAttr);
    if (line != 0 && line < exitLine) {
        const char keys[] = {'\x11', '-', ' ', '-', '\x10', ' ', ' ', ' ', '\x11', '-', ' ', '-', '\x10'};
        putText(18, choice.choiceRowOffset + line, std::string_view(keys, sizeof keys), draw.textAttr);
    }
}


// The next choosable line up or down, wrapping; stays when there is none.
int stepLine(int from, int direction) {
    const int n = letterCount();
    int line = from;
    for (int i = 0; i < n; ++i) {
        line += direction;
        if (line < 1) line = n;
        else if (line > n) line = 1;
        if (choosable(line)) return line;
    }
    return from;
}

}  // namespace

void drawChoices(std::string_view letters, int rowOffset) {
    choice.choiceLetters = letters;
    choice.choiceRowOffset = static_cast<std::int8_t>(rowOffset);
    const int n = letterCount();
    for (int i = 1; i <= n; ++i) {
        const char c = choice.choiceLetters.at1(i);
        if (c == '-') {
            // Separators stand on the line's own row: pull-down menus start at 0.
            std::string line(interiorWidth() + 2, '\xC4');
            line.front() = '\xC7';
            line.back() = '\xB6';
            putTextAbsolute(interiorLeft() - 1, screenRow(i), line, draw.textAttr);
        } else if (c == ' ') {
            const int row = screenRow(choice.choiceRowOffset + i);
            putTextAbsolute(interiorLeft(), row, "{", draw.textAttr);
            putTextAbsolute(interiorLeft() + interiorWidth() - 1, row, "}", draw.textAttr);
        } else {
            putText(1, choice.choiceRowOffset + i, std::string(1, c), draw.textAttr);
        }
    }
    if (windows.windowLevel == WindowLevel::two || screen.modalPrompt) {
        gotoWindowXY(writer.writerColumn + 2, writer.writerRow);
        writer.writerRow = static_cast<std::uint8_t>(choice.choiceRowOffset + 1);
    } else {
        parkCursor();
    }
    setWriterMargin(4);
}

void drawChoiceHighlight() {
    if (choice.colorEditorActive) drawColorEditorMarks();
    if (choice.drawnChoiceLine != 0) paintLine(choice.drawnChoiceLine, draw.textAttr);
    if (choice.choiceLine != 0) paintLine(choice.choiceLine, draw.windowHighlight);
    choice.drawnChoiceLine = choice.choiceLine;
    clickSound(3 * choice.choiceLine);
}

void placeMouseOnChoice(int line) {
    placeMouse((console.windowLeft + console.windowRight) / 2 + 1, screenRow(choice.choiceRowOffset + line));
}

char runChoice(int startLine) {
    choice.choiceLine = static_cast<std::uint8_t>(startLine);
    if (choice.choiceLine == 0 && !program.fullMenus && input.fromKeyboard) choice.choiceLine = 1;
    choice.drawnChoiceLine = 0;
    if ((windows.windowLevel == WindowLevel::two || screen.modalPrompt) && (input.fromKeyboard || !choice.colorEditorActive))
        placeMouseOnChoice(choice.choiceLine);

    for (;;) {
        if (choice.choiceLine != choice.drawnChoiceLine) drawChoiceHighlight();

        char key;
        if (input.pendingLetter != 0) {
            key = input.pendingLetter;
            input.pendingLetter = 0;
            // The queued letter stands for the whole input.
            input.commandCode = 0;
        } else {
            key = upperAscii(static_cast<char>(readInput()));
        }
        if (key == ' ') {
            input.commandCode = cmdDown;
            key = 0;
        }

        // Separators and unavailable lines are never chosen, not even by
        // typing their mark.
        if (key != 0 && key != '-' && key != ' ') {
            std::size_t pos = choice.choiceLetters.view().find(key);
            if (pos != std::string_view::npos) {
                choice.choiceLine = static_cast<std::uint8_t>(pos + 1);
                if (choice.choiceLine != choice.drawnChoiceLine) drawChoiceHighlight();
                return key;
            }
        }
        if (choice.colorEditorActive && key >= '1' && key <= '4') return key;

        nextRequestedMenu();
        if (key == 0) {
            if (input.commandCode == cmdUp) {
                choice.choiceLine = static_cast<std::uint8_t>(stepLine(choice.choiceLine, -1));
            } else if (input.commandCode == cmdDown) {
                choice.choiceLine = static_cast<std::uint8_t>(stepLine(choice.choiceLine, +1));
            } else if (input.requestedMenu != MenuCode::none) {
                return 0;
            }
        }
        input.requestedMenu = MenuCode::none;

        if (choice.choiceLine == 0 && key == keyEnter) key = keyEsc;
        if (key == keyEsc) return key;
        if (key != keyEnter) placeMouseOnChoice(choice.choiceLine);
        if (key == keyEnter) {
            key = choice.choiceLetters.at1(choice.choiceLine);
            if (choice.choiceLine != choice.drawnChoiceLine) drawChoiceHighlight();
            return key;
        }
    }
}

namespace {

void setChoiceLine(int line) {
    if (choice.choiceLine == line) return;
    choice.choiceLine = static_cast<std::uint8_t>(line);
    drawChoiceHighlight();
}

// The colour keys of the custom colour editor on the highlighted row.
int colorKeyUnderPointer() {
    int line = choice.choiceLine;
    if (line < 1 || line > 10) return 0;
    if (pointerWindowRow() != choice.choiceRowOffset + line) return 0;
    int c = pointerWindowColumn();
    if (c == 18 || c == 19) return '1';
    if (c == 21 || c == 22) return '2';
    if (c == 26 || c == 27) return '3';
    if (c == 29 || c == 30) return '4';
    return 0;
}

}  // namespace

bool choiceBoxPointer(int /*column*/, int row, bool released) {
    if (row == 0) {   // on the top bar: no line is chosen
        if (choice.choiceLine != 0) setChoiceLine(0);
        return false;
    }
    if (choice.choiceRowOffset < 0) return false;
    if (pointerOutsideWindow()) {
        setChoiceLine(0);
    } else {
        int line = pointerWindowRow() - choice.choiceRowOffset;
        if (choosable(line)) setChoiceLine(line);
    }
    if (choice.colorEditorActive && released) {
        int k = colorKeyUnderPointer();
        if (k) {
            input.keyChar = static_cast<std::uint8_t>(k);
            return true;
        }
    }
    return false;
}

}  // namespace zel
