// Reading and writing menu files, and the item order: the one reader, writer
// and sort of all three programs. Each program keeps its items its own way
// and lets these routines at them through ItemTable (sort, writer) and
// MenuSink (reader). Portable standard C++ only.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include "common/menu_format.h"

namespace menulib {

// Line 1 and line 2 are kept up to this many characters.
constexpr int menuLineWidth = 255;

// Where the reader puts what it reads: line 1 and line 2 always (empty when
// the file lacks them), then the items. Item lines arrive cut to their
// widths (32, 128, 8), every byte as it is; only items 1..500 arrive.
class MenuSink {
public:
    virtual void settingsLine(std::string_view line) = 0;
    virtual void secondLine(std::string_view line) = 0;
    virtual void item(int n, std::string_view name, std::string_view commands, std::string_view password) = 0;

protected:
    ~MenuSink() = default;
};

// What a whole file came to.
struct MenuRead {
    bool oldFormat = false;
    // The items the menu has: at most 500, the blank-named ones at the end of
    // the file dropped. Items above it that reached the sink do not count.
    int itemCount = 0;
    // The items that reached the sink (at most 500), the blank-named ones at
    // the end included: an old menu is sorted over all of them, so that an
    // item that runs something keeps a name (see sortItems).
    int itemsRead = 0;
    // Items of the file after the 500th (blank-named ones at its end not
    // counted): a save writes a shorter file.
    int leftOut = 0;
};

// Splits bytes into lines (ended by CR LF, LF or CR) and lines into the
// menu's parts. Bytes may come in pieces of any size.
class MenuReader {
public:
    explicit MenuReader(MenuSink& sink) : sink_(sink) {}
    void feed(std::string_view bytes);
    MenuRead finish();

private:
    void endLine();
    std::size_t widthOfLine() const;

    MenuSink& sink_;
    std::string line_;
    bool lineStarted_ = false;   // bytes of a line with no end yet
    bool afterCr_ = false;       // an LF now still belongs to the last line
    long lines_ = 0;             // lines ended so far
    std::string name_, commands_;
    long items_ = 0;             // items begun
    long lastNamed_ = 0;         // the last item whose name is not blank
    bool oldFormat_ = false;
};

MenuRead readMenuBytes(std::string_view bytes, MenuSink& sink);
// Reads a file through the standard library; nothing when it cannot be
// opened (the sink then got nothing).
std::optional<MenuRead> readMenuPath(const char* path, MenuSink& sink);

// Items 1..count() of one program's menu.
class ItemTable {
public:
    virtual int count() const = 0;
    virtual std::string_view name(int n) const = 0;
    virtual std::string_view commands(int n) const = 0;
    virtual std::string_view password(int n) const = 0;
    virtual void setName(int n, std::string_view name) = 0;
    // The two items change places, all three texts.
    virtual void exchange(int a, int b) = 0;
    // The last item goes (its texts emptied), count() one less.
    virtual void dropLast() = 0;

protected:
    ~ItemTable() = default;
};

// The menu file's bytes: line 1, line 2, three lines per item, CR LF each.
std::string menuFileBytes(std::string_view settingsLine, std::string_view secondLine, const ItemTable& items);
// No line holds CR or LF, which would move every later line of the file: a
// writer refuses the menu otherwise.
bool fieldsAreLines(std::string_view settingsLine, std::string_view secondLine, const ItemTable& items);

// Sorts by name (compareItemNames), keeping the order of equal names, so an
// unchanged sorted menu stays as it is. Items with empty names, and those
// whose names begin with chr(255) (the empty name's key), go. A blank
// (not empty) name left last would be dropped by the next read: such an
// item is named after its commands, or goes when it runs nothing. Returns
// where item `current` is now, 0 when it went.
int sortItems(ItemTable& items, int current);

}  // namespace menulib
