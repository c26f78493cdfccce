#pragma once
// Sound in the engine: plays SoundSources through a backend and keeps the master volume (0..1, full at
// start, not stored). Sources play while their object takes part in the scene: a source whose object
// is hidden or destroyed is stopped, and playOnStart sources start when they join or become active.
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace cw {

class SoundSource;
class ComponentRegistry;

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    float masterVolume() const { return masterVolume_; }
    // Clamped to 0..1.
    void setMasterVolume(float volume);

    // Starts the source's clip from the start; see SoundSource::play.
    bool play(SoundSource& source);
    void stop(const SoundSource& source);

    AudioBackend& backend() { return *backend_; }

    void objectAdded(GameObject& root) override;
    void objectActivated(GameObject& root) override;
    void objectLeaving(GameObject& root) override;

private:
    void wake(GameObject& root);
    std::unique_ptr<AudioBackend> backend_;
    float masterVolume_ = 1.0f;
};

// Registers SoundSource.
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace cw
