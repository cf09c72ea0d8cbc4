// The menu file the menu-file benchmarks read: 500 items with long names
// and commands, every tenth with a password.
#pragma once
#include <string>

inline std::string bigMenuFile() {
    std::string bytes = "\"1555101" "7" + std::string(90, ' ') + "\r\n";
    bytes += "          Click mouse or hit key to continue.     \r\n";
    for (int i = 1; i <= 500; ++i) {
        std::string n = std::to_string(1000 + i);
        bytes += "Program number " + n + " with a long name\r\n";
        bytes += "CD \\APPS\\P" + n + " ^ P" + n + ".EXE /OPTION %1 ^ CD \\\r\n";
        bytes += (i % 10 == 0 ? "SECRET" : "") + std::string("\r\n");
    }
    return bytes;
}
