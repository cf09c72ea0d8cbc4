#include "dos/features/launcher.h"
#include "dos/services/launch_plan.h"
#include <algorithm>
#include "common/menu_messages.h"
#include "common/command_checker.h"
#include "common/literal_words.h"
#include "common/menu_format.h"
#include "common/item_text.h"
#include "common/menu_name.h"
#include "common/processor_words.h"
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

namespace zel {

using namespace menulib;

namespace {

// In a kiosk an answer is a name or a value, never an option for the program.
constexpr std::string_view kioskOptionRefusal = "Don't start a word of your answer with \"-\" or \"+\".";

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
    // The restart line names the item by its place; this names it too, so
    // the menu comes back on it when another program moved it meanwhile.
    else
        writeFileLine(w.file, "SET " + std::string(restartItemVariable) + "=" + menu.menuName.str() + " " +
                                  numberText(menu.currentItem) + " " + menu.itemNames[menu.currentItem].str());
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

// Asks one question of the item; false when the user left. The first
// question offers the answer given to it last time.
bool askAnswer(const std::string& q, bool first, std::string& a) {
    bool offer = first;
    for (;;) {
        openCenteredWindow(int(std::max<std::size_t>(40, q.size())) + 5, 8);
        writeTitle(itemName());
        writer.writerColumn = 1;
        writer.writerRow = 5;
        writeLine(q);
        writer.writerRow = 7;
        writeLine("Type information, then hit ENTER.");
        std::string start(80, ' ');
        if (offer && menu.rememberedAnswerItem == menu.currentItem && !menu.rememberedAnswer.empty())
            start.replace(0, menu.rememberedAnswer.size(), menu.rememberedAnswer.view());
        offer = false;
        editor.longAnswer = start;
        input.lineEditorMode = LineEditorMode::longField;
        input.inputContext = InputContext::fieldOrMessage;
        runLineEditor();
        closeWindow();
        if (input.keyChar == 27 || menu.currentItem == 0 || input.commandCode > 0) return false;
        a = cleanAnswer(editor.longAnswer.view());
        if (a.find('^') != std::string::npos) showMessage("Don't type \"^\" in your answer.");
        else if (program.kiosk && hasOptionWord(a)) showMessage(kioskOptionRefusal);
        else return true;
    }
}

// The plan of the current item, asking its questions on the way; false
// when the user left.
bool planWithAnswers(ItemPlan& plan) {
    const std::string commands = menu.itemCommands ? menu.itemCommands[menu.currentItem].str() : std::string();
    const std::string name = itemName(), dir = program.programDir.str(), menuName = menu.menuName.str();
    const std::string prompt = pc::env::get("PROMPT"), comspec = pc::env::get("COMSPEC");
    const ItemToPlan item{name, commands, menu.currentItem};
    const LaunchFacts facts{settings.defaultMode, settings.promptBeforeRun == '1', dir, menuName, prompt, comspec};
    std::vector<std::string> answers;
    for (plan = planItem(item, answers, facts); plan.action == ItemAction::askQuestion;
         plan = planItem(item, answers, facts)) {
        std::string a;
        if (!askAnswer(plan.question, answers.empty(), a)) return false;
        answers.push_back(a);
        if (answers.size() == 1) {
            menu.rememberedAnswer = a;
            menu.rememberedAnswerItem = menu.currentItem;
        }
    }
    return true;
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
    bool windows = program.runMode == RunMode::windows;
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
            if (!last || !plainWords(rest)) {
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
    ItemPlan plan;
    if (!planWithAnswers(plan)) return;
    program.runMode = plan.mode;
    if (plan.action == ItemAction::refuseQuit) {
        showMessage("You can't quit Windows from here.");
        return;
    }
    if (plan.needsWindows && !windowsCanStart()) return;
    if (plan.confirm && !confirmed()) return;

    showNameWindow();
    if (plan.action == ItemAction::openMenu) {
        menu.menuName = plan.linkTo;
        menu.currentItem = 1;
        resetFullScreen();
        loadMenu();
        windows.windowLevel = WindowLevel::none;
        return;
    }

    if (program.runMode == RunMode::windows) program.runMode = RunMode::noRam;
    std::string c = plan.commands;
    program.runProgram.clear();
    program.runParameters.clear();
    launch.runLines.clear();
    launch.ok = true;
    bool useBatch = program.runMode == RunMode::noRam;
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
    if (useBatch && !finishBatch(batch, program.runMode == RunMode::piggyback || program.runMode == RunMode::swap)) {
        showMessage(batchWriteFailure());
        launch.ok = false;
    }
    if (!launch.ok) {
        returnToProgramDirectory();
        return;
    }
    if (!program.batchWritten && program.runProgram.empty()) {
        closeWindow();
        showMessage(menulib::emptyItemMessage);
        returnToProgramDirectory();
        return;
    }
    input.openMenu = MenuCode::itemReady;
}

}  // namespace

void runItem() {
    runItemSteps();
    draw.textAttr = colors.activeColors[Normal];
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

}  // namespace zel
