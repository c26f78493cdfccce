#pragma once
// Sound through SDL2_mixer. The constructor opens the audio device (SDL's audio subsystem and
// Mix_OpenAudio); when no device opens, including an SDL_AUDIODRIVER that names no driver, it logs
// "AUDIO: no device, playing silently" once and every call does nothing. Clips come from
// Resources::findClip (16-bit mono PCM), are converted to the device's format once and kept for the
// backend's lifetime; a clip missing from the resources is logged once and skipped. The master volume
// goes through Mix_MasterVolume. The resources must outlive the backend; one backend at a time.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace cw {

class Resources;

class MixerAudioBackend : public AudioBackend {
public:
    explicit MixerAudioBackend(const Resources& resources);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void play(std::uint64_t voice, const ClipRef& clip, float volume) override;
    void stop(std::uint64_t voice) override;
    void setMasterVolume(float volume) override;

    bool hasDevice() const { return open_; }
    // Mixer channels playing now.
    int playingChannels() const;

private:
    struct Chunk;
    Mix_Chunk* chunkFor(const ClipRef& clip);
    int channelOf(std::uint64_t voice) const;

    const Resources& resources_;
    bool open_ = false;
    int deviceRate_ = 0;
    unsigned short deviceFormat_ = 0;
    int deviceChannels_ = 0;
    std::map<std::string, std::unique_ptr<Chunk>> chunks_;  // by resource key; null chunk: missing clip
    std::vector<std::uint64_t> channelVoice_;               // which voice each mixer channel played last
};

}  // namespace cw
