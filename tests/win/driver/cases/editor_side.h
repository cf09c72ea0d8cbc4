// The driver's hold on the real menu editor: finding and starting it,
// reading and filling its fields, posting its commands, answering its boxes,
// and a stand-in shell window that records what the editor posts to it.
#pragma once
#include "tests/win/driver/support.h"

namespace wt {

// The editor's controls and commands, as its resources number them.
enum EditorControl : int { itemLabel = 301, newLabel = 302, helpText = 303, nameField = 401, passwordField = 402,
                           commandsField = 403 };

struct Editor;
void endEditor(Editor& e);
struct Editor {
    HWND main = nullptr;
    DWORD pid = 0;
    HANDLE process = nullptr;
    Editor() = default;
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    ~Editor() { endEditor(*this); }
};

// ZELWEDIT.EXE into the case's folder, where the shell's WinExec finds it.
void addEditorToCase();
// The editor's main window once it shows (started by the shell).
bool findEditor(Editor& e, DWORD limit = startLimit);
// Started directly with these arguments; with wantWindow, waits for its window.
bool startEditor(const std::string& args, Editor& e, bool wantWindow = true);
bool editorRunning(const Editor& e);
// Waits for the editor's end; its exit code into code.
bool waitEditorExit(Editor& e, DWORD* code = nullptr, DWORD limit = waitLimit);

std::string field(const Editor& e, int id);
void setField(const Editor& e, int id, const std::string& text);
// A command posted to the editor's main window, as a menu entry sends it.
void editorCommand(const Editor& e, int id, LPARAM value = 0);
// A key posted to the editor's Name field (the accelerators take it).
void editorKey(const Editor& e, UINT vk);
// Everything posted to the editor before this has been handled.
bool settleEditor(const Editor& e);

// The stand-in shell: a window of the class "Zelw" in the driver.
struct ShellStandIn {
    HWND window = nullptr;
    std::vector<std::pair<int, LPARAM>> received;
};
extern ShellStandIn standIn;
HWND makeShellStandIn();
void endShellStandIn();
// The commands the editor posted to the stand-in so far, in order.
std::vector<std::pair<int, LPARAM>> standInGot();
bool standInGets(int id, LPARAM value, DWORD limit = waitLimit);

// The bytes of NAME.ZEL in the case's folder.
std::string menuBytes(const std::string& name);
// A menu file's text as the editor writes it.
std::string menuText(const std::string& line1, const std::string& line2, const std::vector<Item>& items);

}  // namespace wt
