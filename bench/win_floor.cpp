// The least a Win32 program does to show a list of 500 items: one window
// class, a top-level window with a list box of 500 short lines, shown; it
// ends at the list's first paint. The bench measures it the way it measures
// the shell, as the floor for a windowed program under Wine.
#include <windows.h>

#include <cstdio>

namespace {

WNDPROC listProc = nullptr;

LRESULT CALLBACK floorListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT r = CallWindowProcA(listProc, window, message, wParam, lParam);
    if (message == WM_PAINT) PostQuitMessage(0);
    return r;
}

LRESULT CALLBACK floorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = floorProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "WinFloor";
    if (!RegisterClassA(&wc)) return 1;
    HWND main = CreateWindowExA(0, "WinFloor", "Floor", WS_OVERLAPPEDWINDOW, 100, 100, 300, 500, nullptr, nullptr,
                                instance, nullptr);
    if (!main) return 1;
    // The same child id as the shell's list, so one wait finds both.
    HWND list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOTIFY, 0, 0,
                                280, 460, main, reinterpret_cast<HMENU>(114), instance, nullptr);
    if (!list) return 1;
    listProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(floorListProc)));
    char line[32];
    for (int i = 1; i <= 500; ++i) {
        std::snprintf(line, sizeof line, "Program number %d", i);
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    }
    ShowWindow(main, showCommand);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
