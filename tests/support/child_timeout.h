#pragma once
// How long a test waits for a child process (the game binary, a tool) before taking it for hung. It is
// a guard against hangs, never a measure of speed: generous, and five times as long again under the
// sanitizers, so that a machine at a load of 70 does not fail a run. Speed is measured by bench/.
#include <chrono>
#include <string>
#include <thread>

namespace cw::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool sanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
inline constexpr bool sanitizedBuild = true;
#else
inline constexpr bool sanitizedBuild = false;
#endif
#else
inline constexpr bool sanitizedBuild = false;
#endif

inline constexpr std::chrono::seconds childTimeout{sanitizedBuild ? 600 : 120};

// The guard as the argument of timeout(1).
inline std::string childTimeoutSeconds() { return std::to_string(childTimeout.count()); }

// Polls `done` every 50 ms until it holds (true) or the guard has passed (false).
template <typename Done>
bool waitUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + childTimeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace cw::test
