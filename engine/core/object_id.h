#pragma once
// Objects are referred to by ids that carry a generation count, so a stale id never finds the object
// that later took its place.
#include <compare>
#include <cstdint>

namespace cw {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no object

    bool valid() const { return generation != 0; }
    std::uint64_t packed() const { return (std::uint64_t{generation} << 32) | index; }
    friend auto operator<=>(const ObjectId&, const ObjectId&) = default;
};

}  // namespace cw
