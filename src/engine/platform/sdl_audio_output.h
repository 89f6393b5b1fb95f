#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"

namespace Engine::Platform {

/// An SDL audio device (mono, 16-bit, at the mixer's rate) whose callback pulls the mixer.
class SdlAudioOutput : public Audio::AudioOutput {
  public:
    struct Options {
        /// The driver used unless SDL_AUDIODRIVER names one ("dummy" for headless runs and
        /// tests); empty: SDL's own choice.
        std::string defaultDriver;
        int bufferSamples = 512;
    };

    /// The opened, running device; nothing (and a logged warning) when there is none, so a
    /// machine without sound still plays.
    static std::unique_ptr<Audio::AudioOutput> Open(Audio::Mixer& mixer, const Options& options);

    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// The SDL driver in use ("pulseaudio", "disk", "dummy", ...).
    const std::string& Driver() const { return driver_; }

  private:
    struct Key {};

  public:
    SdlAudioOutput(Key, Audio::Mixer& mixer) : mixer_(mixer) {}

  private:
    static void Callback(void* self, unsigned char* stream, int bytes);

    Audio::Mixer& mixer_;
    unsigned device_ = 0;
    std::string driver_;
    std::vector<float> scratch_;
};

}  // namespace Engine::Platform
