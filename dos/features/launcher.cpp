#include "dos/features/launcher.h"
#include <algorithm>
#include "common/command_checker.h"
#include "common/literal_words.h"
#include "common/menu_format.h"
#include "common/menu_name.h"
#include "common/user_tag.h"
#include "dos/services/console.h"
#include "dos/features/file_menu.h"
#include "dos/services/menu_file.h"
#include "dos/model/program.h"
#include "dos/services/text_file.h"
#include "dos/model/settings.h"
#include "dos/widgets/choice_box.h"
#include "dos/widgets/input.h"
#include "dos/widgets/line_editor.h"
#include "dos/widgets/menu_screen.h"
#include "dos/widgets/message_box.h"
#include "dos/widgets/screen.h"
#include "pc/dos.h"
#include "pc/drive_map.h"
#include "pc/env.h"

using namespace menulib;

LaunchState launch;

namespace {

constexpr std::size_t lineCapacity = 255;   // a string of the command language
constexpr std::size_t questionWidth = 70;
constexpr std::size_t answerWidth = 40;
constexpr std::string_view shellPromptText = "Type EXIT to return to menu.$_";
// In a kiosk an answer is a name or a value, never an option for the program.
constexpr std::string_view kioskOptionRefusal = "Don't start a word of your answer with \"-\".";

void cut(std::string& s) {
    if (s.size() > lineCapacity) s.resize(lineCapacity);
}

std::string pathVariable() { return pc::env::get("PATH"); }

// A file of that name in a DOS directory ("" = the current one): the path
// as joined, the name as written.
bool findDosFile(std::string_view dir, std::string_view name, std::string& found) {
    std::string path(dir);
    if (!path.empty() && path.back() != '\\' && path.back() != ':') path += '\\';
    path += name;
    if (!pc::dos::fileExists(path)) return false;
    found = path;
    return true;
}

std::string dosFullPath(std::string_view path) { return pc::dos::fullPath(path); }

// The DOS rules of the command checker: three program suffixes; the words
// the command processor carries out itself are never looked for (a host
// program of such a name, echo in /usr/bin, never runs for them); quoted
// host paths keep their blanks.
const CommandRules& dosRules() {
    static const CommandRules rules{dosProgramSuffixes, findDosFile, pathVariable, dosFullPath, true, true};
    return rules;
}

// One name as written, in the current directory and then in each listed one.
std::string searchFile(std::string_view name, std::string_view directories) {
    CommandRules exact = dosRules();
    exact.suffixes = {};
    return findProgram(exact, name, directories);
}

// The first word of a command: up to its first blank, '~' or '/'.
std::string_view firstWord(std::string_view s) { return s.substr(0, std::size_t(firstWordLength(s))); }

// A batch file named as a command runs in a second command processor, so
// that the rest of this batch file still runs after it.
std::string withBatchCall(const std::string& s) {
    if (!upperCase(firstWord(s)).ends_with(".BAT")) return s;
    std::string called = (program.dosAtLeast330 ? "CALL " : "COMMAND /C ") + s;
    cut(called);
    return called;
}

// ---- the batch file ----------------------------------------------------

struct BatchWriter {
    TextFile file;
    bool created = false;
};

void startBatch(BatchWriter& w) {
    textOutput.ioResult = 0;
    // A batch file left by an earlier run must not be run in place of this one.
    pc::dos::remove(batchFilePath());
    int e = openTextWrite(w.file, batchFilePath());
    w.created = e == 0;
    if (e != 0) textOutput.ioResult = e;
    writeFileLine(w.file, program.dosAtLeast330 ? "@ECHO OFF" : "ECHO OFF>NUL");
    writeFileLine(w.file, "CLS");
}

// The way back to the program directory, EXIT for a run beneath the menu,
// and the restart line. True when everything was written.
bool finishBatch(BatchWriter& w, bool withExit) {
    std::string_view dir = program.programDir.view();
    std::string path(dir.size() > 2 ? dir.substr(2) : std::string_view("\\"));
    if (path.size() > 1 && path.back() == '\\') path.pop_back();
    writeFileLine(w.file, dir.substr(0, 2));
    writeFileLine(w.file, "CD" + path);
    if (withExit) writeFileLine(w.file, "EXIT");
    writeFileLine(w.file, "ZEL2 " + std::string(program.fullMenus ? "" : "-") + numberText(menu.currentItem) + " " +
                              numberText(menu.firstShownItem) + " " + menu.menuName.str());
    if (w.created) {
        int e = closeText(w.file);
        if (textOutput.ioResult == 0) textOutput.ioResult = e;
    }
    if (textOutput.ioResult == 0) return true;
    pc::dos::remove(batchFilePath());
    return false;
}

// ---- the steps of runItem ------------------------------------------------

std::string itemName() { return menu.itemNames[menu.currentItem].str(); }

bool passwordAccepted() {
    std::string wanted = normaliseName(menu.itemPasswords[menu.currentItem].view());
    if (wanted.empty()) return true;
    openCenteredWindow(45, 5);
    askPassword();
    closeWindow();
    if (editor.passwordAnswer.view() == wanted) return true;
    if (!editor.passwordAnswer.empty())
        showMessage(typedPasswordMask() + " isn't the right password!");
    return false;
}

// Replaces each ^question^ by the user's answer; false when the user left.
bool askQuestions(std::string& c) {
    if (c.starts_with("~~~~")) return true;
    int asked = 0;
    for (;;) {
        std::size_t s = c.find('^');
        if (s == std::string::npos) return true;
        std::size_t e = c.find('^', s + 1);
        if (e == std::string::npos) {
            c.erase(s, 1);
            continue;
        }
        std::string q = c.substr(s + 1, e - s - 1);
        if (q.size() > questionWidth) q.resize(questionWidth);
        std::string a;
        for (;;) {
            openCenteredWindow(int(std::max<std::size_t>(40, q.size())) + 5, 8);
            writeTitle(itemName());
            writer.writerColumn = 1;
            writer.writerRow = 5;
            writeLine(q);
            writer.writerRow = 7;
            writeLine("Type information, then hit ENTER.");
            std::string start(80, ' ');
            if (asked == 0 && menu.rememberedAnswerItem == menu.currentItem && !menu.rememberedAnswer.empty())
                start.replace(0, menu.rememberedAnswer.size(), menu.rememberedAnswer.view());
            editor.longAnswer = start;
            ++asked;
            input.lineEditorMode = LineEditorMode::longField;
            input.inputContext = InputContext::fieldOrMessage;
            runLineEditor();
            closeWindow();
            if (input.keyChar == 27 || menu.currentItem == 0 || input.commandCode > 0) return false;
            a = editor.longAnswer.str().substr(0, answerWidth);
            a.erase(a.find_last_not_of(' ') + 1);
            if (a.find('^') != std::string::npos) showMessage("Don't type \"^\" in your answer.");
            else if (program.kiosk && hasOptionWord(a)) showMessage(kioskOptionRefusal);
            else break;
        }
        // The answer adds parameters only: the command processor gets its
        // words as literal arguments, never as shell syntax.
        c = c.substr(0, s) + literalWords(a) + c.substr(e + 1);
        cut(c);
        stripRemarks(c);
        if (asked == 1) {
            menu.rememberedAnswer = a;
            menu.rememberedAnswerItem = menu.currentItem;
        }
    }
}

void takeRunMode(std::string& c) {
    std::size_t n = 0;
    while (n < c.size() && c[n] == '~') ++n;
    program.runMode = n == 0 ? settings.defaultMode : char('0' + std::min<std::size_t>(n, 4));
    std::size_t rest = c.find_first_not_of(" ~");
    c.erase(0, rest == std::string::npos ? c.size() : rest);
}

// A link's menu name: like the start-up's, by the one name rule, so a link
// never leads out of the program directory.
std::string linkName(std::string_view u, std::size_t dot) { return menulib::menuNameFromOutside(u.substr(0, dot)); }

bool isWindowsCommand(std::string_view u) {
    if (!u.starts_with("WIN")) return false;
    return u.size() == 3 || u[3] == '.' || u[3] == ' ' || u[3] == '/' || u[3] == '~';
}

bool windowsCanStart() {
    if (program.windowsRunning) {
        showMessage("Hit \"Alt-Tab\" to switch to Windows -- which is now running!");
        return false;
    }
    if (!winComFound()) {
        showMessage("I can't find your Windows directory on your path!");
        return false;
    }
    if (!pc::dos::fileExists("ZELW.EXE")) {
        showMessage("To run this, I need ZELW.EXE (ZEL for Windows).");
        return false;
    }
    return true;
}

bool confirmed() {
    bool windows = program.runMode == '4';
    std::string name = itemName();
    int w = std::max<int>(int(name.size()), windows ? 23 : 13);
    screen.modalPrompt = true;
    openCenteredWindow(w + 9, windows ? 7 : 5);
    std::string question = name + "?";
    int inner = console.windowRight - console.windowLeft + 1;
    writer.writerColumn = std::uint8_t(std::max(1, (inner - int(question.size()) + 1) / 2));
    writer.writerRow = 1;
    writeInline(question);
    drawChoices("YN", 2);
    writer.writerRow = 3;
    writeLineAtMargin("YES -- execute");
    writeLineAtMargin("NO -- cancel");
    if (windows) {
        // The note is wider than the margin leaves: it stands alone, centred.
        std::string_view note = "I'll need to start Windows.";
        writer.writerColumn = std::uint8_t(std::max(1, (inner - int(note.size()) + 1) / 2));
        writer.writerRow = 6;
        writeLine(note);
    }
    input.inputContext = InputContext::choiceBox;
    placeMouseOnChoice(1);
    char key = runChoice(1);
    closeWindow();
    screen.modalPrompt = false;
    return key == 'Y';
}

void showNameWindow() {
    itemTone(menu.currentItem);
    std::string name = itemName();
    openCenteredWindow(int(name.size()) + 9, 4);
    parkCursor();
    writer.writerRow = 2;
    writeTitle(name);
}

// Modes 2 and 3: a command before the batch file is needed is carried out
// here; the last one, a program, is what the run cycle starts.
void actBeforeBatch(int cls, const std::string& s, bool last, bool& useBatch) {
    switch (cls) {
    case segmentShellCommand: useBatch = true; break;
    case segmentProgram:
        {
            std::string_view word = firstWord(s);
            std::string_view rest = std::string_view(s).substr(word.size());
            if (rest.starts_with(' ')) rest.remove_prefix(1);
            // Quoting, pipes and $VARIABLES are the command processor's to
            // read: a direct start passes plain words only.
            if (!last || rest.find_first_of("|&;<>()$`\"'*?[#") != std::string_view::npos) {
                useBatch = true;
                break;
            }
            // A program found along PATH is started by its full path: a start
            // beneath the menu does not search.
            std::string start(word);
            pc::drives::ListingScope oneSearch;
            if (word.find_first_of("\\:") == std::string_view::npos && searchFile(word, "").empty()) {
                std::string hit = searchFile(word, pathVariable());
                if (!hit.empty()) start = pc::dos::fullPath(hit);
            }
            program.runProgram = start;
            program.runParameters = rest;
            launch.runLines = {withBatchCall(s)};
        }
        break;
    case segmentDrive:
        if (pc::dos::setCurrentDrive(upperAscii(s[0]) - 'A') != pc::dos::ok) reportMissing("drive", s);
        break;
    case segmentDirectory:
        if (pc::dos::changeDirectory(unquoted(std::string_view(s).substr(2))) != pc::dos::ok) reportMissing("directory", s);
        break;
    case segmentMissing: reportMissing("file", s); break;
    default: break;
    }
}

void runItemSteps() {
    program.batchWritten = false;
    if (!passwordAccepted()) return;
    if (menu.menuChanged) {
        if (!offerToSave()) {
            showMessageRow();   // the reminder again
            return;
        }
        // Answered No: the changes are given up for the run.
        menu.menuChanged = false;
        showMessageLine("");
    }
    std::string c = menu.itemCommands ? menu.itemCommands[menu.currentItem].str() : std::string();
    stripRemarks(c);
    if (!askQuestions(c)) return;

    takeRunMode(c);
    std::string u = upperCase(c);
    bool link = false;
    std::string linkTo;
    if (u == "DOS") {
        std::string p = pc::env::get("PROMPT");
        c = "CD\\~PROMPT " + std::string(shellPromptText) + p + "~" + quotedIfBlank(pc::env::get("COMSPEC")) + "~PROMPT " + p + "~REM";
        cut(c);
        if (program.runMode == '4') program.runMode = '1';
    } else if (u == "QUIT") {
        showMessage("You can't quit Windows from here.");
        return;
    } else {
        linkTo = menuLinkOf(u);
        if (!linkTo.empty()) {
            link = true;
            program.runMode = '1';
        }
    }

    if (program.runMode == '4') {
        c = "ECHO Loading Windows and ZEL for Windows and \"" + itemName() + "\" . . .~WIN " + quotedIfBlank(program.programDir.str() + "ZELW.EXE") + " " + menu.menuName.str() + " " + numberText(menu.currentItem) + " !";
        cut(c);
    }
    if (program.runMode == '4' || isWindowsCommand(u)) {
        program.runMode = '4';
        if (!windowsCanStart()) return;
    }
    if ((settings.promptBeforeRun == '1' || program.runMode == '4') && !confirmed()) return;

    showNameWindow();
    if (link) {
        menu.menuName = linkTo;
        menu.currentItem = 1;
        resetFullScreen();
        loadMenu();
        windows.windowLevel = WindowLevel::none;
        return;
    }

    if (program.runMode == '4') program.runMode = '1';
    program.runProgram.clear();
    program.runParameters.clear();
    launch.runLines.clear();
    launch.ok = true;
    bool useBatch = program.runMode == '1';
    // The same folders are searched for each part and written to for the
    // batch file: each listed once, and again after each write there.
    pc::drives::ListingScope oneRun;
    prepareFirstCommand(c);

    BatchWriter batch;
    std::size_t from = 0;
    for (;;) {
        std::size_t to = findOutsideLiterals(c, '~', from);
        bool last = to == std::string::npos;
        std::string s = launch.ok ? c.substr(from, last ? std::string::npos : to - from) : std::string();
        int cls = classifySegment(s);
        if (!useBatch) actBeforeBatch(cls, s, last, useBatch);
        if (useBatch) {
            if (!program.batchWritten) {
                program.batchWritten = true;
                startBatch(batch);
            }
            s = withBatchCall(s);
            launch.runLines.push_back(s);
            writeFileLine(batch.file, s);
        }
        if (last) break;
        from = to + 1;
    }
    if (useBatch && !finishBatch(batch, program.runMode == '2' || program.runMode == '3')) {
        showMessage(batchWriteFailure());
        launch.ok = false;
    }
    if (!launch.ok) {
        returnToProgramDirectory();
        return;
    }
    if (!program.batchWritten && program.runProgram.empty()) {
        closeWindow();
        showMessage("This item doesn't do anything!");
        returnToProgramDirectory();
        return;
    }
    input.openMenu = MenuCode::itemReady;
}

}  // namespace

std::string batchFilePath() { return program.programDir.str() + batchFileName(program.userTag.view()); }

std::string searchProgram(std::string_view name, std::string_view directories) {
    pc::drives::ListingScope oneSearch;
    return findProgram(dosRules(), name, directories);
}

bool winComFound() {
    pc::drives::ListingScope oneSearch;
    return !searchFile("WIN.COM", pathVariable()).empty();
}

void runItem() {
    runItemSteps();
    draw.textAttr = colors.activeColors[Normal];
}

void stripRemarks(std::string& c) {
    std::size_t i = 0;
    while (i + 1 < c.size() && c[i] == '~') ++i;
    if (i + 1 >= c.size()) return;
    std::string out = c.substr(0, i);
    while (i < c.size()) {
        while (i < c.size() && c[i] == ' ') ++i;
        std::size_t close = findOutsideLiterals(c, '~', i);
        std::size_t next = close == std::string::npos ? c.size() : close + 1;
        bool remark = i + 3 <= c.size() && upperCase(std::string_view(c).substr(i, 3)) == "REM" &&
                      (i + 3 == c.size() || c[i + 3] == ' ' || c[i + 3] == '~');
        if (!remark) out.append(c, i, next - i);
        i = next;
    }
    c = out;
}

void prepareFirstCommand(std::string& c) {
    launch.firstCommandResolved = false;
    std::size_t end = c.find_last_not_of(" ~");
    c.erase(end == std::string::npos ? 0 : end + 1);
    c.erase(0, std::min(c.size(), c.find_first_not_of("~ ")));
    std::size_t w = std::size_t(firstWordLength(c));
    // A typed program name is the command processor's to find.
    if (hasLiteral(std::string_view(c).substr(0, w + 1))) return;
    pc::drives::ListingScope oneSearch;   // a name, then with each suffix, in the same folders
    launch.firstCommandResolved = normalizeCommand(c, dosRules());
    cut(c);
}

const CommandRules& dosCommandRules() { return dosRules(); }

std::string menuLinkOf(std::string_view commands) {
    std::string u = upperCase(commands);
    std::size_t at = u.find(".ZEL");
    if (at == std::string::npos || hasLiteral(u.substr(0, at)) || at + 1 <= 1 || at + 1 >= 10 ||
        int(at + 1) >= firstWordLength(u))
        return "";
    return linkName(u, at);
}

int classifySegment(std::string& s) {
    s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
    while (!s.empty() && s.back() == '~') s.pop_back();
    // Run-time text and quoted paths are read by the command processor
    // alone, so they are taken as written, in the batch file.
    if (hasLiteral(s) || s.starts_with('"')) {
        launch.firstCommandResolved = false;
        return segmentShellCommand;
    }
    pc::drives::ListingScope oneSearch;
    PartCheck r = checkCommandPart(s, launch.firstCommandResolved, dosRules());
    cut(s);
    return int(r);
}

void reportMissing(std::string_view kind, std::string_view segment) {
    closeWindow();
    showMessage("I can't find " + std::string(kind) + " \"" + std::string(segment) + "\"!");
    launch.ok = false;
}

std::string batchWriteFailure() {
    return failureMessage("File writing error!", "Check your disk.", pc::dos::saveErrorOf(textOutput.ioResult));
}

bool writeOuterLoopBatch() {
    BatchWriter batch;
    startBatch(batch);
    std::string dir;
    pc::dos::currentDirectory(0, dir);
    writeFileLine(batch.file, std::string(1, char('A' + pc::dos::currentDrive())) + ":");
    writeFileLine(batch.file, "CD\\" + dir);
    for (const std::string& line : launch.runLines) writeFileLine(batch.file, line);
    return finishBatch(batch, false);
}
