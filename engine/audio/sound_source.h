#pragma once
// A sound source on an object: one clip at a time, played from its start.
// - play() restarts the clip from the start (cutting this source's earlier sound) through the engine's
//   AudioSystem; it plays only while the component is enabled and its object active in the tree,
//   and not at all without an AudioSystem in the engine or with an empty clip.
// - With playOnStart the clip starts whenever the object joins the scene or becomes active again.
// - A source whose object leaves the tree (hidden or destroyed) falls silent.
// Volume 0..1 is multiplied with the master volume.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace cw {

class SoundSource : public ComponentOf<SoundSource> {
public:
    static constexpr const char* kind = "SoundSource";
    // Content fields: "clip" (resource path), "playOnStart", "volume".
    static const FieldTable<SoundSource>& fields();

    SoundSource();
    SoundSource(const SoundSource& other);  // a copy is a source of its own, silent until played

    const ClipRef& clip() const { return clip_; }
    void setClip(const ClipRef& clip) { clip_ = clip; }
    bool playOnStart() const { return playOnStart_; }
    void setPlayOnStart(bool on) { playOnStart_ = on; }
    float volume() const { return volume_; }
    void setVolume(float volume);

    // Returns whether the clip was started.
    bool play();
    void stop();

    // Identifies this source's sound to the audio backend.
    std::uint64_t voice() const { return voice_; }

private:
    friend class AudioSystem;
    ClipRef clip_;
    bool playOnStart_ = false;
    float volume_ = 1.0f;
    std::uint64_t voice_;
    bool playedOnStart_ = false;  // played on start since it last joined or became active
};

}  // namespace cw
