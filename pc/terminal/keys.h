// Terminal input to BIOS key words and pointer events: xterm, VT, rxvt and
// Linux-console sequences, UTF-8 characters, SGR and X10 mouse reports.
// Pure functions, so the decoding is tested without a terminal.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pc::term {

struct InputEvent {
    // pasteStart, pasteEnd: the marks around a paste (bracketed paste).
    enum class Kind : std::uint8_t { none, key, mouse, ignored, pasteStart, pasteEnd };
    Kind kind = Kind::none;
    std::uint16_t key = 0;
    std::uint8_t flags = 0;        // keyboard shift-flag bits that came with the key
    // mouse: 0-based cell, the report's button code, release ('m' of SGR)
    int column = 0, row = 0, code = 0;
    bool release = false;
};

// Sequences the terminal's own description adds (terminfo key strings).
using ExtraKeys = std::vector<std::pair<std::string, InputEvent>>;

// Decodes the first event of the bytes and returns how many it took. 0: the
// bytes begin a sequence that is not complete yet; call again with more
// bytes, or with complete = true once the Esc timeout passed (a lone Esc is
// then the Esc key). utf8: characters above 127 come as UTF-8, else Latin-1.
std::size_t decodeInput(std::string_view bytes, bool complete, bool utf8, InputEvent& ev,
                        const ExtraKeys* extra = nullptr);

// The same inside a paste: only its end mark is a sequence; every other byte
// is text (a line break comes as Enter, a tab as a blank, other control
// bytes are dropped), so nothing pasted acts as a key.
std::size_t decodePasted(std::string_view bytes, bool complete, bool utf8, InputEvent& ev);

// The arrow key a turn of the mouse wheel stands for (Up 0x4800, Down
// 0x5000); 0 for any other report.
std::uint16_t wheelArrow(const InputEvent& ev);

// Buttons held (bit 0 left, bit 1 right) after a mouse report.
int buttonsAfter(int buttons, const InputEvent& ev);

// The key as it comes with these shift flags held as well (Ctrl-End for End
// with Ctrl): for terminals whose sequences carry no modifiers.
InputEvent withFlags(const InputEvent& ev, std::uint8_t flags);

// Named keys as the terminal's description names them ("kf1", "kcuu1",
// "kDC5", ...): the event they stand for, or kind none.
InputEvent terminfoKey(std::string_view capability);

}  // namespace pc::term
