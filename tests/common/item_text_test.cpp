/*
 * Checks the rules for an item's commands as text: remark steps are dropped, questions between ^
 * marks are found and their answers cut to size, and a link is measured. removeRemarks and
 * nextQuestion change the caller's string, so the tests compare the text left behind as well as
 * the result.
 */
#include <gtest/gtest.h>

#include <string>
#include "common/item_text.h"
#include "common/literal_words.h"

using namespace menulib;

// The item-text rules the terminal menu and the Windows shell share.
TEST(ItemText, RemarkStepsGoButNotInsideTypedText) {
    // REM counts as a whole word in either case, after blanks too. The ~ before a last remark
    // stays, which gives "REMOVE~".
    struct { std::string before, after; } cases[] = {
        {"~~REM x~DIR~rem~ REM~PAUSE", "~~DIR~PAUSE"},
        {"REMOVE~REM", "REMOVE~"},
        {"~R", "~R"},
        {"~~~", "~~~"},
        {"ECHO " + literalWord("a~REM b") + "~DIR", "ECHO " + literalWord("a~REM b") + "~DIR"},
    };
    for (auto& c : cases) {
        std::string t = c.before;
        removeRemarks(t);
        EXPECT_EQ(t, c.after) << c.before;
    }
}

TEST(ItemText, QuestionsAreFoundBetweenMarksAndALoneMarkGoes) {
    std::string t = "WP ^File?^ x^y";
    std::size_t open, close;
    std::string q;
    ASSERT_TRUE(nextQuestion(t, open, close, q));
    EXPECT_EQ(q, "File?");
    EXPECT_EQ(open, 3u);
    EXPECT_EQ(close, 9u);
    // Both marks are replaced along with the question: 9 - 3 + 1 = 7 characters.
    t.replace(open, close - open + 1, "A");
    EXPECT_FALSE(nextQuestion(t, open, close, q));
    EXPECT_EQ(t, "WP A xy");
    std::string longOne = "^" + std::string(90, 'q') + "^";
    ASSERT_TRUE(nextQuestion(longOne, open, close, q));
    EXPECT_EQ(q.size(), questionWidth);
    EXPECT_EQ(cleanAnswer(std::string(50, 'a')).size(), answerWidth);
    EXPECT_EQ(cleanAnswer("x y   "), "x y");
}

// The length excludes ".ZEL", and 0 means no link.
TEST(ItemText, ALinkNamesOneToEightCharactersBeforeZelInTheFirstWord) {
    struct { const char* upper; std::size_t length; } cases[] = {
        {"GAMES.ZEL", 5}, {"A.ZEL", 1}, {"ABCDEFGH.ZEL", 8}, {"ABCDEFGHI.ZEL", 0}, {".ZEL", 0},
        {"GAMES.ZEL X", 5}, {"CD \\X~GAMES.ZEL", 0}, {"GAMES", 0}, {"TYPE A.ZEL", 0},
    };
    for (auto& c : cases) EXPECT_EQ(menuLinkLength(c.upper), c.length) << c.upper;
}
