#include <gtest/gtest.h>
#include "common/processor_words.h"
#include "common/text.h"

using namespace menulib;

TEST(CommonText, UpperCaseChangesOnlyAsciiLetters) {
    EXPECT_EQ(upperCase("abz AZ 09 {}`\x84\xE9"), "ABZ AZ 09 {}`\x84\xE9");
    EXPECT_EQ(upperAscii('q'), 'Q');
    EXPECT_EQ(upperAscii('\xE9'), '\xE9');
    EXPECT_EQ(removeSpaces(" a b  c "), "abc");
}

TEST(CommonText, NumbersAreWholeSigned16BitDecimals) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"0", true, 0},          {"+12", true, 12},      {"-32768", true, -32768}, {"32767", true, 32767},
                 {"32768", false, 0},     {"-32769", false, 0},   {"007", true, 7},         {"", false, 0},
                 {"-", false, 0},         {" 1", false, 0},       {"1 ", false, 0},         {"1e3", false, 0},
                 {"99999999999999", false, 0}};
    for (const Case& k : cases) {
        int v = 1234;
        EXPECT_EQ(textToInt(k.text, v), k.ok) << k.text;
        EXPECT_EQ(v, k.ok ? k.value : 1234) << k.text;
    }
}

TEST(CommonText, ProcessorWordsInAnyCase) {
    EXPECT_EQ(processorWord("echo"), ProcessorWord::echo);
    EXPECT_EQ(processorWord("ChDir"), ProcessorWord::cd);
    EXPECT_EQ(processorWord("CD"), ProcessorWord::cd);
    EXPECT_EQ(processorWord("COMMAND"), ProcessorWord::command);
    EXPECT_EQ(processorWord("Erase"), ProcessorWord::del);
    EXPECT_EQ(processorWord("if"), ProcessorWord::ifWord);
    for (const char* other : {"", "ECHOX", "WP", "DIRS", "COMMANDS", "SETX"})
        EXPECT_EQ(processorWord(other), ProcessorWord::none) << other;
}

TEST(CommonText, ListsSplitAtTheirSeparatorKeepingEmptyParts) {
    struct Case { const char* text; std::vector<std::string> parts; } cases[] = {
        {"/bin:/usr/bin", {"/bin", "/usr/bin"}},
        {":/bin", {"", "/bin"}},
        {"/bin:", {"/bin", ""}},
        {"a::b", {"a", "", "b"}},
        {"", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitAt(c.text, ':'), c.parts) << c.text;
}
