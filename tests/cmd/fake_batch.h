// A batch environment with no disk and no programs, for the batch reader's
// tests and its fuzz target. Batch files and other files are names in
// memory; a command that is not the reader's own is written down in `log`
// (literal words shown in braces) and, as a few words, acted out:
//   ECHO text     the text is shown
//   CODE n        exit code n
//   CALL name ... that batch file runs and comes back
//   NAME ...      a batch file in `batches`: chained to
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "cmd/batch.h"
#include "common/literal_words.h"
#include "common/text.h"
#include "pc/drive_map.h"

struct FakeBatch final : zelcmd::BatchEnvironment {
    std::map<std::string, std::string> batches;     // upper-case name ("T.BAT") -> bytes
    std::map<std::string, std::string> variables;   // upper-case name -> value
    std::vector<std::string> files;                 // "DATA\A.TXT", "B.TXT"
    std::string log;                                // shown text and commands run, in order
    std::string errors;
    int level = 0;
    bool echo = false;
    int nesting = 0;
    long linesLeft = 100000;   // a batch that loops forever ends here
    std::size_t logLimit = std::string::npos;   // the log keeps no more than this
    // When set, gets each command first; true when it carried it out.
    std::function<bool(std::string_view command)> commandHook;

    void note(std::string_view text) {
        if (log.size() < logLimit) log.append(text.substr(0, logLimit - log.size()));
    }

    static std::string marked(std::string_view s) {
        std::string out;
        for (char c : s) out += c == menulib::literalOpen ? '{' : c == menulib::literalClose ? '}' : c;
        return out;
    }

    static std::string batchName(std::string_view name) {
        std::string n = menulib::upperAscii(name);
        return n.find('.') == std::string::npos ? n + ".BAT" : n;
    }
    bool readBatch(const std::string& path, std::string& bytes) override {
        auto it = batches.find(batchName(path));
        if (it == batches.end()) return false;
        bytes = it->second;
        return true;
    }
    bool variable(const std::string& name, std::string& value) override {
        auto it = variables.find(menulib::upperAscii(name));
        if (it == variables.end()) return false;
        value = it->second;
        return true;
    }
    static void split(std::string_view path, std::string& folder, std::string& name) {
        std::size_t cut = path.find_last_of('\\');
        folder = cut == std::string_view::npos ? "" : menulib::upperAscii(path.substr(0, cut + 1));
        name = std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
    }
    std::vector<std::string> matchFiles(std::string_view pattern) override {
        std::string folder, namePattern;
        split(pattern, folder, namePattern);
        std::vector<std::string> out;
        for (const std::string& f : files) {
            std::string fFolder, fName;
            split(f, fFolder, fName);
            if (fFolder == folder && pc::drives::matchesWildcard(namePattern, fName))
                out.push_back(std::string(pattern.substr(0, folder.size())) + fName);
        }
        return out;
    }
    bool exists(std::string_view name) override { return !matchFiles(name).empty(); }

    // The words of a command, marks and quotes kept, at blanks.
    static std::vector<std::string> words(std::string_view s) {
        std::vector<std::string> out;
        std::size_t i = 0;
        while (i < s.size()) {
            while (i < s.size() && s[i] == ' ') ++i;
            std::size_t start = i;
            while (i < s.size() && s[i] != ' ') i = s[i] == menulib::literalOpen ? menulib::literalEnd(s, i) : i + 1;
            if (i > start) out.emplace_back(s.substr(start, i - start));
        }
        return out;
    }
    int run(std::string_view command, bool tail, zelcmd::Chain* chain) override {
        note("run " + marked(command) + (tail ? " (last)\n" : "\n"));
        std::vector<std::string> w = words(command);
        if (w.empty() || (commandHook && commandHook(command))) return level;
        std::string first = menulib::upperAscii(menulib::withoutMarks(w[0]));
        if (first == "ECHO") {
            std::size_t at = command.find_first_not_of(' ');
            note(menulib::withoutMarks(command.substr(std::min(command.size(), at + 5))) + "\n");
        } else if (first == "CODE" && w.size() > 1) {
            level = std::atoi(menulib::withoutMarks(w[1]).c_str()) & 255;
        } else if (first == "CALL" && w.size() > 1) {
            std::vector<std::string> params(w.begin() + 1, w.end());
            return zelcmd::runBatch(*this, menulib::withoutMarks(w[1]), params, tail);
        } else if (batches.count(batchName(first)) && chain != nullptr) {
            chain->wanted = true;
            chain->hostPath = first;
            chain->params = w;
        }
        return level;
    }
    void show(std::string_view text) override { note(text); }
    void complain(std::string_view text) override {
        if (errors.size() < logLimit) errors += std::string(text) + "\n";
        note("! " + std::string(text) + "\n");
    }
    std::string prompt() override { return "C>"; }
    int errorLevel() override { return level; }
    void setErrorLevel(int code) override { level = code; }
    bool echoOn() override { return echo; }
    void setEchoOn(bool on) override { echo = on; }
    int& depth() override { return nesting; }
    bool keepGoing() override { return linesLeft-- > 0; }
};
