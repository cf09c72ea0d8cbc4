// The editor's colours and fonts, automatic creation, find file, and files
// made into items.
#include <windows.h>

#include <commdlg.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "wincommon/common_unit.h"
#include "common/menu_messages.h"
#include "wincommon/win_unit.h"
#include "winedit/editor_win.h"
#include "winedit/zelwedit_ids.h"

namespace zelwedit {

using namespace wincommon;
using namespace menulib;

namespace {

using ChooseFontFn = BOOL(WINAPI*)(LPCHOOSEFONTA);
using FindExecutableFn = HINSTANCE(WINAPI*)(LPCSTR, LPCSTR, LPSTR);
using UnixNameFn = char*(CDECL*)(LPCWSTR);

// ---- Colours ------------------------------------------------------------------

struct ColorBox {
    int text = 16;
    int background = 16;
};
ColorBox colorBox;

void showColors(HWND dialog) {
    normalizeColorPair(colorBox.text, colorBox.background);
    SetDlgItemTextA(dialog, IDC_TEXTCOLOR, colorLine(colorBox.text).c_str());
    SetDlgItemTextA(dialog, IDC_BACKCOLOR, colorLine(colorBox.background).c_str());
    unit.textColor = static_cast<std::uint8_t>(colorBox.text);
    unit.backgroundColor = static_cast<std::uint8_t>(colorBox.background);
    updateBackground();
    SetFocus(GetDlgItem(dialog, IDOK));
}

INT_PTR CALLBACK colorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowTextA(dialog, unit.dialogText.str().c_str());
        dialogBase(dialog, message, wParam, lParam);
        showColors(dialog);
        return FALSE;    // the focus is on OK already
    }
    if (message == WM_COMMAND) {
        switch (LOWORD(wParam)) {
        case IDC_TEXTDOWN: colorBox.text = colorDown(colorBox.text); break;
        case IDC_TEXTUP: colorBox.text = colorUp(colorBox.text); break;
        case IDC_BACKDOWN: colorBox.background = colorDown(colorBox.background); break;
        case IDC_BACKUP: colorBox.background = colorUp(colorBox.background); break;
        case IDC_DEFAULTCOLORS: colorBox.text = colorBox.background = 16; break;
        case IDOK:
            if (colorsReadable(colorBox.text, colorBox.background)) EndDialog(dialog, 1);
            else showMessage("You won't be able to read these colors!");
            return TRUE;
        default: return !dialogBase(dialog, message, wParam, lParam);
        }
        showColors(dialog);
        return TRUE;
    }
    return !dialogBase(dialog, message, wParam, lParam);
}

// ---- Fonts --------------------------------------------------------------------

int nameFieldHeight() {
    RECT r;
    GetWindowRect(GetDlgItem(winUnit.mainWindow, IDC_NAME), &r);
    return r.bottom - r.top;
}

LOGFONTA logFontFrom(const FontField& f) {
    LOGFONTA lf = {};
    lf.lfHeight = clampFontHeight(static_cast<std::int16_t>(f.height), nameFieldHeight());
    lf.lfWidth = static_cast<std::int16_t>(f.width);
    lf.lfEscapement = static_cast<std::int16_t>(f.escapement);
    lf.lfOrientation = static_cast<std::int16_t>(f.orientation);
    lf.lfWeight = static_cast<std::int16_t>(f.weight);
    lf.lfItalic = static_cast<BYTE>(f.italic);
    lf.lfUnderline = static_cast<BYTE>(f.underline);
    lf.lfStrikeOut = static_cast<BYTE>(f.strikeOut);
    lf.lfCharSet = static_cast<BYTE>(f.charSet);
    lf.lfOutPrecision = static_cast<BYTE>(f.outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(f.clipPrecision);
    lf.lfQuality = static_cast<BYTE>(f.quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(f.pitchAndFamily);
    toCString(f.faceName, lf.lfFaceName, sizeof lf.lfFaceName);
    return lf;
}

FontField fieldFrom(const LOGFONTA& lf) {
    FontField f;
    f.custom = true;
    f.faceName = lf.lfFaceName;
    f.pitchAndFamily = lf.lfPitchAndFamily;
    f.quality = lf.lfQuality;
    f.clipPrecision = lf.lfClipPrecision;
    f.outPrecision = lf.lfOutPrecision;
    f.charSet = lf.lfCharSet;
    f.strikeOut = lf.lfStrikeOut;
    f.underline = lf.lfUnderline;
    f.italic = lf.lfItalic;
    f.weight = static_cast<std::int16_t>(lf.lfWeight);
    f.orientation = static_cast<std::int16_t>(lf.lfOrientation);
    f.escapement = static_cast<std::int16_t>(lf.lfEscapement);
    f.width = static_cast<std::int16_t>(lf.lfWidth);
    f.height = static_cast<std::int16_t>(lf.lfHeight);
    return f;
}

void replaceCustomFont(HFONT font) {
    if (winUnit.customFont) DeleteObject(winUnit.customFont);
    winUnit.customFont = font;
}

ChooseFontFn chooseFontProc() {
    return reinterpret_cast<ChooseFontFn>(reinterpret_cast<void (*)()>(getNamedProc("COMDLG32.DLL", "ChooseFontA")));
}

// ---- Find file --------------------------------------------------------------------

std::string existingDrives(char from) {
    std::string drives;
    for (char d = from; d <= 'Z'; ++d)
        if (driveExists(d)) drives += d;
    return drives;
}

void findNow(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_FINDLIST);
    char typed[100] = {};
    GetDlgItemTextA(dialog, IDC_ANSWER, typed, editor.editLimit + 1);
    std::string t = typed;
    std::size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
    t = a == std::string::npos ? "" : t.substr(a, b - a + 1);
    if (!t.empty()) {
        setBusyCursor(true);
        SetDlgItemTextA(dialog, IDC_PROMPT, std::string(searchingMessage).c_str());
        SendMessageA(list, LB_RESETCONTENT, 0, 0);
        SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        FindRequest request = findRequest(t);
        std::vector<std::string> lines =
            findLines(request, request.oneFolder ? "" : existingDrives('C'), listDirectory, pseudoFolder);
        for (const std::string& line : lines) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        SetDlgItemTextA(dialog, IDC_PROMPT, findCountText(request, static_cast<int>(lines.size())).c_str());
        SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
        setBusyCursor(false);
    }
    if (SendMessageA(list, LB_GETCOUNT, 0, 0) > 0) SendMessageA(list, LB_SETCURSEL, 0, 0);
    SetFocus(GetDlgItem(dialog, IDC_ANSWER));
}

void addSelected(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_FINDLIST);
    LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR || SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0) >= 300) return;
    char line[300] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(line));
    std::string folder;
    std::string path = findLineToAdd(line, folder);
    if (!folder.empty()) {
        SetDlgItemTextA(dialog, IDC_ANSWER, folder.c_str());
        SetFocus(GetDlgItem(dialog, IDC_ANSWER));
        return;
    }
    if (path.empty()) return;
    unit.dialogText = path;
    if (addFileAsItem()) SetDlgItemTextA(dialog, IDC_PROMPT, ("\"" + path + "\" added to menu.").c_str());
    unit.dialogText.clear();
}

void showFindHelp(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_FINDLIST);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const char* line : findHelpLines) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    SetDlgItemTextA(dialog, IDC_PROMPT, "Enter filename -- wildcards are OK.");
    SetFocus(GetDlgItem(dialog, IDC_ANSWER));
}

INT_PTR CALLBACK findProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessageA(dialog, IDC_ANSWER, EM_LIMITTEXT, static_cast<WPARAM>(editor.editLimit), 0);
        SetDlgItemTextA(dialog, IDC_PROMPT, unit.dialogText.str().c_str());
        unit.dialogText.clear();
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) SetFocus(GetDlgItem(dialog, IDC_ANSWER));
        break;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: findNow(dialog); return TRUE;
        case IDC_FINDADD: addSelected(dialog); return TRUE;
        case IDC_FINDHELP: showFindHelp(dialog); return TRUE;
        case IDC_FINDLIST:
            if (HIWORD(wParam) == LBN_DBLCLK) addSelected(dialog);
            return TRUE;
        }
        break;
    }
    return !dialogBase(dialog, message, wParam, lParam);
}

// The program that opens files of this extension: WIN.INI's "Extensions",
// then what the system's file associations name.
std::string associatedPrefix(const std::string& path, const std::string& extension) {
    char value[145] = {};
    GetProfileStringA("Extensions", extension.c_str(), "XXXXXXXXXX", value, sizeof value);
    std::string prefix = associationPrefix(value);
    if (!prefix.empty()) return prefix;
    auto find = reinterpret_cast<FindExecutableFn>(reinterpret_cast<void (*)()>(getNamedProc("SHELL32.DLL", "FindExecutableA")));
    if (!find) return "";
    char program[MAX_PATH] = {};
    if (reinterpret_cast<INT_PTR>(find(path.c_str(), nullptr, program)) <= 32 || !program[0]) return "";
    // Short names are no way out of the blanks: Wine's hold '~', which
    // splits an item's steps. The path is quoted instead.
    std::string p = program;
    if (p.find_first_of("~^") != std::string::npos) return "";
    return quotedIfBlank(upperCase(p)) + " ";
}

// ---- Automatic creation -----------------------------------------------------------

// A Windows path's host path under Wine; "" when there is none.
std::string unixNameOf(const std::string& path) {
    static UnixNameFn unixName =
        reinterpret_cast<UnixNameFn>(reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("KERNEL32.DLL"), "wine_get_unix_file_name")));
    if (!unixName) return "";
    wchar_t wide[MAX_PATH];
    if (!MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH)) return "";
    char* name = unixName(wide);
    if (!name) return "";
    std::string u = name;
    HeapFree(GetProcessHeap(), 0, name);
    return u;
}

// A file's first bytes (at most limit); false when it cannot be opened.
bool readStart(const std::string& path, std::size_t limit, std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[4096];
    std::size_t n;
    text.clear();
    while (text.size() < limit && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return true;
}

// A variable of the host's own environment, as Wine's process got it: Wine
// keeps PATH and HOME from the Windows programs, the process's record on
// the host has them.
std::string hostEnvironmentValue(std::string_view name) {
    std::string all;
    if (!readStart("Z:\\proc\\self\\environ", 1 << 20, all)) return "";
    for (const std::string& v : splitAt(all, '\0'))
        if (v.size() > name.size() && v.starts_with(name) && v[name.size()] == '=') return v.substr(name.size() + 1);
    return "";
}

// The Windows environment first (the XDG variables Wine passes on, or a
// program's own), the host's where it has none.
std::string environmentValue(std::string_view name) {
    char buffer[4096];
    DWORD n = GetEnvironmentVariableA(std::string(name).c_str(), buffer, sizeof buffer);
    if (n > 0 && n < sizeof buffer) return std::string(buffer, n);
    return hostEnvironmentValue(name);
}

std::string hostSearchFolders() {
    std::string path = hostEnvironmentValue("PATH");
    return path.empty() ? "/usr/local/bin:/usr/bin:/bin" : path;
}

// A program name's full host path along the host's PATH, each folder seen
// through Z:; "" when none holds it.
std::string locateHostProgram(const std::string& name) {
    if (name.starts_with('/')) return isFile(zDrivePath(name)) ? name : "";
    if (name.empty() || name.find('/') != std::string::npos) return "";
    for (const std::string& folder : splitAt(hostSearchFolders(), ':'))
        if (folder.starts_with('/') && isFile(zDrivePath(folder + "/" + name))) return folder + "/" + name;
    return "";
}

// The desktop entries' host files through Z:.
DesktopHost zDriveDesktopHost() {
    DesktopHost host;
    host.environment = environmentValue;
    host.list = [](const std::string& dir, std::vector<std::pair<std::string, bool>>& out) {
        std::vector<DirEntry> entries;
        if (!listDirectory(zDrivePath(dir) + "\\", entries)) return false;
        for (const DirEntry& e : entries) out.emplace_back(e.name, e.directory);
        return true;
    };
    host.read = [](const std::string& path, std::string& text) { return readStart(zDrivePath(path), 1 << 16, text); };
    host.executable = [](const std::string& program) { return !locateHostProgram(program).empty(); };
    return host;
}

bool hardDrive(char letter) {
    char root[4] = {letter, ':', '\\', '\0'};
    UINT type = GetDriveTypeA(root);
    return type == DRIVE_FIXED || type == DRIVE_REMOTE;
}

}  // namespace

// ---- Colours ------------------------------------------------------------------

void setColors(bool forEditor) {
    BusyScope busy;
    unit.placeAtBottom = true;
    std::uint8_t savedText = unit.textColor, savedBack = unit.backgroundColor;
    if (forEditor) {
        unit.dialogText = "Set colors for menu editor";
        colorBox = {savedText, savedBack};
    } else {
        unit.dialogText = "Set colors to display on menu box";
        int t = colorLetterIndex(settingAtPos(posShellTextColor));
        int b = colorLetterIndex(settingAtPos(posShellBackColor));
        colorBox = {t < 0 ? 16 : t, b < 0 ? 16 : b};
    }
    INT_PTR ok = modalDialog(editorWindow.instance, "COLOR", colorProc);
    unit.dialogText.clear();
    if (ok == 1) {
        int textPos = forEditor ? posEditorTextColor : posShellTextColor;
        putSettingAt(textPos, colorLetter(colorBox.text));
        putSettingAt(textPos + 1, colorLetter(colorBox.background));
        editor.menuChanged = true;
    }
    if (ok != 1 || !forEditor) {
        unit.textColor = savedText;
        unit.backgroundColor = savedBack;
    }
    updateBackground();
}

// ---- Fonts --------------------------------------------------------------------

bool otherFontsAvailable() { return chooseFontProc() != nullptr; }

void applyFont() {
    SendDlgItemMessageA(winUnit.mainWindow, IDC_NAME, WM_SETFONT, reinterpret_cast<WPARAM>(itemFont()), TRUE);
    storeItem();
    showItem();
    updateCheckmarks();
    editor.menuChanged = true;
}

void setStockFont(int choice) {
    unit.fontChoice = static_cast<std::uint8_t>(choice);
    editor.secondLine = lineWithStockFont(editor.secondLine.view(), choice);
    replaceCustomFont(nullptr);
    applyFont();
}

void chooseOtherFont() {
    ChooseFontFn choose = chooseFontProc();
    if (!choose) return;
    setBusyCursor(true);
    LOGFONTA lf = {};
    CHOOSEFONTA cf = {};
    cf.Flags = CF_SCREENFONTS | CF_LIMITSIZE;
    if (editor.secondLine.size() > static_cast<std::size_t>(fontFieldStart)) {
        FontField stored = readFontField(editor.secondLine.view());
        if (stored.custom) {
            lf = logFontFrom(stored);
            lf.lfHeight = static_cast<std::int16_t>(stored.height);
            cf.Flags |= CF_INITTOLOGFONTSTRUCT;
        }
    }
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = winUnit.mainWindow;
    cf.lpLogFont = &lf;
    cf.nSizeMin = 5;
    cf.nSizeMax = unit.screenWidth / 20;
    cf.nFontType = SCREEN_FONTTYPE;
    BOOL chosen;
    {
        BusyScope busy;
        chosen = choose(&cf);
    }
    setBusyCursor(false);
    if (!chosen) return;
    setBusyCursor(true);
    FontField f = fieldFrom(lf);
    editor.secondLine = lineWithCustomFont(editor.secondLine.view(), f);
    // The stored height is the one chosen; the Name field shows it no taller than it fits.
    LOGFONTA shown = logFontFrom(f);
    replaceCustomFont(CreateFontIndirectA(&shown));
    applyFont();
    setBusyCursor(false);
}

void readStoredFont() {
    unit.fontChoice = 1;
    if (editor.secondLine.size() > static_cast<std::size_t>(secondLineFixedLength)) {
        FontField f = readFontField(editor.secondLine.view());
        if (!f.custom) {
            unit.fontChoice = static_cast<std::uint8_t>(f.stockFont);
        } else {
            unit.fontChoice = 6;
            LOGFONTA lf = logFontFrom(f);
            replaceCustomFont(CreateFontIndirectA(&lf));
        }
    }
    if (unit.fontChoice != 6) replaceCustomFont(nullptr);
}

// ---- Files as items -------------------------------------------------------------

bool addFileAsItem() {
    std::string path = unit.dialogText.str();
    if (path.empty()) return false;
    if (editor.itemCount >= maxMenuItems) {
        menuFullMessage();
        return false;
    }
    std::string extension = fileExtension(path);
    std::string prefix;
    if (!isProgramExtension(extension)) {
        prefix = associatedPrefix(path, extension);
        if (prefix.empty()) {
            showMessage(notAProgramMessage(path));
            return false;
        }
    }
    // A path with blanks is quoted; one an item cannot carry is refused.
    std::string commands;
    ProgramItemFit fit = programItemCommands(prefix, path, commands);
    if (fit != ProgramItemFit::fits) {
        showMessage(notAnItemMessage(path, fit));
        return false;
    }
    storeItem();
    editor.currentItem = editor.itemCount + 1;
    showItem();
    setFieldText(IDC_COMMANDS, commands);
    setFieldText(IDC_PASSWORD, "");
    setFieldText(IDC_NAME, ItemName(nameFromCommands(path)).view());
    editor.menuChanged = true;
    focusField();
    return true;
}

// ---- The walks ------------------------------------------------------------------

bool listDirectory(const std::string& dir, std::vector<DirEntry>& entries) {
    if (dir.size() + 1 >= MAX_PATH) return false;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir + "*.*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return false;
    do {
        DirEntry e;
        e.name = found.cFileName;
        e.directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        e.hidden = (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
        e.link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        entries.push_back(e);
    } while (FindNextFileA(h, &found));
    FindClose(h);
    return true;
}

bool pseudoFolder(const std::string& dir) {
    // Under Wine a drive can be the Unix root: its kernel and device file
    // systems are not folders of programs.
    std::string u = unixNameOf(dir);
    while (u.size() > 1 && u.back() == '/') u.pop_back();
    for (const char* skip : {"/proc", "/sys", "/dev", "/run"})
        if (u == skip) return true;
    return false;
}

bool hostProgramsVisible() { return unixNameOf("Z:\\") == "/" && driveExists('Z'); }

namespace {

// The creation's frame: the prompts question, the save question, the menu
// cleared, then build() over the walk's questions and the menu filled.
void runCreation(const std::string& caption, const std::function<CreatedMenu(CreateWalk&)>& build) {
    BusyScope busy;
    int answer = messageBox("Do you want to be prompted on whether each program should be included?", caption,
                            MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    bool prompts = answer == IDYES;
    if (!askSaveChanges(SaveReason::load)) return;
    editor.menuChanged = true;
    SetWindowTextA(winUnit.mainWindow, std::string(searchingMessage).c_str());
    clearItems();
    editor.menuName.clear();
    void* check = std::malloc(4);
    if (!check) {
        showMessage("There's too little memory to do this.  Try closing some programs.");
        return;
    }
    CreateWalk walk;
    if (prompts)
        walk.ask = [](const std::string& name) {
            setBusyCursor(false);
            int include = messageBox("Include file?\n\r\n\rCANCEL = no more prompts", name, MB_YESNOCANCEL | MB_SYSTEMMODAL);
            setBusyCursor(true);
            return include == IDNO ? IncludeAnswer::no : include == IDCANCEL ? IncludeAnswer::yesToAll : IncludeAnswer::yes;
        };
    // A close asked for at a question: the walk ends, what was found stays.
    walk.stop = [] { return editor.closePending; };
    walk.added = [](int count) { SetWindowTextA(winUnit.mainWindow, ("Item " + intToText(count) + " added").c_str()); };
    setBusyCursor(true);
    CreatedMenu created = build(walk);
    EditorItems& it = *editor.items;
    int count = 0;
    for (const FixedMenuItem& item : created.items) {
        ++count;
        it.names[count] = item.name;
        it.commands[count] = item.commands;
        it.passwords[count].clear();
    }
    bool limitReached = created.limitReached;
    std::free(check);
    if (limitReached) showMessage(limitMessage());
    if (!created.leftOut.empty()) {
        std::string report = std::string(leftOutHeading) + ":\r\n";
        for (const std::string& line : leftOutReport(created.leftOut, 12, 70)) report += "\r\n" + line;
        showMessage(report);
    }
    setBusyCursor(true);
    editor.itemCount = count;
    sortItems();
    editor.currentItem = editor.itemCount;
    showItem();
    focusField();
    SetWindowTextA(winUnit.mainWindow, "Editing untitled ZEL menu");
    editor.menuName.clear();
    setBusyCursor(false);
}

}  // namespace

void createMenu(ProgramKind kind) {
    runCreation("Create menu for all " + std::string(kindWords(kind)) + " programs", [kind](CreateWalk& walk) {
        walk.kind = kind;
        for (char d = 'A'; d <= 'Z'; ++d)
            if (driveExists(d) && hardDrive(d)) walk.drives += d;
        walk.list = listDirectory;
        walk.reader = stdioProgramReader;
        walk.skip = pseudoFolder;
        return createProgramMenu(walk);
    });
}

void createHostProgramMenu() {
    runCreation("Create menu of the programs of this computer", [](CreateWalk& walk) {
        DesktopPrograms found = collectDesktopPrograms(zDriveDesktopHost(), unixStartCommandsFor(locateHostProgram));
        return createDesktopMenu(found, walk);
    });
}

void findFile() {
    BusyScope busy;
    unit.placeAtBottom = true;
    editor.editLimit = 79;
    unit.dialogText = "Enter filename -- wildcards are OK.";
    modalDialog(editorWindow.instance, "FIND", findProc);
    unit.dialogText.clear();
}

}  // namespace zelwedit
