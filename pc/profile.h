// The machine the menu program believes it runs on: DOS version, display,
// mouse, expanded and conventional memory. Read from DOSPC
// ("dos=5.0 display=vga mouse=on ems=1024 mem=420 screen=corner"); tests set it directly.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

enum class Display : std::uint8_t { mono, cga, ega, vga };
// Where the 80 x 25 screen stands in a larger terminal.
enum class ScreenPlace : std::uint8_t { centre, corner };

struct Profile {
    std::uint8_t dosMajor = 5;
    std::uint8_t dosMinor = 0;
    Display display = Display::vga;
    bool mouse = true;
    std::uint32_t emsKB = 1024;   // 0: no expanded-memory driver
    std::uint32_t memKB = 420;    // largest free conventional block
    // Seconds in one unit of the blanker's delay: 15, fewer to try the
    // blanker without waiting.
    std::uint8_t blankUnitSeconds = 15;
    ScreenPlace screen = ScreenPlace::centre;
};

// Parses the DOSPC text over the given defaults; unknown keys and bad values
// are ignored so a typo never stops the program.
// badWord, when given, gets the first word that is not understood.
Profile parseProfile(std::string_view text, Profile defaults, std::string* badWord = nullptr);

// The profile in force (set by the backend at start).
const Profile& profile();
void setProfile(const Profile& p);

}  // namespace pc
