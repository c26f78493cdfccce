/*
 * Gives every source a voice number of its own and forwards play and stop to the AudioSystem,
 * reached anew on each call through owner, scene and engine. When a link of that chain is missing,
 * play answers false and stop does nothing. The source passes itself along, so clip, volume and
 * voice are read from it by the system.
 */
#include "engine/audio/sound_source.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace cw {
namespace {

std::uint64_t nextVoice() {
    // Atomic, so sources constructed on different threads still get different numbers; the first
    // is 1, so 0 is not handed out.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

AudioSystem* audioOf(const SoundSource& source) {
    if (!source.hasOwner() || !source.object().scene()) return nullptr;
    return source.object().scene()->engine().system<AudioSystem>();
}

}  // namespace

const FieldTable<SoundSource>& SoundSource::fields() {
    static const auto table = FieldTable<SoundSource>{}
                                  .add("clip", &SoundSource::clip_)
                                  .add("playOnStart", &SoundSource::playOnStart_)
                                  .custom("volume", [](SoundSource& s, const Json& j) {
                                      float v = 1.0f;
                                      readJson(j, v);
                                      // Goes through the setter so content values are clamped too:
                                      // 1.5 in a file becomes 1.
                                      s.setVolume(v);
                                  });
    return table;
}

SoundSource::SoundSource() : voice_(nextVoice()) {}

// playedOnStart_ is left at false instead of being copied, and the voice is new, so stopping one
// source does not address the other's sound.
SoundSource::SoundSource(const SoundSource& other)
    : ComponentOf<SoundSource>(other),
      clip_(other.clip_),
      playOnStart_(other.playOnStart_),
      volume_(other.volume_),
      voice_(nextVoice()) {}

void SoundSource::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

bool SoundSource::play() {
    AudioSystem* audio = audioOf(*this);
    return audio && audio->play(*this);
}

void SoundSource::stop() {
    if (AudioSystem* audio = audioOf(*this)) audio->stop(*this);
}

}  // namespace cw
