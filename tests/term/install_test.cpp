// make install's folder, the `zel` command it puts on the PATH, a user's own
// program folder when the installed one is shared, and make uninstall.
#include <sys/stat.h>

#include "tests/support/tmux_session.h"

namespace {

using namespace tmuxtest;

class Install : public Session {
protected:
    fs::path prefix, lib;

    void SetUp() override {
        makeProgramDir("zelinst", {});
        prefix = root / "pre fix";    // a blank in the path, as users' folders have
        lib = prefix / "lib" / "zel";
    }

    int script(const std::string& args) {
        return std::system(("PREFIX=" + shellQuoted(prefix.string()) + " sh " +
                            shellQuoted(std::string(ZEL_SOURCE_DIR) + "/scripts/install") + " " + args +
                            " >/dev/null 2>&1")
                               .c_str());
    }
    int install() { return script("install " + shellQuoted(ZEL_STAGE_DIR) + " " + shellQuoted(ZEL_SOURCE_DIR)); }
    int uninstall() { return script("uninstall " + shellQuoted(ZEL_SOURCE_DIR)); }
};

ino_t inode(const fs::path& p) {
    struct stat st {};
    return stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(Install, PutsTheProgramFolderAndTheCommandInPlaceAndTakesThemAway) {
    ASSERT_EQ(install(), 0);
    for (const char* f : {"zel", "ZEL2", "zelmenu", "zelcmd", "WIN.COM"}) {
        EXPECT_TRUE(fs::exists(lib / f)) << f;
        EXPECT_EQ(readAll(lib / f), readAll(fs::path(ZEL_STAGE_DIR) / f)) << f;
    }
    for (const auto& doc : fs::directory_iterator(fs::path(ZEL_SOURCE_DIR) / "docs"))
        EXPECT_EQ(readAll(lib / doc.path().filename()), readAll(doc.path())) << doc.path();
    EXPECT_TRUE(fs::exists(prefix / "bin" / "zel"));
    EXPECT_NE(readAll(prefix / "bin" / "zel").find(lib.string()), std::string::npos);
    EXPECT_TRUE(fs::exists(prefix / "share" / "man" / "man1" / "zel.1"));

    // A menu a user made in the folder stays, and so does the folder.
    std::ofstream(lib / "MINE.ZEL") << "mine\r\n";
    ASSERT_EQ(uninstall(), 0);
    EXPECT_FALSE(fs::exists(prefix / "bin" / "zel"));
    EXPECT_FALSE(fs::exists(prefix / "share" / "man" / "man1" / "zel.1"));
    EXPECT_FALSE(fs::exists(lib / "zelmenu"));
    EXPECT_FALSE(fs::exists(lib / "MAINMENU.ZEL"));
    EXPECT_TRUE(fs::exists(lib / "MINE.ZEL"));
    fs::remove(lib / "MINE.ZEL");
    ASSERT_EQ(uninstall(), 0);
    EXPECT_FALSE(fs::exists(lib));
}

// A shared installation the user cannot write to: the user's menus live in
// ~/.zel, beside links to the installed programs.
TEST_F(Install, ASharedFolderGivesEachUserAFolderOfTheirOwn) {
    ASSERT_EQ(install(), 0);
    fs::path home = root / "home";
    fs::create_directories(home);
    // Someone other than the owner, as on a shared machine.
    std::string asUser;
    if (geteuid() == 0) {
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        ASSERT_EQ(std::system(("chown nobody " + shellQuoted(home.string())).c_str()), 0);
        asUser = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    }
    fs::permissions(lib, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    startShell("HOME=" + shellQuoted(home.string()));
    type(asUser + shellQuoted((prefix / "bin" / "zel").string()));
    ASSERT_TRUE(waitFor("MAINMENU")) << screen();
    keys("F5");
    ASSERT_TRUE(waitFor("zel$")) << screen();

    fs::path own = home / ".zel";
    // Linked where the system lets a user link another's files, else copied.
    EXPECT_EQ(readAll(own / "zelmenu"), readAll(lib / "zelmenu"));
    EXPECT_EQ(readAll(own / "MAINMENU.ZEL"), readAll(lib / "MAINMENU.ZEL"));
    EXPECT_NE(inode(own / "MAINMENU.ZEL"), inode(lib / "MAINMENU.ZEL"));

    // The user's changed menu is never replaced by the starter menu.
    std::ofstream(own / "MAINMENU.ZEL", std::ios::binary | std::ios::app) << "Mine\r\n\r\n\r\n";
    std::string changed = readAll(own / "MAINMENU.ZEL");
    type(asUser + shellQuoted((prefix / "bin" / "zel").string()));
    ASSERT_TRUE(waitFor("Mine")) << screen();
    keys("F5");
    ASSERT_TRUE(waitFor("zel$")) << screen();
    EXPECT_EQ(readAll(own / "MAINMENU.ZEL"), changed);
    fs::permissions(lib, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
