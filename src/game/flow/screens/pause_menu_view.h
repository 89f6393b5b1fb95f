#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "windowed_ui/core/window_view.h"

namespace Game::UI {

class PauseControlView;

/// The pause window's buttons: resume the game, restart the level (a fresh world started at
/// once, as the home screen's start control would), go home (a fresh world on the home
/// screen) or "show me" (the level's solution played as a demonstration, for `showMePrice`;
/// the button is off while the player has less or there is no demonstration). Restart, home and
/// show me leave the paused game without a result.
class PauseMenuView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Button> resumeButton;
    Engine::Ref<Engine::UI::Button> restartButton;
    Engine::Ref<Engine::UI::Button> homeButton;
    Engine::Ref<Engine::UI::Button> showMeButton;  ///< optional
    int showMePrice = 50;
    std::string playTimeWindowName = "PlayTimeWindow";
    std::string homeWindowName = "HomeWindow";

    void Resume();
    void Restart();
    void GoHome();
    /// Plays the level's demonstration; does nothing while it cannot.
    void ShowMe();

  protected:
    void OnInit() override;
    void OnOpen() override;

  private:
    PauseControlView* Control() const;
};

}  // namespace Game::UI
