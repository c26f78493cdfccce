#include "engine/core/random.h"

namespace cw {

int Random::rangeInt(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every value equally likely; written out so every platform draws the same numbers.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(draw % span));
}

float Random::rangeFloat(float a, float b) {
    // 24 random bits over [0, 2^24 - 1] give a fraction in [0, 1] with both ends reachable.
    constexpr std::uint64_t top = (1u << 24) - 1;
    const double fraction = static_cast<double>(engine_() >> 40) / static_cast<double>(top);
    return static_cast<float>(a + (static_cast<double>(b) - a) * fraction);
}

}  // namespace cw
