// Running the selected item: directly with WinExec, or through ZEL$$.BAT.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include "common/menu_format.h"
#include "common/menu_messages.h"
#include "wincommon/common_unit.h"
#include "wincommon/win_unit.h"
#include "common/item_text.h"
#include "winshell/launch_plan.h"
#include "winshell/shell.h"
#include "winshell/shell_menu.h"

namespace zelw {

using namespace wincommon;
using namespace menulib;

namespace {

const char* const batchName = "ZEL$$.BAT";

std::string environment(const char* name) {
    char value[1024];
    DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n > 0 && n < sizeof value ? std::string(value, n) : std::string();
}

// DOSPRMPT.PIF of the Windows directory, else the command processor.
std::string dosPromptCommand() {
    char dir[145];
    UINT n = GetWindowsDirectoryA(dir, sizeof dir);
    if (n > 0 && n < sizeof dir) {
        std::string pif(dir, n);
        if (pif.back() != '\\') pif += '\\';
        pif += "DOSPRMPT.PIF";
        if (isFile(pif)) return pif;
    }
    return environment("COMSPEC");
}

bool writeBatch(const std::vector<std::string>& lines) {
    std::string path = unit.homeDir.str() + batchName;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = true;
    for (const std::string& line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), f) != line.size() || std::fwrite("\r\n", 1, 2, f) != 2) {
            ok = false;
            break;
        }
    }
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

// Win32 would look in our own directory before the current one; a program
// found in the current directory is named by its full path so that it is
// the one started.
std::string programToStart(const std::string& program) {
    if (program.find_first_of(":\\") != std::string::npos || !isFile(program)) return program;
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(program.c_str(), MAX_PATH, full, nullptr);
    if (n == 0 || n >= MAX_PATH) return program;
    std::string path(full, n);
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

// The document's full name, as the user knows it (we stand in its folder).
std::string fullName(const std::string& file) {
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(file.c_str(), MAX_PATH, full, nullptr);
    return n > 0 && n < MAX_PATH ? std::string(full, n) : file;
}

// A document opens through the program its type is associated with; what
// went wrong, or "" when it started.
std::string openDocument(const LaunchPlan& plan, int show) {
    auto open = reinterpret_cast<ShellExecuteFn>(reinterpret_cast<void (*)()>(getNamedProc("SHELL32.DLL", "ShellExecuteA")));
    INT_PTR result = SE_ERR_NOASSOC;
    if (open) {
        const char* arguments = plan.arguments.empty() ? nullptr : plan.arguments.c_str();
        result = reinterpret_cast<INT_PTR>(open(winUnit.mainWindow, "open", plan.program.c_str(), arguments, nullptr, show));
    }
    if (result > 32) return "";
    if (result == SE_ERR_NOASSOC || result == SE_ERR_ASSOCINCOMPLETE)
        return "No program is associated with \"" + fullName(plan.program) + "\".";
    return "I can't open \"" + fullName(plan.program) + "\"!";
}

std::string startProgram(const std::string& command, int show) {
    if (WinExec(command.c_str(), static_cast<UINT>(show)) > 31) return "";
    return "I can't start \"" + command + "\"!";
}

bool askExecute(const std::string& name) {
    return messageBox("Execute?", name, MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL) == IDYES;
}

// Asks every question of the commands and puts the answers in; false when
// the user cancelled one.
bool askQuestions(Text& commands) {
    int open = 0, close = 0;
    std::string question;
    bool first = true;
    while (nextQuestion(commands, open, close, question)) {
        bool offer = first;
        for (;;) {
            unit.dialogText = question;
            shell.firstQuestion = offer;
            if (!askQuestion()) return false;
            std::string answer = cleanAnswer(unit.dialogText.view());
            if (answer.find('^') != std::string::npos) {
                showMessage("Don't type \"^\" in your answer.");
                offer = false;
                continue;
            }
            putAnswer(commands, open, close, answer);
            removeRemarks(commands);
            if (first) {
                shell.lastAnswer = answer;
                shell.lastAnswerItem = shell.currentItem;
            }
            break;
        }
        first = false;
    }
    return true;
}

void followLink(const MenuName& menu, const std::string& name) {
    shell.shellMenuName = menu;
    paintItemName(name);
    ShowWindow(shell.list, SW_HIDE);
    shell.currentItem = 1;
    loadShellMenu();
    notifyEditorMenu();
    ShowWindow(shell.list, SW_SHOWNA);
}

}  // namespace

void paintItemName(const std::string& name) {
    if (!shell.listShowing) return;
    HWND main = winUnit.mainWindow;
    ShowWindow(shell.list, SW_HIDE);
    HDC dc = GetDC(main);
    RECT client;
    GetClientRect(main, &client);
    HBRUSH white = nullptr;
    HBRUSH brush = winUnit.backgroundBrush;
    if (!brush) brush = white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &client, brush);
    if (white) DeleteObject(white);
    HGDIOBJ before = SelectObject(dc, itemFont());
    if (unit.backgroundColor != defaultColorIndex) SetBkColor(dc, winUnit.colorTable[unit.backgroundColor & 15]);
    if (unit.textColor != defaultColorIndex) SetTextColor(dc, winUnit.colorTable[unit.textColor & 15]);
    SetTextAlign(dc, TA_CENTER);
    SIZE size = {};
    GetTextExtentPoint32A(dc, name.data(), static_cast<int>(name.size()), &size);
    TextOutA(dc, client.right / 2, (client.bottom - size.cy) / 2, name.data(), static_cast<int>(name.size()));
    SelectObject(dc, before);
    ReleaseDC(main, dc);
    InvalidateRect(main, nullptr, TRUE);
}

void runCurrentItem() {
    if (itemStore.itemCount == 0) return;
    if (!launchAllowed(shell.launchGuard, GetTickCount64())) return;
    int show = shiftDown() ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL;

    int index = updateCaption();
    if (index < 0 || index >= itemStore.itemCount) return;
    std::string name = listLine(index);
    Text commands = storedCommands(index + 1);

    int tildes = takeLeadingTildes(commands);
    if (tildes == 5) show = SW_SHOWMINNOACTIVE;
    removeRemarks(commands);
    if (commands.empty()) {
        if (tildes == shell.lastTitleTildes)
            showMessage("\"" + name + "\"\n\r\n\rThis is a title -- not a program or menu.");
        shell.lastTitleTildes = tildes;
        return;
    }
    if (!checkItemPassword(index + 1)) return;
    if (!askQuestions(commands)) return;
    if (shell.confirmMode != '0' && shell.confirmMode != '!' && !askExecute(name)) return;

    MenuName link;
    switch (classifyCommands(commands, link)) {
    case ItemKind::dosPrompt:
        commands = dosPromptCommand();
        break;
    case ItemKind::quitWindows:
        if (messageBox("Do you want to end your Windows session?", "Exit Windows?", MB_YESNO | MB_ICONQUESTION) == IDYES)
            ExitWindowsEx(EWX_LOGOFF, 0);
        return;
    case ItemKind::alreadyWindows:
        showMessage("You're already in Windows!");
        return;
    case ItemKind::menuLink:
        followLink(link, name);
        return;
    case ItemKind::program:
        break;
    }

    paintItemName(name);
    SetCursor(shell.busyCursor);
    returnHome();   // the checker starts from the program's directory
    LaunchPlan plan = planLaunch(commands.view(), shell.dosAtLeast330);
    for (const std::string& message : plan.messages) showMessage(message);

    std::string start;
    if (plan.batch) {
        if (!writeBatch(plan.lines)) {
            showMessage("File writing error!  Check your disk.");
            plan.failed = true;
        }
        start = unit.homeDir.str() + batchName;
        // A home folder may have blanks in its name.
        if (start.find(' ') != std::string::npos) start = "\"" + start + "\"";
    } else if (!plan.program.empty()) {
        start = plan.byAssociation ? plan.program : programToStart(plan.program) + " " + plan.arguments;
    }
    if (!plan.failed) {
        if (start.empty()) {
            showMessage(emptyItemMessage);
        } else {
            if (shell.afterLaunch == '1') ShowWindow(winUnit.mainWindow, SW_SHOWMINIMIZED);
            else if (shell.afterLaunch == '2') applyTitlebar();
            std::string failure = plan.byAssociation ? openDocument(plan, show) : startProgram(start, show);
            if (!failure.empty()) showMessage(failure);
            noteLaunch(shell.launchGuard, GetTickCount64());
        }
    }
    returnHome();
    SetCursor(shell.arrowCursor);
}

}  // namespace zelw
