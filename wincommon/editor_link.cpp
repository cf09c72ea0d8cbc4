#include "wincommon/editor_link.h"

namespace wincommon {

std::uint32_t packMenuNameHalf(std::string_view name, int half) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        std::size_t at = static_cast<std::size_t>(half * 4 + i);
        unsigned char c = at < name.size() && at < 8 ? static_cast<unsigned char>(name[at]) : ' ';
        value = value << 8 | c;
    }
    return value;
}

void unpackMenuNameHalf(std::uint32_t value, int half, char name[8]) {
    for (int i = 0; i < 4; ++i) {
        name[half * 4 + i] = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
}

bool editorToShell(int id, EditorLinkCommand& command) {
    if (id < linkId(EditorLinkCommand::toShellSelectItem) || id > linkId(EditorLinkCommand::toShellEditorStarted))
        return false;
    command = static_cast<EditorLinkCommand>(id);
    return true;
}

}  // namespace wincommon
