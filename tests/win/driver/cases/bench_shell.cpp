// Benchmarks of the shell under Wine (bench/win_bench.sh; not a test case).
#include "tests/win/driver/support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace wt;

namespace {

// The process's top-level window of that class, found by the class alone:
// a wait that walks every window each millisecond keeps the wineserver so
// busy that it slows the program it waits for.
HWND windowOf(DWORD pid, const char* cls) {
    for (HWND w = FindWindowExA(nullptr, nullptr, cls, nullptr); w; w = FindWindowExA(nullptr, w, cls, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid) return w;
    }
    return nullptr;
}

// Starts a program and waits for its visible top-level window of that class
// with a visible list (child 114) of 500 lines: the milliseconds from the
// start, or -1 when the list was not seen (ended is then whether the program
// ended).
double startToList(const std::string& line, const char* cls, PROCESS_INFORMATION& p, bool& ended) {
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    STARTUPINFOA info = {};
    info.cb = sizeof info;
    ended = false;
    double t0 = nowMs();
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, "C:\\", &info, &p)) return -1;
    DWORD limit = GetTickCount() + 20000;
    while (GetTickCount() < limit) {
        HWND top = windowOf(p.dwProcessId, cls);
        if (top && IsWindowVisible(top)) {
            HWND list = GetDlgItem(top, 114);
            if (list && IsWindowVisible(list) && sendTo(list, LB_GETCOUNT) == 500) return nowMs() - t0;
        }
        if (WaitForSingleObject(p.hProcess, 1) == WAIT_OBJECT_0) {
            ended = true;
            return -1;
        }
    }
    return -1;
}

BENCH_CASE(bench_shell) {
    prepareCase("bench");
    int reps = benchReps();
    std::vector<Item> items;
    for (int i = 1; i <= 500; ++i) items.push_back({"Program number " + std::to_string(i), rec(std::to_string(i)), ""});
    writeMenu("MAINMENU", settingsLine('0'), "", items);

    // The shell and its two floors take turns, so that a change of load
    // falls on all three alike. The floor for any program: Wine starting one
    // that only records its start, to its end. The floor for a windowed
    // program: the least that shows a 500-item list (bench/win_floor.cpp),
    // seen by the same wait as the shell; it ends at its first paint.
    std::string windowFloor = driver.caseDir + "BIN\\winfloor.exe";
    std::string built = driver.recorderSource.substr(0, driver.recorderSource.find_last_of('\\') + 1) + "winfloor.exe";
    bool haveWindowFloor = CopyFileA(built.c_str(), windowFloor.c_str(), FALSE) != 0;
    std::vector<double> floor, windowed, start;
    int unseen = 0;
    for (int i = 0; i < reps; ++i) {
        std::string line = recorderPath() + " floor";
        std::vector<char> buffer(line.begin(), line.end());
        buffer.push_back('\0');
        STARTUPINFOA info = {};
        info.cb = sizeof info;
        PROCESS_INFORMATION p = {};
        double t0 = nowMs();
        if (CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &info, &p)) {
            WaitForSingleObject(p.hProcess, 10000);
            floor.push_back(nowMs() - t0);
            CloseHandle(p.hProcess);
            CloseHandle(p.hThread);
        }

        if (haveWindowFloor) {
            Shell f;
            bool ended = false;
            double ms = startToList("\"" + windowFloor + "\"", "WinFloor", f.process, ended);
            if (ms >= 0) windowed.push_back(ms);
            else ++unseen;
            WaitForSingleObject(f.process.hProcess, 10000);
        }

        Shell s;
        bool ended = false;
        double ms = startToList("\"" + driver.caseDir + "ZELW.EXE\"", "Zelw", s.process, ended);
        if (ms >= 0) start.push_back(ms);
    }
    report("floor: a program without a window, start to end", floor);
    report("floor: a window with a 500-item list shown", windowed);
    if (unseen) std::printf("note: %d runs of the window floor ended before the wait saw its list\n", unseen);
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
