// One version everywhere: the documents and the manual page name the one
// the programs show (zel --version and the About boxes take it from
// common/version.h).
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include "common/version.h"

namespace {

std::string firstLine(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::string line;
    std::getline(f, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

TEST(Version, TheDocumentsAndTheManualPageNameTheProgramsVersion) {
    const std::string source = ZEL_SOURCE_DIR;
    for (const char* doc : {"docs/ZEL.DOC", "docs/ZEL-ED.DOC", "docs/ZEL-LITE.DOC"}) {
        std::string head = firstLine(source + "/" + doc);
        EXPECT_TRUE(head.ends_with("ZEL " ZEL_VERSION)) << doc << ": " << head;
    }
    EXPECT_NE(firstLine(source + "/man/zel.1").find("\"ZEL " ZEL_VERSION "\""), std::string::npos);
}

}  // namespace
