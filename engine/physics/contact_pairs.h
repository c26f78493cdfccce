#pragma once
// Which pairs of actors touch, step after step. A pair that touches now and did not touch in the
// previous step is fresh, and raises one event. Internal to engine/physics.
// Keys live in sorted vectors swapped every step, so a warmed-up world allocates nothing per step.
#include <cstdint>
#include <vector>

#include "engine/core/object_id.h"

namespace cw {

class ContactPairs {
public:
    struct Touch {
        std::uint64_t key;
        ObjectId first;
        ObjectId second;
        bool trigger;
    };

    // One key per unordered pair of actor serials (below 2^31) and kind.
    static std::uint64_t key(std::uint32_t a, std::uint32_t b, bool trigger);

    // A pair seen touching in this step; the same pair may come more than once.
    void add(const Touch& touch) { current_.push_back(touch); }
    // Ends the step: `fresh` receives, in key order, the pairs that did not touch in the previous one.
    void finishStep(std::vector<Touch>& fresh);

private:
    std::vector<Touch> current_;
    std::vector<std::uint64_t> previous_;
    std::vector<std::uint64_t> next_;
};

}  // namespace cw
