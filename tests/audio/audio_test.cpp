/*
 * Checks sound at two depths: what a source hands to its backend, seen through a backend that
 * keeps a record, and how the mixer shares out its channels, heard on a dummy driver with a
 * generated tone. In the first half an AudioSystem owns the recording backend and is added to an
 * Engine, so sources in the scene reach it by being played, spawned or switched back on. Taking
 * the record also empties it, so a check sees just what started since the last one. The second
 * half counts playing channels and captures the log to see what is reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_backend.h"
#include "engine/audio/recording_backend.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "tests/support/audio_driver.h"
#include "tests/support/log_capture.h"

namespace cw {
namespace {

// The field name is what the record shows, so each test picks its own; the path matters only where
// a mixer has to find the sound.
ClipRef clip(std::string field, std::string path = "sounds/click") { return {std::move(field), std::move(path)}; }

class RecordedAudio : public ::testing::Test {
protected:
    RecordedAudio() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The plain pointer is taken before the move, because afterwards the AudioSystem owns the
        // backend and the local unique_ptr is empty.
        recording = backend.get();
        audio.emplace(std::move(backend));
        engine.addSystem(*audio);
    }
    SoundSource& sourceOn(const std::string& name) { return engine.scene().createObject(name).add<SoundSource>(); }

    Engine engine;
    // Optional so that it can be built in the constructor body, after the backend's pointer has
    // been kept.
    std::optional<AudioSystem> audio;
    RecordingAudioBackend* recording = nullptr;
};

TEST_F(RecordedAudio, RecordsTheFieldNamesOfStartedClipsInOrder) {
    SoundSource& menu = sourceOn("Player");
    SoundSource& chooser = sourceOn("levelPanel");
    menu.setClip(clip("startSound"));
    chooser.setClip(clip("dudSound"));
    EXPECT_TRUE(menu.play());
    EXPECT_TRUE(chooser.play());
    menu.setClip(clip("clickSound"));
    EXPECT_TRUE(menu.play());
    // Without a field name the record falls back to the path.
    chooser.setClip({"", "sounds/fromCode"});
    chooser.play();
    EXPECT_EQ(recording->takeRecorded(),
              (std::vector<std::string>{"startSound", "dudSound", "clickSound", "sounds/fromCode"}));
    EXPECT_TRUE(recording->takeRecorded().empty());
}

TEST_F(RecordedAudio, SilentSourcesAreNotRecorded) {
    setLogToStderr(false);
    // Three separate reasons to refuse a play: no clip, an inactive object and a disabled
    // component. The last two sources do have a clip, so its absence can't be the cause.
    SoundSource& empty = sourceOn("empty");
    EXPECT_FALSE(empty.play());
    SoundSource& hidden = sourceOn("hidden");
    hidden.setClip(clip("buySound"));
    hidden.object().setActive(false);
    EXPECT_FALSE(hidden.play());
    SoundSource& off = sourceOn("off");
    off.setClip(clip("noBuySound"));
    off.setEnabled(false);
    EXPECT_FALSE(off.play());
    setLogToStderr(true);
    EXPECT_TRUE(recording->takeRecorded().empty());
}

TEST_F(RecordedAudio, PlayOnStartPlaysOnceEachTimeTheObjectJoinsOrReturns) {
    auto templ = std::make_unique<GameObject>("splash");
    auto& s = templ->add<SoundSource>();
    s.setClip(clip("splashSound"));
    s.setPlayOnStart(true);
    // The template is never in the scene itself, so the one recorded sound comes from the spawned
    // copy.
    GameObject& copy = engine.scene().spawn(*templ, Vec3(0.0f), Quat(1, 0, 0, 0));
    EXPECT_EQ(recording->takeRecorded(), (std::vector<std::string>{"splashSound"}));
    // No frame runs between the two calls, so becoming active again is enough to start the sound.
    copy.setActive(false);
    copy.setActive(true);
    EXPECT_EQ(recording->takeRecorded(), (std::vector<std::string>{"splashSound"}));
    // Code that adds a source gets one that waits to be played.
    engine.scene().createObject("shop").add<SoundSource>().setClip(clip("buySound"));
    EXPECT_TRUE(recording->takeRecorded().empty());
}

TEST_F(RecordedAudio, MasterVolumeIsClampedAndReachesTheBackend) {
    EXPECT_EQ(audio->masterVolume(), 1.0f);
    audio->setMasterVolume(0.0f);
    EXPECT_EQ(recording->masterVolume(), 0.0f);
    // 3.0 is cut to 1.0 before it is passed on, so the system and its backend agree.
    audio->setMasterVolume(3.0f);
    EXPECT_EQ(audio->masterVolume(), 1.0f);
    EXPECT_EQ(recording->masterVolume(), 1.0f);
}

using test::AudioDriver;
using test::LogCapture;

class MixerAudio : public ::testing::Test {
protected:
    MixerAudio() {
        SoundClip tone;
        tone.sampleRate = 22050;
        for (int i = 0; i < 22050; ++i)  // one second of 440 Hz
            tone.samples.push_back(std::int16_t(8000 * std::sin(2 * M_PI * 440 * i / 22050.0)));
        // Stored with a capital T while the tests ask for sounds/tone: they play only because the
        // lookup ignores case.
        resources.addClip("sounds/Tone", tone);
    }
    Resources resources;
    LogCapture log_;
    // Refers to the lines held by log_, which therefore has to be declared first.
    std::vector<std::string>& logged = log_.lines();
};

TEST_F(MixerAudio, DummyDevicePlaysAndRestartsPerSource) {
    // The driver is chosen before the mixer is built, since the mixer already has its device when
    // the constructor returns.
    AudioDriver driver("dummy");
    MixerAudioBackend mixer(resources);
    ASSERT_TRUE(mixer.hasDevice());
    mixer.setMasterVolume(0.5f);
    mixer.play(1, clip("startSound", "sounds/tone"), 1.0f);
    EXPECT_EQ(mixer.playingChannels(), 1);
    mixer.play(1, clip("startSound", "sounds/tone"), 1.0f);  // restarts on its own channel
    EXPECT_EQ(mixer.playingChannels(), 1);
    mixer.play(2, clip("clickSound", "sounds/tone"), 0.3f);
    EXPECT_EQ(mixer.playingChannels(), 2);
    mixer.stop(1);
    EXPECT_EQ(mixer.playingChannels(), 1);

    mixer.play(3, clip("dudSound", "sounds/missing"), 1.0f);
    mixer.play(3, clip("dudSound", "sounds/missing"), 1.0f);
    EXPECT_EQ(mixer.playingChannels(), 1);
    ASSERT_EQ(logged.size(), 1u);  // a missing clip is told once
    EXPECT_NE(logged[0].find("sounds/missing"), std::string::npos);
}

TEST_F(MixerAudio, DriverThatDoesNotExistStartsSilently) {
    AudioDriver driver("no_such_driver");
    Engine engine;
    AudioSystem audio(std::make_unique<MixerAudioBackend>(resources));
    engine.addSystem(audio);
    // The cast holds because the system was given a MixerAudioBackend just above.
    auto& mixer = static_cast<MixerAudioBackend&>(audio.backend());
    EXPECT_FALSE(mixer.hasDevice());
    EXPECT_EQ(logged, (std::vector<std::string>{"AUDIO: no device, playing silently"}));

    SoundSource& source = engine.scene().createObject("Player").add<SoundSource>();
    source.setClip(clip("startSound", "sounds/tone"));
    // Playing succeeds even without a device, so game code needs no special case; the channel
    // count below stays 0.
    EXPECT_TRUE(source.play());
    audio.setMasterVolume(0.0f);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(mixer.playingChannels(), 0);
}

}  // namespace
}  // namespace cw
