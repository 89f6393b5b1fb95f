#pragma once

#include "engine/core/event.h"
#include "game/flow/a_manager.h"
#include "game/flow/settings_file.h"

namespace Game::Managers {

/// Holds the player's settings: loads them from the data directory when it wakes, applies the
/// mute to the scene's audio, and saves every change.
class SettingsManager : public AManager {
  public:
    const Settings& Current() const { return settings_; }

    bool IsMuted() const { return settings_.muted; }
    void SetMuted(bool muted);

    /// Raised after every change, with the new settings.
    Engine::Event<const Settings&> changed;

  protected:
    void Awake() override;

  private:
    void Apply();

    Settings settings_;
};

}  // namespace Game::Managers
