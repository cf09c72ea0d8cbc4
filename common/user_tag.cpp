#include "common/user_tag.h"
#include "common/text.h"

namespace menulib {

std::string userTagFrom(std::string_view zelValue) {
    std::string tag;
    for (char c : zelValue) {
        // Only what every command line and file system takes as it is: a tag
        // with & ; $( or a separator in it broke the batch file's command line.
        bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!kept) continue;
        tag += upperAscii(c);
        if (tag.size() == 4) break;
    }
    return tag;
}

std::string batchFileName(std::string_view tag) {
    return "ZEL$" + std::string(tag) + ".BAT";
}

}  // namespace menulib
