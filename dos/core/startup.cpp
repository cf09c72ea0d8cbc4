#include "dos/core/startup.h"
#include <cstdlib>

ProgramState program;

void startUp() {}
void mainLoop() { for (;;) runCycle(); }
void runCycle() {}
void fatalError(std::string_view) { std::exit(0); }
void endProgram(int code) { std::exit(code); }
