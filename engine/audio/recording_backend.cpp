/*
 * Keeps the started clips in a bounded first-in, first-out queue, which play fills and
 * takeRecorded drains by moving the strings out.
 */
#include "engine/audio/recording_backend.h"

#include <iterator>

namespace cw {

void RecordingAudioBackend::play(std::uint64_t, const ClipRef& clip, float) {
    if (recorded_.size() == maxRecorded) recorded_.pop_front();
    recorded_.push_back(clip.field.empty() ? clip.path : clip.field);
}

std::vector<std::string> RecordingAudioBackend::takeRecorded() {
    std::vector<std::string> taken(std::make_move_iterator(recorded_.begin()),
                                   std::make_move_iterator(recorded_.end()));
    // Moving out the strings leaves their emptied shells in the deque, so it still has to be
    // cleared.
    recorded_.clear();
    return taken;
}

}  // namespace cw
