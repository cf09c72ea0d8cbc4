// The BIOS keyboard buffer and the shift flag byte.
#include "pc/keyboard.h"
#include "pc/backend_impl.h"
#include "pc/input.h"

namespace pc::keyboard {
namespace {
constexpr int capacity = 15;      // the BIOS buffer's 16 slots hold 15 keys
constexpr std::uint8_t noFlags = 0xFF;
constexpr std::uint8_t heldBits = rightShift | leftShift | ctrl | alt;

struct Slot { std::uint16_t key; std::uint8_t flags; bool waiting; std::uint16_t paste; };
Slot buffer[capacity];
int head = 0, count = 0;
std::uint8_t flagByte = numLock;
bool waiting = false;   // see startWaiting
std::uint16_t lastPaste = 0;

void put(std::uint16_t key, std::uint8_t flags, bool typedNow = false, std::uint16_t paste = 0) {
    if (count == capacity) return;
    buffer[(head + count) % capacity] = {key, flags, typedNow || waiting, paste};
    ++count;
}
}  // namespace

bool keyAvailable() {
    if (count == 0) detail::backend().poll();
    return count > 0;
}

std::uint16_t readKey() {
    detail::backend().present();
    for (;;) {
        if (count == 0) detail::backend().poll();
        if (count > 0) {
            Slot s = buffer[head];
            head = (head + 1) % capacity;
            --count;
            waiting = false;
            lastPaste = s.paste;
            // The flags describe the keys held with this key.
            if (s.flags != noFlags) flagByte = std::uint8_t((flagByte & ~heldBits) | (s.flags & heldBits));
            return s.key;
        }
        waitForInput(-1);
    }
}

// Drops what was typed while the program was busy. Keys that arrived in one
// burst while it waited (a paste, fast typing read in one go) are kept: on a
// PC each of them would have been read before the next flush.
void flush() {
    detail::backend().poll();
    // The ring wraps: the keys kept go back in order from the same head, so
    // no slot is written before it has been read.
    Slot kept[capacity];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Slot& s = buffer[(head + i) % capacity];
        if (s.waiting) kept[n++] = s;
    }
    for (int i = 0; i < n; ++i) buffer[(head + i) % capacity] = kept[i];
    count = n;
}

void startWaiting() { waiting = true; }
std::uint16_t pasteOfLastKey() { return lastPaste; }
void stopWaiting() { waiting = false; }

std::uint8_t shiftFlags() {
    int live = detail::backend().liveShiftState();
    if (live >= 0) return std::uint8_t((flagByte & ~heldBits) | (live & heldBits));
    return flagByte;
}

bool shiftStateLive() { return detail::backend().liveShiftState() >= 0; }

void setShiftFlags(std::uint8_t flags) {
    bool was = flagByte & numLock;
    flagByte = flags;
    bool now = flags & numLock;
    if (was != now) detail::backend().numLockChanged(now);
}

void pushKey(std::uint16_t key) { put(key, noFlags); }

}  // namespace pc::keyboard

namespace pc::detail {
void resetKeyboard(bool numLockOn) {
    keyboard::head = 0;
    keyboard::count = 0;
    keyboard::waiting = false;
    keyboard::lastPaste = 0;
    keyboard::flagByte = numLockOn ? keyboard::numLock : 0;
}
bool keyboardFull() { return keyboard::count == keyboard::capacity; }
void pushKeyWithFlags(std::uint16_t key, std::uint8_t flags, bool waiting, std::uint16_t paste) {
    keyboard::put(key, std::uint8_t(flags & keyboard::heldBits), waiting, paste);
}
}  // namespace pc::detail

namespace pc::keyboard {
std::uint16_t keyForChar(unsigned char ch) {
    static const char* plain[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    static const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
    static const std::uint8_t first[] = {0x02, 0x10, 0x1E, 0x2B};
    std::uint8_t scan = 0;
    switch (ch) {
    case ' ': scan = 0x39; break;
    case '\r': scan = 0x1C; break;
    case '\t': scan = 0x0F; break;
    case 27: scan = 0x01; break;
    case 8: scan = 0x0E; break;
    default:
        if (ch >= 0x20 && ch < 0x7F)
            for (int r = 0; r < 4 && !scan; ++r)
                for (int i = 0; plain[r][i]; ++i)
                    if (plain[r][i] == char(ch) || shifted[r][i] == char(ch)) {
                        scan = std::uint8_t(first[r] + i);
                        break;
                    }
    }
    return std::uint16_t(scan << 8 | ch);
}
}  // namespace pc::keyboard
