/*
 * Renders a list of tones by adding each one, sample by sample, into a single buffer sized for the
 * latest end. The oscillator or noise value is scaled by the tone's gain and envelope, and the
 * finished sum is clamped once, after all tones are in.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Engine::Audio {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The factors multiply, so attack and release may overlap in a short tone. With a 0.02 second
// release, 0.01 seconds left halves the level.
float Envelope(const Tone& t, float at) {
    float e = 1.0f;
    if (t.attack > 0.0f && at < t.attack)
        e = at / t.attack;
    if (t.decay > 0.0f)
        e *= std::exp(-at / t.decay);
    const float left = t.duration - at;
    if (t.release > 0.0f && left < t.release)
        e *= std::max(0.0f, left / t.release);
    return e;
}

// The phase counts cycles in [0, 1), not radians; the triangle starts at 1 and reaches -1 at 0.5.
float Oscillator(Tone::Wave wave, float phase) {
    switch (wave) {
        case Tone::Wave::Sine: return std::sin(kTwoPi * phase);
        case Tone::Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
        case Tone::Wave::Triangle: return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Tone::Wave::Saw: return 2.0f * phase - 1.0f;
        case Tone::Wave::Noise: break;
    }
    return 0.0f;
}

// xorshift32: a small fixed generator, so effects do not depend on the game's random source.
float NextNoise(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

}  // namespace

SoundClip Synth::Build() const {
    SoundClip clip;
    clip.sampleRate = sampleRate_;
    const float rate = static_cast<float>(sampleRate_);
    float end = 0.0f;
    for (const Tone& t : tones_)
        end = std::max(end, t.start + t.duration);
    clip.samples.assign(static_cast<std::size_t>(std::ceil(end * rate)), 0.0f);

    std::uint32_t seed = 0x9e3779b9u;
    for (const Tone& t : tones_) {
        const auto first = static_cast<std::size_t>(t.start * rate);
        const auto count = static_cast<std::size_t>(t.duration * rate);
        const float endHz = t.endFrequency > 0.0f ? t.endFrequency : t.frequency;
        // Setting the low bit keeps the state from being zero, where xorshift would stay forever.
        // Every tone advances the seed, so a tone's noise depends on its place in the list.
        std::uint32_t noise = (seed += 0x6d2b79f5u) | 1u;
        float phase = 0.0f, filtered = 0.0f;
        for (std::size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
            const float at = static_cast<float>(i) / rate;
            // Equal times give equal pitch ratios: 440 to 880 Hz passes about 622 Hz halfway. The
            // start frequency must not be zero, as it is a divisor.
            const float hz = t.frequency * std::pow(endHz / t.frequency, at / t.duration);
            float value;
            if (t.wave == Tone::Wave::Noise) {
                // One-pole low-pass: the cut-off sets how dull the noise sounds.
                const float k = 1.0f - std::exp(-kTwoPi * hz / rate);
                filtered += k * (NextNoise(noise) - filtered);
                value = filtered;
            } else {
                value = Oscillator(t.wave, phase);
                // Adding up the phase keeps the wave continuous while the pitch glides.
                phase = std::fmod(phase + hz / rate, 1.0f);
            }
            clip.samples[first + i] += value * t.gain * Envelope(t, at);
        }
    }
    for (float& s : clip.samples)
        s = std::clamp(s, -1.0f, 1.0f);
    return clip;
}

}  // namespace Engine::Audio
