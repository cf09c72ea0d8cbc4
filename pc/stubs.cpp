// Placeholder definitions so everything links while the layer is written.
#include <cstdlib>
#include "pc/backend.h"
#include "pc/clock.h"
#include "pc/dos.h"
#include "pc/env.h"
#include "pc/input.h"
#include "pc/keyboard.h"
#include "pc/memory.h"
#include "pc/mouse.h"
#include "pc/process.h"
#include "pc/profile.h"
#include "pc/speaker.h"
#include "pc/video.h"
#include "pc/virtual.h"

namespace pc {
namespace { Profile current; std::uint8_t vram[video::bytes]; std::vector<std::string> noArgs; std::string s; std::vector<std::pair<int,int>> t; }
Profile parseProfile(std::string_view, Profile d) { return d; }
const Profile& profile() { return current; }
void setProfile(const Profile& p) { current = p; }
bool waitForInput(int) { return false; }
void pollInput() {}
bool startTerminal(const std::string&, const std::vector<std::string>&) { return false; }
void stopTerminal() {}
namespace video {
std::uint8_t* memory() { return vram; }
int mode() { return 3; } int startMode() { return 3; } void setMode(int) {}
bool egaInfoAnswers() { return true; } int fontHeight() { return 16; }
void setBlink(bool) {} bool blink() { return false; }
void setCursor(int, int) {} int cursorColumn() { return 0; } int cursorRow() { return 25; }
}
namespace keyboard {
bool keyAvailable() { return false; } std::uint16_t readKey() { return 0; } void flush() {}
std::uint8_t shiftFlags() { return 0; } void setShiftFlags(std::uint8_t) {} void pushKey(std::uint16_t) {}
}
namespace mouse {
bool vectorInstalled() { return false; } int reset() { return 0; } void show() {} void hide() {}
bool pointerShown() { return false; } void position(int&, int&, int&) {} void setPosition(int, int) {}
void pressInfo(int, int& c, int&, int&) { c = 0; } void releaseInfo(int, int& c, int&, int&) { c = 0; }
void setHorizontalRange(int, int) {} void setVerticalRange(int, int) {} void setRatio(int, int) {}
void exchangeHandler(Handler, std::uint16_t, Handler& h, std::uint16_t& m) { h = nullptr; m = 0; }
void hostEvent(int, int, int) {}
}
namespace clock {
DateTime now() { return {2026, 12, 22, 2, 9, 0, 0, 0}; } std::uint64_t ticksMs() { return 0; } void delay(int) {}
}
namespace speaker { void toneOn(int) {} void toneOff() {} }
namespace memory {
std::size_t largestFreeBlock() { return 400000; } void* allocate(std::size_t n) { return std::calloc(1, n); }
void release(void* b, std::size_t) { std::free(b); }
}
namespace dos {
Version version() { return {5, 0}; } bool driveExists(int) { return false; } int currentDrive() { return 2; }
int setCurrentDrive(int) { return 0; } int currentDirectory(int, std::string&) { return 0; }
int changeDirectory(std::string_view) { return 0; } std::string fullPath(std::string_view p) { return std::string(p); }
std::string hostPath(std::string_view p) { return std::string(p); } std::string dosPath(std::string_view p) { return std::string(p); }
int open(std::string_view, int, int&) { return fileNotFound; } int create(std::string_view, int&) { return accessDenied; }
int read(int, void*, std::size_t, std::size_t& g) { g = 0; return 0; } int write(int, const void*, std::size_t, std::size_t& w) { w = 0; return 0; }
int close(int) { return 0; } int remove(std::string_view) { return 0; } int rename(std::string_view, std::string_view) { return 0; }
int attributes(std::string_view, std::uint8_t&) { return fileNotFound; } bool fileExists(std::string_view) { return false; }
int findFirst(std::string_view, std::uint8_t, FindData&) { return noMoreFiles; } int findNext(FindData&) { return noMoreFiles; }
void findClose(FindData&) {} std::string programPath() { return "C:\\MENU\\ZEL.EXE"; }
}
namespace env {
std::string get(std::string_view) { return {}; } bool isSet(std::string_view) { return false; }
void set(std::string_view, std::string_view) {} std::vector<std::string> all() { return {}; }
}
namespace process {
const std::vector<std::string>& args() { return noArgs; } void writeStdout(const std::string&) {}
void exit(int code) { std::exit(code); }
}
namespace virt {
void start(const Setup&) {} void key(std::uint16_t) {} void text(const std::string&) {} void mouseMove(int, int) {}
void mouseButtons(int) {} void click(int, int) {} void advance(int) {} void shift(bool) {} std::size_t pending() { return 0; }
char charAt(int, int) { return ' '; } std::uint8_t attrAt(int, int) { return 0; } std::string rowText(int) { return {}; }
std::string screenText() { return {}; } std::vector<std::pair<int, int>>& tones() { return t; } std::string& stdoutText() { return s; }
int cursorColumn() { return 0; } int cursorRow() { return 0; } std::uint64_t nowMs() { return 0; }
}
}  // namespace pc
