// The disk walks of the menu program over a host folder mapped as drive C:,
// as one process each, for bench/run; and a runner that times another
// program the same way (wall time and peak memory), so that find and fd are
// measured exactly as the walks are.
//
//   zelwalk create FOLDER     the walk of "Create menu automatically", all programs
//   zelwalk find FOLDER NAME  the walk of "FInd file" for NAME over every drive
//   zelwalk run PROGRAM ARGS  runs PROGRAM, output to /dev/null
// Each prints "ms=<wall time> kb=<peak resident memory> found=<count>".
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include "dos/services/menu_file.h"
#include "dos/app/program_state.h"
#include "dos/app/startup.h"
#include "dos/features/auto_menu.h"
#include "dos/features/find_file.h"
#include "pc/keyboard.h"
#include "pc/virtual.h"

using namespace zel;

namespace fs = std::filesystem;

namespace {

double msSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

int runOther(char** argv) {
    auto t = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    struct rusage ru{};
    wait4(pid, &status, 0, &ru);
    std::printf("ms=%.1f kb=%ld found=-\n", msSince(t), ru.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) != 127 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "run") == 0) return runOther(argv + 2);
    if (argc < 3) {
        std::fprintf(stderr, "usage: zelwalk create FOLDER | find FOLDER NAME | run PROGRAM ARGS\n");
        return 2;
    }
    auto t = std::chrono::steady_clock::now();
    std::string mode = argv[1];
    std::string work = (fs::temp_directory_path() / "zelwalk-XXXXXX").string();
    if (!mkdtemp(work.data())) return 1;
    fs::path root = work;
    fs::create_directories(root / "prog");
    fs::create_directories(root / "dosdevices");
    fs::create_directory_symlink(fs::absolute(argv[2]), root / "dosdevices" / "c:");
    fs::create_directory_symlink(root / "prog", root / "dosdevices" / "d:");
    std::ofstream(root / "prog" / "zelmenu").close();

    pc::virt::Setup s;
    s.args = {"1", "1"};
    s.programPath = (root / "prog" / "zelmenu").string();
    s.environment.push_back("DOSDEVICES=" + (root / "dosdevices").string());
    s.currentDirectory = (root / "prog").string();
    resetProgramState();
    pc::virt::start(s);
    int found = 0;
    try {
        startUp();
        if (mode == "create") {
            // All programs, no questions; a key for the limit message.
            for (char k : {'a', 'd', 'x'}) pc::virt::key(pc::keyboard::keyForChar(static_cast<unsigned char>(k)));
            createMenuAutomatically();
            found = menu.itemCount;
        } else {
            pc::virt::text(argc > 3 ? argv[3] : "*.EXE");
            pc::virt::key(0x1C0D);
            pc::virt::call([&found] { found = finder.foundCount; });
            pc::virt::key(0x011B);
            findFile();
        }
    } catch (const pc::virt::ScriptEnd&) {
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    struct rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("ms=%.1f kb=%ld found=%d\n", msSince(t), ru.ru_maxrss, found);
    return 0;
}
