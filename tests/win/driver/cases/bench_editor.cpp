// Benchmarks of the menu editor under Wine, beside a stand-in shell
// (bench/win_bench.sh; not a test case).
#include "tests/win/driver/cases/editor_side.h"

#include <functional>

using namespace wt;

namespace {

// Waits checking every millisecond (waitFor's pace would be the measure).
bool closely(const std::function<bool()>& done, DWORD limit = 20000) {
    DWORD end = GetTickCount() + limit;
    while (GetTickCount() < end) {
        pump();
        if (done()) return true;
        Sleep(1);
    }
    return false;
}

bool standInHas(int id, LPARAM value) {
    for (auto& c : standIn.received)
        if (c.first == id && c.second == value) return true;
    return false;
}

BENCH_CASE(bench_editor) {
    prepareCase("benchedit");
    addEditorToCase();
    int reps = benchReps();
    std::vector<Item> items;
    for (int i = 1; i <= 500; ++i) {
        std::string n = std::to_string(i);
        items.push_back({"Program number " + std::string(3 - n.size(), '0') + n, "C:\\PROGRAMS\\P" + n + ".EXE /X", ""});
    }
    writeMenu("MAINMENU", settingsLine('0'), "", items);
    REQUIRE(makeShellStandIn());

    std::vector<double> start;
    for (int i = 0; i < reps; ++i) {
        Editor e;
        double t0 = nowMs();
        if (!startEditor("MAINMENU.ZEL 1", e, false)) break;
        bool shown = false;
        DWORD limit = GetTickCount() + 20000;
        while (!shown && GetTickCount() < limit) {
            pump();
            if (!e.main) {
                std::vector<HWND> w = topWindows(e.pid, "ZELWEDIT");
                if (!w.empty()) e.main = w[0];
            }
            shown = e.main && IsWindowVisible(e.main) && field(e, itemLabel) == "Item 1" &&
                    field(e, nameField) == "Program number 001";
            if (!shown) Sleep(1);
        }
        if (shown) start.push_back(nowMs() - t0);
        editorCommand(e, 109);
        waitEditorExit(e);
    }
    report("ZELWEDIT start to item 1 of a 500-item menu", start);

    Editor e;
    REQUIRE(startEditor("MAINMENU.ZEL 1", e));
    std::vector<double> save;
    for (int i = 0; i < reps; ++i) {
        // A change to save: the first item's name, back and forth.
        setField(e, nameField, i % 2 ? "Program number 001" : "Program number 001 x");
        standIn.received.clear();
        double t0 = nowMs();
        editorCommand(e, 102);
        if (!closely([] { return standInHas(798, half("MAINMENU", 1)); })) break;
        save.push_back(nowMs() - t0);
    }
    report("one save of a 500-item menu (to the shell told)", save);

    std::vector<double> page;
    for (int i = 0; i < reps; ++i) {
        std::string before = field(e, itemLabel);
        double t0 = nowMs();
        editorKey(e, VK_NEXT);
        if (!closely([&] { return field(e, itemLabel) != before; })) break;
        page.push_back(nowMs() - t0);
    }
    report("one page step (PgDn to the next item shown)", page);
    editorCommand(e, 109);
    waitEditorExit(e);
    endShellStandIn();
}

}  // namespace
