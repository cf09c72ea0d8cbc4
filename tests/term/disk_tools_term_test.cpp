// The File menu's disk tools through zel in a real terminal: a menu created
// from the disk, saved and run; a file found and its path read off.
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include "tests/support/tmux_session.h"

namespace {

using namespace tmuxtest;

class DiskToolsTerminal : public Session {
protected:
    void makeTree(bool driveZ) {
        makeProgramDir("zeldisk", {"zel", "ZEL2", "zelmenu", "zelcmd", "WIN.COM"}, driveZ);
        std::ofstream(programDir / "MAINMENU.ZEL", std::ios::binary) << "\"05551017\r\n\r\nFirst\r\necho first\r\n\r\n";
        fs::create_directories(root / "Tools");
        std::ofstream(root / "Tools" / "Hello.bat", std::ios::binary)
            << "@ECHO OFF\r\nECHO hello-from-the-created-menu\r\nPAUSE\r\n";
    }
    bool menuShown(const std::string& text) { return waitFor("    File    Edit") && waitFor(text); }
    // zel on MAINMENU, then Create menu automatically of a kind, up to the first include question.
    void startAndCreate(const std::string& kind) {
        type("./zel; echo \"zel\"\"-exit=$?\"");
        ASSERT_TRUE(menuShown("MAINMENU")) << screen();
        keys("M-f");
        ASSERT_TRUE(waitFor("Create menu automatically")) << screen();
        keys("c");
        ASSERT_TRUE(waitFor("Programs of this computer")) << screen();
        keys(kind);
        ASSERT_TRUE(waitFor("Include in menu?")) << screen();
    }
    void saveAs(const std::string& name) {
        keys("M-f");
        ASSERT_TRUE(waitFor("Save menu As")) << screen();
        keys("a");
        ASSERT_TRUE(waitFor("What shall I call the menu?")) << screen();
        type(name);
    }
};

TEST_F(DiskToolsTerminal, CreateSaveRunAndFind) {
    makeTree(false);
    startShell();
    // The first program the walk meets is the batch file in C:\Tools.
    ASSERT_NO_FATAL_FAILURE(startAndCreate("a"));
    EXPECT_NE(screen().find("Hello.bat"), std::string::npos) << screen();
    keys("d");
    ASSERT_TRUE(menuShown("untitled")) << screen();
    ASSERT_TRUE(waitFor("My Windows and DOS programs")) << screen();
    ASSERT_TRUE(waitFor("Hello")) << screen();
    EXPECT_NE(screen().find("1.  Go to MAINMENU"), std::string::npos) << screen();
    EXPECT_NE(screen().find("Quit Windows"), std::string::npos) << "WIN.COM is in the program folder: " << screen();

    ASSERT_NO_FATAL_FAILURE(saveAs("created"));
    ASSERT_TRUE(menuShown("CREATED")) << screen();
    std::string saved = readAll(programDir / "CREATED.ZEL");
    EXPECT_NE(saved.find("\r\nHello\r\nC:\\Tools\\Hello.bat\r\n"), std::string::npos) << saved;

    keys("h");
    keys("Enter");
    ASSERT_TRUE(waitFor("hello-from-the-created-menu")) << screen();
    ASSERT_TRUE(waitFor("Press any key to continue")) << screen();
    keys("x");
    ASSERT_TRUE(menuShown("CREATED")) << screen();

    keys("M-i");
    ASSERT_TRUE(waitFor("Enter filename to find.")) << screen();
    type("hello.BAT");
    ASSERT_TRUE(waitFor("1 file listed")) << screen();
    EXPECT_NE(screen().find("C:\\Tools\\Hello.bat"), std::string::npos) << screen();
    keys("Escape");
    ASSERT_TRUE(waitForGone("Enter filename to find.")) << screen();
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

// A folder with a blank gives an item that runs; a malformed program header
// ends nothing; a path an item cannot hold is reported, not added.
TEST_F(DiskToolsTerminal, CreatedItemsRunFromAFolderWithABlank) {
    makeProgramDir("zeldisk", {"zel", "ZEL2", "zelmenu", "zelcmd"});
    std::ofstream(programDir / "MAINMENU.ZEL", std::ios::binary) << "\"05551017\r\n\r\nFirst\r\necho first\r\n\r\n";
    fs::create_directories(root / "My Tools");
    std::ofstream(root / "My Tools" / "Hello.bat", std::ios::binary)
        << "@ECHO OFF\r\nECHO hello-from-my-tools\r\nPAUSE\r\n";
    fs::create_directories(root / "BAD");
    std::string bad(512, '\0');
    bad[0] = 'M', bad[1] = 'Z';
    bad.replace(0x3C, 4, "\xFC\xFF\xFF\xFF", 4);   // a PE pointer of FFFFFFFC
    std::ofstream(root / "BAD" / "BAD.EXE", std::ios::binary) << bad;
    fs::create_directories(root / "A~B");
    std::ofstream(root / "A~B" / "Tilde.bat", std::ios::binary) << "@ECHO OFF\r\n";
    startShell();
    ASSERT_NO_FATAL_FAILURE(startAndCreate("a"));
    keys("d");
    ASSERT_TRUE(waitFor("Programs left out of the menu")) << screen();
    EXPECT_NE(screen().find("C:\\A~B\\Tilde.bat  (~ or ^ in its path)"), std::string::npos) << screen();
    keys("x");
    ASSERT_TRUE(menuShown("untitled")) << screen();
    ASSERT_TRUE(waitFor("Bad")) << screen();
    keys("h");
    keys("Enter");
    ASSERT_TRUE(waitFor("Do you want to save changes to the menu?")) << screen();
    keys("n");
    ASSERT_TRUE(waitFor("hello-from-my-tools")) << screen();
    ASSERT_TRUE(waitFor("Press any key to continue")) << screen();
    keys("x");
    ASSERT_TRUE(waitFor("    File    Edit")) << screen();
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

// Prune marks only what leads nowhere: a quoted path with a blank and a host
// program are there, a name found nowhere on the host's PATH is not.
TEST_F(DiskToolsTerminal, PruneTellsTheTruth) {
    makeProgramDir("zeldisk", {"zel", "ZEL2", "zelmenu", "zelcmd"});
    fs::create_directories(root / "my dir");
    std::ofstream(root / "my dir" / "y.sh") << "#!/bin/sh\necho y\n";
    fs::permissions(root / "my dir" / "y.sh", fs::perms::owner_all);
    fs::create_directories(root / "bin");
    fs::copy_file(root / "my dir" / "y.sh", root / "bin" / "tool");
    std::string menuText = "\"05551017\r\n\r\n";
    for (auto [name, commands] : {std::pair<std::string, std::string>{"Quoted", "\"C:\\my dir\\y.sh\" a"},
                                  {"Host", (root / "bin" / "tool").string() + " --help"},
                                  {"Shell", "sh -c true"},
                                  {"Nosuch", "nosuchprog -v"}})
        menuText += name + "\r\n" + commands + "\r\n\r\n";
    std::ofstream(programDir / "MAINMENU.ZEL", std::ios::binary) << menuText;
    startShell();
    type("./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(menuShown("MAINMENU")) << screen();
    keys("M-f");
    ASSERT_TRUE(waitFor("Prune off nonexistent items")) << screen();
    keys("p");
    ASSERT_TRUE(waitFor("I marked 1 bad item.")) << screen();
    keys("x");
    ASSERT_TRUE(waitFor("\\Nosuch")) << screen();
    for (const char* fine : {"Quoted", "Host", "Shell"}) EXPECT_EQ(screen().find(std::string("\\") + fine), std::string::npos) << screen();
    keys("F5");
    ASSERT_TRUE(waitFor("Do you want to save changes to the menu?")) << screen();
    keys("n");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

// "Programs of this computer" from a tree of desktop entries: a terminal
// program runs beneath the menu, a windowed one starts detached and the menu
// is back at once.
TEST_F(DiskToolsTerminal, ProgramsOfThisComputerRun) {
    makeProgramDir("zeldisk", {"zel", "ZEL2", "zelmenu", "zelcmd"});
    std::ofstream(programDir / "MAINMENU.ZEL", std::ios::binary) << "\"05551017\r\n\r\nFirst\r\necho first\r\n\r\n";
    fs::path bin = root / "my bin", apps = root / "share" / "applications";
    fs::create_directories(bin);
    fs::create_directories(apps);
    std::ofstream(bin / "hello-term") << "#!/bin/sh\necho \"hello from $1\"\nread x\n";
    // It waits for the test's word, so the menu can only be back if it did not wait for it.
    std::ofstream(bin / "windowed") << "#!/bin/sh\ncd \"$(dirname \"$0\")\"\necho running >running\n"
                                       "i=0; while [ ! -e go ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\necho done >started\n";
    for (const char* f : {"hello-term", "windowed"}) fs::permissions(bin / f, fs::perms::owner_all);
    std::ofstream(apps / "hello.desktop") << "[Desktop Entry]\nType=Application\nName=Hello Terminal\nExec=\""
                                          << (bin / "hello-term").string() << "\" \"the entry\" %U\nTerminal=true\n";
    std::ofstream(apps / "windowed.desktop") << "[Desktop Entry]\nType=Application\nName=Windowed\nExec=\""
                                             << (bin / "windowed").string() << "\"\n";
    std::ofstream(apps / "hidden.desktop") << "[Desktop Entry]\nType=Application\nName=Secret\nExec=x\nNoDisplay=true\n";
    startShell("XDG_DATA_HOME=" + shellQuoted((root / "share").string()) + " XDG_DATA_DIRS=/nonexistent");
    ASSERT_NO_FATAL_FAILURE(startAndCreate("p"));
    EXPECT_NE(screen().find("Hello Terminal"), std::string::npos) << screen();
    keys("d");
    ASSERT_TRUE(menuShown("untitled")) << screen();
    ASSERT_TRUE(waitFor("Windowed")) << screen();
    EXPECT_EQ(screen().find("Secret"), std::string::npos) << screen();
    ASSERT_NO_FATAL_FAILURE(saveAs("host"));
    ASSERT_TRUE(menuShown("HOST")) << screen();

    keys("h");
    keys("Enter");
    ASSERT_TRUE(waitFor("hello from the entry")) << screen();
    keys("Enter");
    ASSERT_TRUE(menuShown("HOST")) << screen();
    keys("w");
    keys("Enter");
    pollUntil([&] { return fs::exists(bin / "running"); });
    ASSERT_TRUE(fs::exists(bin / "running"));
    // Still waiting for its word, and the menu is back.
    ASSERT_TRUE(menuShown("Windowed")) << screen();
    std::ofstream(bin / "go") << "go\n";
    pollUntil([&] { return fs::exists(bin / "started"); });
    EXPECT_TRUE(fs::exists(bin / "started"));
    // Prune checks such items by their program.
    keys("M-f");
    ASSERT_TRUE(waitFor("Prune off nonexistent items")) << screen();
    keys("p");
    ASSERT_TRUE(waitFor("All the items seem OK!")) << screen();
    keys("x");
    ASSERT_TRUE(waitForGone("All the items seem OK!")) << screen();
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

// An entry whose argument holds quotes and a backslash of its own: the item
// made for it is in the shell's quoting, and runs as the shell reads it.
TEST_F(DiskToolsTerminal, ProgramsOfThisComputerKeepTheShellsQuoting) {
    makeProgramDir("zeldisk", {"zel", "ZEL2", "zelmenu", "zelcmd"});
    std::ofstream(programDir / "MAINMENU.ZEL", std::ios::binary) << "\"05551017\r\n\r\nFirst\r\necho first\r\n\r\n";
    fs::path apps = root / "share" / "applications", out = root / "d1.txt";
    fs::create_directories(apps);
    // The entry's own escapes: \\\\ is one backslash once the value and the quoted argument are read.
    std::ofstream(apps / "brackets.desktop") << "[Desktop Entry]\nType=Application\nName=Brackets\nExec=sh -c "
                                             << R"("printf '[%%s]\\\\n' \"a b\" >> )" << out.string() << "\"\n";
    startShell("XDG_DATA_HOME=" + shellQuoted((root / "share").string()) + " XDG_DATA_DIRS=/nonexistent");
    ASSERT_NO_FATAL_FAILURE(startAndCreate("p"));
    keys("d");
    ASSERT_TRUE(menuShown("untitled")) << screen();
    ASSERT_TRUE(waitFor("Brackets")) << screen();
    ASSERT_NO_FATAL_FAILURE(saveAs("host"));
    ASSERT_TRUE(menuShown("HOST")) << screen();
    std::string item = R"(~~sh -c 'printf '\''[%%s]\n'\'' "a b" >> )" + out.string() + "' </dev/null >/dev/null 2>&1 &";
    std::string saved = readAll(programDir / "HOST.ZEL");
    EXPECT_NE(saved.find("\r\nBrackets\r\n" + item + "\r\n"), std::string::npos) << saved;

    keys("b");
    keys("Enter");
    ASSERT_TRUE(pollUntil([&] { return readAll(out).ends_with("\n"); })) << readAll(out);
    EXPECT_EQ(readAll(out), "[a b]\n");
    ASSERT_TRUE(menuShown("HOST")) << screen();
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

// A drive that is the whole host: the finder walks it to the end.
TEST_F(DiskToolsTerminal, FindWalksTheWholeHostToTheEnd) {
    makeTree(true);
    startShell();
    type("./zel; echo \"zel\"\"-exit=$?\"");
    ASSERT_TRUE(menuShown("MAINMENU")) << screen();
    keys("M-i");
    ASSERT_TRUE(waitFor("Enter filename to find.")) << screen();
    type("ZELNONE.XYZ");
    ASSERT_TRUE(waitFor("0 files listed", 100000)) << screen();
    keys("Escape");
    ASSERT_TRUE(waitForGone("Enter filename to find.")) << screen();
    keys("F5");
    EXPECT_TRUE(waitFor("zel-exit=0")) << screen();
}

}  // namespace
