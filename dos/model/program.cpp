#include "dos/model/program.h"
#include <string>
#include "pc/memory.h"
#include "pc/process.h"

ProgramState program;

void releaseWindowBuffer() {
    pc::memory::release(program.windowBuffer, windowBufferBytes);
    program.windowBuffer = nullptr;
}

void fatalError(std::string_view text) {
    pc::process::writeStdout(std::string(text));
    pc::process::exit(0);
}

void endProgram(int code) { pc::process::exit(code); }
