#include "tests/support/machine.h"
#include <stdlib.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include "dos/app/program_state.h"

using namespace zel;

namespace fs = std::filesystem;

TestMachine::TestMachine(pc::virt::Setup setup) {
    std::string tmpl = (fs::temp_directory_path() / "zeltest-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root = fs::canonical(tmpl);
    driveC = root / "drive_c";
    programDir = driveC / "MENU";
    fs::create_directories(programDir);
    fs::create_directories(root / "dosdevices");
    fs::create_directory_symlink(driveC, root / "dosdevices" / "c:");
    std::ofstream(programDir / "zelmenu").close();
    setup.programPath = (programDir / "zelmenu").string();
    setup.environment.push_back("DOSDEVICES=" + (root / "dosdevices").string());
    if (setup.currentDirectory.empty()) setup.currentDirectory = programDir.string();
    resetProgramState();
    pc::virt::start(setup);
}

TestMachine::~TestMachine() {
    resetProgramState();
    std::error_code ec;
    fs::remove_all(root, ec);
}

void TestMachine::writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream f(programDir / name, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string TestMachine::readFile(const std::string& name) const {
    std::ifstream f(programDir / name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool TestMachine::exists(const std::string& name) const { return fs::exists(programDir / name); }
