#pragma once
// A small synthesiser for the game's sound effects: voices of sine, square, triangle, saw or noise,
// each with a pitch sweep, an envelope (linear attack, exponential decay, linear release) and an
// optional low-pass, mixed and scaled so the loudest sample reaches `gain` of full scale.
// Output: 44100 Hz mono int16.
#include <cstdint>
#include <vector>

#include "art/recipe.h"
#include "engine/core/assets.h"

namespace cw::art {

enum class Wave { sine, square, triangle, saw, noise };

struct Voice {
    Wave wave = Wave::sine;
    double start = 0.0;      // seconds from the clip's start
    double duration = 0.1;   // seconds, release included
    double frequency = 440.0;
    double frequencyEnd = 440.0;  // reached at the end, by an exponential sweep
    double volume = 0.5;
    double attack = 0.005;   // seconds
    double decay = 0.0;      // exponential fall rate, per second (0 holds)
    double release = 0.03;   // seconds of linear fade at the end
    double lowpass = 0.0;    // cut-off in Hz of a one-pole low-pass; 0 leaves the wave alone
    double vibratoRate = 0.0, vibratoDepth = 0.0;  // Hz, and depth as a fraction of the frequency
    std::uint32_t seed = 1;  // noise only
};

constexpr int synthRate = 44100;

SoundClip synthesize(const std::vector<Voice>& voices, double gain);

// A clip recipe: {"gain": 0.8, "voices": [voice, ...]} where a voice has the fields of Voice by the names
// "wave", "start", "dur", "freq", "freqEnd", "vol", "attack", "decay", "release", "lowpass", "vibrato":
// [rate, depth], "seed"; a voice with "seq": [f, ...] and "step" stands for one voice per frequency, each
// "step" seconds after the one before.
SoundClip buildClip(const RecipeNode& recipe);

}  // namespace cw::art
