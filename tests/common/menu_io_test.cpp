#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>
#include "common/menu_io.h"

using namespace menulib;

namespace {

using Item = std::tuple<std::string, std::string, std::string>;

// What the reader hands over, as a program would keep it.
struct Collected final : MenuSink {
    // "unset" tells a line that was never handed over from one handed over empty.
    std::string line1 = "unset", line2 = "unset";
    std::vector<Item> items;
    void settingsLine(std::string_view l) override { line1 = l; }
    void secondLine(std::string_view l) override { line2 = l; }
    void item(int n, std::string_view name, std::string_view commands, std::string_view password) override {
        // The numbers must run from 1 without a gap, because a program may use them as places in
        // its own table.
        EXPECT_EQ(n, static_cast<int>(items.size()) + 1);
        items.emplace_back(name, commands, password);
    }
};

std::string menuOf(int count, const char* namePrefix = "Item ") {
    std::string text = "\"1\r\nline 2\r\n";
    for (int i = 1; i <= count; ++i) text += namePrefix + std::to_string(i) + "\r\nRUN\r\n\r\n";
    return text;
}

// Item numbers start at 1 and the vector at 0, hence the - 1 in the methods that take one. Nothing
// checks the range, so a call outside 1 to count() would be undefined.
struct Table final : ItemTable {
    std::vector<Item> items;
    int count() const override { return static_cast<int>(items.size()); }
    std::string_view name(int n) const override { return std::get<0>(items[n - 1]); }
    std::string_view commands(int n) const override { return std::get<1>(items[n - 1]); }
    std::string_view password(int n) const override { return std::get<2>(items[n - 1]); }
    void setName(int n, std::string_view s) override { std::get<0>(items[n - 1]) = s; }
    void exchange(int a, int b) override { std::swap(items[a - 1], items[b - 1]); }
    void dropLast() override { items.pop_back(); }
};

}  // namespace

TEST(MenuReader, GivesTheSameMenuWhateverPiecesTheBytesComeIn) {
    const std::string bytes = "\"1\r\rName\r\nCMD\nPW\r\r\n" + std::string(300, 'x') + "\n" + std::string(200, 'c') +
                              "\r\npassword9\r\nlast";
    Collected whole;
    MenuRead all = readMenuBytes(bytes, whole);
    // Pieces of one byte part the CR from its LF, so the reader has to remember the CR between
    // calls or it would count an extra empty line.
    for (std::size_t piece : {1u, 2u, 3u, 7u, 64u}) {
        Collected parts;
        MenuReader reader(parts);
        for (std::size_t at = 0; at < bytes.size(); at += piece) reader.feed(std::string_view(bytes).substr(at, piece));
        MenuRead got = reader.finish();
        EXPECT_EQ(parts.items, whole.items) << piece;
        EXPECT_EQ(parts.line2, whole.line2) << piece;
        EXPECT_EQ(got.itemCount, all.itemCount) << piece;
    }
    EXPECT_EQ(whole.line1, "\"1");
    EXPECT_EQ(whole.line2, "");
    // Cut to 32, 128 and 8; an item the file ends inside has empty lines for the rest.
    ASSERT_EQ(whole.items.size(), 3u);
    EXPECT_EQ(whole.items[0], Item("Name", "CMD", "PW"));
    // The lone CR, then CR LF: an empty name.
    EXPECT_EQ(whole.items[1], Item("", std::string(128, 'x'), std::string(8, 'c')));
    EXPECT_EQ(whole.items[2], Item(std::string("password9"), "last", ""));
    EXPECT_EQ(all.itemCount, 3);
}

TEST(MenuReader, CountsTheItemsLeftOutAndDropsBlankNamesAtTheEnd) {
    // itemsRead counts what the sink received; itemCount is less when blank names at the end are
    // dropped. The caller has to cut its own table to itemCount, as in the case with 5 read and 3
    // kept. Blank names beyond the 500th don't count as left out.
    struct Case { const char* what; std::string bytes; int itemCount, leftOut, itemsRead; };
    const Case cases[] = {
        {"empty file", "", 0, 0, 0},
        {"500", menuOf(500), 500, 0, 500},
        {"501", menuOf(501), 500, 1, 500},
        {"612", menuOf(612), 500, 112, 500},
        {"501 with blank names after", menuOf(501) + " \r\nX\r\n\r\n\r\n\r\n\r\n", 500, 1, 500},
        {"blank names at the end", menuOf(3) + "  \r\nRUN\r\n\r\n\r\n", 3, 0, 5},
        {"a blank name inside stays", menuOf(2) + " \r\n\r\n\r\nLast\r\n", 4, 0, 4},
    };
    for (const Case& c : cases) {
        Collected got;
        MenuRead read = readMenuBytes(c.bytes, got);
        EXPECT_EQ(read.itemCount, c.itemCount) << c.what;
        EXPECT_EQ(read.leftOut, c.leftOut) << c.what;
        EXPECT_EQ(read.itemsRead, c.itemsRead) << c.what;
        EXPECT_EQ(static_cast<int>(got.items.size()), c.itemsRead) << c.what;
        // Even an empty file hands over a settings line, an empty one.
        EXPECT_EQ(got.line1, c.bytes.empty() ? "" : "\"1") << c.what;
    }
}

TEST(MenuSort, KeepsTheOrderOfEqualNamesSoASortedMenuStaysAsItIs) {
    Table t;
    for (const char* name : {"Word", "word", "Apple", "WORD", "apple", "", "Zed", "\xFF" "x", "word"})
        t.items.emplace_back(name, std::string("run ") + name, "");
    t.items.emplace_back("Tools", "T", "");
    // The result is the new place of the item given. "WORD" follows two equal names, and Apple,
    // apple and Tools come before them, so 4 becomes 6. The empty name and the one beginning with
    // byte 255 are gone from the end.
    int current = sortItems(t, 4);   // "WORD"
    std::vector<std::string> names;
    for (const Item& i : t.items) names.push_back(std::get<0>(i));
    EXPECT_EQ(names, (std::vector<std::string>{"Apple", "apple", "Tools", "Word", "word", "WORD", "word", "Zed"}));
    EXPECT_EQ(current, 6);
    const std::vector<Item> sorted = t.items;
    sortItems(t, 1);
    EXPECT_EQ(t.items, sorted);
}

TEST(MenuSort, ABlankNameLeftLastIsNamedAfterItsCommandsOrGoes) {
    Table t;
    // Blanks sort first: only a menu of blank names (and empty ones) has one last.
    t.items = {{"  ", "~~ run me", ""}, {" ", "~ ~", ""}, {"", "x", ""}};
    // Item 3, the one followed, has an empty name and is dropped, so 0 comes back for no current
    // item. The name of two blanks is then last and becomes "run me", without the leading ~ and
    // blanks of its commands.
    EXPECT_EQ(sortItems(t, 3), 0);
    ASSERT_EQ(t.items.size(), 2u);
    EXPECT_EQ(std::get<0>(t.items[0]), " ");
    EXPECT_EQ(std::get<0>(t.items[1]), "run me");
    // Commands of nothing but ~ and blanks yield no name, so this item goes as well and the table
    // ends empty.
    t.items = {{"  ", "~ ~", ""}};
    EXPECT_EQ(sortItems(t, 1), 0);
    EXPECT_TRUE(t.items.empty());
}

TEST(MenuWriter, WritesTheLinesWithCrLf) {
    Table t;
    // The second item shows that empty fields still get their line ends. Leaving them out would
    // move the lines of any item after it.
    t.items = {{"A", "a", "p"}, {"", "", ""}};
    EXPECT_EQ(menuFileBytes("\"1", "two", t), "\"1\r\ntwo\r\nA\r\na\r\np\r\n\r\n\r\n\r\n");
}
