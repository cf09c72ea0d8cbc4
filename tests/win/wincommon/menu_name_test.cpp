#include <gtest/gtest.h>

#include <string>
#include "wincommon/editor_link.h"
#include "wincommon/menu_name.h"

TEST(MenuNames, ComeOnlyFromTheLastPathComponentBeforeAnyPeriod) {
    struct { std::string raw, name; } cases[] = {
        {"GAMES.ZEL", "GAMES"},
        {"C:\\MENUS\\GAMES", "GAMES"},
        {"games", "GAMES"},
        {".", "MAINMENU"},
        {"", "MAINMENU"},
        {"ABCDEFGHIJ.ZEL", "ABCDEFGH"},
        {"X:", "MAINMENU"},
        // Nothing may name a file outside the program's directory.
        {"..\\..\\SECRET", "SECRET"},
        {"..", "MAINMENU"},
        {"../../etc/passwd", "PASSWD"},
        {"A/B", "B"},
        {"con", "MAINMENU"},
        {"LPT1.ZEL", "MAINMENU"},
        {"NUL  ", "MAINMENU"},
        {"COM10", "COM10"},
        {std::string("AB\x01" "CD", 5), "AB"},
        {std::string("GAMES\0\0\0", 8), "GAMES"},
        {"MY MENU ", "MY MENU"},
    };
    for (auto& c : cases) EXPECT_EQ(menuNameFrom(c.raw).str(), c.name) << c.raw;
}

TEST(EditorLink, NameHalvesTravelLowestByteFirstPaddedWithBlanks) {
    EXPECT_EQ(packMenuNameHalf("GAMES", 0), 0x454D4147u);   // G A M E
    EXPECT_EQ(packMenuNameHalf("GAMES", 1), 0x20202053u);   // S and three blanks
    EXPECT_EQ(packMenuNameHalf("", 1), 0x20202020u);
    char name[8];
    unpackMenuNameHalf(packMenuNameHalf("ABCDEFGH", 0), 0, name);
    unpackMenuNameHalf(packMenuNameHalf("ABCDEFGH", 1), 1, name);
    EXPECT_EQ(std::string(name, 8), "ABCDEFGH");
}

// The shell takes from the editor only the five ids that are the editor's;
// the menu's own commands and the ids the shell sends are not among them.
TEST(EditorLink, OnlyTheEditorsIdsReachTheShellAsEditorCommands) {
    struct Case {
        int id;
        bool fromEditor;
    } cases[] = {{794, false}, {795, true}, {796, true}, {797, true}, {798, true}, {799, true},
                 {800, false}, {701, false}, {703, false}, {109, false}, {999, false}};
    for (const Case& c : cases) {
        EditorLinkCommand command = EditorLinkCommand::toShellAbout;
        EXPECT_EQ(editorToShell(c.id, command), c.fromEditor) << c.id;
        if (c.fromEditor) {
            EXPECT_EQ(linkId(command), c.id);
        }
    }
}
