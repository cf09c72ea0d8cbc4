/*
 * Runs the Help menu and the document viewer behind it. helpMenu keeps asking for a line: the
 * About window returns to it, while a document leaves the menu and has the screen rebuilt.
 * viewDocument loads the text into the shared help state and works out its length and last top
 * before scrollDocument moves docTop and redraws. Clicks on the viewer's key line are turned into
 * the same codes as keys.
 */
#include "dos/features/help_menu.h"
#include <string>
#include "common/version.h"
#include "dos/services/console.h"
#include "dos/model/program.h"
#include "dos/widgets/choice_box.h"
#include "dos/widgets/input.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/message_box.h"
#include "dos/widgets/screen.h"
#include "pc/dos.h"
#include "pc/memory.h"

namespace zel {

using namespace menulib;

HelpState help;

namespace {

constexpr std::size_t docLimit = 8000;
constexpr std::size_t docBlock = 8003;        // the text, a CR LF and a spare byte
constexpr int textRows = 16;
constexpr int textColumns = 65;
constexpr int pageLines = 14;

const char* documentName(char letter) {
    if (letter == 'E') return "ZEL-ED.DOC";
    return program.fullMenus ? "ZEL.DOC" : "ZEL-LITE.DOC";
}

// There is no bounds check: the text must be loaded and p must lie from 0 to docLength - 1.
char at(int p) { return static_cast<char>(help.docText[p]); }

// Line starts are offset 0 and the offsets after each line feed.
int nextLine(int p) {
    while (p < help.docLength && at(p) != '\n') ++p;
    // At the end of the text the result stays docLength however often it is called, so PgDn can
    // overshoot and be cut back to docLastTop.
    return p < help.docLength ? p + 1 : help.docLength;
}

int previousLine(int p) {
    if (p <= 0) return 0;
    int q = p - 1;
    // The search must start before this line feed, or it would return p itself. With lines
    // starting at 0, 4 and 8, a call with 8 skips the feed at 7, stops at the one at 3 and returns
    // 4.
    if (at(q) == '\n') --q;   // the end of the line before
    while (q >= 0 && at(q) != '\n') --q;
    return q + 1;
}

// The top at which the last 16 lines fill the window; 0 when all fit.
int lastTop() {
    int lines = 0;
    for (int p = 0; p < help.docLength; ++p)
        if (at(p) == '\n') ++lines;
    int p = 0;
    // With 20 line feeds, 4 lines are skipped and the top is the start of the fifth.
    for (int skip = lines - textRows; skip > 0; --skip) p = nextLine(p);
    return p;
}

void drawText() {
    int p = help.docTop;
    for (int row = 1; row <= textRows; ++row) {
        std::string line;
        // Rows end at carriage returns, while scrolling counts line feeds, so the two agree only
        // for CR LF line ends. The feed left at the head of the next row is dropped here.
        while (p < help.docLength && at(p) != '\r') {
            if (at(p) != '\n' && line.size() < textColumns) line += at(p);
            ++p;
        }
        if (p < help.docLength) ++p;   // the carriage return
        // The blanks wipe what the row showed before, also on rows below the end of the text.
        line.resize(textColumns, ' ');
        putText(1, row, line, draw.textAttr);
    }
}

void drawKeyLine() {
    putText(1, 17, std::string(64, '\xCD'), draw.textAttr);
    putText(1, 18, " Scroll keys: \x18 \x19 PgUp PgDn Home End.  Hit \"ESC\" key to finish.", draw.textAttr);
}

int moved(int top, int (*step)(int), int lines) {
    for (int i = 0; i < lines; ++i) top = step(top);
    return top;
}

// Reads keys and clicks until Esc or Enter, or a request for a top-bar menu,
// which is left in requestedMenu for the run cycle.
void scrollDocument() {
    for (;;) {
        input.inputContext = InputContext::viewer;
        std::uint8_t key = readInput();
        if (windows.windowLevel == WindowLevel::viewerInterrupted) {
            // The level is set back first, or each later key would be taken for an interruption
            // and dropped like this one.
            windows.windowLevel = WindowLevel::viewerShowing;
            drawKeyLine();
            drawText();
            continue;
        }
        if (key == 27 || key == 13) return;
        const int code = input.commandCode;
        // Key 0 means that the input is in commandCode; 1 to topMenuCount are places on the top
        // bar.
        if (key == 0 && code >= 1 && code <= screen.topMenuCount) {
            input.requestedMenu = menuAtPlace(code);
            return;
        }
        if (key != 0) continue;
        int top = help.docTop;
        switch (code) {
        case cmdHome: top = 0; break;
        case cmdUp: top = previousLine(top); break;
        case cmdPgUp: top = moved(top, previousLine, pageLines); break;
        case cmdEnd: top = help.docLastTop; break;
        case cmdDown: top = std::min(nextLine(top), help.docLastTop); break;
        case cmdPgDn: top = std::min(moved(top, nextLine, pageLines), help.docLastTop); break;
        default: break;
        }
        if (top != help.docTop) {
            help.docTop = top;
            drawText();
        }
    }
}

constexpr std::uint8_t keyEsc = 27;

// The viewer's key line.
void clickOnKeyLine(int col) {
    // Click columns lie 6 right of those printed by drawKeyLine: the up arrow at 15 is hit at 21,
    // PgUp at 19 to 22 is hit at 25 to 28. Changing that text means changing these numbers.
    int& code = input.commandCode;
    if (col == 21) code = cmdUp;
    else if (col == 23) code = cmdDown;
    else if (col >= 25 && col <= 28) code = cmdPgUp;
    else if (col >= 30 && col <= 33) code = cmdPgDn;
    else if (col >= 35 && col <= 38) code = cmdHome;
    else if (col >= 40 && col <= 42) code = cmdEnd;
    else if (col >= 50 && col <= 54) input.keyChar = keyEsc;
}

}  // namespace

void helpMenu() {
    resetFullScreen();
    std::string letters;
    if (program.fullMenus) {
        openWindow(22, 2, 60, 7);
        // One character for each line written below, with "-" for the blank one; both must change
        // together.
        letters = "HE-A";
        drawChoices(letters, 0);
        for (std::string_view line : {"How to use this program...  F1", "How to edit menu items...   F2", "",
                                      "About ZEL..."})
            writeLineAtMargin(line);
    } else {
        openWindow(14, 2, 52, 6);
        letters = "H-A";
        drawChoices(letters, 0);
        for (std::string_view line : {"How to use this program...  F1", "", "About ZEL..."}) writeLineAtMargin(line);
    }
    int start = help.lastLetter ? charPosition(help.lastLetter, letters) : 0;
    for (;;) {
        input.inputContext = InputContext::choiceBox;
        char key = runChoice(start);
        if (key == 0 || key == 27) break;
        help.lastLetter = key;
        start = charPosition(key, letters);
        if (key == 'A') {
            showAbout();
            waitForKeyOrClick();
            closeWindow();
            continue;
        }
        if (key == 'H' || key == 'E') {
            viewDocument(key);
            // Once its file is open, viewDocument closes the menu's window and leaves its own on
            // the screen, so everything is redrawn and the closeWindow below is bypassed.
            rebuildMenuScreen();
            return;
        }
    }
    closeWindow();
    drawTopBar(0);
}

void viewDocument(char letter) {
    const std::string name = documentName(letter);
    int handle = -1;
    if (pc::dos::open(program.programDir.str() + name, 0, handle) != 0) {
        showMessage("I can't find file " + name + "!");
        return;
    }
    // The menu's window was opened with the save buffer in place, so it closes before the buffer
    // is given up.
    closeWindow();
    // The text takes the place of the window save buffer while it shows.
    program.windowBuffer = {};
    help.docText = pc::memory::Block<std::uint8_t>::take(docBlock);
    if (!help.docText) {
        pc::dos::close(handle);
        takeWindowBuffer();
        return;
    }
    openWindow(5, 4, 74, 23);
    parkCursor();
    windows.windowLevel = WindowLevel::viewerShowing;
    // Hovering over the top bar must not leave the viewer; a press does.
    input.openMenu = MenuCode::none;

    std::size_t got = 0;
    pc::dos::read(handle, help.docText.get(), docLimit, got);
    pc::dos::close(handle);
    // A last byte of 26 is the end-of-file mark of DOS text files and not part of the text.
    if (got > 1 && help.docText[got - 1] == 26) --got;
    // This ends a last line that has no line end. At most 8000 + 2 = 8002 bytes are used, which
    // fits docBlock; an empty file becomes one blank line.
    help.docText[got] = '\r';
    help.docText[got + 1] = '\n';
    help.docLength = static_cast<int>(got) + 2;
    // lastTop reads docText and docLength, so both must be final by now.
    help.docLastTop = lastTop();
    help.docTop = 0;

    drawKeyLine();
    drawText();
    scrollDocument();

    hideMouse();
    // The text is released first, so that it and the save buffer need not fit in memory together.
    help.docText = {};
    // The viewer's own window may have taken a save buffer meanwhile.
    takeWindowBuffer();
    windows.windowLevel = WindowLevel::none;
}

// The window is left open; helpMenu waits for a key or click and then closes it.
void showAbout() {
    openCenteredWindow(64, 13);
    writeTitle("ABOUT ZEL " ZEL_VERSION " for DOS");
    for (auto [row, text] : {std::pair{4, "ZEL is a menu system to make it easier to run programs."},
                             std::pair{6, "There's also a ZEL " ZEL_VERSION " for Windows."}}) {
        std::string_view t = text;
        writer.writerRow = static_cast<std::uint8_t>(row);
        // Half of the window's width plus one, less the text: 20 characters in a width of 60 start
        // at (61 - 20) / 2 = 20. The subtraction is unsigned, so the text must not be wider than
        // the window.
        writer.writerColumn = static_cast<std::uint8_t>((console.windowRight - console.windowLeft + 2 - t.size()) / 2);
        writeLine(t);
    }
}

void viewerClick(int column, int row) {
    if (row == 21) clickOnKeyLine(column);
}

}  // namespace zel
