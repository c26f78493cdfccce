#pragma once
// What the AudioSystem plays through. A voice is one sound source: starting a clip on a voice cuts
// whatever that voice played before. Volumes are 0..1.
#include <cstdint>

#include "engine/core/fields.h"

namespace cw {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(std::uint64_t voice, const ClipRef& clip, float volume) = 0;
    virtual void stop(std::uint64_t voice) = 0;
    virtual void setMasterVolume(float volume) = 0;
};

}  // namespace cw
