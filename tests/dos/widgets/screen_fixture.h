// A virtual machine with the menu program's drawing state reset, a colour
// scheme whose elements all differ, and helpers to read the screen.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include "common/cp437.h"
#include "dos/services/console.h"
#include "dos/services/menu_file.h"
#include "dos/model/program.h"
#include "dos/model/settings.h"
#include "dos/features/blanker.h"
#include "dos/widgets/input.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/screen.h"
#include "pc/video.h"
#include "pc/virtual.h"
#include "tests/support/machine.h"

namespace screentest {

// The fixture speaks the menu program's own names.
using namespace zel;

// One attribute per colour element, all different and none of them 07,
// the shadow's attribute.
inline constexpr std::uint8_t palette[11] = {0x1E, 0x70, 0x1B, 0x71, 0x4F, 0x72, 0x3F, 0x73, 0x31, 0x2F, 0x4E};

inline std::uint8_t attrOf(ColorElement e) { return palette[e]; }


inline std::string cellsText(int x, int y, int n) { return pc::virt::rowText(y).substr(x - 1, n); }

inline ::testing::AssertionResult attrsAre(int x, int y, int n, std::uint8_t attr) {
    for (int c = x; c < x + n; ++c)
        if (pc::virt::attrAt(c, y) != attr)
            return ::testing::AssertionFailure() << "cell (" << c << "," << y << ") has attribute 0x" << std::hex
                                                 << int(pc::virt::attrAt(c, y)) << ", expected 0x" << int(attr);
    return ::testing::AssertionSuccess();
}

inline std::string videoCopy() {
    return std::string(reinterpret_cast<const char*>(pc::video::memory()), pc::video::bytes);
}

inline void resetDrawingState() {
    screen = MenuScreen{};
    windows = WindowStack{};
    console = ConsoleState{};
    writer = TextWriter{};
    draw.textAttr = 0x07;
    draw.windowHighlight = 0x70;
    draw.soundsMuted = false;
    textOutput.ioResult = 0;
    settings = MenuSettings{};
    settings.colorScheme = '9';
    std::memcpy(settings.customColors, palette, sizeof palette);
    std::memcpy(colors.activeColors, palette, sizeof palette);
    program.fullMenus = true;
    program.userTag = "";
    program.swapResult = 0;
    program.batchWritten = false;
    program.numLockApplied = false;
    input = InputState{};
    idle.idlePolls = 222;
    idle.idleStart = -1;
    menu.loading = false;
    menu.menuName = "MAINMENU";
}

// A menu of count items "Item n" that run "PROGn"; the listed items are titles.
inline void makeMenu(int count, std::initializer_list<int> titles = {}) {
    ASSERT_TRUE(allocateCommandsBlock());
    menu.itemCount = static_cast<std::int16_t>(count);
    for (int i = 1; i <= maxItems; ++i) {
        menu.itemNames[i] = i <= count ? "Item " + std::to_string(i) : std::string();
        menu.itemCommands[i] = i <= count ? "PROG" + std::to_string(i) : std::string();
    }
    for (int t : titles) menu.itemCommands[t] = "";
    menu.currentItem = count > 0 ? 1 : 0;
    menu.firstShownItem = count > 0 ? 1 : 0;
}

struct ScreenTest : ::testing::Test {
    TestMachine machine;
    ScreenTest() { resetDrawingState(); }
};

}  // namespace screentest
