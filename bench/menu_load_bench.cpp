// Loading and saving a full menu (500 items) on the virtual PC, as the
// program does it: from and to the disk, the menu screen drawn anew.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include "bench/big_menu.h"
#include "dos/features/file_menu.h"
#include "dos/services/console.h"
#include "dos/services/menu_file.h"
#include "dos/model/program.h"
#include "pc/virtual.h"
#include "tests/support/machine.h"

using namespace zel;

namespace fs = std::filesystem;

namespace {

struct BenchMachine {
    TestMachine machine;
    BenchMachine() {
        program.programDir = "C:\\MENU\\";
        console.displayClass = 1;
        allocateCommandsBlock();
        std::ofstream(machine.programDir / "BIG.ZEL", std::ios::binary) << bigMenuFile();
    }
};

void BM_LoadMenu500(benchmark::State& state) {
    BenchMachine machine;
    for (auto _ : state) {
        menu.menuName = "BIG";
        loadMenu();
        benchmark::DoNotOptimize(menu.itemCount);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_LoadMenu500);

void BM_SaveMenu500(benchmark::State& state) {
    BenchMachine machine;
    menu.menuName = "BIG";
    loadMenu();
    for (auto _ : state) {
        saveMenu();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_SaveMenu500);

void BM_LoadAndSaveMenu500(benchmark::State& state) {
    BenchMachine machine;
    for (auto _ : state) {
        menu.menuName = "BIG";
        loadMenu();
        saveMenu();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_LoadAndSaveMenu500);

}  // namespace
