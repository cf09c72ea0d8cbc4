// Drawing layer: text attribute, text writer, framed pop-up windows with
// shadows, the message line, sound effects, restoring the screen at exit,
// and small utilities shared by the whole program.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "common/menu_format.h"   // normaliseName
#include "common/text.h"          // firstWordLength, charPosition

namespace zel {

struct DrawState {
    std::uint8_t textAttr = 0x07;
    std::uint8_t windowHighlight = 0x70;
    bool soundsMuted = false;
};
extern DrawState draw;

struct TextWriter {
    std::uint8_t writerColumn = 1, writerRow = 1, writerMargin = 1;
};
extern TextWriter writer;

// Pop-up windows open (none, one, two), or the document viewer's own two
// states: it shows a document in the save buffer, or the blanker
// interrupted it and the input wait returns at once.
enum class WindowLevel : std::uint8_t { none = 0, one = 1, two = 2, viewerShowing = 99, viewerInterrupted = 100 };

struct WindowStack {
    WindowLevel windowLevel = WindowLevel::none;
    std::uint8_t width[3] = {}, height[3] = {}, left[3] = {}, top[3] = {};   // levels 1, 2
};
extern WindowStack windows;

// Text writer
void writeLine(std::string_view text);
void writeLineAtMargin(std::string_view text);
void writeInline(std::string_view text);
void setWriterMargin(int m);
void parkCursorAfterText();

// Screen and windows
void clearWindow();
void resetFullScreen();
void openWindow(int x1, int y1, int x2, int y2);
void openCenteredWindow(int w, int h);
void closeWindow();
void placeMouseAtWindowCenter();
void writeTitle(std::string_view text);
void showMessageLine(std::string_view text);

// Sound effects
void clickSound(int n);
void itemTone(int i);
// A key that a field cannot take.
void refusedKeySound();

// Program end
void restoreScreenAtExit();

// Utilities
std::string numberText(int n);
void swapBytes(void* a, void* b, int n);
std::string readEnvironment(std::string_view name);
// Text file output with a remembered result (0 = no failure yet).
struct TextOutput {
    int ioResult = 0;
};
extern TextOutput textOutput;
struct TextFile;
void writeFileLine(TextFile& f, std::string_view text);
void returnToProgramDirectory();

}  // namespace zel
