#pragma once
// The one seeded random generator of the game. All randomness of the world comes from here, so the
// same seed and the same inputs give the same game.
#include <cstdint>
#include <random>

namespace cw {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

    void reseed(std::uint64_t seed) { engine_.seed(seed); }

    // An integer in [a, b): b excluded. Returns a when b <= a.
    int rangeInt(int a, int b);

    // A float in [a, b]: both ends included.
    float rangeFloat(float a, float b);

private:
    std::mt19937_64 engine_;
};

}  // namespace cw
