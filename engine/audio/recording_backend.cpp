#include "engine/audio/recording_backend.h"

namespace cw {

void RecordingAudioBackend::play(std::uint64_t, const ClipRef& clip, float) {
    recorded_.push_back(clip.field.empty() ? clip.path : clip.field);
}

std::vector<std::string> RecordingAudioBackend::takeRecorded() {
    std::vector<std::string> taken;
    taken.swap(recorded_);
    return taken;
}

}  // namespace cw
