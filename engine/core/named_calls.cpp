/*
 * Keeps each pending call under one sequence number in three places: the call in a map, its due
 * time in a heap with the earliest on top, and its owner in an index. The map decides what is
 * pending. Cancelling erases the map and index entries but leaves the heap entry, which runDue
 * throws away when its number no longer finds a call.
 */
#include "engine/core/named_calls.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace cw {
namespace {
// Frame times add up in steps of 1/60 s; a call due "now" must not miss its frame by rounding.
constexpr double dueTolerance = 1e-9;
}  // namespace

// The due time and owner are read before the last line moves the call away.
void NamedCalls::schedule(Call call) {
    const std::uint64_t sequence = nextSequence_++;
    queue_.push({call.due, sequence});
    byOwner_.emplace(call.owner.packed(), sequence);
    calls_.emplace(sequence, std::move(call));
}

void NamedCalls::callLater(ObjectId owner, int component, std::string_view operation, double now,
                           double delay) {
    // A negative delay counts as zero, and the interval of -1 marks a call that runs once.
    schedule({owner, component, std::string(operation), now + (delay > 0 ? delay : 0), -1.0});
}

void NamedCalls::callRepeating(ObjectId owner, int component, std::string_view operation, double now,
                               double first, double every) {
    schedule({owner, component, std::string(operation), now + (first > 0 ? first : 0), every});
}

// Erasing from an unordered multimap leaves its other iterators valid, so `end` still holds during
// the loop.
void NamedCalls::cancel(ObjectId owner, int component, std::string_view operation) {
    auto [begin, end] = byOwner_.equal_range(owner.packed());
    for (auto it = begin; it != end;) {
        auto call = calls_.find(it->second);
        if (call != calls_.end() && call->second.component == component && call->second.operation == operation) {
            calls_.erase(call);
            it = byOwner_.erase(it);
        } else {
            ++it;
        }
    }
}

void NamedCalls::cancelAll(ObjectId owner, int component) {
    auto [begin, end] = byOwner_.equal_range(owner.packed());
    for (auto it = begin; it != end;) {
        auto call = calls_.find(it->second);
        if (call != calls_.end() && (component < 0 || call->second.component == component)) {
            calls_.erase(call);
            it = byOwner_.erase(it);
        } else {
            ++it;
        }
    }
}

bool NamedCalls::isPending(ObjectId owner, int component, std::string_view operation) const {
    auto [begin, end] = byOwner_.equal_range(owner.packed());
    for (auto it = begin; it != end; ++it) {
        auto call = calls_.find(it->second);
        if (call != calls_.end() && call->second.component == component && call->second.operation == operation)
            return true;
    }
    return false;
}

void NamedCalls::runDue(double now, Scene& scene) {
    // Calls added while these run (including the next turn of a repeating call) get a sequence at or
    // above this limit and wait for the next frame.
    const std::uint64_t limit = nextSequence_;
    while (!queue_.empty() && queue_.top().due <= now + dueTolerance && queue_.top().sequence < limit) {
        const Due due = queue_.top();
        queue_.pop();
        auto found = calls_.find(due.sequence);
        if (found == calls_.end()) continue;  // cancelled
        // Taken out of the map and index before it runs, so the operation can schedule or cancel
        // freely, and a one-time call no longer counts as pending while it runs.
        Call call = std::move(found->second);
        calls_.erase(found);
        auto [begin, end] = byOwner_.equal_range(call.owner.packed());
        for (auto it = begin; it != end; ++it) {
            if (it->second == due.sequence) {
                byOwner_.erase(it);
                break;
            }
        }

        GameObject* object = scene.get(call.owner);
        if (!object) continue;  // destroyed: its calls die with it
        if (call.every >= 0) {
            // Rescheduled before it runs, so the operation may cancel its own repetition.
            Call next = call;
            // Counted from the due time, not from `now`: a call due at 1.0 with interval 0.5 that
            // runs at 1.02 is next due at 1.5. A zero interval still moves on by a tiny step.
            next.due = call.due + (call.every > 0 ? call.every : 1e-6);
            schedule(std::move(next));
        }
        if (call.component < 0 || call.component >= static_cast<int>(object->components().size())) continue;
        if (auto* behaviour = dynamic_cast<Behaviour*>(object->components()[call.component].get()))
            behaviour->invoke(call.operation);
    }
}

// The sequence counter keeps going, so numbers are not reused. If an operation calls this from
// inside runDue, the loop there finds an empty queue and ends.
void NamedCalls::clear() {
    calls_.clear();
    byOwner_.clear();
    queue_ = {};
}

}  // namespace cw
