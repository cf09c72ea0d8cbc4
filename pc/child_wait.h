// Waiting for a child program on a POSIX host, shared by the menu program
// and the command processor.
#pragma once
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <cerrno>

namespace pc {

// Waits until the child ends; the result and status are waitpid's. A child
// that stops on its own with SIGTSTP (a program that reads Ctrl-Z as a key
// and then suspends itself) is continued at once: nothing above it would
// ever continue it, and the menu would wait for good. A stop of the whole
// job stops the waiter too, so this never runs before the job goes on. Other
// stops (SIGSTOP, terminal access from the background) are left alone.
inline pid_t waitForChild(pid_t pid, int& status) {
    for (;;) {
        pid_t r = ::waitpid(pid, &status, WUNTRACED);
        if (r < 0 && errno == EINTR) continue;
        if (r == pid && WIFSTOPPED(status)) {
            if (WSTOPSIG(status) == SIGTSTP) ::kill(pid, SIGCONT);
            continue;
        }
        return r;
    }
}

}  // namespace pc
