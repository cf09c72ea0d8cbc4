#include "common/menu_format.h"

std::string normaliseName(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == ' ') continue;
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    return out;
}
