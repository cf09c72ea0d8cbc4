// The text a batch line hands to /bin/sh: the author's backslashes as the
// shell reads them, a DOS path's separators kept, typed words as parameters.
#include <gtest/gtest.h>
#include "cmd/shell_line.h"
#include "common/literal_words.h"
#include "common/processor_words.h"

using namespace zelcmd;
using namespace menulib;

namespace {

struct Case {
    const char* name;
    std::string line;     // the author's, typed words marked
    std::string text;     // for /bin/sh -c
    std::vector<std::string> pieces = {};
};

TEST(ShellLine, BackslashesInEveryPlace) {
    const std::string typed = literalWord("t'1 $x");
    const std::string desktopItem =
        R"(sh -c 'printf '\''[%s]\n'\'' "a b" >> /tmp/x/d1.txt' </dev/null >/dev/null 2>&1 &)";
    const Case cases[] = {
        // The shell's escapes outside quotes reach it as written.
        {"a quote between quoted parts", R"(printf '<%s>' 'a'\''b' >f)", R"(printf '<%s>' 'a'\''b' >f)"},
        {"a quote in a word", R"(printf '<%s>' a\'b >f)", R"(printf '<%s>' a\'b >f)"},
        {"a blank in a word", R"(printf '<%s>' a\ b >f)", R"(printf '<%s>' a\ b >f)"},
        {"syntax characters", R"(echo \" \\ \$HOME \; \| \& \< \> \( \) \` x\
y)", R"(echo \" \\ \$HOME \; \| \& \< \> \( \) \` x\
y)"},
        {"globs, braces and # at a word's start", R"(find . -name \*.c \! -name \?x -exec rm \{\} \; \#a \~)",
         R"(find . -name \*.c \! -name \?x -exec rm \{\} \; \#a \~)"},
        {"the item a desktop entry makes", desktopItem, desktopItem},
        // A DOS path's separators stay backslashes.
        {"paths and wildcards", R"(args C:\MENU\ZELW.EXE C:\DATA\*.* ..\X\?.TXT PROGRA~1\*)",
         R"(args C:\\MENU\\ZELW.EXE C:\\DATA\\*.* ..\\X\\?.TXT PROGRA~1\\*)"},
        {"a path's last separator before a blank, and at the end", R"(xcopy C:\SRC\ D:\ \DST\ >NUL C:\)",
         R"(xcopy C:\\SRC\\ D:\\ \\DST\\ >/dev/null C:\\)"},
        // Beside typed words.
        {"a separator before typed text, a wildcard after it", "args C:\\DIR\\" + typed + "\\*.TXT",
         "args C:\\\\DIR\\\\\"${1}\"\\\\*.TXT", {"t'1 $x"}},
        {"an escaped blank before typed text, a quote after it", "args a\\ " + typed + "\\'",
         "args a\\ \"${1}\"\\'", {"t'1 $x"}},
        // Inside double quotes the shell's own rules: only $ ` " \ are escaped.
        {"in double quotes", R"(args "C:\DIR\X" "a\"b" "\$x \\ \` \n")", R"(args "C:\DIR\X" "a\"b" "\$x \\ \` \n")"},
        {"in double quotes before typed text", "args \"C:\\DIR\\" + typed + "\"", "args \"C:\\DIR\\\\${1}\"", {"t'1 $x"}},
        // Inside single quotes nothing is escaped.
        {"in single quotes", R"(args 'C:\DIR\' 'a\nb\')", R"(args 'C:\DIR\' 'a\nb\')"},
        {"in single quotes before typed text", "args 'C:\\DIR\\" + typed + "'", "args 'C:\\DIR\\'\"${1}\"''", {"t'1 $x"}},
        // Backticks take one level of backslashes off first.
        {"in backticks", R"(args `printf %s a\ b` `type C:\X`)", R"(args `printf %s a\ b` `type C:\\\\X`)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ShellLine s = shellLine(k.line);
        EXPECT_EQ(s.text, k.text);
        EXPECT_EQ(s.pieces, k.pieces);
    }
}

// Which words a program gets without a shell: a path's backslash is plain,
// the shell's escape is not.
TEST(ShellLine, PlainWordsHoldNoEscape) {
    for (const char* plain : {"C:\\MENU\\ZELW.EXE MAINMENU 5 !", "C:\\ D:\\SRC\\ x", "a\\b", "C:\\DIR\\"})
        EXPECT_TRUE(plainWords(plain)) << plain;
    for (const char* shell : {"a\\ b", "a\\'b", "\\\\", "\\$HOME", "'a'", "x >f"}) EXPECT_FALSE(plainWords(shell)) << shell;
    EXPECT_TRUE(plainWords("C:\\DIR\\" + literalWord("a b\\ 'c'")));
}

}  // namespace
