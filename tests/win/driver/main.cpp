// Drives the real Windows programs under Wine, one case per run:
//   zelwtest CASE ZELW.EXE RECORDER.EXE FIXTURE_DIR SHOT_DIR
// The cases live in cases/, one file per feature (see support.h). The exit
// code is the number of failures.
#include "tests/win/driver/support.h"

#include <cstdio>
#include <cstring>

using namespace wt;

int main(int argc, char** argv) {
    if (argc < 6) {
        std::printf("usage: zelwtest CASE ZELW.EXE RECORDER.EXE FIXTURE_DIR SHOT_DIR\n");
        for (const Case& c : cases()) std::printf("  %s\n", c.name);
        return 2;
    }
    driver.zelwSource = argv[2];
    driver.stageDir = driver.zelwSource.substr(0, driver.zelwSource.find_last_of("\\/") + 1);
    driver.recorderSource = argv[3];
    driver.fixtureDir = argv[4];
    driver.shotDir = argv[5];
    for (const Case& c : cases()) {
        if (std::strcmp(c.name, argv[1]) != 0) continue;
        note("case %s", c.name);
        c.run();
        note(driver.failures ? "%d failure(s)" : "passed", driver.failures);
        return driver.failures > 100 ? 100 : driver.failures;
    }
    std::printf("no case %s\n", argv[1]);
    return 2;
}
