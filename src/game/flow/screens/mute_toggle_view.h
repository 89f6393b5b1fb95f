#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "windowed_ui/core/window_view.h"

namespace Game::Managers {
class SettingsManager;
}

namespace Game::UI {

/// The sound switch: each click mutes or unmutes the game (the setting is saved), and the
/// label tells the current state.
class MuteToggleView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Button> toggleButton;
    Engine::Ref<Engine::UI::Text> stateText;
    std::string soundOnText = "SOUND ON";
    std::string soundOffText = "SOUND OFF";

    void Toggle();

  protected:
    void OnInit() override;
    void OnOpen() override;

  private:
    void ShowState();
    Engine::Ref<Managers::SettingsManager> settings;
};

}  // namespace Game::UI
