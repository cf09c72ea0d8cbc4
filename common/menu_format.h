// Menu file rules shared by the three programs: names, the sort order of
// items, the Windows font field.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Removes every blank and upper-cases a-z; nothing else changes.
std::string normaliseName(std::string_view s);
