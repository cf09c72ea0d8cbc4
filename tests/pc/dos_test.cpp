#include <gtest/gtest.h>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include "pc/dos.h"
#include "pc/env.h"
#include "tests/support/machine.h"

namespace fs = std::filesystem;

namespace {

// C: is the test drive, D: a folder inside it (so a path there has two
// candidate drives), Z: the whole host as Wine maps it.
struct DriveMap : ::testing::Test {
    pc::virt::Setup setup() {
        pc::virt::Setup s;
        return s;
    }
    TestMachine m{setup()};
    fs::path deep = m.driveC / "Games" / "Deep";

    void SetUp() override {
        fs::create_directories(deep);
        fs::create_directory_symlink(deep, m.root / "dosdevices" / "d:");
        fs::create_directory_symlink("/", m.root / "dosdevices" / "z:");
        pc::virt::Setup s = setup();
        s.programPath = (m.programDir / "zelmenu").string();
        s.environment.push_back("DOSDEVICES=" + (m.root / "dosdevices").string());
        s.currentDirectory = m.programDir.string();
        pc::virt::start(s);
    }
    void touch(const fs::path& p, const std::string& bytes = "x") { std::ofstream(p, std::ios::binary) << bytes; }
};

}  // namespace

TEST_F(DriveMap, HostPathIsShownOnTheDriveThatHoldsItMostClosely) {
    EXPECT_TRUE(pc::dos::driveExists(2));
    EXPECT_TRUE(pc::dos::driveExists(3));
    EXPECT_FALSE(pc::dos::driveExists(4));
    EXPECT_EQ(pc::dos::dosPath((deep / "run.bat").string()), "D:\\RUN.BAT");
    EXPECT_EQ(pc::dos::dosPath((m.driveC / "Games").string()), "C:\\GAMES");
    std::string outside = (m.root / "ELSEWHERE").string();
    for (char& c : outside) c = c == '/' ? '\\' : char(std::toupper(c));
    EXPECT_EQ(pc::dos::dosPath((m.root / "elsewhere").string()), "Z:" + outside);
    EXPECT_EQ(pc::dos::dosPath((m.root / "dosdevices" / "c:" / "MENU").string()), "C:\\MENU");
}

TEST_F(DriveMap, DosPathsFindHostNamesWithoutRegardToCase) {
    touch(m.programDir / "MainMenu.zel");
    EXPECT_EQ(pc::dos::hostPath("c:\\menu\\MAINMENU.ZEL"), (m.programDir / "MainMenu.zel").string());
    EXPECT_EQ(pc::dos::hostPath("C:\\GAMES\\deep\\New.Bat"), (deep / "New.Bat").string());
    // Below a missing folder everything stays as written.
    EXPECT_EQ(pc::dos::hostPath("C:\\NoSuch\\menu"), (m.driveC / "NoSuch" / "menu").string());
    EXPECT_EQ(pc::dos::hostPath("Q:\\X"), "");
    EXPECT_EQ(pc::dos::programPath(), "C:\\MENU\\ZELMENU");
}

TEST(DosEnvironment, PathKeepsOnlyFoldersADriveHolds) {
    pc::virt::Setup s;
    s.environment = {"PATH=/usr/bin::/tmp/../bin", "Mixed=1"};
    TestMachine m(s);
    EXPECT_EQ(pc::env::get("PATH"), "");
    s.environment = {"PATH=/usr/bin:" + (m.driveC / "bin").string() + ":" + m.programDir.string(), "Mixed=1",
                     "DOSDEVICES=" + (m.root / "dosdevices").string()};
    s.programPath = (m.programDir / "zelmenu").string();
    pc::virt::start(s);
    EXPECT_EQ(pc::env::get("PATH"), "C:\\BIN;C:\\MENU");
    EXPECT_FALSE(pc::env::isSet("path"));
    EXPECT_EQ(pc::env::get("MIXED"), "");
    EXPECT_EQ(pc::env::get("Mixed"), "1");
    pc::env::set("Mixed", "");
    EXPECT_FALSE(pc::env::isSet("Mixed"));
    pc::env::set("ZEL", "abc");
    EXPECT_EQ(pc::env::all().back(), "ZEL=abc");
}

TEST(DriveMapDefault, WithoutDosDevicesTheHostIsDriveZ) {
    pc::virt::Setup s;
    s.programPath = "/usr/local/zel/zelmenu";
    s.currentDirectory = "/usr";
    pc::virt::start(s);
    EXPECT_TRUE(pc::dos::driveExists(25));
    EXPECT_FALSE(pc::dos::driveExists(2));
    EXPECT_EQ(pc::dos::currentDrive(), 25);
    EXPECT_EQ(pc::dos::dosPath("/usr/bin"), "Z:\\USR\\BIN");
    EXPECT_EQ(pc::dos::programPath(), "Z:\\USR\\LOCAL\\ZEL\\ZELMENU");
    EXPECT_EQ(pc::env::get("COMSPEC"), "Z:\\USR\\LOCAL\\ZEL\\ZELCMD");
    EXPECT_EQ(pc::dos::fullPath("lib"), "Z:\\USR\\LIB");
}

TEST(FullPath, ExpandsAgainstTheCurrentDriveAndDirectory) {
    TestMachine m;
    fs::create_directories(m.driveC / "dos" / "util");
    ASSERT_EQ(pc::dos::changeDirectory("\\dos"), pc::dos::ok);
    std::string dir;
    ASSERT_EQ(pc::dos::currentDirectory(0, dir), pc::dos::ok);
    EXPECT_EQ(dir, "DOS");
    struct Case { const char* in; const char* out; } cases[] = {
        {"mainmenu.zel", "C:\\DOS\\MAINMENU.ZEL"},
        {"util\\..\\x.bat", "C:\\DOS\\X.BAT"},
        {"..\\..\\..\\a", "C:\\A"},
        {"c:/menu/./Zel.doc", "C:\\MENU\\ZEL.DOC"},
        {"C:", "C:\\DOS"},
        {"\\", "C:\\"},
        {"c:\\menu\\", "C:\\MENU"},
        {"readme.", "C:\\DOS\\README"},
        {"E:\\X", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(pc::dos::fullPath(c.in), c.out) << c.in;
    EXPECT_EQ(pc::dos::changeDirectory("\\nothere"), pc::dos::pathNotFound);
    EXPECT_EQ(pc::dos::currentDirectory(5, dir), pc::dos::invalidDrive);
    EXPECT_EQ(pc::dos::setCurrentDrive(4), pc::dos::invalidDrive);
}

namespace {
struct Find : ::testing::Test {
    TestMachine m;
    void SetUp() override {
        for (const char* n : {"mainmenu.zel", "OTHER.ZEL", "readme.txt", ".hidden.zel", "noext", "a.zelx"})
            std::ofstream(m.programDir / n) << "12345";
        fs::create_directory(m.programDir / "Tools");
        fs::create_directory(m.programDir / ".git");
    }
    std::set<std::string> names(const char* pattern, std::uint8_t attr) {
        std::set<std::string> r;
        pc::dos::FindData f;
        for (int e = pc::dos::findFirst(pattern, attr, f); e == pc::dos::ok; e = pc::dos::findNext(f)) r.insert(f.name);
        return r;
    }
};
using S = std::set<std::string>;
}  // namespace

TEST_F(Find, DosWildcardsAndAttributes) {
    const std::uint8_t dir = pc::dos::directory, hid = pc::dos::hidden;
    EXPECT_EQ(names("*.ZEL", 0), (S{"MAINMENU.ZEL", "OTHER.ZEL"}));
    EXPECT_EQ(names("C:\\MENU\\*.zel", hid), (S{".HIDDEN.ZEL", "MAINMENU.ZEL", "OTHER.ZEL"}));
    EXPECT_EQ(names("main????.zel", 0), (S{"MAINMENU.ZEL"}));
    EXPECT_EQ(names("?????.ZEL", 0), (S{"OTHER.ZEL"}));
    EXPECT_EQ(names("*.ZE?", 0), (S{"MAINMENU.ZEL", "OTHER.ZEL"}));
    EXPECT_EQ(names("*", 0), (S{"NOEXT", "ZELMENU"}));
    EXPECT_EQ(names("*.*", dir), (S{".", "..", "A.ZELX", "MAINMENU.ZEL", "NOEXT", "OTHER.ZEL", "README.TXT", "TOOLS", "ZELMENU"}));
    EXPECT_EQ(names("*.*", dir | hid).count(".GIT"), 1u);
    EXPECT_EQ(names("C:\\*.*", dir), (S{"MENU"}));

    pc::dos::FindData f;
    ASSERT_EQ(pc::dos::findFirst("TOOLS", dir, f), pc::dos::ok);
    EXPECT_EQ(f.attr & dir, dir);
    pc::dos::findClose(f);
    ASSERT_EQ(pc::dos::findFirst("README.TXT", 0, f), pc::dos::ok);
    EXPECT_EQ(f.size, 5u);
    EXPECT_EQ(f.attr, pc::dos::archive);
    EXPECT_GT(f.date, 0);
    EXPECT_EQ(pc::dos::findNext(f), pc::dos::noMoreFiles);
    pc::dos::findClose(f);
    EXPECT_EQ(pc::dos::findFirst("*.NONE", 0, f), pc::dos::noMoreFiles);
    EXPECT_EQ(pc::dos::findFirst("C:\\NOWHERE\\*.*", 0, f), pc::dos::pathNotFound);
}

TEST(DosFiles, RenameReplacesTheTargetWhole) {
    TestMachine m;
    m.writeFile("MAINMENU.ZEL", "old");
    m.writeFile("MAINMENU.$$$", "new contents");
    EXPECT_EQ(pc::dos::rename("C:\\MENU\\MAINMENU.$$$", "c:\\menu\\mainmenu.zel"), pc::dos::ok);
    EXPECT_EQ(m.readFile("MAINMENU.ZEL"), "new contents");
    EXPECT_FALSE(m.exists("MAINMENU.$$$"));
    EXPECT_EQ(pc::dos::rename("C:\\MENU\\GONE.ZEL", "C:\\MENU\\X.ZEL"), pc::dos::fileNotFound);
    EXPECT_EQ(pc::dos::rename("C:\\MENU\\MAINMENU.ZEL", "C:\\NODIR\\X.ZEL"), pc::dos::pathNotFound);
}

TEST(DosFiles, ReadWriteSeekAndErrors) {
    TestMachine m;
    int h = -1;
    ASSERT_EQ(pc::dos::create("C:\\MENU\\T.BAT", h), pc::dos::ok);
    std::size_t n = 0;
    const char bytes[] = "@ECHO OFF\r\n\xB3\xC4";
    ASSERT_EQ(pc::dos::write(h, bytes, sizeof bytes - 1, n), pc::dos::ok);
    EXPECT_EQ(n, sizeof bytes - 1);
    long pos = 0;
    ASSERT_EQ(pc::dos::seek(h, 4, 0, pos), pc::dos::ok);
    ASSERT_EQ(pc::dos::write(h, "", 0, n), pc::dos::ok);   // cuts the file here
    EXPECT_EQ(pc::dos::close(h), pc::dos::ok);
    EXPECT_EQ(m.readFile("T.BAT"), "@ECH");
    EXPECT_EQ(pc::dos::close(h), pc::dos::invalidHandle);

    ASSERT_EQ(pc::dos::open("c:\\menu\\t.bat", 0, h), pc::dos::ok);
    char buf[16];
    ASSERT_EQ(pc::dos::read(h, buf, sizeof buf, n), pc::dos::ok);
    EXPECT_EQ(std::string(buf, n), "@ECH");
    EXPECT_NE(pc::dos::write(h, "x", 1, n), pc::dos::ok);
    pc::dos::close(h);

    EXPECT_EQ(pc::dos::open("C:\\MENU\\NONE.ZEL", 0, h), pc::dos::fileNotFound);
    EXPECT_EQ(pc::dos::open("C:\\NODIR\\NONE.ZEL", 0, h), pc::dos::pathNotFound);
    EXPECT_EQ(pc::dos::open("C:\\MENU", 0, h), pc::dos::accessDenied);
    EXPECT_EQ(pc::dos::remove("C:\\MENU\\T.BAT"), pc::dos::ok);
    EXPECT_EQ(pc::dos::remove("C:\\MENU\\T.BAT"), pc::dos::fileNotFound);
    std::uint8_t a = 0;
    EXPECT_EQ(pc::dos::attributes("C:\\MENU", a), pc::dos::ok);
    EXPECT_EQ(a, pc::dos::directory);
    EXPECT_FALSE(pc::dos::fileExists("C:\\MENU"));
}

TEST(DosFiles, HostErrorsBecomeDosCodes) {
    struct Case { int host; int dos; } cases[] = {
        {ENOENT, pc::dos::fileNotFound}, {ENOTDIR, pc::dos::pathNotFound}, {EACCES, pc::dos::accessDenied},
        {EROFS, pc::dos::writeProtected}, {EPERM, pc::dos::accessDenied}, {ENOSPC, pc::dos::diskFull},
        {EDQUOT, pc::dos::diskFull}, {EMFILE, pc::dos::tooManyFiles}, {EBADF, pc::dos::invalidHandle},
        {EXDEV, pc::dos::notSameDevice},
    };
    for (const Case& c : cases) EXPECT_EQ(pc::dos::errorFromHost(c.host), c.dos) << c.host;
}

TEST(DosFiles, AFullDiskShowsAsAShortWrite) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TestMachine m;
    fs::create_directory_symlink("/dev", m.root / "dosdevices" / "f:");
    pc::virt::Setup s;
    s.programPath = (m.programDir / "zelmenu").string();
    s.environment.push_back("DOSDEVICES=" + (m.root / "dosdevices").string());
    pc::virt::start(s);
    int h = -1;
    ASSERT_EQ(pc::dos::open("F:\\FULL", 1, h), pc::dos::ok);
    std::size_t n = 99;
    EXPECT_EQ(pc::dos::write(h, "menu", 4, n), pc::dos::diskFull);
    EXPECT_LT(n, 4u);
    pc::dos::close(h);
}

// ---- whole directories for walks ------------------------------------------

namespace {

std::vector<std::string> namesOf(const pc::dos::DirListing& listing) {
    std::vector<std::string> r;
    for (const auto& e : listing.entries) r.emplace_back(listing.name(e));
    return r;
}

}  // namespace

TEST_F(DriveMap, ReadDirectoryGivesFindOrderAndHostNames) {
    fs::path g = m.driveC / "Games";
    touch(g / "b.exe");
    touch(g / "A.COM");
    touch(g / "c.TXT");
    touch(g / ".hid");
    fs::create_directories(g / "Sub");
    fs::create_directory_symlink(g / "Sub", g / "ToSub");
    fs::create_symlink(g / "A.COM", g / "file.lnk");
    fs::create_symlink(g / "nowhere", g / "Broken");
    pc::dos::DirListing entries;
    ASSERT_EQ(pc::dos::readDirectory("c:\\games", false, entries), pc::dos::ok);
    EXPECT_EQ(namesOf(entries), (std::vector<std::string>{".hid", "A.COM", "b.exe", "Broken", "c.TXT", "Deep", "file.lnk",
                                                          "Sub", "ToSub"}));
    // The same order as the DOS search, which upper-cases the names (and
    // leaves out the broken link).
    std::vector<std::string> found;
    pc::dos::FindData f;
    for (int e = pc::dos::findFirst("C:\\GAMES\\*.*", pc::dos::directory | pc::dos::hidden, f); e == pc::dos::ok;
         e = pc::dos::findNext(f))
        if (f.name != "." && f.name != "..") found.push_back(f.name);
    std::vector<std::string> upper;
    for (std::string n : namesOf(entries))
        if (n != "Broken") {
            for (char& ch : n) ch = char(std::toupper(static_cast<unsigned char>(ch)));
            upper.push_back(n);
        }
    EXPECT_EQ(upper, found);
    auto entry = [&](const std::string& name) {
        for (const auto& e : entries.entries)
            if (entries.name(e) == name) return e;
        return pc::dos::DirListing::Entry{};
    };
    EXPECT_EQ(entry(".hid").attr, pc::dos::archive | pc::dos::hidden);
    EXPECT_EQ(entry("Sub").attr, pc::dos::directory);
    EXPECT_FALSE(entry("Sub").link);
    // Links say what they lead to when followed; a broken one leads nowhere.
    for (auto [name, attr] : {std::pair{"ToSub", pc::dos::directory}, {"file.lnk", pc::dos::archive}}) {
        pc::dos::DirListing::Entry e = entry(name);
        EXPECT_TRUE(e.link) << name;
        EXPECT_EQ(e.attr, 0) << name;
        EXPECT_TRUE(pc::dos::followLink(entries, e)) << name;
        EXPECT_EQ(e.attr, attr) << name;
    }
    pc::dos::DirListing::Entry broken = entry("Broken");
    EXPECT_TRUE(broken.link);
    EXPECT_FALSE(pc::dos::followLink(entries, broken));
    EXPECT_EQ(pc::dos::readDirectory("C:\\NOSUCH", false, entries), pc::dos::pathNotFound);
    EXPECT_TRUE(entries.entries.empty());
}

// A walk sees each folder once and ends: it does not read the folder of
// another drive, nor the host's views of itself.
TEST_F(DriveMap, WalkKeepsOutOfOtherDrivesAndPseudoFileSystems) {
    pc::dos::DirListing entries;
    EXPECT_EQ(pc::dos::readDirectory("C:\\GAMES\\DEEP", true, entries), pc::dos::accessDenied);
    EXPECT_EQ(pc::dos::readDirectory("C:\\GAMES\\DEEP", false, entries), pc::dos::ok);
    EXPECT_EQ(pc::dos::readDirectory("D:\\", true, entries), pc::dos::ok);
    EXPECT_EQ(pc::dos::readDirectory(pc::dos::dosPath(m.driveC.string()), true, entries), pc::dos::ok);
    std::string cFolderOnZ = "Z:" + m.driveC.string();
    for (char& ch : cFolderOnZ) ch = ch == '/' ? '\\' : ch;
    EXPECT_EQ(pc::dos::readDirectory(cFolderOnZ, true, entries), pc::dos::accessDenied);
    for (const char* view : {"Z:\\proc", "Z:\\sys", "Z:\\dev"}) {
        if (pc::dos::readDirectory(view, false, entries) != pc::dos::ok) continue;
        EXPECT_EQ(pc::dos::readDirectory(view, true, entries), pc::dos::accessDenied) << view;
    }
    EXPECT_EQ(pc::dos::readDirectory("Z:\\", true, entries), pc::dos::ok);
}
