// The item editor on the virtual PC with a menu of 500 items: opening it,
// and PgDn through every item (each PgDn shows the next item).
#include <benchmark/benchmark.h>
#include <string>
#include "dos/services/menu_file.h"
#include "dos/app/startup.h"
#include "dos/features/item_editor.h"
#include "dos/widgets/screen.h"
#include "pc/virtual.h"
#include "tests/support/machine.h"

using namespace zel;

namespace {

constexpr std::uint16_t pgDn = 0x5100, esc = 0x011B;
constexpr int itemCount = 500;

std::string menuOf500() {
    std::string s = "\"10551017\r\n\r\n";
    for (int i = 1; i <= itemCount; ++i)
        s += "Program number " + std::to_string(i) + "\r\nCD\\PROG" + std::to_string(i) + "~PROG.EXE\r\n\r\n";
    return s;
}

pc::virt::Setup startOnItem1() {
    pc::virt::Setup setup;
    setup.args = {"1", "1"};
    return setup;
}

struct Session {
    TestMachine machine{startOnItem1()};
    Session() {
        machine.writeFile("MAINMENU.ZEL", menuOf500());
        startUp();
    }
};

// Each round: the editor opened on item 1, then left with Esc.
void BM_OpenItemEditor(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        pc::virt::key(esc);
        editItems();
        closeWindow();
        benchmark::DoNotOptimize(itemEditor.editedItem);
    }
}
BENCHMARK(BM_OpenItemEditor);

// Each round: open the editor on item 1, PgDn to item 500, Esc. The PgDn
// counter is the time per PgDn.
void BM_ItemEditorPgDnThrough500(benchmark::State& state) {
    Session session;
    constexpr int steps = itemCount - 1;
    for (auto _ : state) {
        menu.currentItem = 1;
        for (int i = 0; i < steps; ++i) pc::virt::key(pgDn);
        pc::virt::key(esc);
        editItems();
        closeWindow();
        if (itemEditor.editedItem != itemCount) {
            state.SkipWithError("PgDn did not reach the last item");
            break;
        }
    }
    state.counters["PgDn"] = benchmark::Counter(double(state.iterations()) * steps,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ItemEditorPgDnThrough500)->Unit(benchmark::kMillisecond);

}  // namespace
