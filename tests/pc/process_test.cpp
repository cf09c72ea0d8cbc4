#include <gtest/gtest.h>
#include "pc/backend_impl.h"
#include "pc/dos.h"
#include "pc/env.h"
#include "tests/support/machine.h"

TEST(ChildProcess, RunsInTheDosDirectoryWithTheDosEnvironment) {
    TestMachine m;
    pc::env::set("ZEL", "ab");
    pc::detail::Backend::Child c;
    c.hostProgram = "/bin/sh";
    c.argv = {"/bin/sh", "-c", "pwd > out.txt; echo \"$ZEL $PROMPT\" >> out.txt; exit 7"};
    c.hostDirectory = pc::dos::hostPath(".");
    c.environment = pc::env::forHost();
    int code = -1;
    EXPECT_EQ(pc::detail::spawnAndWait(c, code), pc::dos::ok);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(m.readFile("out.txt"), m.programDir.string() + "\nab $P$G\n");
    c.hostProgram = c.argv[0] = (m.programDir / "out.txt").string();   // not executable
    EXPECT_EQ(pc::detail::spawnAndWait(c, code), pc::dos::accessDenied);
    c.hostProgram = c.argv[0] = "/no/such/program";
    EXPECT_EQ(pc::detail::spawnAndWait(c, code), pc::dos::fileNotFound);
}
