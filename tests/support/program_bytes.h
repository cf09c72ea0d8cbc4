// Program files for the program test: "MZ", zeros, and marks at offsets.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace programbytes {

inline std::string exe(std::size_t size, std::vector<std::pair<std::size_t, std::string>> marks = {}) {
    std::string s(size, '\0');
    s[0] = 'M';
    s[1] = 'Z';
    for (auto& [at, text] : marks) {
        if (s.size() < at + text.size()) s.resize(at + text.size(), '\0');
        s.replace(at, text.size(), text);
    }
    return s;
}

inline std::string little32(std::uint32_t v) {
    return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

}  // namespace programbytes
