#pragma once

#include <vector>

#include "engine/audio/sound_clip.h"

namespace Engine::Audio {

/// One voice of a synthesized effect: an oscillator or filtered noise, gliding from one
/// pitch to another, shaped by an envelope (a linear attack, an optional exponential decay
/// and a linear release at the end).
struct Tone {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    Wave wave = Wave::Sine;
    float start = 0.0f;         ///< seconds into the clip
    float duration = 0.1f;      ///< seconds
    float frequency = 440.0f;   ///< Hz at the start; for noise, the low-pass cut-off
    float endFrequency = 0.0f;  ///< Hz at the end (exponential glide); 0: no glide
    float gain = 0.5f;
    float attack = 0.005f;      ///< seconds to full gain
    float decay = 0.0f;         ///< time constant of an exponential fall, seconds; 0: none
    float release = 0.02f;      ///< seconds of fade-out before the end
};

/// Renders tones into a clip. Noise is seeded per tone, so a clip is the same on every run.
class Synth {
  public:
    explicit Synth(int sampleRate) : sampleRate_(sampleRate) {}

    Synth& Add(const Tone& tone) {
        tones_.push_back(tone);
        return *this;
    }
    /// The sum of the tones, as long as the last one lasts.
    SoundClip Build() const;

  private:
    int sampleRate_;
    std::vector<Tone> tones_;
};

}  // namespace Engine::Audio
