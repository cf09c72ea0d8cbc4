// Reading and writing a full menu file (500 items) in memory: the reader
// and writer alone, no disk and no screen.
#include <benchmark/benchmark.h>
#include <string>
#include "dos/core/menu_file.h"
#include "dos/core/text_file.h"
#include "dos/tools/settings.h"

namespace {

constexpr int vgaDisplay = 1;

std::string menuOf500() {
    std::string bytes = "\"1555101" "7" + std::string(90, ' ') + "\r\n";
    bytes += "          Click mouse or hit key to continue.     \r\n";
    for (int i = 1; i <= 500; ++i) {
        std::string n = std::to_string(1000 + i);
        bytes += "Program number " + n + " with a long name\r\n";
        bytes += "CD \\APPS\\P" + n + " ^ P" + n + ".EXE /OPTION %1 ^ CD \\\r\n";
        bytes += (i % 10 == 0 ? "SECRET" : "") + std::string("\r\n");
    }
    return bytes;
}

void read(const std::string& bytes) {
    TextFile file;
    openTextBytes(file, bytes);
    readMenuFile(file, menu, settings, vgaDisplay);
}

void BM_ReadMenuFile500(benchmark::State& state) {
    allocateCommandsBlock();
    const std::string bytes = menuOf500();
    for (auto _ : state) {
        read(bytes);
        benchmark::DoNotOptimize(menu.itemCount);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_ReadMenuFile500);

void BM_WriteMenuFile500(benchmark::State& state) {
    allocateCommandsBlock();
    read(menuOf500());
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
