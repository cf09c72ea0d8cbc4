// The BIOS key buffer: 15 keys in a ring, read in the order they came; a
// flush drops what was typed while the program was busy and keeps the rest
// in order, wherever the ring has wrapped to.
#include <gtest/gtest.h>
#include <string>
#include "pc/backend_impl.h"
#include "pc/keyboard.h"
#include "tests/support/machine.h"

namespace {

void push(const std::string& chars, bool waiting) {
    for (unsigned char c : chars) pc::detail::pushKeyWithFlags(pc::keyboard::keyForChar(c), 0, waiting);
}

std::string readAll() {
    std::string out;
    while (pc::keyboard::keyAvailable()) out += char(pc::keyboard::readKey() & 0xFF);
    return out;
}

std::string read(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += char(pc::keyboard::readKey() & 0xFF);
    return out;
}

TEST(KeyBuffer, HoldsFifteenKeysInOrder) {
    TestMachine m;
    push("abcdefghijklmno", true);
    EXPECT_TRUE(pc::detail::keyboardFull());
    push("p", true);   // refused: a backend holds it back until there is room
    EXPECT_EQ(readAll(), "abcdefghijklmno");
    EXPECT_FALSE(pc::detail::keyboardFull());
}

TEST(KeyBuffer, FlushOfAWrappedRingKeepsTheKeysInOrder) {
    struct Case {
        const char* what;
        int readFirst;   // moves the head on, so the ring wraps
        const char* keys;
        const char* busy;   // typed while the program was busy
        const char* after;
    } cases[] = {
        {"head at the start", 0, "abcdefghijklmno", "", "abcdefghijklmno"},
        {"head in the middle, full", 8, "abcdefghijklmnopqrstuvw", "", "ijklmnopqrstuvw"},
        {"head at the last slot", 14, "abcdefghijklmnopqrstuvwxyzABC", "", "opqrstuvwxyzABC"},
        {"busy keys dropped, the others in order", 10, "abcdefghijklmnopqrst", "XYZ", "klmnopqrst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine m;
        std::string keys = c.keys;
        std::size_t first = std::min<std::size_t>(keys.size(), 15);
        push(keys.substr(0, first), true);
        EXPECT_EQ(read(c.readFirst), keys.substr(0, std::size_t(c.readFirst)));
        std::string rest = keys.substr(first);
        // Busy keys between the waiting ones, where room is left.
        std::size_t half = rest.size() / 2;
        push(rest.substr(0, half), true);
        push(c.busy, false);
        push(rest.substr(half), true);
        pc::keyboard::flush();
        EXPECT_EQ(readAll(), c.after);
    }
}

}  // namespace
