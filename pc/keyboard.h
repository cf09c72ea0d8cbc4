// BIOS keyboard: a buffer of key words (scan code << 8 | character) and the
// shift flag byte at 0040:0017.
#pragma once
#include <cstdint>

namespace pc::keyboard {

// Shift flag bits.
constexpr std::uint8_t rightShift = 0x01;
constexpr std::uint8_t leftShift = 0x02;
constexpr std::uint8_t ctrl = 0x04;
constexpr std::uint8_t alt = 0x08;
constexpr std::uint8_t numLock = 0x20;

// The key word of a character typed on the host that code page 437 has no
// byte for (or only a control code): no PC key gives scan code FFh.
constexpr std::uint16_t noPcCharacter = 0xFF00;

bool keyAvailable();          // INT 16h 01h
std::uint16_t readKey();      // INT 16h 00h; waits (sleeping) for a key
void flush();                 // drop every key waiting
// From startWaiting until a key is read (or stopWaiting) the program waits
// for input: what arrives then is typed now and a flush keeps it, however
// the host hands it over.
void startWaiting();
void stopWaiting();
// The paste the key read last came in: 0 when it was typed. The keys of one
// paste share their number and the next paste has another, so a field can
// take a paste as one piece; the key words themselves are the BIOS's.
std::uint16_t pasteOfLastKey();
std::uint8_t shiftFlags();    // INT 16h 02h
// Whether the host tells which shift keys are held right now; a terminal
// only tells with each key.
bool shiftStateLive();
void setShiftFlags(std::uint8_t flags);  // write 0040:0017

// Backends feed the buffer. A full buffer (15 keys) drops the key and beeps
// nothing: the host keeps typing ahead bounded.
void pushKey(std::uint16_t key);

// The key word a US keyboard gives for a plain character ('a' 0x1E61,
// Enter 0x1C0D, Space 0x3920); characters without a key get scan code 0.
std::uint16_t keyForChar(unsigned char ch);

}  // namespace pc::keyboard
