#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/sound_clip.h"

namespace Engine::Audio {

/// Mixes the clips that are playing into a mono stream. `Play` is called from the game's
/// thread and `Mix` from the device's; both may run at the same time.
///
/// At most `kMaxVoices` clips play at once: a new one then replaces the oldest. While muted,
/// nothing new starts and the output is silence.
class Mixer {
  public:
    static constexpr std::size_t kMaxVoices = 16;

    explicit Mixer(int sampleRate) : sampleRate_(sampleRate) { voices_.reserve(kMaxVoices); }

    int SampleRate() const { return sampleRate_; }

    /// Starts the clip at `gain`; it must be at the mixer's sample rate.
    void Play(std::shared_ptr<const SoundClip> clip, float gain = 1.0f);
    void StopAll();
    /// Muting also stops what is playing.
    void SetMuted(bool muted);
    bool IsMuted() const { return muted_.load(); }

    /// Writes the next `out.size()` samples (clipped to [-1, 1]) and advances the voices.
    void Mix(std::span<float> out);

    /// Samples written by `Mix` since the mixer was made: the stream position.
    std::uint64_t SamplesMixed() const { return samplesMixed_.load(); }
    std::size_t PlayingCount() const;

  private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        std::size_t position = 0;
        float gain = 1.0f;
    };

    int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::atomic<bool> muted_{false};
    std::atomic<std::uint64_t> samplesMixed_{0};
};

}  // namespace Engine::Audio
