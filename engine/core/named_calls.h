#pragma once
// Delayed and repeating calls on the game clock, keyed by (object, behaviour, operation name).
// - Due calls run in due order; equal times run in the order they were added.
// - A call added while calls are running waits for the next frame.
// - A repeating call keeps its phase and fires at most once per frame.
// - Calls of a destroyed object are dropped, never run.
#include <cstdint>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object_id.h"

namespace cw {

class Scene;

class NamedCalls {
public:
    void callLater(ObjectId owner, int component, std::string_view operation, double now, double delay);
    void callRepeating(ObjectId owner, int component, std::string_view operation, double now, double first,
                       double every);
    // Cancels every pending call of that operation on that behaviour.
    void cancel(ObjectId owner, int component, std::string_view operation);
    // Cancels every pending call of the behaviour (component >= 0) or of the whole object (-1).
    void cancelAll(ObjectId owner, int component = -1);
    bool isPending(ObjectId owner, int component, std::string_view operation) const;
    // Runs the calls due at `now`.
    void runDue(double now, Scene& scene);
    void clear();
    std::size_t pendingCount() const { return calls_.size(); }

private:
    struct Call {
        ObjectId owner;
        int component;
        std::string operation;
        double due;
        double every;  // < 0: runs once
    };
    struct Due {
        double due;
        std::uint64_t sequence;
        bool operator>(const Due& o) const { return due != o.due ? due > o.due : sequence > o.sequence; }
    };
    void schedule(Call call);

    std::unordered_map<std::uint64_t, Call> calls_;  // by sequence number
    std::priority_queue<Due, std::vector<Due>, std::greater<>> queue_;
    std::unordered_multimap<std::uint64_t, std::uint64_t> byOwner_;  // packed owner id -> sequence
    std::uint64_t nextSequence_ = 1;
};

}  // namespace cw
