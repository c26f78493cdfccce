#pragma once
// A backend that plays nothing and remembers which clips were started, for tests and the headless
// console's `sounds` command. It records the field name of each clip ("startSound"), or its resource
// path when the clip came from code without one, in the order they were started.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace cw {

class RecordingAudioBackend : public AudioBackend {
public:
    void play(std::uint64_t voice, const ClipRef& clip, float volume) override;
    void stop(std::uint64_t) override {}
    void setMasterVolume(float volume) override { masterVolume_ = volume; }

    // The clips started since the last call, oldest first, at most the latest maxRecorded of them;
    // empties the record. (A long run that never asks, the headless demo, stays bounded.)
    std::vector<std::string> takeRecorded();
    static constexpr std::size_t maxRecorded = 1000;
    // The master volume last handed to the backend.
    float masterVolume() const { return masterVolume_; }

private:
    std::deque<std::string> recorded_;
    float masterVolume_ = 1.0f;
};

}  // namespace cw
