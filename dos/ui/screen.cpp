#include "dos/ui/screen.h"
#include "dos/core/text_file.h"

std::uint8_t textAttr = 0x07;
std::uint8_t windowHighlight = 0x70;
bool soundsMuted = false;
TextWriter writer;
WindowStack windows;
int ioResult = 0;

void writeLine(std::string_view) {}
void writeLineAtMargin(std::string_view) {}
void writeInline(std::string_view) {}
void setWriterMargin(int) {}
void parkCursorAfterText() {}
void clearWindow() {}
void resetFullScreen() {}
void openWindow(int, int, int, int) {}
void openCenteredWindow(int, int) {}
void closeWindow() {}
void placeMouseAtWindowCenter() {}
void writeTitle(std::string_view) {}
void showMessageLine(std::string_view) {}
void clickSound(int) {}
void itemTone(int) {}
void restoreScreenAtExit() {}
std::string numberText(int n) { return std::to_string(n); }
int firstWordLength(std::string_view s) { return static_cast<int>(s.size()); }
int charPosition(char, std::string_view) { return 0; }
void swapBytes(void*, void*, int) {}
std::string readEnvironment(std::string_view) { return {}; }
void writeFileLine(TextFile&, std::string_view) {}
void returnToProgramDirectory() {}
