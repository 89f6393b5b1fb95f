#pragma once

namespace Engine::Audio {

/// A running sound device that pulls its samples from a `Mixer` (on a thread of its own).
/// Destroying it stops the pulls; it must go before the mixer it reads.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
};

}  // namespace Engine::Audio
