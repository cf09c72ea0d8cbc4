// Any bytes as a batch file: the batch reader ends (loops stop at the
// environment's bound), leaves the nesting and the echo state as it found
// them, and expansion keeps typed text in whole literal words. No programs
// run: commands are those of the fake environment, but for the processor's
// file commands (DIR, COPY, DEL...), which work on drive C: alone, a
// temporary folder emptied before each input. Their output goes nowhere,
// their messages to stderr.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include "cmd/dos_paths.h"
#include "cmd/file_commands.h"
#include "fuzz/fuzz_check.h"
#include "tests/cmd/fake_batch.h"

using namespace zelcmd;
using namespace menulib;

namespace fs = std::filesystem;

namespace {

// Literal marks in order, each opened word closed before the next opens.
bool balanced(std::string_view s) {
    bool open = false;
    for (char c : s) {
        if (c == literalOpen) {
            if (open) return false;
            open = true;
        } else if (c == literalClose) {
            if (!open) return false;
            open = false;
        }
    }
    return !open;
}

// Drive C: in a temporary folder, the only drive, the current folder on it.
struct TempDrive {
    fs::path root, drive;
    TempDrive() {
        char tmpl[] = "/tmp/batch_fuzz-XXXXXX";
        FUZZ_CHECK(mkdtemp(tmpl) != nullptr);
        root = tmpl;
        drive = root / "c";
        fs::create_directories(root / "dosdevices");
        fs::create_directories(drive);
        fs::create_directory_symlink(drive, root / "dosdevices" / "c:");
        setenv("DOSDEVICES", (root / "dosdevices").c_str(), 1);
        loadDrives();
        FUZZ_CHECK(std::freopen("/dev/null", "r", stdin) != nullptr);   // DEL *.* asks: nobody answers
    }
    ~TempDrive() {
        std::error_code e;
        fs::remove_all(root, e);
    }
    void reset() {
        for (const auto& entry : fs::directory_iterator(drive)) fs::remove_all(entry.path());
        for (const char* name : {"A.TXT", "b.txt", "README", "DATA/C.DOC", "x;y.bat"}) {
            fs::create_directories((drive / name).parent_path());
            std::FILE* f = std::fopen((drive / name).c_str(), "wb");
            FUZZ_CHECK(f != nullptr);
            std::fputs("text\r\n\x1a", f);
            std::fclose(f);
        }
    }
};

TempDrive& tempDrive() {
    static TempDrive drive;   // one for the whole run; removed at exit
    return drive;
}

bool fileCommand(std::string_view command) {
    std::size_t n = 0;
    while (n < command.size() && std::isalpha(static_cast<unsigned char>(command[n]))) ++n;
    ProcessorWord word = processorWord(command.substr(0, n));
    if (!isFileCommand(word) || word == ProcessorWord::path) return false;   // PATH would change this process
    runFileCommand(word, command.substr(n));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tempDrive().reset();
    FakeBatch env;
    env.commandHook = fileCommand;
    env.linesLeft = 300;
    env.logLimit = 1 << 16;
    env.echo = size > 0 && (data[0] & 1);
    env.batches["T.BAT"] = std::string(bytes);
    env.batches["NEXT.BAT"] = "ECHO next %1 %2\r\nSHIFT\r\nIF NOT \"%1\"==\"\" GOTO end\r\n:end\r\n";
    env.variables["PATH"] = "C:\\BIN";
    env.variables["X"] = "%1";
    env.files = {"A.TXT", "B.TXT", "README", "DATA\\C.DOC", "x;y.bat"};
    std::vector<std::string> params{"T.BAT", "one", "*.TXT", "\"a b\"", "x==x", "NOT", "%%V", ")"};

    bool echoBefore = env.echo;
    // In the drive while the batch runs (the fuzzer reads its corpus by
    // relative names); what DIR and TYPE show goes nowhere.
    int home = open(".", O_RDONLY | O_DIRECTORY);
    FUZZ_CHECK(home >= 0 && chdir(tempDrive().drive.c_str()) == 0);
    std::fflush(stdout);
    int out = dup(1), null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    runBatch(env, "T.BAT", params, false);
    std::fflush(stdout);
    dup2(out, 1);
    close(out);
    close(null);
    FUZZ_CHECK(env.nesting == 0);
    FUZZ_CHECK(env.echo == echoBefore);
    char here[4096];
    FUZZ_CHECK(getcwd(here, sizeof here) != nullptr && tempDrive().drive == here);   // no file command moves us
    FUZZ_CHECK(fchdir(home) == 0);
    close(home);

    for (const std::string& line : batchLines(bytes)) {
        if (hasLiteral(line) || line.find(literalClose) != std::string::npos) continue;
        std::string expanded = expandBatchLine(line, params, env);
        FUZZ_CHECK(balanced(expanded));
        FUZZ_CHECK(expanded.size() <= line.size() + maxExpandedLine);
    }
    return 0;
}
