// 80 x 25 text video memory (character, attribute per cell, code page 437)
// and the video BIOS services the menu program uses.
#pragma once
#include <cstdint>

namespace pc::video {

constexpr int columns = 80;
constexpr int rows = 25;
constexpr int bytes = columns * rows * 2;

// The 4000 bytes of text video memory. Writers store here directly; the
// backend shows what changed whenever the program waits.
std::uint8_t* memory();

int mode();                 // current text mode: 3 colour, 7 monochrome
int startMode();            // the mode in effect when the program started
void setMode(int mode);     // also clears the screen to blanks on 07
bool egaInfoAnswers();      // INT 10h 12h/10h changes the preset answer
int fontHeight();           // scan lines of the current font (8, 14, 16)
void setBlink(bool on);     // off: attribute bit 7 is a bright background
bool blink();

// Hardware cursor, 0-based. A position off the screen hides it.
void setCursor(int column, int row);
int cursorColumn();
int cursorRow();

}  // namespace pc::video
