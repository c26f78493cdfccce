/*
 * Links scene events to the audio backend. When a subtree joins or becomes active, its sources
 * marked to play on start go through play(); when it leaves, every source in it is stopped and
 * rearmed. The playedOnStart_ flag on each source carries that state from one event to the next.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/sound_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"

namespace cw {
namespace {

template <class F>
void forEachSource(GameObject& root, F&& f) {
    for (const auto& c : root.components())
        if (auto* s = dynamic_cast<SoundSource*>(c.get())) f(*s);
    for (const auto& child : root.children()) forEachSource(*child, f);
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    backend_->setMasterVolume(masterVolume_);
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMasterVolume(masterVolume_);
}

bool AudioSystem::play(SoundSource& source) {
    if (source.clip().empty()) return false;
    // hasOwner() is tested before object(), so a detached source is refused without asking for its
    // object.
    if (!source.enabled() || !source.hasOwner() || !source.object().activeInTree() ||
        source.object().destroyed()) {
        const std::string who = source.hasOwner() ? source.object().name() : std::string("a detached source");
        logLine("AUDIO", "'" + who + "' is not active; " + source.clip().field + " not played");
        return false;
    }
    backend_->play(source.voice(), source.clip(), source.volume());
    return true;
}

void AudioSystem::stop(const SoundSource& source) { backend_->stop(source.voice()); }

void AudioSystem::wake(GameObject& root) {
    if (root.destroyed() || !root.activeInTree()) return;
    forEachSource(root, [this](SoundSource& s) {
        // The walk also visits hidden children of an active root, so each source's own object is
        // checked.
        if (!s.playOnStart() || s.playedOnStart_ || !s.enabled() || !s.object().activeInTree()) return;
        // Set even when play() then refuses, as for an empty clip: later wakes skip the source
        // until its subtree leaves.
        s.playedOnStart_ = true;
        play(s);
    });
}

void AudioSystem::objectAdded(GameObject& root) { wake(root); }

void AudioSystem::objectActivated(GameObject& root) { wake(root); }

void AudioSystem::objectLeaving(GameObject& root) {
    forEachSource(root, [this](SoundSource& s) {
        s.playedOnStart_ = false;
        stop(s);
    });
}

void registerAudioComponents(ComponentRegistry& registry) { registry.addWithFields<SoundSource>(); }

}  // namespace cw
