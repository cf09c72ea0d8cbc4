// The way a menu name travels between the shell and the editor: two posted
// 32-bit parameters of four characters each.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include "wincommon/editor_link.h"

using namespace wincommon;

TEST(EditorLink, NameHalvesTravelLowestByteFirstPaddedWithBlanks) {
    EXPECT_EQ(packMenuNameHalf("GAMES", 0), 0x454D4147u);   // G A M E
    EXPECT_EQ(packMenuNameHalf("GAMES", 1), 0x20202053u);   // S and three blanks
    EXPECT_EQ(packMenuNameHalf("", 1), 0x20202020u);
    char name[8];
    unpackMenuNameHalf(packMenuNameHalf("ABCDEFGH", 0), 0, name);
    unpackMenuNameHalf(packMenuNameHalf("ABCDEFGH", 1), 1, name);
    EXPECT_EQ(std::string(name, 8), "ABCDEFGH");
}

TEST(EditorLink, EveryNameComesBackPaddedToEight) {
    struct {
        std::string sent, received;
    } cases[] = {
        {"", "        "},
        {"A", "A       "},
        {"TOOLS", "TOOLS   "},
        {"ABCD", "ABCD    "},
        {"ABCDEFGH", "ABCDEFGH"},
        {"ABCDEFGHIJ", "ABCDEFGH"},                  // only eight travel
        {"CAF\x90 \xFF", "CAF\x90 \xFF  "},        // bytes above 127 pass unchanged
        {std::string("A\0B", 3), std::string("A\0B     ", 8)},
    };
    for (auto& c : cases) {
        char name[8];
        for (char& ch : name) ch = '?';
        unpackMenuNameHalf(packMenuNameHalf(c.sent, 1), 1, name);
        EXPECT_EQ(std::string(name + 4, 4), c.received.substr(4)) << "the second half alone touches only its bytes";
        EXPECT_EQ(std::string(name, 4), "????");
        unpackMenuNameHalf(packMenuNameHalf(c.sent, 0), 0, name);
        EXPECT_EQ(std::string(name, 8), c.received) << c.sent;
    }
}

TEST(EditorLink, HighBytesStayInTheirOwnPlace) {
    // A byte above 127 must not spread into its neighbours (no sign extension).
    std::uint32_t v = packMenuNameHalf("\xFF\x80\x01\xFE", 0);
    EXPECT_EQ(v, 0xFE0180FFu);
    EXPECT_EQ(packMenuNameHalf("ABCD\xE9", 1), 0x202020E9u);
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
