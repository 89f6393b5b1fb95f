#pragma once

#include <vector>

namespace Engine::Audio {

/// A short mono sound held in memory: samples in [-1, 1] at `sampleRate` per second.
struct SoundClip {
    int sampleRate = 0;
    std::vector<float> samples;

    float Duration() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace Engine::Audio
