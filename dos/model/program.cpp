/*
 * Keeps the single program record, takes the windows' save buffer at most once while it is held,
 * and ends the process, with exit code 0 even after a fatal error text.
 */
#include "dos/model/program.h"
#include <string>
#include "pc/memory.h"
#include "pc/process.h"

namespace zel {

ProgramState program;

bool takeWindowBuffer() {
    if (!program.windowBuffer) program.windowBuffer = pc::memory::Block<std::uint8_t>::take(windowBufferBytes);
    return bool(program.windowBuffer);
}

void fatalError(std::string_view text) {
    pc::process::writeStdout(std::string(text));
    pc::process::exit(0);
}

void endProgram(int code) { pc::process::exit(code); }

}  // namespace zel
