// The INT 33h mouse driver model: position in pixels (cell x 8), ranges,
// ratio, press and release counts, pointer visibility, event handler.
#pragma once
#include <cstdint>

namespace pc::mouse {

using Handler = void (*)(std::uint16_t eventMask, std::uint16_t buttons,
                         std::int16_t x, std::int16_t y);

// Event mask bits given to the handler.
constexpr std::uint16_t moved = 0x01;
constexpr std::uint16_t leftPressed = 0x02;
constexpr std::uint16_t leftReleased = 0x04;
constexpr std::uint16_t rightPressed = 0x08;
constexpr std::uint16_t rightReleased = 0x10;

// Interrupt vector 33h points at a driver (not null, not an IRET).
bool vectorInstalled();
// The program has its event handler installed: it uses the mouse.
bool handlerInstalled();

int reset();                                   // fn 0: buttons (0 = none); removes handler, hides
void show();                                   // fn 1
void hide();                                   // fn 2
bool pointerShown();
// The pointer is where the host's own pointer last was. The program can
// place the driver's pointer (fn 4) but not the host's, so a terminal draws
// the pointer only here, until the host reports its pointer again.
bool atHostPointer();
void position(int& x, int& y, int& buttons);   // fn 3
void setPosition(int x, int y);                // fn 4
void pressInfo(int button, int& count, int& x, int& y);    // fn 5 (clears count)
void releaseInfo(int button, int& count, int& x, int& y);  // fn 6 (clears count)
void setHorizontalRange(int min, int max);     // fn 7
void setVerticalRange(int min, int max);       // fn 8
void setRatio(int horizontal, int vertical);   // fn 0Fh
// fn 14h: installs handler with mask, returns the previous pair.
void exchangeHandler(Handler handler, std::uint16_t mask,
                     Handler& oldHandler, std::uint16_t& oldMask);

// Backends feed host pointer events in text cells (0-based) and buttons
// (bit 0 left, bit 1 right). The model clips to the ranges, counts presses
// and releases, and calls the handler as the driver's interrupt would.
void hostEvent(int column, int row, int buttons);

}  // namespace pc::mouse
