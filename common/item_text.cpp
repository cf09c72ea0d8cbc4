/*
 * Works on an item's command text by scanning for its marks, with no state kept between calls.
 * removeRemarks finds the end of a step with findOutsideLiterals, so a "~" in typed text can't
 * split it, and lets isRemark judge the step. nextQuestion edits the text it searches, while
 * asksQuestion only looks.
 */
#include "common/item_text.h"

#include "common/literal_words.h"
#include "common/text.h"

namespace menulib {

bool isRemark(std::string_view step) {
    if (step.size() < 3 || upperAscii(step.substr(0, 3)) != "REM") return false;
    return step.size() == 3 || step[3] == ' ' || step[3] == '~';
}

void removeRemarks(std::string& c) {
    std::size_t i = c.find_first_not_of('~');
    if (i == std::string::npos || i + 1 >= c.size()) return;
    std::string out = c.substr(0, i);
    while (i < c.size()) {
        while (i < c.size() && c[i] == ' ') ++i;
        std::size_t end = findOutsideLiterals(c, '~', i);
        std::size_t next = end == std::string::npos ? c.size() : end + 1;
        // Taking the "~" with the step removes both together: "~~REM note~DIR" becomes "~~DIR".
        // Steps that are kept lose their leading blanks.
        std::string_view step = std::string_view(c).substr(i, next - i);   // with its "~"
        if (!isRemark(step)) out += step;
        i = next;
    }
    c = out;
}

bool nextQuestion(std::string& c, std::size_t& open, std::size_t& close, std::string& question) {
    for (;;) {
        std::size_t a = c.find('^');
        if (a == std::string::npos) return false;
        std::size_t b = c.find('^', a + 1);
        if (b == std::string::npos) {
            c.erase(a, 1);
            continue;
        }
        open = a;
        close = b;
        // Only the question is cut; close still gives the real second mark, so the two positions
        // span the whole pair.
        question = c.substr(a + 1, std::min(b - a - 1, questionWidth));
        return true;
    }
}

bool asksQuestion(std::string_view text) {
    std::size_t a = text.find('^');
    return a != std::string_view::npos && text.find('^', a + 1) != std::string_view::npos;
}

std::string cleanAnswer(std::string_view typed) {
    std::string a(typed.substr(0, answerWidth));
    while (!a.empty() && a.back() == ' ') a.pop_back();
    return a;
}

std::size_t menuLinkLength(std::string_view u) {
    std::size_t at = u.find(".ZEL");
    if (at == std::string_view::npos) return 0;
    // 1-based, as the rule counts: the name ends before position 10.
    std::size_t i = at + 1;
    // i is one more than the name's length, so 2 to 9 stands for names of 1 to 8 characters.
    if (i <= 1 || i >= 10 || static_cast<int>(i) >= firstWordLength(u)) return 0;
    return at;
}

}  // namespace menulib
