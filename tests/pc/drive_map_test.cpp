// The drive map on its own: a folder tree with drive links, no machine.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <unistd.h>
#include "pc/drive_map.h"
#include "tests/support/poll.h"

namespace fs = std::filesystem;
namespace drives = pc::drives;

namespace {

// root/dosdevices: c: -> root/c, d: -> root/c/data (a drive inside C:),
// z: -> /. In C: MENU holds MainMenu.zel; CASE holds three names that differ
// only in case; root/link -> root/c/data.
struct DriveMapTree : ::testing::Test {
    fs::path root;
    drives::DriveMap map;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "zeldrives-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = fs::canonical(tmpl);
        for (const char* d : {"c/Menu", "c/data/Sub", "c/database", "c/CASE", "dosdevices"})
            fs::create_directories(root / d);
        for (const char* f : {"c/Menu/MainMenu.zel", "c/Menu/Not yet.txt", "c/CASE/README", "c/CASE/Readme", "c/CASE/readme"})
            std::ofstream(root / f).close();
        fs::create_directory_symlink(root / "c", root / "dosdevices" / "c:");
        fs::create_directory_symlink(root / "c" / "data", root / "dosdevices" / "d:");
        fs::create_directory_symlink("/", root / "dosdevices" / "z:");
        fs::create_directory_symlink(root / "c" / "data", root / "link");
        map = drives::readDriveMap((root / "dosdevices").string());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The host path of a DOS path, as a caller of the module finds it.
    std::string host(std::string_view dos, int defaultDrive = 2, std::string_view currentDir = "") {
        int d = drives::pathDrive(dos, defaultDrive);
        if (!drives::driveExists(map, d)) return "<no drive>";
        return drives::hostPathOf(map, d, drives::pathParts(dos, currentDir));
    }
    // The host path below root, as the tables write it.
    std::string at(const std::string& below) const { return (root / below).string(); }
};

}  // namespace

TEST_F(DriveMapTree, LinksBecomeDrives) {
    EXPECT_EQ(map.folder[2], at("c"));
    EXPECT_EQ(map.folder[3], at("c/data"));
    EXPECT_EQ(map.folder[25], "/");
    // Only two-character links to existing folders count: a file, a broken
    // link and other names are passed over; a letter's case does not matter.
    fs::path other = root / "other";
    fs::create_directories(other);
    std::ofstream(root / "afile").close();
    fs::create_symlink(root / "afile", other / "e:");
    fs::create_directory_symlink(root / "gone", other / "f:");
    fs::create_directory_symlink(root / "c", other / "cc:");
    fs::create_directory_symlink(root / "c", other / "G:");
    drives::DriveMap m = drives::readDriveMap(other.string());
    for (int d = 0; d < drives::driveCount; ++d) EXPECT_EQ(drives::driveExists(m, d), d == 6) << char('A' + d);
    // No drive at all: the host root is Z:.
    for (const std::string& folder : {std::string(), at("nowhere"), at("c/database")}) {
        drives::DriveMap none = drives::readDriveMap(folder);
        for (int d = 0; d < drives::driveCount; ++d) EXPECT_EQ(none.folder[d], d == 25 ? "/" : "") << folder;
    }
}

TEST_F(DriveMapTree, LinkFolderComesFromTheEnvironment) {
    fs::create_directories(root / "home/.wine/dosdevices");
    fs::create_directories(root / "bare");
    struct Case {
        std::string devices, prefix, home, want;
    } cases[] = {
        {"/x/devices", "/x/prefix", at("home"), "/x/devices"},
        {"", "/x/prefix", at("home"), "/x/prefix/dosdevices"},   // named, whether or not it exists
        {"", "", at("home"), at("home/.wine/dosdevices")},
        {"", "", at("bare"), ""},                                // ~/.wine only when it is there
        {"", "", "", ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(drives::linkFolder(k.devices, k.prefix, k.home), k.want) << k.devices << "|" << k.prefix << "|" << k.home;
}

TEST_F(DriveMapTree, DosPathsFindHostNames) {
    struct Case {
        const char* dos;
        const char* currentDir;   // of the path's drive
        std::string want;         // below root
    } cases[] = {
        {"C:\\MENU\\MAINMENU.ZEL", "", "c/Menu/MainMenu.zel"},
        {"c:/menu/./mainmenu.zel", "", "c/Menu/MainMenu.zel"},
        {"MAINMENU.ZEL", "MENU", "c/Menu/MainMenu.zel"},                 // relative to the drive's directory
        {"C:MAINMENU.ZEL", "menu", "c/Menu/MainMenu.zel"},
        {"..\\MENU\\MAINMENU.ZEL", "DATA\\SUB", "c/data/MENU/MAINMENU.ZEL"},   // .. of SUB is DATA; MENU is not there
        {"\\MENU", "DATA", "c/Menu"},                                     // from the root
        {"C:\\..\\..\\MENU", "", "c/Menu"},                               // never above the root
        {"C:\\MENU.\\MAINMENU.ZEL.", "", "c/Menu/MainMenu.zel"},          // NAME. is NAME
        {"C:\\...\\MENU", "", "c/Menu"},                                  // dots alone are no name
        {"C:\\NOSUCH\\Menu\\New.Txt", "", "c/NOSUCH/Menu/New.Txt"},       // below a miss, as written
        {"C:\\MENU\\New.Txt", "", "c/Menu/New.Txt"},
        {"D:\\SUB", "", "c/data/Sub"},
        // Names that differ only in case: the exact one, else the first in byte order.
        {"C:\\CASE\\readme", "", "c/CASE/readme"},
        {"C:\\CASE\\Readme", "", "c/CASE/Readme"},
        {"C:\\CASE\\ReadMe", "", "c/CASE/README"},
        {"C:\\case\\rEADME", "", "c/CASE/README"},
    };
    for (const Case& k : cases) EXPECT_EQ(host(k.dos, 2, k.currentDir), at(k.want)) << k.dos;
    EXPECT_EQ(host("Q:\\X"), "<no drive>");
    EXPECT_EQ(drives::pathDrive("1:\\X", 2), -1);
    EXPECT_EQ(drives::pathDrive("q:", 2), 16);
    EXPECT_EQ(drives::pathDrive("\\X", 3), 3);
    EXPECT_EQ(drives::dosPathText(2, drives::pathParts("\\Games\\deep.", "")), "C:\\GAMES\\DEEP");
}

TEST_F(DriveMapTree, HostPathsAreShownOnTheDriveThatHoldsThemMostClosely) {
    std::string outside = at("elsewhere/x");
    std::string outsideDos = "Z:";
    for (char c : outside) outsideDos += c == '/' ? '\\' : char(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        std::string host, want;
    } cases[] = {
        {at("c/data/Sub/x.bat"), "D:\\SUB\\X.BAT"},
        {at("c/database/x"), "C:\\DATABASE\\X"},     // a longer name is not inside D:
        {at("c"), "C:\\"},
        {at("c/Menu/"), "C:\\MENU"},
        {at("c/Menu/../Menu/MainMenu.zel"), "C:\\MENU\\MAINMENU.ZEL"},
        {at("dosdevices/c:/Menu"), "C:\\MENU"},      // through a link: its target counts
        {at("link/Sub"), "D:\\SUB"},
        {outside, outsideDos},
        {"", ""},
    };
    for (const Case& k : cases) EXPECT_EQ(drives::dosPathOf(map, k.host), k.want) << k.host;
    map.folder[25].clear();
    EXPECT_EQ(drives::dosPathOf(map, outside), "");
    EXPECT_EQ(drives::placeOf(map, outside).drive, -1);
    drives::HostPlace p = drives::placeOf(map, at("c/data/Sub"));
    EXPECT_EQ(p.drive, 3);
    EXPECT_EQ(p.rest, "Sub");
    // A path with no links or dots in it (as getcwd gives) lands in the same place unread.
    for (const std::string& h : {at("c/data/Sub"), at("c/database/x"), at("c"), at("c/Menu/"), outside}) {
        drives::HostPlace read = drives::placeOf(map, h), unread = drives::placeOfResolved(map, h);
        EXPECT_EQ(unread.drive, read.drive) << h;
        EXPECT_EQ(unread.rest, read.rest) << h;
    }
}

// Listings are kept between lookups (see ListingCache), but a lookup always
// sees the folder as it is: after each change here, in a folder changed long
// enough ago for its listing to be kept and in one just changed, inside a
// search's scope and outside one.
TEST_F(DriveMapTree, LookupsSeeEveryChangeOfAFolder) {
    drives::resetListings();
    auto make = [&](const std::string& f) { std::ofstream(root / f).close(); };
    auto folder = [&](const std::string& d) {
        fs::create_directories(root / d);
        make(d + "/Alpha.txt");
    };
    struct Step {
        const char* change;   // done before the lookups
        std::function<void(const std::string&)> act;
        const char* name;     // looked up afterwards
        const char* want;     // "" for none
    } steps[] = {
        {"none", [](const std::string&) {}, "ALPHA.TXT", "Alpha.txt"},
        {"a file added", [&](const std::string& d) { make(d + "/beta.TXT"); }, "BETA.TXT", "beta.TXT"},
        {"an earlier name in byte order added", [&](const std::string& d) { make(d + "/ALPHA.txt"); },
         "alpha.TXT", "ALPHA.txt"},
        {"renamed", [&](const std::string& d) { fs::rename(root / d / "Alpha.txt", root / d / "ALPHA.txt"); },
         "alpha.TXT", "ALPHA.txt"},
        {"removed", [&](const std::string& d) { fs::remove(root / d / "Alpha.txt"); }, "alpha.txt", ""},
        {"the folder made anew", [&](const std::string& d) {
             fs::remove_all(root / d);
             fs::create_directories(root / d);
             make(d + "/Gamma");
         }, "GAMMA", "Gamma"},
    };
    // One old folder for each step, scoped and not: their times a second
    // behind the clock, so their listings are kept.
    const std::size_t n = std::size(steps);
    for (std::size_t i = 0; i < 2 * n; ++i) folder("c/old" + std::to_string(i));
    const auto made = fs::file_time_type::clock::now();
    pollUntil([&] { return fs::file_time_type::clock::now() - made >= std::chrono::milliseconds(1100); });
    for (std::size_t i = 0; i < 2 * n; ++i) {
        const Step& k = steps[i % n];
        bool scoped = i >= n;
        folder("c/new" + std::to_string(i));
        for (const std::string& d : {"c/old" + std::to_string(i), "c/new" + std::to_string(i)}) {
            SCOPED_TRACE(std::string(k.change) + " in " + d + (scoped ? ", in a scope" : ""));
            for (const char* before : {"ALPHA.TXT", "NOSUCH"}) {   // the listing read, perhaps kept
                std::string ignored;
                drives::lookUpName(at(d), before, ignored);
            }
            k.act(d);
            std::optional<drives::ListingScope> scope;
            if (scoped) scope.emplace();
            for (int again = 0; again < 2; ++again) {
                std::string found;
                bool there = drives::lookUpName(at(d), k.name, found);
                EXPECT_EQ(there ? found : std::string(), k.want);
            }
        }
    }
    // Inside a scope, what its own writes add is seen once they are told.
    {
        drives::ListingScope scope;
        std::string found;
        EXPECT_FALSE(drives::lookUpName(at("c/new0"), "DELTA", found));
        make("c/new0/Delta");
        drives::forgetListing(at("c/new0/Delta"));
        EXPECT_TRUE(drives::lookUpName(at("c/new0"), "DELTA", found));
        EXPECT_EQ(found, "Delta");
    }
    drives::resetListings();
}

TEST_F(DriveMapTree, HostToDosToHostComesBack) {
    // Upper case is all DOS keeps: of names that differ only in case the way
    // back finds the first in byte order.
    struct Case {
        std::string host, back;
    } cases[] = {
        {"c/Menu/MainMenu.zel", "c/Menu/MainMenu.zel"},
        {"c/data/Sub", "c/data/Sub"},
        {"c/database", "c/database"},
        {"c/Menu/Not yet.txt", "c/Menu/Not yet.txt"},
        {"c/CASE/README", "c/CASE/README"},
        {"c/CASE/readme", "c/CASE/README"},
    };
    for (const Case& k : cases) {
        std::string dos = drives::dosPathOf(map, at(k.host));
        EXPECT_EQ(host(dos), at(k.back)) << k.host << " -> " << dos;
    }
}

TEST_F(DriveMapTree, PathTurnsBetweenItsForms) {
    auto dosOf = [&](std::string_view h) { return drives::dosPathOf(map, h); };
    auto hostOf = [&](std::string_view d) {
        std::string h = host(d);
        return h == "<no drive>" ? std::string() : h;
    };
    map.folder[25].clear();   // no Z:: a folder outside the drives has no DOS form
    EXPECT_EQ(drives::dosFormPath(at("c/Menu") + ":/usr/bin::" + at("c/data"), dosOf), "C:\\MENU;D:\\");
    EXPECT_EQ(drives::dosFormPath("C:\\BIN;D:\\", dosOf), "C:\\BIN;D:\\");   // already in DOS form
    EXPECT_EQ(drives::hostFormPath("C:\\MENU;;Q:\\X;/usr/bin;d:\\sub", hostOf),
              at("c/Menu") + ":/usr/bin:" + at("c/data/Sub"));
    EXPECT_EQ(drives::hostFormPath("/usr/bin:/bin", hostOf), "/usr/bin:/bin");     // already in host form
    for (const char* dos : {"C:\\A", "A;B", "c:", "\\BIN"}) EXPECT_TRUE(drives::isDosFormPath(dos)) << dos;
    for (const char* h : {"/usr/bin:/bin", "", "bin"}) EXPECT_FALSE(drives::isDosFormPath(h)) << h;
}
