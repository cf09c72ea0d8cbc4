// The shell's list: loading a menu into it, its font, colours and widths,
// the caption, and the About box.
#include <windows.h>

#include <string>
#include "common/menu_messages.h"
#include "wincommon/common_unit.h"
#include "wincommon/win_unit.h"
#include "winshell/shell.h"
#include "winshell/shell_menu.h"

namespace zelw {

using namespace wincommon;
using namespace menulib;

namespace {

int textWidth(HDC dc, std::string_view text) {
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

Box boxOf(const RECT& r) { return Box{r.left, r.top, r.right, r.bottom}; }

void moveTo(const Box& b) { MoveWindow(winUnit.mainWindow, b.left, b.top, b.width(), b.height(), TRUE); }

// The font of the menu file, made current; the font it replaces is returned
// to be deleted once the list no longer uses it.
HFONT takeFont(const FontField& font) {
    HFONT retired = nullptr;
    if (font.custom) {
        unit.fontChoice = 6;
        std::string face = font.faceName.substr(0, LF_FACESIZE - 1);
        HFONT made = CreateFontA(font.height, font.width, font.escapement, font.orientation, font.weight,
                                 static_cast<DWORD>(font.italic), static_cast<DWORD>(font.underline),
                                 static_cast<DWORD>(font.strikeOut), static_cast<DWORD>(font.charSet),
                                 static_cast<DWORD>(font.outPrecision), static_cast<DWORD>(font.clipPrecision),
                                 static_cast<DWORD>(font.quality), static_cast<DWORD>(font.pitchAndFamily),
                                 face.c_str());
        retired = winUnit.customFont;
        winUnit.customFont = made;
    } else {
        unit.fontChoice = static_cast<std::uint8_t>(font.stockFont);
        retired = winUnit.customFont;
        winUnit.customFont = nullptr;
    }
    return retired;
}

INT_PTR CALLBACK aboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return !dialogBase(dialog, message, wParam, lParam);
}

}  // namespace

std::string listLine(int index) {
    LRESULT length = SendMessageA(shell.list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR || length < 0) return std::string();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    LRESULT got = SendMessageA(shell.list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(got == LB_ERR ? 0 : static_cast<std::size_t>(got));
    return text;
}

bool customBackground() { return unit.backgroundColor != defaultColorIndex && winUnit.backgroundBrush; }

LRESULT listColors(HDC dc) {
    SetBkColor(dc, winUnit.colorTable[unit.backgroundColor & 15]);
    if (unit.textColor != defaultColorIndex) SetTextColor(dc, winUnit.colorTable[unit.textColor & 15]);
    return reinterpret_cast<LRESULT>(winUnit.backgroundBrush);
}

void menuCaption() {
    std::string caption = "ZEL -- " + shell.shellMenuName.str();
    if (caption.size() > 20) caption.resize(20);
    SetWindowTextA(winUnit.mainWindow, caption.c_str());
}

int updateCaption() {
    int index = static_cast<int>(SendMessageA(shell.list, LB_GETCURSEL, 0, 0));
    if (index < 0) index = -1;
    if (!shell.listShowing && index >= 0) {
        std::string name = listLine(index);
        std::size_t first = name.find_first_not_of(' ');
        name.erase(0, first == std::string::npos ? name.size() : first);
        if (!name.empty()) CharLowerBuffA(name.data(), static_cast<DWORD>(name.size()));
        SetWindowTextA(winUnit.mainWindow, name.c_str());
    }
    shell.currentItem = index + 1;
    notifyEditorItem();
    return index;
}

void loadShellMenu(MenuLoad how) {
    HWND main = winUnit.mainWindow;
    SetCursor(shell.busyCursor);
    if (shell.listShowing) menuCaption();
    SendMessageA(shell.list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(shell.list, LB_RESETCONTENT, 0, 0);
    shell.confirmMode = ' ';
    shell.afterLaunch = '0';

    // A menu that cannot be read shows "Empty menu" in the system colours,
    // in a window as wide as an empty menu's.
    unit.textColor = defaultColorIndex;
    unit.backgroundColor = defaultColorIndex;
    std::string path = unit.homeDir.str() + shell.shellMenuName.str() + ".ZEL";
    readShellMenu(path.c_str());
    int oldBig = shell.bigWidth;
    HFONT retired = nullptr;
    if (shellMenu.opened) {
        shell.confirmMode = shellMenu.confirmMode;
        shell.afterLaunch = shellMenu.afterLaunch;
        unit.textColor = shellMenu.textColor;
        unit.backgroundColor = shellMenu.backgroundColor;
        retired = takeFont(shellMenu.font);
    }
    readMetrics();

    HDC dc = GetDC(main);
    HGDIOBJ before = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    // Measured first, so that the Big width never falls below it.
    shell.menuBarWidth = textWidth(dc, "=File==Size==Help=====");
    int equals = textWidth(dc, std::string(28, '='));
    SelectObject(dc, itemFont());
    int widest = 0;
    int names = shellMenu.opened ? shellMenu.nameCount : 0;
    for (int i = 0; i < names; ++i) {
        const Text& name = shellMenu.names[i];
        int w = textWidth(dc, name.view());
        if (w > widest) widest = w;
        std::string line(name.view());
        SendMessageA(shell.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    SelectObject(dc, before);
    ReleaseDC(main, dc);
    shell.titlebarWidth = titlebarWidthFrom(shell.metrics, equals);
    shell.bigWidth = bigWidthFrom(shell.metrics, widest, shell.menuBarWidth, shell.titlebarWidth,
                                  GetSystemMetrics(SM_CYVTHUMB));

    if (itemStore.itemCount > 0) updateBackground();
    if (SendMessageA(shell.list, LB_GETCOUNT, 0, 0) <= 0)
        SendMessageA(shell.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Empty menu"));
    SendMessageA(shell.list, LB_SETCURSEL, static_cast<WPARAM>(shell.currentItem - 1), 0);
    SendMessageA(shell.list, WM_SETFONT, reinterpret_cast<WPARAM>(itemFont()), FALSE);
    if (retired) DeleteObject(retired);
    SendMessageA(shell.list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(shell.list, nullptr, TRUE);

    if (how == MenuLoad::startUp) {
        shell.lastTitleTildes = 0;
        SetCursor(shell.arrowCursor);
        return;
    }
    const ScreenMetrics& m = shell.metrics;
    RECT r;
    GetWindowRect(main, &r);
    Box now = boxOf(r);
    if (!IsIconic(main) && isBigPlacement(m, now, oldBig)) {
        applyBig(false);
    } else if (shell.listShowing && !IsIconic(main) && now.width() != shell.bigWidth) {
        moveTo(recentred(m, now, shell.bigWidth));
    }
    if (editorOpen() && shell.listShowing && !IsIconic(main)) {
        RECT e;
        GetWindowRect(shell.editorWindow, &e);
        if (editorAtTop(e.top)) moveTo(belowEditor(m, e.bottom, shell.bigWidth));
    }

    if (IsIconic(main)) updateCaption();
    else resizeToWindow();
    shell.lastTitleTildes = 0;
    SetCursor(shell.arrowCursor);
    // At start-up the window shows first.
    if (how != MenuLoad::startUp) tellItemsLeftOut();
}

void tellItemsLeftOut() {
    if (shellMenu.opened && shellMenu.leftOut > 0) showMessage(menulib::itemsLeftOutMessage(shellMenu.leftOut));
}

void showAbout() {
    if (shell.aboutOpen) return;
    shell.aboutOpen = true;
    modalDialog(shell.instance, "ABOUT", aboutProc);
    shell.aboutOpen = false;
}

}  // namespace zelw
