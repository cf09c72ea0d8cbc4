/*
 * Turns the bytes of a menu file into calls on a sink, turns an item table back into such bytes,
 * and puts items in order. feed() cuts the bytes into lines and endLine() sorts each line into its
 * part of the menu by nothing but the running line count. finish() has to come last, since it
 * closes an open line, fills in what the file lacks and works out the counts. fieldsAreLines() is
 * the check to make before menuFileBytes(), which writes the fields as they are. sortItems()
 * repeats a sort and a naming step until the last item can stay.
 */
#include "common/menu_io.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace menulib {

// ---- Reading ----------------------------------------------------------------

std::size_t MenuReader::widthOfLine() const {
    // lines_ counts the lines already ended, so it is also the 0-based index of the line being
    // read. With lines_ at 6, (6 - 2) % 3 is 1 and the line holds commands.
    if (lines_ < 2) return menuLineWidth;
    switch ((lines_ - 2) % 3) {
    case 0: return itemNameWidth;
    case 1: return itemCommandsWidth;
    default: return itemPasswordWidth;
    }
}

void MenuReader::endLine() {
    lineStarted_ = false;
    const long at = lines_++;
    if (at == 0) {
        oldFormat_ = isOldFormat(line_);
        sink_.settingsLine(line_);
    } else if (at == 1) {
        sink_.secondLine(line_);
    } else {
        switch ((at - 2) % 3) {
        case 0:
            ++items_;
            name_ = line_;
            commands_.clear();
            // Blank-named items count when a named one follows, but not at the end: the names A,
            // blank, B, blank leave lastNamed_ at 3.
            if (!isBlankName(name_)) lastNamed_ = items_;
            break;
        case 1: commands_ = line_; break;
        default:
            // Items past the maximum are counted but not passed on, so finish() can still tell how
            // many were left out.
            if (items_ <= maxMenuItems) sink_.item(static_cast<int>(items_), name_, commands_, line_);
            break;
        }
    }
    line_.clear();
}

void MenuReader::feed(std::string_view bytes) {
    for (char c : bytes) {
        // The flag outlives the call: a CR that ends one piece and an LF that begins the next are
        // still one line end.
        if (afterCr_) {
            afterCr_ = false;
            if (c == '\n') continue;
        }
        if (c == '\r' || c == '\n') {
            afterCr_ = c == '\r';
            endLine();
            continue;
        }
        lineStarted_ = true;
        if (line_.size() < widthOfLine()) line_ += c;
    }
}

MenuRead MenuReader::finish() {
    // A last line without CR or LF still counts; after a final line end nothing is open, so no
    // extra empty line arises.
    if (lineStarted_) endLine();
    // A file without them reads as one with the two lines empty.
    while (lines_ < 2) endLine();
    // An item cut short by the end of the file has empty lines for the rest.
    if (lines_ >= 2 && (lines_ - 2) % 3 != 0) {
        // Remainder 1 means that only the name was read; with 2 the commands were read too and
        // must stay.
        if ((lines_ - 2) % 3 == 1) commands_.clear();
        line_.clear();
        if (items_ <= maxMenuItems) sink_.item(static_cast<int>(items_), name_, commands_, line_);
    }
    MenuRead read;
    read.oldFormat = oldFormat_;
    // When item 503 is the last named one, itemCount is 500 and leftOut is 3.
    read.itemCount = static_cast<int>(std::min<long>(lastNamed_, maxMenuItems));
    read.leftOut = static_cast<int>(std::max<long>(0, lastNamed_ - maxMenuItems));
    read.itemsRead = static_cast<int>(std::min<long>(items_, maxMenuItems));
    return read;
}

MenuRead readMenuBytes(std::string_view bytes, MenuSink& sink) {
    MenuReader reader(sink);
    reader.feed(bytes);
    return reader.finish();
}

std::optional<MenuRead> readMenuPath(const char* path, MenuSink& sink) {
    // Binary mode, because text mode on Windows would translate CR LF and stop at a chr(26).
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return std::nullopt;
    MenuReader reader(sink);
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) reader.feed(std::string_view(buffer, got));
    std::fclose(f);
    return reader.finish();
}

// ---- Writing ----------------------------------------------------------------

std::string menuFileBytes(std::string_view settingsLine, std::string_view secondLine, const ItemTable& items) {
    std::string text;
    text.reserve(settingsLine.size() + secondLine.size() + static_cast<std::size_t>(items.count()) * 100 + 8);
    auto line = [&text](std::string_view s) {
        text += s;
        text += "\r\n";
    };
    line(settingsLine);
    line(secondLine);
    for (int i = 1; i <= items.count(); ++i) {
        line(items.name(i));
        line(items.commands(i));
        line(items.password(i));
    }
    return text;
}

bool fieldsAreLines(std::string_view settingsLine, std::string_view secondLine, const ItemTable& items) {
    if (holdsLineBreak(settingsLine) || holdsLineBreak(secondLine)) return false;
    for (int i = 1; i <= items.count(); ++i)
        if (holdsLineBreak(items.name(i)) || holdsLineBreak(items.commands(i)) || holdsLineBreak(items.password(i)))
            return false;
    return true;
}

// ---- Sorting ----------------------------------------------------------------

namespace {

// An empty name sorts as chr(255), after every name but those that begin
// with it: all of them end up last, and go.
bool goesAtTheEnd(std::string_view name) { return name.empty() || name[0] == emptyNameKey; }

int sortOnce(ItemTable& items, int current) {
    const int count = items.count();
    if (count > 1) {
        std::vector<int> order(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) order[static_cast<std::size_t>(k)] = k + 1;
        std::stable_sort(order.begin(), order.end(),
                         [&items](int a, int b) { return compareItemNames(items.name(a), items.name(b)) < 0; });
        // Exchanges that bring item order[k] to place k + 1.
        std::vector<int> at(static_cast<std::size_t>(count) + 1), where(static_cast<std::size_t>(count) + 1);
        for (int k = 1; k <= count; ++k) at[static_cast<std::size_t>(k)] = where[static_cast<std::size_t>(k)] = k;
        int currentPlace = current;
        // Places before this one are final. at gives the old number of the item now in a place,
        // where is its inverse, and both must follow each exchange. Names C, A, B give the order
        // 2, 3, 1: exchanging 1 and 2 makes A, C, B, then 2 and 3 makes A, B, C.
        for (int place = 1; place <= count; ++place) {
            int wanted = order[static_cast<std::size_t>(place - 1)];
            int from = where[static_cast<std::size_t>(wanted)];
            if (from == place) continue;
            int displaced = at[static_cast<std::size_t>(place)];
            items.exchange(place, from);
            at[static_cast<std::size_t>(place)] = wanted;
            where[static_cast<std::size_t>(wanted)] = place;
            at[static_cast<std::size_t>(from)] = displaced;
            where[static_cast<std::size_t>(displaced)] = from;
            if (currentPlace == place) currentPlace = from;
            else if (currentPlace == from) currentPlace = place;
        }
        current = currentPlace;
    }
    // Such names sort last, so dropping from the end finds all of them without moving another
    // item.
    while (items.count() > 0 && goesAtTheEnd(items.name(items.count()))) {
        if (current == items.count()) current = 0;
        items.dropLast();
    }
    return current;
}

// True when the last item got a name (the order may have to change).
bool nameLastBlankItem(ItemTable& items, int& current) {
    while (items.count() > 0 && isBlankName(items.name(items.count()))) {
        std::string name = nameForLastBlankItem(items.commands(items.count()));
        if (!name.empty()) {
            items.setName(items.count(), name);
            return true;
        }
        if (current == items.count()) current = 0;
        items.dropLast();
    }
    return false;
}

}  // namespace

int sortItems(ItemTable& items, int current) {
    if (current < 1 || current > items.count()) current = 0;
    // A new name such as WP.EXE may belong further up, so the items are sorted again, which can
    // leave another blank name last. Each further round has turned one blank name into a real one,
    // so the loop ends.
    do current = sortOnce(items, current);
    while (nameLastBlankItem(items, current));
    return current;
}

}  // namespace menulib
