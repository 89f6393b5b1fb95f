#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/flow/a_manager.h"

namespace Engine::UI {
class Joystick;
}

namespace Game::Managers {

/// Opens and closes the game's screens at the phases of a run.
class UIManager : public AManager {
  public:
    std::vector<std::string> defaultScreenNames;
    std::string winScreenName = "WinWindow";
    float winScreenShowDelay = 1.5f;
    float looseScreenShowDelay = 1.0f;
    std::string loseScreenName = "LoseWindow";
    std::string playtimeScreenName = "PlayTimeWindow";

    void OnInitGame() override;
    void OnPrepareWorld() override;
    void OnStartGame() override;
    /// Closes the play-time window, then opens the win or lose window after its delay. Raises
    /// `std::out_of_range` naming "gameResult" for `Restart` and values outside the enumeration.
    void OnFinishGame(GameResult gameResult) override;
    void OnDestroyWorld() override;

  private:
    Engine::Ref<Engine::UI::Joystick> _joystickControll;
};

}  // namespace Game::Managers
