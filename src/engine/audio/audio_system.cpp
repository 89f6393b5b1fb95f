/*
 * Keeps clips by name and passes them as shared pointers to the mixer, from which an optional
 * output pulls the sound.
 */
#include "engine/audio/audio_system.h"

#include <stdexcept>

#include "engine/core/scene.h"

namespace Engine::Audio {

AudioSystem::AudioSystem(const OutputMaker& makeOutput) {
    if (makeOutput)
        output_ = makeOutput(mixer_);
}

AudioSystem::~AudioSystem() {
    // Ends the device's pulls while the mixer still exists.
    output_.reset();
}

void AudioSystem::Add(const std::string& name, SoundClip clip) {
    if (clip.sampleRate != kSampleRate)
        throw std::invalid_argument("the clip '" + name + "' is not at the audio system's sample rate");
    // Replacing a name does not disturb a sound in progress, since its voice shares ownership of
    // the old clip.
    clips_[name] = std::make_shared<const SoundClip>(std::move(clip));
}

bool AudioSystem::Has(std::string_view name) const {
    return clips_.find(name) != clips_.end();
}

void AudioSystem::Play(std::string_view name, float gain) {
    auto it = clips_.find(name);
    if (it == clips_.end() || mixer_.IsMuted())
        return;
    // Both lookups accept a string view without building a string, through the map's transparent
    // comparison.
    mixer_.Play(it->second, gain);
    played.Invoke(it->first);
}

void AudioSystem::Play(Scene& scene, std::string_view name, float gain) {
    if (AudioSystem* audio = scene.GetSystem<AudioSystem>())
        audio->Play(name, gain);
}

void AudioSystem::OnSceneTeardown(Scene& scene) {
    (void)scene;
    mixer_.StopAll();
}

}  // namespace Engine::Audio
