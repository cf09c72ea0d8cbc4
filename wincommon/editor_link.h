// The commands the shell and the editor post to each other's main window,
// and the way a menu name travels in two of them: blank-padded to 8
// characters, four per 32-bit parameter, the first in the lowest byte.
#pragma once
#include <cstdint>
#include <string_view>
#include "common/short_string.h"

namespace wincommon {

enum class EditorLinkCommand : int {
    toEditorMenuFirstHalf = 701,
    toEditorMenuSecondHalf = 702,
    toEditorItem = 703,
    toEditorShellClosing = 109,
    toShellSelectItem = 795,
    toShellReloadItem = 796,
    toShellMenuFirstHalf = 797,
    toShellMenuSecondHalf = 798,
    toShellEditorStarted = 799,
    toShellAbout = 999,
};

// The command id as it travels in WM_COMMAND.
constexpr int linkId(EditorLinkCommand c) { return static_cast<int>(c); }
// True for the ids the editor sends the shell about itself, its menu and
// its items (toShellSelectItem up to toShellEditorStarted).
bool editorToShell(int id, EditorLinkCommand& command);

// Characters 1-4 (half 0) or 5-8 (half 1) of the name padded to 8.
std::uint32_t packMenuNameHalf(std::string_view name, int half);
// Puts the four bytes of value into name[4*half .. 4*half+3].
void unpackMenuNameHalf(std::uint32_t value, int half, char name[8]);

}  // namespace wincommon
