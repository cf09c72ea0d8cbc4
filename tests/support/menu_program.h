// The whole menu program on the virtual machine, on a menu file written the
// way the program itself writes one, so a save can be compared byte for byte.
#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "dos/model/program.h"
#include "dos/features/edit_menu.h"
#include "dos/features/item_editor.h"
#include "pc/virtual.h"
#include "tests/support/machine.h"
#include "tests/support/program.h"

namespace menuprogram {

// The fixture speaks the menu program's own names.
using namespace zel;

namespace keys {
constexpr std::uint16_t enter = 0x1C0D, esc = 0x011B, tab = 0x0F09, shiftTab = 0x0F00, backspace = 0x0E08,
                        f1 = 0x3B00, f2 = 0x3C00, f5 = 0x3F00, f7 = 0x4100, f8 = 0x4200, f9 = 0x4300,
                        home = 0x4700, up = 0x4800, pgUp = 0x4900, left = 0x4B00, right = 0x4D00, end = 0x4F00,
                        down = 0x5000, pgDn = 0x5100, ins = 0x5200, del = 0x5300, ctrlEnd = 0x7500,
                        altE = 0x1200, altF = 0x2100, altM = 0x3200, altS = 0x1F00, altW = 0x1100, altA = 0x1E00;
}

// Line 1 as the program writes it for these settings (99 characters), and
// line 2 with no password and the default blanker message (50).
inline std::string settingsLine() {
    std::string s = "\"15551017  70072(076)(/(/7)(+7,6)011";
    s.resize(99, ' ');
    return s;
}
inline std::string secondLine(const std::string& password = "") {
    std::string s = password;
    s.resize(10, ' ');
    std::string message = "Click mouse or hit key to continue.";
    message.resize(40, ' ');
    return s + message;
}

struct Item { std::string name, commands, password; };

inline std::string itemLines(const std::vector<Item>& items) {
    std::string s;
    for (const Item& i : items) s += i.name + "\r\n" + i.commands + "\r\n" + i.password + "\r\n";
    return s;
}

inline std::string menuFileText(const std::vector<Item>& items, const std::string& password = "") {
    return settingsLine() + "\r\n" + secondLine(password) + "\r\n" + itemLines(items);
}

// n items "Item 001" ... that run "PROG1" ...
inline std::vector<Item> numberedItems(int n) {
    std::vector<Item> items;
    for (int i = 1; i <= n; ++i) {
        std::string k = std::to_string(i);
        items.push_back({"Item " + std::string(3 - k.size(), '0') + k, "PROG" + k, ""});
    }
    return items;
}

class MenuProgram : public ::testing::Test {
protected:
    std::unique_ptr<TestMachine> machine;

    void start(const std::vector<Item>& items, std::vector<std::string> args = {"1", "1"},
               const std::string& password = "") {
        machine.reset();   // the machine resets the program's records
        pc::virt::Setup s;
        s.args = std::move(args);
        machine = std::make_unique<TestMachine>(s);
        machine->writeFile("MAINMENU.ZEL", menuFileText(items, password));
    }
    static void press(std::initializer_list<std::uint16_t> list) {
        for (auto k : list) pc::virt::key(k);
    }
    static void type(const std::string& text) { pc::virt::text(text); }
    // A letter with Ctrl held, as the keyboard gives it.
    static void ctrlLetter(char letter) {
        pc::virt::ctrl(true);
        pc::virt::key(std::uint16_t(letter - 'A' + 1));
        pc::virt::ctrl(false);
    }
    // Runs until the script is used up while the program waits.
    void run() { ASSERT_EQ(runMenuProgram(), -1) << pc::virt::screenText(); }
    std::string menuFile() const { return machine->readFile("MAINMENU.ZEL"); }

    static std::string textAt(int column, int row, std::size_t length) {
        return pc::virt::rowText(row).substr(std::size_t(column - 1), length);
    }
    static bool onScreen(const std::string& text) { return pc::virt::screenText().find(text) != std::string::npos; }
};

}  // namespace menuprogram
