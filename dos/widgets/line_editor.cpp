/*
 * Edits one line of text in place, either an 8-place field or a 40-place view of an 80-character
 * buffer, and reads passwords through the short one. runLineEditor loops: it takes the field of
 * the current mode, draws it, reads a key and changes the buffer directly, with positions counted
 * from 1. The shared editor object holds text, cursor and insert state, while input.lineEditorMode
 * chooses the field and must be set before the call. The click handlers change the same cursor or
 * text and leave a key that makes the loop redraw.
 */
#include "dos/widgets/line_editor.h"
#include <string>
#include "dos/services/console.h"
#include "dos/widgets/input.h"
#include "dos/widgets/screen.h"
#include "pc/video.h"

namespace zel {

using namespace menulib;

LineEditor editor;

namespace {

constexpr std::uint8_t keyEnter = 13;
constexpr std::uint8_t keyEsc = 27;
constexpr std::uint8_t keyBackspace = 8;
// Redraws the field with the cursor where the click put it.
constexpr std::uint8_t keyRefresh = 1;

// The field of the current mode: its buffer, how much of it is shown, and
// where it stands in the window.
struct Field {
    char* text;
    int bufferLength;
    int shown;
    int column, row;
};

Field currentField() {
    if (input.lineEditorMode == LineEditorMode::shortField) {
        // At full length, the places beyond the 8 shown can be written straight through the data
        // pointer too.
        editor.shortAnswer.resize(editor.shortAnswer.capacity());
        return {editor.shortAnswer.data, 40, 8, 18, 2};
    }
    editor.longAnswer.resize(editor.longAnswer.capacity());
    return {editor.longAnswer.data, 80, 40, 1, 3};
}

// Looks at the shown part only, so End ignores text pushed out of view; 0 means the shown part is
// blank.
int lastNonBlank(const Field& f) {
    for (int p = f.shown; p >= 1; --p)
        if (f.text[p - 1] != ' ') return p;
    return 0;
}

void showField(const Field& f) {
    std::string shown(f.text, f.shown);
    if (editor.masked) {
        shown = maskedText(shown);
        // The mask stops at the last typed character, so blanks fill the rest and wipe mask
        // characters left from a longer text.
        shown.resize(f.shown, ' ');
    }
    putText(f.column, f.row, shown, draw.windowHighlight);
    gotoWindowXY(f.column + editor.fieldCursor - 1, f.row);
}

// The characters after the cursor move one place left; the last place
// keeps what it held.
void deleteAtCursor(const Field& f) { closeGap(f.text, editor.fieldCursor, f.bufferLength); }

void typeCharacter(const Field& f, char c) {
    // The gap stops one short of the end: in the 40-character buffer place 39 is lost and place 40
    // keeps its own.
    if (editor.insertMode) openGap(f.text, editor.fieldCursor, f.bufferLength - 1);
    f.text[editor.fieldCursor - 1] = c;
    // On the last shown place the cursor stays, so with insert on each further character pushes
    // the one before it into the hidden part.
    if (editor.fieldCursor < f.shown) ++editor.fieldCursor;
}

}  // namespace

void openGap(char* text, int at, int last) {
    // Runs from the right so that each byte is copied before it is overwritten; closeGap runs from
    // the left for the same reason.
    for (int p = last; p > at; --p) text[p - 1] = text[p - 2];
}

void closeGap(char* text, int at, int last) {
    for (int p = at; p < last; ++p) text[p - 1] = text[p];
}

void runLineEditor() {
    if (input.lineEditorMode != LineEditorMode::shortField && input.lineEditorMode != LineEditorMode::longField) return;
    editor.fieldCursor = 1;
    for (;;) {
        const Field f = currentField();
        if (editor.fieldCursor < 1) editor.fieldCursor = 1;
        if (editor.fieldCursor > f.shown) editor.fieldCursor = f.shown;
        showField(f);

        const std::uint8_t key = readInput();
        if (key == 0) {
            const int code = input.commandCode;
            // These codes end the edit with the text kept, and input.commandCode still holds the
            // code for the caller.
            if (code >= 1 && code <= 5) {
                input.lineEditorMode = LineEditorMode::none;
                return;
            }
            switch (code) {
            case cmdHome: editor.fieldCursor = 1; break;
            case cmdEnd: {
                int last = lastNonBlank(f);
                editor.fieldCursor = last > 0 ? last : 1;
                break;
            }
            case cmdLeft: if (editor.fieldCursor > 1) --editor.fieldCursor; break;
            case cmdRight: if (editor.fieldCursor < f.shown) ++editor.fieldCursor; break;
            case cmdIns: editor.insertMode = !editor.insertMode; break;
            case cmdDel: deleteAtCursor(f); break;
            case cmdCtrlEnd:
                // Clears to the end of the buffer, hidden places included.
                for (int p = editor.fieldCursor; p <= f.bufferLength; ++p) f.text[p - 1] = ' ';
                break;
            case cmdNoCharacter: refuseKey(); break;
            default: break;
            }
        } else if (key == keyBackspace) {
            if (editor.fieldCursor > 1) {
                --editor.fieldCursor;
                deleteAtCursor(f);
            }
        } else if (key == keyEsc) {
            // Esc empties the short answer only; changes to the long one stay in its buffer.
            if (input.lineEditorMode == LineEditorMode::shortField) editor.shortAnswer.clear();
            input.lineEditorMode = LineEditorMode::none;
            return;
        } else if (key >= 32 && key <= 254) {
            if (pasteHasRoom()) {
                // Noted before typing, because typeCharacter moves the cursor: a character typed
                // at place 7 ends with the cursor on 8, and the field is not full yet.
                const bool lastPlace = editor.fieldCursor == f.shown;
                typeCharacter(f, static_cast<char>(key));
                if (lastPlace) pasteFilledField();
            }
        } else if (key == keyEnter) {
            break;
        }
    }
    input.lineEditorMode = LineEditorMode::none;
}

std::string maskedText(std::string_view field) {
    // For "ab c  " the last index is 3, giving four mask characters; an all-blank field gives an
    // empty string.
    const std::size_t last = field.find_last_not_of(' ');
    return std::string(last == std::string_view::npos ? 0 : last + 1, maskCharacter);
}

std::string typedPasswordMask() { return maskedText(editor.shortAnswer.view().substr(0, 8)); }

void askPassword() {
    putText(7, 2, "PASSWORD:", draw.textAttr);
    editor.shortAnswer = std::string(40, ' ');
    // runLineEditor returns at once without a mode, so this has to come first.
    input.lineEditorMode = LineEditorMode::shortField;
    input.inputContext = InputContext::fieldOrMessage;
    editor.masked = true;
    runLineEditor();
    editor.masked = false;
    editor.passwordAnswer = menulib::normaliseName(editor.shortAnswer.view().substr(0, 8));
}

int pickWordUnderMouse() {
    const int col = console.mouseColumn;
    if (col < 5 || col > 74) return 0;
    // Each screen cell takes two bytes with the character first, hence the doubled offsets here
    // and in at().
    const std::uint8_t* row = pc::video::memory() + console.mouseRow * pc::video::columns * 2;
    auto at = [row](int p) { return static_cast<char>(row[(p - 1) * 2]); };
    int p = col + 1;
    if (at(p) == ' ') return 0;
    while (p > 1 && at(p - 1) != ' ') --p;
    std::string word;
    // Eight cells are taken from the word's start, so a longer word is cut and the row's end is
    // respected.
    for (int i = p; i < p + 8 && i <= pc::video::columns; ++i) word += at(i);
    word.resize(editor.shortAnswer.capacity(), ' ');
    editor.shortAnswer = word;
    // The same value as keyRefresh: stored as the key, it makes the editor redraw with the picked
    // word.
    return 1;
}

// The short field's map of clicks: the place in the field, or in the File
// menu's list of menus the name under the pointer.
void shortFieldClick(int column, int row) {
    if (row - console.windowTop + 1 == 2) {
        // Column windowLeft + 17 gives place 1 and windowLeft + 24 place 8; clicks to either side
        // are clamped to these ends.
        int p = column - console.windowLeft - 16;
        editor.fieldCursor = p < 1 ? 1 : p > 8 ? 8 : p;
        input.keyChar = keyRefresh;
    } else if (input.openMenu == MenuCode::file && row > 7 && row < 22) {
        input.keyChar = static_cast<std::uint8_t>(pickWordUnderMouse());
    }
}

void longFieldClick(int column, int row) {
    if (row - console.windowTop + 1 == 3) {
        int p = column + 1 - console.windowLeft;
        editor.fieldCursor = p < 1 ? 1 : p > 40 ? 40 : p;
        input.keyChar = keyRefresh;
    }
}

}  // namespace zel
