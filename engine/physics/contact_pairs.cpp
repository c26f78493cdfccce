/*
 * Finds newly touching pairs by merging this step's sorted touches with the previous step's sorted
 * keys.
 */
#include "engine/physics/contact_pairs.h"

#include <algorithm>

namespace cw {

std::uint64_t ContactPairs::key(std::uint32_t a, std::uint32_t b, bool trigger) {
    constexpr std::uint32_t serialMask = 0x7fffffffu;
    a &= serialMask;
    b &= serialMask;
    if (a > b) std::swap(a, b);
    // The kind sits above both serials, so a solid and a trigger touch of the same two actors are
    // separate pairs.
    return (std::uint64_t{trigger} << 62) | (std::uint64_t{a} << 31) | b;
}

void ContactPairs::finishStep(std::vector<Touch>& fresh) {
    fresh.clear();
    std::sort(current_.begin(), current_.end(), [](const Touch& a, const Touch& b) { return a.key < b.key; });
    next_.clear();
    auto old = previous_.begin();
    for (const Touch& t : current_) {
        // Sorting put repeats side by side, so checking the last kept key is enough.
        if (!next_.empty() && next_.back() == t.key) continue;
        next_.push_back(t.key);
        while (old != previous_.end() && *old < t.key) ++old;
        if (old == previous_.end() || *old != t.key) fresh.push_back(t);
    }
    previous_.swap(next_);
    current_.clear();
}

}  // namespace cw
