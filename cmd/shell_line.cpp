/*
 * Rewrites a command line for /bin/sh so that typed words travel as positional parameters and the
 * script text holds only references to them. shellLine stores the lead words first; Scanner then
 * walks the rest once, with a stack of Frames telling which quoting rules hold at the current
 * byte. Both append to the same ShellLine, and a reference's number is the count of pieces at that
 * moment, so pieces must keep their order. shellArgv lays text and pieces out to match those
 * numbers.
 */
#include "cmd/shell_line.h"
#include <cstdint>
#include <cstring>
#include "common/literal_words.h"
#include "common/processor_words.h"
#include "common/text.h"

namespace zelcmd {

using namespace menulib;

namespace {

// Where the scanner stands in the shell's grammar. It follows the author's
// quoting closely enough to quote each reference right; a place it reads
// wrongly can only quote a reference wrongly, never let a typed byte in.
enum class Place : std::uint8_t {
    command,        // the line itself
    substitution,   // $(...)
    backticks,      // `...`
    single,         // '...'
    doubled,        // "..."
    brace,          // ${...}
    arithmetic,     // $((...))
    comment,        // # to the end of the line
    hereText,       // a here document's body whose delimiter is unquoted
    hereLiteral,    // one whose delimiter is quoted: nothing expands there
};

// One level of nesting. The top of the stack decides how the next byte is read; the bottom one is
// the line itself and stays until the end.
struct Frame {
    Place place = Place::command;
    int parens = 0;          // open ( inside $( ) or $(( ))
    bool inDoubled = false;  // a ${...} within double quotes
    std::string delimiter;   // here documents
    bool stripTabs = false;  // <<-
    bool lineStart = true;
};

// A here document named by << whose body has not begun: it waits in pending_ until the newline
// that ends the command line.
struct HereDocument {
    std::string delimiter;
    bool quoted = false, stripTabs = false;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isCommandPlace(Place p) { return p == Place::command || p == Place::substitution || p == Place::backticks; }
// After these a '#' opens a comment.
bool endsWord(char c) { return std::strchr(" \t\n;&|()<>", c) != nullptr; }

class Scanner {
public:
    Scanner(std::string_view s, ShellLine& line) : s_(s), line_(line) { stack_.push_back(frame(Place::command)); }

    void run() {
        while (i_ < s_.size()) {
            Frame& f = stack_.back();
            // Tested before the line's first byte is handled. On true the frame f refers to is
            // gone, so the loop starts again with the new top.
            if ((f.place == Place::hereText || f.place == Place::hereLiteral) && f.lineStart && hereEnds(f)) continue;
            char c = s_[i_];
            if (c == literalOpen) {
                typed();
                continue;
            }
            if (c == literalClose) {   // a stray mark: never handed on
                ++i_;
                continue;
            }
            switch (f.place) {
            case Place::single: single(c); break;
            case Place::comment: comment(c); break;
            case Place::doubled:
            case Place::hereText: doubled(c); break;
            case Place::hereLiteral: hereLiteral(c); break;
            case Place::brace: brace(c); break;
            case Place::arithmetic: arithmetic(c); break;
            default: command(c); break;
            }
        }
    }

private:
    std::string_view s_;
    ShellLine& line_;
    std::vector<Frame> stack_;
    std::vector<HereDocument> pending_;
    std::size_t i_ = 0;
    // True where a # would open a comment; only command() reads it.
    bool wordStart_ = true;

    std::string& out() { return line_.text; }
    char next(std::size_t ahead = 1) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0'; }
    // Appends no more than what is left of the line, but moves i_ by the full n.
    void copy(std::size_t n = 1) {
        out().append(s_.substr(i_, n));
        i_ += n;
    }
    static Frame frame(Place p) {
        Frame f;
        f.place = p;
        return f;
    }
    void push(Place p) {
        Frame f = frame(p);
        // Asked before push_back, while the top is still the enclosing frame. The push may move
        // the stack's storage, so a Frame reference taken earlier must not be used after it.
        if (p == Place::brace) f.inDoubled = inDoubleQuotes();
        stack_.push_back(f);
        if (isCommandPlace(p)) wordStart_ = true;
    }
    void pop() {
        if (stack_.size() > 1) stack_.pop_back();
        // What follows a closing quote or bracket belongs to the same word: in 'a'#b the # is an
        // ordinary character.
        wordStart_ = false;
    }
    bool inDoubleQuotes() const {
        const Frame& f = stack_.back();
        return f.place == Place::doubled || f.place == Place::hereText || (f.place == Place::brace && f.inDoubled);
    }

    // A typed word: a reference where it stood, its text as a parameter.
    void typed() {
        std::size_t end = literalEnd(s_, i_);
        std::string_view word = s_.substr(i_, end - i_);
        i_ = end;
        const Frame& f = stack_.back();
        // i_ is already past the word, and no piece is stored, so the numbering has no gap.
        if (f.place == Place::comment || f.place == Place::hereLiteral) return;   // nothing there is read
        bool quoted = f.place == Place::single || inDoubleQuotes() || f.place == Place::arithmetic;
        line_.pieces.push_back(argumentOf(word));   // its double quotes only group
        // The braces are needed from the tenth piece on: the shell reads $10 as $1 followed by 0.
        std::string ref = "${" + std::to_string(line_.pieces.size()) + "}";
        // Nothing expands in single quotes, so they are closed around the reference and opened
        // again: 'a', typed word, b' becomes 'a'"${1}"'b'. Unquoted places get double quotes of
        // their own, against word splitting and file name patterns.
        if (f.place == Place::single) out() += "'\"" + ref + "\"'";
        else if (quoted) out() += ref;
        else out() += "\"" + ref + "\"";
        wordStart_ = false;
    }

    void single(char c) {
        if (c == '\'') pop();
        copy();
    }

    void comment(char c) {
        if (c == '\n') {
            // The newline is not consumed: the command frame below meets it on the next round and
            // starts any waiting here documents.
            pop();
            wordStart_ = true;
            return;   // the line's end is the command's
        }
        copy();
    }

    void dollar() {
        // Tested first, because $(( also begins with $(.
        if (next() == '(' && next(2) == '(') {
            copy(3);
            push(Place::arithmetic);
        } else if (next() == '(') {
            copy(2);
            push(Place::substitution);
        } else if (next() == '{') {
            copy(2);
            push(Place::brace);
        } else {
            copy();
        }
    }

    // In double quotes a backslash escapes only $ ` " \ and the line's end
    // (in a here document not "); before typed text it is a backslash, so it
    // is doubled: the reference's $ stays a reference.
    void doubled(char c) {
        bool here = stack_.back().place == Place::hereText;
        if (c == '"' && !here) {
            pop();
            copy();
        } else if (c == '\\') {
            char n = next();
            if (n == literalOpen) {
                out() += "\\\\";
                ++i_;
            } else if (n == '$' || n == '`' || n == '\\' || n == '\n' || (n == '"' && !here)) {
                // Taken as a pair, so an escaped quote does not end the string. An escaped newline
                // does not set lineStart either: the joined line is not tested as a delimiter.
                copy(2);
            } else {
                copy();
            }
        } else if (c == '$') {
            dollar();
        } else if (c == '`') {
            copy();
            push(Place::backticks);
        } else {
            if (c == '\n' && here) stack_.back().lineStart = true;
            copy();
        }
    }

    void hereLiteral(char c) {
        if (c == '\n') stack_.back().lineStart = true;
        copy();
    }

    // At a line's start in a here document: the delimiter's line ends it.
    bool hereEnds(Frame& f) {
        // Cleared at once, so that a body line is compared only at its first byte.
        f.lineStart = false;
        std::size_t eol = s_.find('\n', i_);
        std::size_t end = eol == std::string_view::npos ? s_.size() : eol;
        std::size_t from = i_;
        // Tabs are skipped for the comparison only; the copy below starts at i_ and keeps them, as
        // the shell strips them itself.
        if (f.stripTabs)
            while (from < end && s_[from] == '\t') ++from;
        if (s_.substr(from, end - from) != f.delimiter) return false;
        copy(end - i_ + (eol == std::string_view::npos ? 0 : 1));
        stack_.pop_back();
        if (!stack_.empty() && (stack_.back().place == Place::hereText || stack_.back().place == Place::hereLiteral))
            stack_.back().lineStart = true;
        wordStart_ = true;
        return true;
    }

    void brace(char c) {
        Frame& f = stack_.back();
        if (c == '}') {
            copy();
            pop();
        } else if (c == '\'' && !f.inDoubled) {
            // Within double quotes, as in "${x:-'a'}", a single quote is an ordinary character and
            // opens nothing.
            copy();
            push(Place::single);
        } else if (c == '"') {
            copy();
            push(Place::doubled);
        } else if (c == '\\') {
            if (next() == literalOpen) {
                out() += "\\\\";
                ++i_;
            } else {
                // The pair is copied whole, so \} does not close the expansion; a backslash at the
                // very end goes alone.
                copy(i_ + 1 < s_.size() ? 2 : 1);
            }
        } else if (c == '$') {
            dollar();
        } else if (c == '`') {
            copy();
            push(Place::backticks);
        } else {
            copy();
        }
    }

    void arithmetic(char c) {
        Frame& f = stack_.back();
        // In $(( (1+2)*3 )) the inner ( makes parens 1 and its ) brings it back to 0; only then
        // can )) close the expression.
        if (c == '(') {
            ++f.parens;
            copy();
        } else if (c == ')' && f.parens == 0 && next() == ')') {
            copy(2);
            pop();
        } else if (c == ')') {
            if (f.parens > 0) --f.parens;
            copy();
        } else if (c == '$') {
            dollar();
        } else if (c == '`') {
            copy();
            push(Place::backticks);
        } else {
            copy();
        }
    }

    void command(char c) {
        Frame& f = stack_.back();
        bool atWordStart = wordStart_;
        // Set for the next byte before the switch, since the cases below may overrule it through
        // push, pop or redirection.
        wordStart_ = endsWord(c);
        switch (c) {
        case '\'':
            copy();
            push(Place::single);
            return;
        case '"':
            copy();
            push(Place::doubled);
            return;
        case '`':
            copy();
            if (f.place == Place::backticks) pop();
            else push(Place::backticks);
            return;
        case '\\':
            // Where this says no, the backslash is written so that one survives: C:\WP goes out as
            // C:\\WP. In backticks it becomes four, which the first pass halves to two and the
            // second to one.
            if (backslashQuotes(s_, i_)) {   // the shell's, as the author wrote it
                copy(2);
                return;
            }
            // A DOS path's separator. Inside backticks the shell removes one
            // level of backslashes before it reads the command.
            out() += f.place == Place::backticks ? "\\\\\\\\" : "\\\\";
            ++i_;
            return;
        case '$':
            dollar();
            return;
        case '#':
            copy();
            if (atWordStart) push(Place::comment);
            return;
        case '(':
            // Counted so that the inner ) of $( (ls) ) does not end the substitution.
            if (f.place == Place::substitution) ++f.parens;
            copy();
            return;
        case ')':
            if (f.place == Place::substitution) {
                if (f.parens == 0) {
                    copy();
                    pop();
                    return;
                }
                --f.parens;
            }
            copy();
            return;
        case '\n':
            copy();
            startHereDocuments();
            return;
        case '<':
        case '>': redirection(); return;
        default: copy(); return;
        }
    }

    void startHereDocuments() {
        // Bodies follow one another: the first named is read first.
        for (std::size_t k = pending_.size(); k-- > 0;) {
            Frame f = frame(pending_[k].quoted ? Place::hereLiteral : Place::hereText);
            f.delimiter = pending_[k].delimiter;
            f.stripTabs = pending_[k].stripTabs;
            stack_.push_back(f);
        }
        pending_.clear();
    }

    void redirection() {
        // <<< is left to the general case below: it has no body on later lines.
        if (s_[i_] == '<' && next() == '<' && next(2) != '<') {
            copy(2);
            HereDocument h;
            if (i_ < s_.size() && s_[i_] == '-') {
                h.stripTabs = true;
                copy();
            }
            while (i_ < s_.size() && isBlank(s_[i_])) copy();
            while (i_ < s_.size() && std::strchr(" \t\n;&|<>()\x02\x03", s_[i_]) == nullptr) {
                char c = s_[i_];
                if (c == '\'' || c == '"') {
                    // One quoted part is enough: <<E"O"F has the delimiter EOF, and its whole body
                    // is literal.
                    h.quoted = true;
                    std::size_t close = s_.find(c, i_ + 1);
                    std::size_t stop = close == std::string_view::npos ? s_.size() : close;
                    std::string_view inner = s_.substr(i_ + 1, stop - i_ - 1);
                    // Nothing of this quote has been copied yet, so the main loop reads it as an
                    // ordinary quoted string and replaces the typed word there.
                    if (inner.find_first_of("\x02\x03") != std::string_view::npos) break;   // typed text: not a delimiter
                    h.delimiter += inner;
                    copy(std::min(s_.size(), stop + 1) - i_);
                    if (close == std::string_view::npos) {   // an open quote: the rest is the author's string
                        push(c == '\'' ? Place::single : Place::doubled);
                        return;
                    }
                    continue;
                }
                if (c == '\\') {
                    h.quoted = true;
                    if (next() != '\0' && next() != literalOpen && next() != literalClose) {
                        h.delimiter += next();
                        copy(2);
                    } else {
                        copy();
                    }
                    continue;
                }
                h.delimiter += c;
                copy();
            }
            if (!h.delimiter.empty()) pending_.push_back(h);
            wordStart_ = true;
            return;
        }
        while (i_ < s_.size() && (s_[i_] == '>' || s_[i_] == '<')) copy();
        if (i_ < s_.size() && s_[i_] == '&') return;   // 2>&1
        while (i_ < s_.size() && isBlank(s_[i_])) copy();
        std::size_t end = i_;
        while (end < s_.size() && std::strchr(" \t\n|&;<>()\x02\x03", s_[end]) == nullptr) ++end;
        // The target is only looked at here. Unless it is NUL in some mix of case, i_ stays at its
        // start and the main loop reads it, with its quotes and typed words, like other text.
        std::string target = upperAscii(s_.substr(i_, end - i_));
        if (target == "NUL" || target == "NUL:") {
            out() += "/dev/null";
            i_ = end;
        }
        wordStart_ = true;
    }
};

}  // namespace

ShellLine shellLine(std::string_view marked, const std::vector<std::string>& lead) {
    ShellLine line;
    for (const std::string& word : lead) {
        line.pieces.push_back(word);
        if (!line.text.empty()) line.text += ' ';
        line.text += "\"${" + std::to_string(line.pieces.size()) + "}\"";
    }
    // Keeps the last lead reference and the line's first word apart when the line brings no blank
    // of its own.
    if (!lead.empty() && !marked.empty() && !isBlank(marked[0])) line.text += ' ';
    Scanner(marked, line).run();
    return line;
}

std::vector<std::string> shellArgv(const ShellLine& line) {
    // The argument after the script becomes $0, so the first piece is $1 and matches ${1}. Without
    // the second /bin/sh every reference would be off by one.
    std::vector<std::string> argv{"/bin/sh", "-c", line.text, "/bin/sh"};
    argv.insert(argv.end(), line.pieces.begin(), line.pieces.end());
    return argv;
}

}  // namespace zelcmd
