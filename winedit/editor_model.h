// The menu editor's items and state, and everything it does to them that
// needs no window: loading, saving, sorting, paging, the settings it keeps
// for the shell, the edit password, pruning. Portable: the native tests run
// it; editor_*_win32.cpp puts it on the screen.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>
#include "common/menu_format.h"
#include "common/menu_save.h"
#include "common/short_string.h"
#include "wincommon/text_helpers.h"

namespace zelwedit {

using ItemName = menulib::ShortString<menulib::itemNameWidth>;
using ItemCommands = menulib::ShortString<menulib::itemCommandsWidth>;
using ItemPassword = menulib::ShortString<menulib::itemPasswordWidth>;
using MenuFileName = menulib::ShortString<12>;

// Slot 0 unused; 1..500 items; itemCount + 1 the new item; 501 the sort's
// scratch slot.
constexpr int itemSlots = menulib::maxMenuItems + 1;
struct EditorItems {
    ItemName names[itemSlots + 1];
    ItemCommands commands[itemSlots + 1];
    ItemPassword passwords[itemSlots + 1];
};

// What the three edit fields hold.
struct ItemFields {
    ItemName name;
    ItemCommands commands;
    ItemPassword password;
};

enum class EditField : std::uint8_t { name = 1, password = 2, commands = 3 };

// A request of the shell's that came while the editor was busy, answered
// once it is idle again.
enum class ShellRequestKind : std::uint8_t { openMenu, showItem };
struct ShellRequest {
    ShellRequestKind kind = ShellRequestKind::showItem;
    std::string menu;   // openMenu: the name, without ".ZEL"
    int item = 0;       // showItem
};

struct EditorState {
    EditorItems* items = nullptr;   // taken once at start-up
    MenuFileName menuName;          // "MAINMENU.ZEL"; empty for an untitled menu
    int itemCount = 0;
    int currentItem = 1;
    EditField currentField = EditField::name;
    int helpField = 0;              // field whose help is shown, 0 = none yet
    bool menuChanged = false;
    int leftOutItems = 0;           // items of the file after the 500th: a save drops them
    MenuFileName leftOutFile;       // the file they are in
    bool storing = false;
    bool closing = false;           // going: the save question was answered, or is not to come
    bool ready = false;             // may act on the shell's requests: no operation or box of ours is under way
    int busyDepth = 1;              // operations and boxes under way; start-up counts as one
    bool closePending = false;      // a close that came while busy, done once idle
    std::vector<ShellRequest> pendingRequests;
    int editLimit = 8;
    wincommon::Text settingsLine;
    wincommon::Text secondLine;
    char shellMenuName[12] = {};    // assembled from 701 and 702
    menulib::FileStamp loadedFile;           // the menu's file as loaded or last saved
    MenuFileName loadedFileName;    // whose file that is ("MAINMENU.ZEL")
};
extern EditorState editor;

bool allocateItems();
void freeItems();
// Back to the state before start-up (the items freed).
void resetEditor();
void clearItems();

// ---- Busy and idle -------------------------------------------------------------

// An operation or a box under way: ready is off while any scope lives, so
// the shell's requests and a close wait for the editor to be idle.
void enterBusy();
// True when the editor has become idle.
bool leaveBusy();
class BusyScope {
public:
    BusyScope() { enterBusy(); }
    ~BusyScope() { leaveBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};
// Something waits for the editor to be idle: queued requests or a close.
bool workPending();
// A menu request drops the requests queued before it.
void queueRequest(ShellRequest request);
// The first queued request, taken off the queue; false when there is none.
bool takeRequest(ShellRequest& request);

// ---- Items ------------------------------------------------------------------

// The fields taken into slot currentItem when they differ from it (trailing
// blanks do not count); a changed new item becomes an item. True when
// something was stored.
bool storeFields(const ItemFields& fields);
ItemFields slotFields(int slot);
// currentItem put back into 1..500.
void keepCurrentInRange();

// The slot the shell's request for item n shows: n, or the new item
// (itemCount + 1) for any n past it, so that what is typed there is kept.
int requestedSlot(int n);
// False (nothing changes) when the menu already has 500 items.
bool moveToNewItem();
void moveAfterDelete();
void movePrevious();
void moveNext();
// The next item after currentItem whose name starts with c; 0 for none.
int itemStartingWith(char c);

EditField nextField(EditField f);
EditField previousField(EditField f);

// ---- The menu file ----------------------------------------------------------

// "MAINMENU" of "MAINMENU.ZEL"; the whole name when it has no ".".
std::string menuTitle();
// The first command-line argument as the menu file to edit.
MenuFileName menuFileFromArgument(std::string_view argument);

// Reads the file into the items and the two lines (steps of a load that need
// no window). False when it could not be opened: the menu is then empty and
// the two lines keep what they held.
bool readMenuFile(const std::string& path);
// True when a save would write fewer items over the file than it has (a
// menu of more than 500 items): the user is asked first.
bool saveShortensFile();
// Sorts by name, dropping deleted (unnamed) items; currentItem follows its item.
void sortItems();
// The file's lines: settings, second line, three per item; CR LF each.
// Empty when a line would hold CR or LF (the writer then writes nothing).
std::string menuFileText();
// Saves menuFileText() as editor.menuName by the one save rule through host
// (the file of that name); a menu loaded under another name counts as no
// file known. checkLoaded false: the user already agreed to replace it.
menulib::SaveResult writeMenuFile(menulib::SaveHost& host, menulib::ConflictAsk ask, void* context, bool checkLoaded = true);

// The message that refuses a save-as answer by the one name rule
// (menulib::checkMenuName); "" for a name that can be used.
std::string saveAsRefusal(std::string_view answer);
// Whether the Open box lists a file of the menu folder: only a name the rule
// takes as it is, so the name chosen opens exactly that file.
bool listedInOpen(std::string_view fileName);

// ---- Settings for the shell ---------------------------------------------------

char settingAtPos(int pos);
void putSettingAt(int pos, char c);
// Commands 299 and 300: ask first, or just run. True when it changed.
bool setPromptBeforeRun(bool ask);
// Commands 320-322: '0' leave alone, '1' icon, '2' title bar.
void setAfterRun(char value);
// Position 39 read as '0' when blank (not a change).
char afterRunSetting();

// ---- Edit password ------------------------------------------------------------

std::string requiredEditPassword();
bool passwordMatches(std::string_view typed);
// The answer of the set-password box; "NONE" removes it. True when changed.
bool setEditPassword(std::string_view answer);

// ---- Pruning ------------------------------------------------------------------

// True when the item's commands name a program, drive or folder that is
// not there (checked from homeDir; the commands are not changed).
bool itemIsBad(std::string_view commands);
struct PruneResult {
    int marked = 0;
    int first = 0;
};
// Marks every bad item with "\" in front of its name; progress(j, bad)
// after each item.
PruneResult markBadItems(void (*progress)(int item, bool bad) = nullptr);
std::string pruneMessage(int marked);

}  // namespace zelwedit
