// Stands in for a program a menu item starts: appends how it was started
// (command line, working directory, show command) to the file named by the
// environment variable ZELREC, then ends. It writes before it lets the
// starter go on, so a finished start has always been recorded.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char file[MAX_PATH] = {};
    if (GetEnvironmentVariableA("ZELREC", file, MAX_PATH) == 0) return 2;
    char cwd[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, cwd);
    STARTUPINFOA info = {};
    info.cb = sizeof info;
    GetStartupInfoA(&info);
    int show = (info.dwFlags & STARTF_USESHOWWINDOW) ? info.wShowWindow : -1;

    std::string record = std::string("CMDLINE=") + GetCommandLineA() + "\r\nCWD=" + cwd + "\r\nSHOW=" +
                         std::to_string(show) + "\r\nEND\r\n";
    // Several starts may record at once (a batch file, a second click).
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int tries = 0; tries < 200 && h == INVALID_HANDLE_VALUE; ++tries) {
        h = CreateFileA(file, FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) Sleep(10);
    }
    if (h == INVALID_HANDLE_VALUE) return 3;
    DWORD written = 0;
    WriteFile(h, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    CloseHandle(h);

    // Now the starter's wait for us to be ready may end.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    return 0;
}
