// An author's line of shell syntax (quotes, backslashes, $(...), backticks,
// ${...}, $((...)), here documents, comments) with questions anywhere, each
// answered with any bytes: no byte of an answer enters the text /bin/sh
// parses. The text is the same whatever the answers hold, but for the blanks
// and double quotes that cut them into words; each word reaches the shell as
// one parameter, referenced once, and no mark byte goes anywhere. The
// author's line alone reaches the shell as written, but for a DOS path's
// backslashes (kept as backslashes) and NUL as a redirection's target; a
// backslash that quotes a character the shell reads is never changed.
//
// Input: each byte picks a piece of syntax; the question byte takes the next
// byte as a length and that many bytes as the answer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "cmd/shell_line.h"
#include "common/literal_words.h"
#include "fuzz/fuzz_check.h"

using namespace zelcmd;
using namespace menulib;

namespace {

const char* const syntax[] = {
    "'", "\"", "\\", "$(", ")", "`", "\\`", "${", "}", "${X:-", "$((", "))", "(", "$", "#", " ", "\t", "\n",
    ";", "|", "&&", ">", "<", ">NUL", "2>&1", "<<EOF\n", "<<'EOF'\n", "<<-E\"O\"F\n", "<<\\EOF ", "\nEOF\n",
    "\n\tEOF\n", "EOF", "echo", "a", "=", "*", "'\\''", "\\\"", "\\$", "C:\\DIR\\", "%", "~", "$1", "$@",
    "\\ ", "\\'", "\\\\", "\\*", "C:\\", "\\a", "\\#",
};
constexpr std::size_t syntaxCount = sizeof syntax / sizeof syntax[0];
constexpr std::size_t questionByte = syntaxCount;

// The answer with every byte but the word breakers (blanks, double quotes) the same.
std::string sameShape(std::string_view typed) {
    std::string out;
    for (char c : typed) out += c == ' ' || c == '\t' || c == '"' ? c : 'Z';
    return out;
}

std::string line(const std::vector<std::string>& author, const std::vector<std::string>& answers, bool shaped) {
    std::string out;
    for (std::size_t i = 0; i < author.size(); ++i) {
        out += author[i];
        if (i < answers.size()) out += literalWords(shaped ? sameShape(answers[i]) : answers[i]);
    }
    return out;
}

bool hasMark(std::string_view s) { return s.find_first_of("\x02\x03") != std::string_view::npos; }

std::size_t count(std::string_view s, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string_view::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

// text is author's with only a path's backslashes multiplied (doubled, and
// once more inside backticks) and NUL made /dev/null.
bool asWritten(std::string_view author, std::string_view text) {
    std::size_t i = 0, j = 0;
    while (i < author.size()) {
        if (author[i] == '\\' && i + 1 < author.size() && std::string_view("'\"\\$`|&;<>()\n").find(author[i + 1]) != std::string_view::npos) {
            if (text.substr(j, 2) != author.substr(i, 2)) return false;
            i += 2;
            j += 2;
        } else if (author[i] == '\\') {
            std::size_t run = 0;
            while (j + run < text.size() && text[j + run] == '\\') ++run;
            if (run != 1 && run != 2 && run != 4) return false;
            ++i;
            j += run;
        } else if (j < text.size() && author[i] == text[j]) {
            ++i;
            ++j;
        } else if (author.substr(i, 3) == "NUL" && text.substr(j, 9) == "/dev/null") {
            i += 3;
            j += 9;
        } else {
            return false;
        }
    }
    return j == text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> author(1), answers;
    for (std::size_t i = 0; i < size;) {
        std::size_t pick = data[i++] % (syntaxCount + 1);
        if (pick != questionByte) {
            author.back() += syntax[pick];
            continue;
        }
        std::size_t n = i < size ? data[i++] % 48 : 0;
        if (n > size - i) n = size - i;
        answers.emplace_back(reinterpret_cast<const char*>(data + i), n);
        i += n;
        author.emplace_back();
    }
    ShellLine real = shellLine(line(author, answers, false));
    ShellLine shaped = shellLine(line(author, answers, true));
    FUZZ_CHECK(real.text == shaped.text);
    FUZZ_CHECK(real.pieces.size() == shaped.pieces.size());
    FUZZ_CHECK(!hasMark(real.text));
    std::string typedText;   // every answer's bytes, marks and quotes left out
    for (const std::string& a : answers)
        for (char c : a)
            if (c != '"' && c != literalOpen && c != literalClose) typedText += c;
    for (std::size_t n = 1; n <= real.pieces.size(); ++n) {
        const std::string& piece = real.pieces[n - 1];
        FUZZ_CHECK(!hasMark(piece));
        FUZZ_CHECK(typedText.find(piece) != std::string::npos);
        FUZZ_CHECK(count(real.text, "${" + std::to_string(n) + "}") == 1);
    }
    FUZZ_CHECK(count(real.text, "${" + std::to_string(real.pieces.size() + 1) + "}") == 0);
    std::string alone;
    for (const std::string& a : author) alone += a;
    FUZZ_CHECK(asWritten(alone, shellLine(alone).text));
    return 0;
}
