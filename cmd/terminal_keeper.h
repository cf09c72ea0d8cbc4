// The outer loop keeps the terminal as it found it at its first start and
// puts it back before each start of the menu and at its end, whatever a
// child left. zel hands the state on to ZEL2 (which starts after a batch
// file ran) in the environment, so every later cycle restores the same one.
#pragma once
#include <string>
#include <vector>
#include <termios.h>

namespace zelcmd {

struct TerminalKeeper {
    bool valid = false;   // standard input is a terminal
    termios state{};
};

// first: zel's own start (takes the terminal as it is now); otherwise the
// state zel handed on, or the present one when there is none.
TerminalKeeper keepTerminal(bool first);
void restoreTerminal(const TerminalKeeper& k);
// For a kiosk: the keys that send signals (Ctrl-C, Ctrl-\, Ctrl-Z) send
// none, in the kept state and in the one handed on, so no later cycle and no
// item's program gets them back.
void signalKeysOff(TerminalKeeper& k);
// What a menu that could not clean up leaves: alternate screen, hidden
// cursor, mouse reporting, colours. Reset on a terminal.
void resetScreen();

// While the batch file runs: SIGTERM and SIGHUP end the session, the items
// of our process group with it, and the terminal is put back as kept.
void endSessionOnSignals(const TerminalKeeper& k);

// Runs the menu program and waits. SIGTERM and SIGHUP are passed on to it,
// so it ends and gives the terminal back; a stop of the menu stops this
// process too (the shell gets its terminal back) and a continue continues
// both. When the menu ends by a signal, or this process was told to end,
// what is left of the session's process group (an item the menu ran) is
// ended too. Result as runAndWait's; signal: the signal that ended the menu.
int runMenu(const std::vector<std::string>& argv, const TerminalKeeper& k, int& signal);

}  // namespace zelcmd
