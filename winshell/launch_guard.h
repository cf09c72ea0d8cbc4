// The shell ignores a second start request in the 250 ms after a start.
// Ticks are 64-bit milliseconds, so neither a wrapping 32-bit count nor a
// long idle spell can make the guard hold outside that window.
#pragma once
#include <cstdint>

namespace zelw {

struct LaunchGuard {
    bool armed = false;              // no start yet: nothing to guard
    std::uint64_t startedAt = 0;
};

constexpr std::uint64_t launchGuardMs = 250;

inline bool launchAllowed(const LaunchGuard& g, std::uint64_t now) {
    return !g.armed || now < g.startedAt || now - g.startedAt >= launchGuardMs;
}

inline void noteLaunch(LaunchGuard& g, std::uint64_t now) {
    g.armed = true;
    g.startedAt = now;
}

}  // namespace zelw
