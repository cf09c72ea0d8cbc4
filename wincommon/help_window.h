// Help for the Windows programs: the help file beside the program when it
// is there, else the program's own help text (an RCDATA resource) in a
// window of its own.
#pragma once
#include <windows.h>

namespace wincommon {

// helpFile is a bare name (ZELW.HLP) looked for in homeDir; textResource
// names the RCDATA resource; caption is the help window's caption.
void showHelp(const char* helpFile, const char* textResource, const char* caption);
// The help window's messages must not reach the main window's accelerators.
bool isHelpWindowMessage(const MSG& msg);
// Tells the help program the file is no longer needed, closes the window.
void closeHelp(const char* helpFile);

}  // namespace wincommon
