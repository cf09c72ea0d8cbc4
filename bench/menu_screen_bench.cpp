// Drawing the menu screen on the virtual PC: the whole screen for a page of
// 36 items, and a highlight move within the page.
#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include "dos/services/menu_file.h"
#include "dos/model/settings.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/screen.h"
#include "pc/virtual.h"

using namespace zel;

namespace {

void setUpMenu(int count) {
    pc::virt::start(pc::virt::Setup{});
    allocateCommandsBlock();
    settings.soundVolume = '0';
    settings.singleSpacing = true;
    settings.colorScheme = '1';
    std::memcpy(colors.activeColors, builtInSchemes[1], sizeof colors.activeColors);
    menu.itemCount = static_cast<std::int16_t>(count);
    for (int i = 1; i <= count; ++i) {
        menu.itemNames[i] = "Program number " + std::to_string(i) + " with a name";
        menu.itemCommands[i] = "PROG" + std::to_string(i);
    }
    menu.currentItem = 1;
    menu.firstShownItem = 1;
}

void BM_FullRepaint36Items(benchmark::State& state) {
    setUpMenu(36);
    for (auto _ : state) {
        rebuildMenuScreen();
        drawTopBar(0);
        benchmark::DoNotOptimize(pc::virt::charAt(6, 4));
    }
}
BENCHMARK(BM_FullRepaint36Items);

// A paged menu: the page, scroll bar and counter drawn again.
void BM_PageRedraw(benchmark::State& state) {
    setUpMenu(100);
    rebuildMenuScreen();
    bool second = false;
    for (auto _ : state) {
        menu.firstShownItem = second ? 37 : 1;
        menu.currentItem = menu.firstShownItem;
        second = !second;
        updateHighlight();
        benchmark::DoNotOptimize(pc::virt::charAt(80, 6));
    }
}
BENCHMARK(BM_PageRedraw);

void BM_HighlightMove(benchmark::State& state) {
    setUpMenu(36);
    rebuildMenuScreen();
    int item = 1;
    for (auto _ : state) {
        item = item % 36 + 1;
        menu.currentItem = static_cast<std::int16_t>(item);
        updateHighlight();
        benchmark::DoNotOptimize(pc::virt::attrAt(6, 4));
    }
}
BENCHMARK(BM_HighlightMove);

}  // namespace
