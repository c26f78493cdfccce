/*
 * Turns clips into sound on a fixed set of mixer channels. A play request looks up the converted
 * clip, converting it on first use, then picks a channel and notes which voice holds it; stopping
 * a voice searches that same record. Everything hangs on the device having opened in the
 * constructor: until then the format that conversions target is unknown, and the public calls
 * return early.
 */
#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/alsa_messages.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace cw {
namespace {

constexpr int mixerChannels = 16;
constexpr int deviceRate = 44100;
constexpr int deviceBufferFrames = 1024;

// Maps 0..1 to the mixer's whole steps, 0..128, rounding to the nearest: 0.3 gives 38.9, cut to
// 38.
int mixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

// A clip converted to the device's format. Mix_QuickLoad_RAW does not own the samples, so they live here.
struct MixerAudioBackend::Chunk {
    std::vector<Uint8> pcm;
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        // Frees only the mixer's small header; the samples go afterwards with pcm.
        if (chunk) Mix_FreeChunk(chunk);
    }
};

MixerAudioBackend::MixerAudioBackend(const Resources& resources) : resources_(resources) {
    sendAlsaMessagesToTheLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine("AUDIO", "no device, playing silently");
        return;
    }
    if (Mix_OpenAudio(deviceRate, AUDIO_S16SYS, 2, deviceBufferFrames) != 0) {
        // Undone here because the destructor returns early while open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        logLine("AUDIO", "no device, playing silently");
        return;
    }
    open_ = true;
    // The device may open with another rate or channel count than asked for, so conversions use
    // what it reports.
    Mix_QuerySpec(&deviceRate_, &deviceFormat_, &deviceChannels_);
    Mix_AllocateChannels(mixerChannels);
    channelVoice_.assign(mixerChannels, 0);
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open_) return;
    // Playing channels read straight from the chunks' samples, so they must halt before the chunks
    // are freed.
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunkFor(const ClipRef& clip) {
    const std::string key = Resources::key(clip.path);
    // A null entry marks a clip that failed before, so it is neither retried nor logged again.
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second ? it->second->chunk : nullptr;

    const SoundClip* source = resources_.findClip(clip.path);
    if (!source || source->samples.empty()) {
        logLine("AUDIO", "no clip '" + clip.path + "' for " + (clip.field.empty() ? "a sound" : clip.field));
        chunks_[key] = nullptr;
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, source->sampleRate, deviceFormat_, Uint8(deviceChannels_),
                          deviceRate_) < 0) {
        logLine("AUDIO", "clip '" + clip.path + "' cannot be converted: " + SDL_GetError());
        chunks_[key] = nullptr;
        return nullptr;
    }
    auto chunk = std::make_unique<Chunk>();
    const int bytes = int(source->samples.size() * sizeof(std::int16_t));
    cvt.len = bytes;
    // Conversion works in place and needs room for its largest stage: 1000 mono samples are 2000
    // bytes, and stereo at the same rate needs 4000.
    chunk->pcm.resize(std::size_t(bytes) * std::size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(chunk->pcm.data(), source->samples.data(), std::size_t(bytes));
    cvt.buf = chunk->pcm.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        logLine("AUDIO", "clip '" + clip.path + "' cannot be converted: " + SDL_GetError());
        chunks_[key] = nullptr;
        return nullptr;
    }
    // Shrinking leaves the samples where they are; the chunk takes their address only once the
    // size is final.
    chunk->pcm.resize(std::size_t(cvt.needed ? cvt.len_cvt : bytes));
    chunk->chunk = Mix_QuickLoad_RAW(chunk->pcm.data(), Uint32(chunk->pcm.size()));
    Mix_Chunk* loaded = chunk->chunk;
    chunks_[key] = std::move(chunk);
    return loaded;
}

int MixerAudioBackend::channelOf(std::uint64_t voice) const {
    // Records outlive their sounds, so a match counts only while the channel still plays.
    for (int c = 0; c < int(channelVoice_.size()); ++c)
        if (channelVoice_[std::size_t(c)] == voice && Mix_Playing(c)) return c;
    return -1;
}

void MixerAudioBackend::play(std::uint64_t voice, const ClipRef& clip, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    // Restarting a source cuts its earlier sound and reuses its channel.
    const int channel = Mix_PlayChannel(channelOf(voice), chunk, 0);
    if (channel < 0) return;  // every channel busy: this sound is dropped
    channelVoice_[std::size_t(channel)] = voice;
    // A channel keeps its previous sound's volume, so each start sets it.
    Mix_Volume(channel, mixVolume(volume));
}

void MixerAudioBackend::stop(std::uint64_t voice) {
    if (!open_) return;
    if (const int channel = channelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudioBackend::setMasterVolume(float volume) {
    if (open_) Mix_MasterVolume(mixVolume(volume));
}

int MixerAudioBackend::playingChannels() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace cw
