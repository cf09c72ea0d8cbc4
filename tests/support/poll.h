// Waiting for a state rather than for a fixed time.
#pragma once
#include <chrono>
#include <thread>

// True as soon as done() holds; false when it still does not after
// timeoutMs. Looks every 10 ms.
template <class Done>
bool pollUntil(Done done, int timeoutMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
