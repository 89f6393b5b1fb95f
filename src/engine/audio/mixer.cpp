/*
 * Sums the active voices into the caller's buffer, moving each one's read position until its clip
 * runs out. One mutex guards the voice list, while the mute flag and sample count are atomics that
 * can be read without it.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <stdexcept>

namespace Engine::Audio {

void Mixer::Play(std::shared_ptr<const SoundClip> clip, float gain) {
    if (!clip || clip->samples.empty() || muted_.load())
        return;
    if (clip->sampleRate != sampleRate_)
        throw std::invalid_argument("a clip at another sample rate than the mixer's");
    std::lock_guard lock(mutex_);
    // New voices go to the back, so the front is the oldest; a seventeenth clip evicts it.
    if (voices_.size() >= kMaxVoices)
        voices_.erase(voices_.begin());
    voices_.push_back({std::move(clip), 0, gain});
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void Mixer::SetMuted(bool muted) {
    muted_.store(muted);
    if (muted)
        StopAll();
}

void Mixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    {
        std::lock_guard lock(mutex_);
        if (!muted_.load()) {
            for (Voice& v : voices_) {
                const std::vector<float>& s = v.clip->samples;
                // A clip of 1000 samples at position 900 adds only 100 to a 256-sample buffer.
                // Finished voices are erased below, so this subtraction cannot wrap.
                const std::size_t n = std::min(out.size(), s.size() - v.position);
                for (std::size_t i = 0; i < n; ++i)
                    out[i] += s[v.position + i] * v.gain;
                v.position += n;
            }
        }
        std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->samples.size(); });
    }
    for (float& x : out)
        x = std::clamp(x, -1.0f, 1.0f);
    samplesMixed_.fetch_add(out.size());
}

std::size_t Mixer::PlayingCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

}  // namespace Engine::Audio
