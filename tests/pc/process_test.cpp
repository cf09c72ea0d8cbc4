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

// A child that stops itself (as a program that reads Ctrl-Z as a key does)
// goes on at once: nothing else would continue it. It stops twice here.
TEST(ChildProcess, AChildThatStopsItselfIsContinued) {
    TestMachine m;
    pc::detail::Backend::Child c;
    c.hostProgram = "/bin/sh";
    c.argv = {"/bin/sh", "-c", "kill -TSTP $$; kill -TSTP $$; echo went-on > out.txt; exit 4"};
    c.hostDirectory = pc::dos::hostPath(".");
    c.environment = pc::env::forHost();
    int code = -1;
    EXPECT_EQ(pc::detail::spawnAndWait(c, code), pc::dos::ok);
    EXPECT_EQ(code, 4);
    EXPECT_EQ(m.readFile("out.txt"), "went-on\n");
}
