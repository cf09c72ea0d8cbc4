// The DOS environment: names compared exactly, letter case included. PATH is
// shown ';'-separated in DOS form, COMSPEC names zelcmd, PROMPT defaults $P$G.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pc::env {

std::string get(std::string_view name);     // "" when not set
bool isSet(std::string_view name);
void set(std::string_view name, std::string_view value);   // empty value removes
std::vector<std::string> all();             // "NAME=value" in order
// What a child gets: every child is a host program, so PATH is in host form
// (the host's own value unless the program changed it); the rest as set.
std::vector<std::string> forHost();
// PATH as a child gets it, in host form ("/usr/bin:/bin"; "" when unset).
std::string hostPath();

}  // namespace pc::env
