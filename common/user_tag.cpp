#include "common/user_tag.h"
#include <cstring>
#include "common/text.h"

namespace menulib {

std::string userTagFrom(std::string_view zelValue) {
    std::string tag;
    for (char c : zelValue) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 32 || u == 127 || std::strchr("/\\:*?\"<>|.", c) != nullptr) continue;
        tag += upperAscii(c);
        if (tag.size() == 4) break;
    }
    return tag;
}

std::string batchFileName(std::string_view tag) {
    return "ZEL$" + std::string(tag) + ".BAT";
}

}  // namespace menulib
