// Benchmarks of the shell under Wine (bench/win_bench.sh; not a test case).
#include "tests/win/driver/support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace wt;

namespace {

BENCH_CASE(bench_shell) {
    prepareCase("bench");
    int reps = benchReps();
    std::vector<Item> items;
    for (int i = 1; i <= 500; ++i) items.push_back({"Program number " + std::to_string(i), rec(std::to_string(i)), ""});
    writeMenu("MAINMENU", settingsLine('0'), "", items);

    // The floor: Wine starting a program that only records its start.
    std::vector<double> floor;
    for (int i = 0; i < reps; ++i) {
        std::string line = recorderPath() + " floor";
        std::vector<char> buffer(line.begin(), line.end());
        buffer.push_back('\0');
        STARTUPINFOA info = {};
        info.cb = sizeof info;
        PROCESS_INFORMATION p = {};
        double t0 = nowMs();
        if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &info, &p)) break;
        WaitForSingleObject(p.hProcess, 10000);
        floor.push_back(nowMs() - t0);
        CloseHandle(p.hProcess);
        CloseHandle(p.hThread);
    }
    report("floor: start and end of a minimal program", floor);

    std::vector<double> start;
    for (int i = 0; i < reps; ++i) {
        Shell s;
        std::string line = "\"" + driver.caseDir + "ZELW.EXE\"";
        std::vector<char> buffer(line.begin(), line.end());
        buffer.push_back('\0');
        STARTUPINFOA info = {};
        info.cb = sizeof info;
        double t0 = nowMs();
        if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, "C:\\", &info, &s.process)) break;
        bool shown = false;
        DWORD limit = GetTickCount() + 20000;
        while (!shown && GetTickCount() < limit) {
            auto windows = topWindows(s.process.dwProcessId, "Zelw");
            if (!windows.empty()) {
                HWND list = GetDlgItem(windows[0], 114);
                shown = list && IsWindowVisible(list) && sendTo(list, LB_GETCOUNT) == 500;
            }
            if (!shown) Sleep(1);
        }
        if (shown) start.push_back(nowMs() - t0);
        endShell(s);
    }
    report("ZELW start to a 500-item list shown", start);

    std::vector<double> launch;
    Shell s;
    REQUIRE(startShell("", s));
    for (int i = 0; i < reps; ++i) {
        Sleep(300);    // past the guard against a second start
        std::size_t before = records().size();
        double t0 = nowMs();
        enter(s);
        if (!waitFor([&] { return records().size() > before; }, 20000)) break;
        launch.push_back(nowMs() - t0);
    }
    report("one item start (Enter to the program running)", launch);
    endShell(s);
}

}  // namespace
