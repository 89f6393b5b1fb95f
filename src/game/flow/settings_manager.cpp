/*
 * Keeps the audio's mute and the settings file in step with one settings value, loaded on waking.
 */
#include "game/flow/settings_manager.h"

#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"

namespace Game::Managers {

void SettingsManager::Awake() {
    settings_ = SettingsFile::Load(scene().dataDirectory());
    Apply();
}

void SettingsManager::SetMuted(bool muted) {
    if (settings_.muted == muted)
        return;
    // The audio changes before the save, so the mute holds for this run even when writing fails;
    // listeners are told last.
    settings_.muted = muted;
    Apply();
    SettingsFile::Save(settings_, scene().dataDirectory());
    changed.Invoke(settings_);
}

void SettingsManager::Apply() {
    if (auto* audio = scene().GetSystem<Engine::Audio::AudioSystem>())
        audio->SetMuted(settings_.muted);
}

}  // namespace Game::Managers
