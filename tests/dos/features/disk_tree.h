// Two hard disks for the disk tools: C: (with the program in C:\MENU) and D:,
// a private drive map, and the menu program started on them.
#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>
#include "dos/services/menu_file.h"
#include "pc/virtual.h"
#include "tests/support/program_bytes.h"
#include "tests/support/machine.h"

namespace disktree {

// The fixture speaks the menu program's own names.
using namespace zel;

namespace fs = std::filesystem;

constexpr std::uint16_t altF = 0x2100, esc = 0x011B, enter = 0x1C0D, f1 = 0x3B00;

inline void writeBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

// A program file: "MZ", then zeros, with marks at the given offsets.
inline std::string program(std::size_t size, std::vector<std::pair<std::size_t, std::string>> marks = {}) {
    return programbytes::exe(size, std::move(marks));
}
using programbytes::little32;

struct DiskTree : ::testing::Test {
    std::unique_ptr<TestMachine> machine;
    fs::path c, d;

    DiskTree() {
        machine = std::make_unique<TestMachine>();
        c = machine->driveC;
        d = machine->root / "drive_d";
        fs::create_directories(d);
        fs::create_directory_symlink(d, machine->root / "dosdevices" / "d:");
        // A floppy is never scanned.
        fs::create_directories(machine->root / "floppy" / "GAMES");
        writeBytes(machine->root / "floppy" / "SETUP.EXE", program(64));
        fs::create_directory_symlink(machine->root / "floppy", machine->root / "dosdevices" / "a:");

        writeBytes(c / ".EXE", program(64));                         // only an extension
        writeBytes(c / ".HIDDEN" / "SECRET.EXE", program(64));       // a dot folder is not entered
        writeBytes(c / "ROOT.BAT", "@ECHO OFF\r\n");
        writeBytes(c / "WINHELP.EXE", program(64));                  // Windows by its name
        writeBytes(c / "notes.txt", "not a program");
        writeBytes(c / "GAMES" / "TETRIS.COM", std::string(100, '\x90'));
        writeBytes(c / "GAMES" / "arts.com.xml", "<x/>");                  // its extension is .xml
        writeBytes(c / "GAMES" / "DOOM" / "DOOM.EXE", program(4100, {{4000, "NE"}}));   // past the header read
        writeBytes(c / "lower" / "tool.exe", program(64));
        writeBytes(c / "WIN" / "WRITE.EXE", program(4000, {{3984, "NE"}}));            // the last step read
        writeBytes(c / "WIN" / "NEW64.EXE", program(512, {{0x3C, little32(0x80)}, {0x80, std::string("PE\0\0", 4)}}));
        writeBytes(c / "WIN" / "FAR.EXE", program(64, {{0x3C, little32(5000)}, {5000, std::string("PE\0\0", 4)}}));
        writeBytes(c / "WIN" / "ODD.EXE", program(512, {{0x81, "NE"}}));                // not on a 16-byte step
        fs::create_directories(c / "WIN" / "SYSTEM");
        writeBytes(c / "WP" / "WP.EXE", program(512));
        fs::create_directory_symlink(c / "WP", c / "LINKDIR");       // a link to a folder is not followed
        writeBytes(d / "UTIL" / "ZIP.EXE", program(300));
        restart();
    }

    // C:\LINKS: links to a program, to a folder, and to nothing.
    void makeLinks() {
        fs::create_directories(c / "LINKS");
        fs::create_symlink(c / "ROOT.BAT", c / "LINKS" / "again.bat");
        fs::create_directory_symlink(c / "WP", c / "LINKS" / "folder.exe");
        fs::create_symlink(c / "nowhere.bat", c / "LINKS" / "gone.bat");
    }

    // The drive map is read when the machine starts.
    void restart(const std::vector<std::string>& environment = {}) {
        pc::virt::Setup s;
        s.environment = environment;
        s.args = {"1", "1"};
        s.programPath = (machine->programDir / "zelmenu").string();
        s.environment.push_back("DOSDEVICES=" + (machine->root / "dosdevices").string());
        s.currentDirectory = machine->programDir.string();
        pc::virt::start(s);
    }

    static void keys(std::initializer_list<std::uint16_t> list) {
        for (auto k : list) pc::virt::key(k);
    }
};

// Test cases print as their names.
template <class T>
    requires requires(const T& t) { std::string(t.what); }
std::ostream& operator<<(std::ostream& o, const T& t) {
    return o << t.what;
}

using Item = std::pair<std::string, std::string>;   // name, commands

inline std::vector<Item> menuItems() {
    std::vector<Item> items;
    for (int i = 1; i <= menu.itemCount; ++i) items.emplace_back(menu.itemNames[i].str(), menu.itemCommands[i].str());
    return items;
}

}  // namespace disktree
