#include "tests/cmd/host_run.h"

namespace {

class WinCom : public HostFolder {
protected:
    void SetUp() override {
        HostFolder::SetUp();
        copyProgram("WIN.COM", c("MENU"));
        copyProgram("zelcmd", c("MENU"));
        write(c("MENU/ZELW.EXE"), "MZ");
        // Wine's stand-in: shows what it was given and from which process.
        write(root / "bin" / "wine",
              "#!/bin/sh\nprintf '[%s]' \"$@\"\necho \" prefix=$WINEPREFIX pid=$$\"\nexit 5\n", true);
    }
};

// The mode-4 line of the menu's batch file, as the last line: WIN.COM is
// found in the program directory, ZELW.EXE named the DOS way reaches Wine as
// a host path, the rest as written; Wine replaces the processor.
TEST_F(WinCom, StartsWineWithTheProgramAndItsArguments) {
    write(root / "system.reg", "");   // the drive map belongs to this Wine prefix
    setEnv("PATH", (root / "bin").string());
    HostRun r = run({(c("MENU") / "zelcmd").string(), "/C", "WIN.COM C:\\MENU\\ZELW.EXE MAINMENU 5 !"}, c("MENU"));
    EXPECT_EQ(r.out, filled("[{C}/MENU/ZELW.EXE][MAINMENU][5][!] prefix={ROOT} pid={PID}\n",
                            {{"C", c().string()}, {"ROOT", root.string()}, {"PID", std::to_string(r.pid)}}));
    EXPECT_EQ(r.code, 5);

    HostRun alone = run({(c("MENU") / "WIN.COM").string(), "/3"}, c("MENU"));
    EXPECT_EQ(alone.out.substr(0, 12), "[explorer] p");
}

TEST_F(WinCom, SaysPlainlyWhenWineIsMissing) {
    fs::remove(root / "bin" / "wine");
    setEnv("PATH", (root / "bin").string());
    HostRun r = run({(c("MENU") / "WIN.COM").string(), "C:\\MENU\\ZELW.EXE", "MAINMENU", "5", "!"}, c("MENU"));
    EXPECT_EQ(r.out, "Wine is not installed.\n");
    EXPECT_NE(r.code, 0);

    // On a terminal it waits for a key: the menu that comes back would hide it.
    HostRun shown = runOnTerminal({(c("MENU") / "WIN.COM").string()}, c("MENU"), "continue . . .", "x");
    EXPECT_EQ(shown.out, "Wine is not installed.\r\nPress any key to continue . . .\r\n");
    EXPECT_NE(shown.code, 0);
}

}  // namespace
