#include "tests/win/driver/cases/editor_side.h"

namespace wt {

ShellStandIn standIn;

namespace {

// The visible top-level windows of that class in any process but ours.
HWND otherProcessWindow(const char* cls) {
    struct Search {
        const char* cls;
        HWND found;
    } search{cls, nullptr};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            if (processOf(w) != GetCurrentProcessId() && IsWindowVisible(w) && className(w) == s->cls) {
                s->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

LRESULT CALLBACK standInProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        standIn.received.emplace_back(LOWORD(wParam), lParam);
        return 0;
    }
    return DefWindowProcA(w, message, wParam, lParam);
}

}  // namespace

void addEditorToCase() {
    CopyFileA((driver.stageDir + "ZELWEDIT.EXE").c_str(), (driver.caseDir + "ZELWEDIT.EXE").c_str(), FALSE);
}

bool findEditor(Editor& e, DWORD limit) {
    bool found = waitFor([&] { return (e.main = otherProcessWindow("ZELWEDIT")) != nullptr; }, limit);
    if (!found) {
        note("the editor's window did not appear");
        return false;
    }
    e.pid = processOf(e.main);
    if (!e.process) e.process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, e.pid);
    // Started: its menu is loaded once the caption names it.
    return waitFor([&] { return windowText(e.main).rfind("Editing ", 0) == 0; }, limit);
}

bool startEditor(const std::string& args, Editor& e, bool wantWindow) {
    std::string line = "\"" + driver.caseDir + "ZELWEDIT.EXE\"" + (args.empty() ? "" : " " + args);
    STARTUPINFOA info = {};
    info.cb = sizeof info;
    PROCESS_INFORMATION p = {};
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, "C:\\", &info, &p)) {
        note("cannot start %s", line.c_str());
        return false;
    }
    CloseHandle(p.hThread);
    e.process = p.hProcess;
    e.pid = p.dwProcessId;
    return !wantWindow || findEditor(e);
}

bool editorRunning(const Editor& e) { return e.process && WaitForSingleObject(e.process, 0) == WAIT_TIMEOUT; }

bool waitEditorExit(Editor& e, DWORD* code, DWORD limit) {
    if (!waitFor([&] { return !editorRunning(e); }, limit)) return false;
    if (code) GetExitCodeProcess(e.process, code);
    return true;
}

void endEditor(Editor& e) {
    if (e.process) {
        if (editorRunning(e)) {
            TerminateProcess(e.process, 99);
            WaitForSingleObject(e.process, 5000);
        }
        CloseHandle(e.process);
    }
    e.process = nullptr;
    e.main = nullptr;
    e.pid = 0;
}

std::string field(const Editor& e, int id) { return itemText(e.main, id); }

void setField(const Editor& e, int id, const std::string& text) {
    sendTo(GetDlgItem(e.main, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void editorCommand(const Editor& e, int id, LPARAM value) {
    PostMessageA(e.main, WM_COMMAND, static_cast<WPARAM>(id), value);
}

void editorKey(const Editor& e, UINT vk) { key(GetDlgItem(e.main, nameField), vk); }

bool settleEditor(const Editor& e) {
    // The Password field's modified flag is ours: the editor never reads it.
    HWND mark = GetDlgItem(e.main, passwordField);
    sendTo(mark, EM_SETMODIFY, FALSE);
    PostMessageA(mark, EM_SETMODIFY, TRUE, 0);
    return waitFor([&] { return sendTo(mark, EM_GETMODIFY) == TRUE; }, 15000);
}

HWND makeShellStandIn() {
    standIn.received.clear();
    standIn.window = makeStandInWindow("Zelw", "Zel shell (stand-in)", standInProc, RECT{300, 500, 600, 650});
    return standIn.window;
}

void endShellStandIn() {
    if (standIn.window) DestroyWindow(standIn.window);
    standIn.window = nullptr;
    pump();
}

std::vector<std::pair<int, LPARAM>> standInGot() {
    pump();
    return standIn.received;
}

bool standInGets(int id, LPARAM value, DWORD limit) {
    return waitFor(
        [&] {
            for (auto& c : standInGot())
                if (c.first == id && c.second == value) return true;
            return false;
        },
        limit);
}

std::string menuBytes(const std::string& name) { return readFile(driver.caseDir + name + ".ZEL"); }

std::string menuText(const std::string& line1, const std::string& line2, const std::vector<Item>& items) {
    std::string text = line1 + "\r\n" + line2 + "\r\n";
    for (const Item& i : items) text += i.name + "\r\n" + i.commands + "\r\n" + i.password + "\r\n";
    return text;
}

}  // namespace wt
