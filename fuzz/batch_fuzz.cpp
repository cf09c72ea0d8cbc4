// Any bytes as a batch file: the batch reader ends (loops stop at the
// environment's bound), leaves the nesting and the echo state as it found
// them, and expansion keeps typed text in whole literal words. No disk, no
// programs: files and commands are those of the fake environment.
#include <cstdint>
#include <string>
#include <string_view>
#include "fuzz/fuzz_check.h"
#include "tests/cmd/fake_batch.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FakeBatch env;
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
    runBatch(env, "T.BAT", params, false);
    FUZZ_CHECK(env.nesting == 0);
    FUZZ_CHECK(env.echo == echoBefore);

    for (const std::string& line : batchLines(bytes)) {
        if (hasLiteral(line) || line.find(literalClose) != std::string::npos) continue;
        std::string expanded = expandBatchLine(line, params, env);
        FUZZ_CHECK(balanced(expanded));
        FUZZ_CHECK(expanded.size() <= line.size() + maxExpandedLine);
    }
    return 0;
}
