#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/event.h"
#include "engine/core/scene_system.h"

namespace Engine {
class Scene;
}

namespace Engine::Audio {

/// The scene's sound: a bank of named clips and the mixer that plays them. The app adds it
/// with the platform's output maker (an SDL device); game code only adds clips and plays
/// them by name. Without an output (tests, tools) it mixes nothing unless pulled.
class AudioSystem : public SceneSystem {
  public:
    static constexpr int kSampleRate = 22050;

    /// Opens the device that pulls from the mixer; nothing when there is none.
    using OutputMaker = std::function<std::unique_ptr<AudioOutput>(Mixer& mixer)>;

    AudioSystem() = default;
    /// As `Scene::GetOrAddSystem` makes it: without an output.
    explicit AudioSystem(Scene&) {}
    explicit AudioSystem(const OutputMaker& makeOutput);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Adds (or replaces) the clip called `name`; it must be at `kSampleRate`.
    void Add(const std::string& name, SoundClip clip);
    bool Has(std::string_view name) const;
    /// Starts the clip called `name`. Unknown names and plays while muted start nothing.
    void Play(std::string_view name, float gain = 1.0f);
    /// Plays on the scene's audio system, if it has one.
    static void Play(Scene& scene, std::string_view name, float gain = 1.0f);

    void SetMuted(bool muted) { mixer_.SetMuted(muted); }
    bool IsMuted() const { return mixer_.IsMuted(); }

    bool HasOutput() const { return output_ != nullptr; }
    Mixer& GetMixer() { return mixer_; }

    /// Raised for every clip that starts, with its name.
    Event<const std::string&> played;

    void OnSceneTeardown(Scene& scene) override;

  private:
    // Declared before the output, which reads it and so must be destroyed first.
    Mixer mixer_{kSampleRate};
    std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> clips_;
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace Engine::Audio
