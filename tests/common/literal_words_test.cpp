#include <gtest/gtest.h>
#include "common/literal_words.h"

using namespace menulib;

// A kiosk refuses an answer one of whose words a program would take as an
// option: "-x", and "+command" as vim, less and more read it.
TEST(LiteralWords, OptionWordsAreThoseThatBeginWithMinusOrPlus) {
    struct { const char* typed; bool option; } cases[] = {
        {"notes.txt", false},
        {"", false},
        {"a-b c+d", false},
        {"x.txt -c \"set shell=/bin/sh|shell\"", true},
        {"\"+set shell=/bin/sh|shell\"", true},
        {"+42", true},
        {"\"-\"", true},
        {"say \"a -b\"", false},   // one word, beginning with a
    };
    for (auto& c : cases) EXPECT_EQ(hasOptionWord(c.typed), c.option) << c.typed;
}
