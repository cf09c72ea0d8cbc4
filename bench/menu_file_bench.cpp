// Reading and writing a full menu file (500 items) in memory: the reader
// and writer alone, no disk and no screen.
#include <benchmark/benchmark.h>
#include <string>
#include "bench/big_menu.h"
#include "dos/services/menu_file.h"
#include "dos/services/text_file.h"
#include "dos/model/settings.h"

using namespace zel;

namespace {

constexpr int vgaDisplay = 1;

void read(const std::string& bytes) {
    TextFile file;
    openTextBytes(file, bytes);
    readMenuFile(file, menu, settings, vgaDisplay);
}

void BM_ReadMenuFile500(benchmark::State& state) {
    allocateCommandsBlock();
    const std::string bytes = bigMenuFile();
    for (auto _ : state) {
        read(bytes);
        benchmark::DoNotOptimize(menu.itemCount);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_ReadMenuFile500);

void BM_WriteMenuFile500(benchmark::State& state) {
    allocateCommandsBlock();
    read(bigMenuFile());
    std::string out;
    for (auto _ : state) {
        out.clear();
        TextFile file;
        openTextMemory(file, out);
        writeMenuFile(file, menu, settings, vgaDisplay);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_WriteMenuFile500);

}  // namespace
