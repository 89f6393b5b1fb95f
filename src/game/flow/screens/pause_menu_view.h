#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "windowed_ui/core/window_view.h"

namespace Game::UI {

class PauseControlView;

/// The pause window's buttons: resume the game, restart the level (a fresh world started at
/// once, as the home screen's start control would) or go home (a fresh world on the home
/// screen). Restart and home leave the paused game without a result.
class PauseMenuView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Button> resumeButton;
    Engine::Ref<Engine::UI::Button> restartButton;
    Engine::Ref<Engine::UI::Button> homeButton;
    std::string playTimeWindowName = "PlayTimeWindow";
    std::string homeWindowName = "HomeWindow";

    void Resume();
    void Restart();
    void GoHome();

  protected:
    void OnInit() override;

  private:
    PauseControlView* Control() const;
};

}  // namespace Game::UI
