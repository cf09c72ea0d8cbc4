// The one save rule: its decisions over a host that only records, and the
// POSIX host under real races between processes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "common/menu_save.h"
#include "pc/host_save.h"

using namespace menulib;

namespace {

namespace fs = std::filesystem;

// A file in memory; each step the rule takes is written down.
struct RecordingHost final : SaveHost {
    // What look reports and what replace hands back as the written stamp. Left as constructed, it
    // stands for a menu that has no file yet.
    DiskFile file;
    std::string bytes, log;
    bool changeOnLook = false;   // another program saves while the user is asked
    // The error replace returns. raced works once: it clears itself and leaves "theirs" in the
    // file, as if another program had got there first. Other errors stay set.
    SaveError replaceError = SaveError::none;
    SaveError lock() override { log += "lock "; return SaveError::none; }
    void unlock() override { log += "unlock "; }
    SaveError look(DiskFile& now) override {
        log += "look ";
        now = file;
        return SaveError::none;
    }
    // The step is logged before it can fail, so a refused attempt shows in the log too. The word
    // tells whether the rule asked for a new file only or for a replacement.
    SaveError replace(std::string_view b, bool createOnly, FileStamp& written) override {
        log += createOnly ? "create " : "replace ";
        if (replaceError != SaveError::none) {
            // Kept in a local because raced resets replaceError below; returning the field would
            // then report success.
            SaveError e = replaceError;
            if (e == SaveError::raced) {
                replaceError = SaveError::none;
                put("theirs");
            }
            return e;
        }
        put(std::string(b));
        written = file.stamp;
        return SaveError::none;
    }
    // Bytes and stamp change together, so the next look sees a file that differs from the one
    // loaded.
    void put(const std::string& b) {
        bytes = b;
        file.stamp = stampOfBytes(b, static_cast<std::int64_t>(b.size()));
    }
};

// The context that saveMenuFile passes through to answer: the replies in the order they are to be
// given, and how many have been used.
struct Asked {
    std::vector<ConflictAnswer> answers;
    RecordingHost* host = nullptr;
    int count = 0;
};
ConflictAnswer answer(void* context) {
    auto* a = static_cast<Asked*>(context);
    a->host->log += "ask ";
    // While the user thinks, another program may save once more.
    if (a->host->changeOnLook) {
        // Cleared so that the change happens once. It falls after the rule has given up the lock
        // and before it takes it again, so only a second look can notice it.
        a->host->changeOnLook = false;
        a->host->put("theirs again");
    }
    // at() throws when the rule asks more often than the case has answers, so a question too many
    // fails the test instead of reading past the vector.
    return a->answers.at(static_cast<std::size_t>(a->count++));
}

// The log pins the order as well as the result. The lock is released before the question, so other
// programs are not held up while the user thinks, and after "replace" the file is locked and
// looked at afresh. That answer covers only the file the user was asked about: when "theirs" has
// become "theirs again" in the meantime, the question comes a second time and nothing is written.
TEST(SaveRule, AsksOnlyWhenTheFileIsNotTheOneLoaded) {
    struct Case {
        const char* what;
        bool theyChangedIt, changeWhileAsked;
        std::vector<ConflictAnswer> answers;
        SaveOutcome outcome;
        const char* onDisk;
        const char* log;
    } cases[] = {
        {"unchanged file: no question", false, false, {}, SaveOutcome::saved, "mine", "lock look replace unlock "},
        {"changed, replace", true, false, {ConflictAnswer::replace}, SaveOutcome::saved, "mine",
         "lock look unlock ask lock look replace unlock "},
        {"changed, load the other", true, false, {ConflictAnswer::loadOther}, SaveOutcome::loadOther, "theirs",
         "lock look unlock ask "},
        {"changed, cancel", true, false, {ConflictAnswer::cancel}, SaveOutcome::cancelled, "theirs",
         "lock look unlock ask "},
        {"changed again after the answer: asked again", true, true,
         {ConflictAnswer::replace, ConflictAnswer::cancel}, SaveOutcome::cancelled, "theirs again",
         "lock look unlock ask lock look unlock ask "},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        host.put("old");
        // Taken before "theirs" is put in place, so it stays the stamp of "old" and the rule finds
        // a difference.
        FileStamp loaded = host.file.stamp;
        if (c.theyChangedIt) host.put("theirs");
        host.changeOnLook = c.changeWhileAsked;
        Asked asked{c.answers, &host};
        SaveResult r = saveMenuFile(host, loaded, "mine", answer, &asked);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(host.bytes, c.onDisk) << c.what;
        EXPECT_EQ(host.log, c.log) << c.what;
        if (r.saved()) {
            // A save moves the caller's stamp on to the bytes written; otherwise the next save
            // would take the program's own file for someone else's. The second argument here is
            // not the one put used, so the comparison must rest on the content.
            EXPECT_TRUE(sameContent(loaded, stampOfBytes("mine", 0))) << c.what << ": loaded follows";
        }
    }
}

// The stamp matches, so the refusal comes from the read-only flag alone. No answer function is
// given: the rule has to fail before any question, and the log shows that it never reaches
// replace.
TEST(SaveRule, AReadOnlyMenuIsNeverWritten) {
    RecordingHost host;
    host.put("old");
    host.file.readOnly = true;
    FileStamp loaded = host.file.stamp;
    SaveResult r = saveMenuFile(host, loaded, "mine", nullptr, nullptr);
    EXPECT_EQ(r.outcome, SaveOutcome::failed);
    EXPECT_EQ(r.error, SaveError::readOnlyMenu);
    EXPECT_EQ(host.log, "lock look unlock ");
}

// The first look finds no file, which matches the empty stamp, so the rule tries to create one.
// The raced error is not reported as a failure but sends the rule round again; the second look
// finds "theirs" and leads to the question.
TEST(SaveRule, AFileCreatedMeanwhileIsAskedAbout) {
    RecordingHost host;                 // no file: a new menu
    FileStamp loaded;
    host.replaceError = SaveError::raced;
    Asked asked{{ConflictAnswer::cancel}, &host};
    SaveResult r = saveMenuFile(host, loaded, "mine", answer, &asked);
    EXPECT_EQ(r.outcome, SaveOutcome::cancelled);
    EXPECT_EQ(host.bytes, "theirs");
    EXPECT_EQ(host.log, "lock look create unlock lock look unlock ask ");
}

// The second text is the general advice, used only when the error has no reason of its own:
// diskFull puts its reason in that place, failed keeps the advice.
TEST(SaveRule, TheMessageSaysWhy) {
    EXPECT_EQ(failureMessage("Save didn't work!", "Check your disk!", SaveError::diskFull),
              "Save didn't work!  The disk is full.");
    EXPECT_EQ(failureMessage("File writing error!", "Check your disk.", SaveError::readOnlyFileSystem),
              "File writing error!  The disk is read-only.");
    EXPECT_EQ(failureMessage("File writing error!", "Check your disk.", SaveError::failed),
              "File writing error!  Check your disk.");
}

class PosixSave : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // mkdtemp writes the directory's name over the six X in place, so this must be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/zel_save_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string read(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    void write(const fs::path& p, const std::string& b) { std::ofstream(p, std::ios::binary) << b; }
    // Temporary files get names that begin with a dot, so a count of zero means that each one was
    // renamed or removed. The iterator itself skips "." and "..".
    int leftovers() {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string()[0] == '.';
        return n;
    }
};

ConflictAnswer loadTheOther(void*) { return ConflictAnswer::loadOther; }
ConflictAnswer replaceIt(void*) { return ConflictAnswer::replace; }

// Each process adds its lines one at a time, each a load, an edit and a
// save; a save that finds the file changed loads the other one and does its
// edit again. No line may be lost, however the saves interleave: one slips
// in between another's check and its rename only without the lock.
TEST_F(PosixSave, SavesRacingSavesLoseNoEdit) {
    const fs::path menu = dir / "MAINMENU.ZEL";
    write(menu, "");
    constexpr int processes = 3, rounds = 60;
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failures = 0;
            // round goes up only after a save. When loadOther comes back, the same line is added
            // again to freshly read bytes; a failure ends the loop and shows in the exit code.
            for (int round = 0; round < rounds && failures == 0;) {
                std::string bytes;
                FileStamp loaded;
                // Bytes and stamp come from one read, so the stamp vouches for exactly the text
                // the line is added to.
                if (!pc::readStampedFile(menu, bytes, loaded)) failures++;
                bytes += "process " + std::to_string(p) + " round " + std::to_string(round) + "\r\n";
                pc::PosixSaveHost host(menu);
                SaveResult r = saveMenuFile(host, loaded, bytes, loadTheOther, nullptr);
                if (r.saved()) ++round;
                else if (r.outcome != SaveOutcome::loadOther) failures++;
            }
            // The child must not return into the test framework: it would go on with the test and
            // run TearDown, removing the directory the other processes still use. _exit also
            // leaves the parent's copied output buffers unflushed.
            _exit(failures);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::string text = read(menu);
    // The line end belongs to the search text; without it "round 1" would also be found in "round
    // 10".
    for (int p = 0; p < processes; ++p)
        for (int round = 0; round < rounds; ++round)
            EXPECT_NE(text.find("process " + std::to_string(p) + " round " + std::to_string(round) + "\r\n"),
                      std::string::npos)
                << "lost: process " << p << " round " << round;
    // The search above cannot see a line saved twice, the size can. The sample line has 20
    // characters, so 20 * 3 * 60 = 3600, less one for each of the ten one-digit rounds of 3
    // processes: 3570. The sum holds only for one-digit process numbers and 11 to 100 rounds.
    EXPECT_EQ(text.size(), std::string("process 0 round 00\r\n").size() * processes * rounds -
                               std::size_t(processes) * 10);
    EXPECT_EQ(leftovers(), 0);
}

// Two menus of different sizes saved over each other many times: a reader
// only ever sees one of them whole.
TEST_F(PosixSave, AReaderSeesOneWholeMenuNeverAMix) {
    const fs::path menu = dir / "M.ZEL";
    const std::string a(50000, 'a'), b(330, 'b');
    // Written before the children start, so that the reader's first look already finds a whole
    // menu.
    write(menu, a);
    std::vector<pid_t> children;
    for (const std::string* mine : {&a, &b}) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failures = 0;
            for (int round = 0; round < 300; ++round) {
                // A fresh stamp stands for no file loaded, so the menu found there counts as
                // changed and replaceIt answers at once.
                FileStamp loaded;
                pc::PosixSaveHost host(menu);
                if (!saveMenuFile(host, loaded, *mine, replaceIt, nullptr).saved()) ++failures;
            }
            _exit(failures);
        }
        children.push_back(pid);
    }
    int looks = 0, torn = 0;
    for (bool running = true; running;) {
        std::string seen = read(menu);
        ++looks;
        if (seen != a && seen != b) ++torn;
        running = false;
        // waitpid with WNOHANG gives 0 while a child still runs. A finished child is collected by
        // this call and gives -1 if asked again, which also counts as not running. Since the look
        // comes before the check, at least one is made.
        for (pid_t pid : children) running = running || waitpid(pid, nullptr, WNOHANG) == 0;
    }
    for (pid_t pid : children) waitpid(pid, nullptr, 0);
    EXPECT_EQ(torn, 0) << "of " << looks << " looks";
    std::string last = read(menu);
    // Either child may be the last to save, so both menus are right.
    EXPECT_TRUE(last == a || last == b);
    EXPECT_EQ(leftovers(), 0);
}

TEST_F(PosixSave, TheNewFileIsMadeNewNeverThroughALink) {
    const fs::path menu = dir / "M.ZEL";
    write(dir / "victim", "keep");
    std::string temporary;
    int fd = pc::createTemporaryBeside(menu, 0600, temporary);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(fs::path(temporary).parent_path(), dir);
    // M.ZEL gives a name that starts with ".M."; rfind from position 0 finds the text only at the
    // very start.
    EXPECT_EQ(fs::path(temporary).filename().string().rfind(".M.", 0), 0u) << temporary;
    // The same name again, now a link: never opened.
    fs::remove(temporary);
    fs::create_symlink(dir / "victim", temporary);
    // O_CREAT with O_EXCL fails when the name exists in whatever form, a link included, so the
    // file behind the link is not touched.
    EXPECT_LT(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600), 0);
    std::string second;
    fd = pc::createTemporaryBeside(menu, 0600, second);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_NE(second, temporary) << "a random name each time";
    EXPECT_EQ(read(dir / "victim"), "keep");
}

}  // namespace
