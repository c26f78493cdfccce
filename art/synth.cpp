/*
 * Turns a sound recipe into 16-bit samples. buildClip reads and range-checks the voices, expands a
 * sequence into one Voice per note and hands the list to synthesize, which adds the voices into
 * one buffer of doubles and then scales the whole by its peak. Because of that last step the
 * volumes matter only relative to each other, and gain alone sets the loudness. synthesize doesn't
 * repeat the range checks, so a direct caller must keep start at 0 or more and frequencies above
 * 0.
 */
#include "art/synth.h"

#include <algorithm>
#include <cmath>

#include "art/mesh_paint.h"

namespace cw::art {
namespace {
constexpr double twoPi = 6.283185307179586;

// phase counts cycles, and f is the fraction of the current one. The triangle runs from 1 at f = 0
// through 0 at 0.25 to -1 at 0.5 and back. Noise ignores phase and draws a value from the sample
// index and seed, so pitch settings don't affect it and the same seed repeats the same noise.
double oscillator(Wave wave, double phase, std::uint32_t sample, std::uint32_t seed) {
    const double f = phase - std::floor(phase);
    switch (wave) {
    case Wave::sine: return std::sin(twoPi * f);
    case Wave::square: return std::tanh(4.0 * std::sin(twoPi * f)) / std::tanh(4.0);  // rounded edges
    case Wave::triangle: return 4.0 * std::abs(f - 0.5) - 1.0;
    case Wave::saw: return 2.0 * f - 1.0;
    case Wave::noise: return 2.0 * double(hash01(sample, seed)) - 1.0;
    }
    return 0.0;
}

Wave waveNamed(const RecipeNode& voice) {
    const std::string name = voice.text("wave", "sine");
    if (name == "sine") return Wave::sine;
    if (name == "square") return Wave::square;
    if (name == "triangle") return Wave::triangle;
    if (name == "saw") return Wave::saw;
    if (name == "noise") return Wave::noise;
    // fail never returns, which is why no return statement follows.
    voice.fail("unknown wave '" + name + "' (sine, square, triangle, saw, noise)", "wave");
}
}  // namespace

SoundClip synthesize(const std::vector<Voice>& voices, double gain) {
    double end = 0;
    for (const Voice& v : voices) end = std::max(end, v.start + v.duration);
    // Long enough for the voice that ends last, with one spare sample: an end at 0.5 s gives
    // 22,051. Without voices a single silent sample remains.
    std::vector<double> mix(std::size_t(std::ceil(end * synthRate)) + 1, 0.0);
    for (const Voice& v : voices) {
        const auto first = std::size_t(v.start * synthRate);
        const auto count = std::size_t(v.duration * synthRate);
        double phase = 0, filtered = 0;
        // Share of the gap to the raw wave that the filter closes per sample: a 1000 Hz cut-off
        // gives about 0.133. At 1 the output follows the wave directly.
        const double alpha = v.lowpass > 0 ? 1.0 - std::exp(-twoPi * v.lowpass / synthRate) : 1.0;
        for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = double(i) / synthRate;
            const double along = v.duration > 0 ? t / v.duration : 0.0;
            // Equal times give equal pitch ratios: from 440 to 880 Hz, the halfway point is about
            // 622 Hz, not 660.
            double freq = v.frequency * std::pow(v.frequencyEnd / v.frequency, along);
            if (v.vibratoRate > 0) freq *= 1.0 + v.vibratoDepth * std::sin(twoPi * v.vibratoRate * t);
            // The phase is summed step by step because the frequency changes; computing it as freq
            // * t would make the wave jump as the pitch moves.
            phase += freq / synthRate;
            const double raw = oscillator(v.wave, phase, std::uint32_t(i), v.seed);
            filtered += alpha * (raw - filtered);
            double envelope = v.attack > 0 ? std::min(1.0, t / v.attack) : 1.0;
            envelope *= std::exp(-v.decay * t);
            // The release multiplies the attack and decay instead of replacing them, so they may
            // overlap in a short voice. With a release of 0.03 s, 0.015 s before the end the level
            // is halved.
            const double left = v.duration - t;
            if (v.release > 0 && left < v.release) envelope *= std::max(0.0, left / v.release);
            mix[first + i] += filtered * envelope * v.volume;
        }
    }
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    // A peak of 2 with gain 0.8 gives a scale of 0.4. A silent mix has peak 0 and keeps scale 0,
    // which avoids the division.
    const double scale = peak > 0 ? gain / peak : 0.0;
    SoundClip clip;
    clip.sampleRate = synthRate;
    clip.samples.reserve(mix.size());
    for (double s : mix) clip.samples.push_back(std::int16_t(std::lround(std::clamp(s * scale, -1.0, 1.0) * 32767.0)));
    return clip;
}

SoundClip buildClip(const RecipeNode& recipe) {
    std::vector<Voice> voices;
    for (const RecipeNode& node : recipe["voices"].items()) {
        Voice v;
        v.wave = waveNamed(node);
        v.start = node.number("start", 0);
        v.duration = node.number("dur", 0.1f);
        v.volume = node.number("vol", 0.5f);
        v.attack = node.number("attack", 0.005f);
        v.decay = node.number("decay", 0);
        v.release = node.number("release", 0.03f);
        v.lowpass = node.number("lowpass", 0);
        v.seed = std::uint32_t(node.integer("seed", 1));
        if (node.has("vibrato")) {
            const Vec2 vib = node["vibrato"].asVec2();
            v.vibratoRate = vib.x;
            v.vibratoDepth = vib.y;
        }
        // With starts limited to 10 s as well, a clip lasts at most 20 s, which bounds the mix
        // buffer at 882,001 samples.
        if (v.duration <= 0 || v.duration > 10) node.fail("must be above 0 and at most 10 seconds", "dur");
        if (v.start < 0 || v.start > 10) node.fail("must be 0 to 10 seconds", "start");
        std::vector<float> freqs;
        if (node.has("seq")) freqs = node.numbers("seq");
        else freqs = {node.number("freq", 440)};
        // By default each note starts as the one before ends; a shorter step overlaps them, and 0
        // plays them together as a chord.
        const float step = node.number("step", float(v.duration));
        const float sweep = node.has("freqEnd") ? node.number("freqEnd") / freqs.front() : 1.0f;
        for (std::size_t i = 0; i < freqs.size(); ++i) {
            if (freqs[i] <= 0) node.fail("frequencies must be above 0", node.has("seq") ? "seq" : "freq");
            Voice one = v;
            one.start = v.start + double(step) * double(i);
            // Checked again per note, since the step can carry a later note out of the range that
            // the voice's own start met.
            if (one.start < 0 || one.start > 10)
                node.fail("every note must start within 0 to 10 seconds", "step");
            one.frequency = freqs[i];
            // The sweep is a ratio taken from the first note: with seq 400, 600 and freqEnd 200 it
            // is 0.5, so the second note falls from 600 to 300 Hz.
            one.frequencyEnd = freqs[i] * sweep;
            voices.push_back(one);
        }
    }
    if (voices.empty()) recipe.fail("needs at least one voice", "voices");
    return synthesize(voices, std::clamp(recipe.number("gain", 0.8f), 0.0f, 1.0f));
}

}  // namespace cw::art
