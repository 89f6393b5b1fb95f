#pragma once

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "windowed_ui/core/window_view.h"

namespace Game::Managers {
class SessionManager;
}

namespace Game::UI {

/// An end-screen button that resets the game once per opening of its window: a second press
/// while the window is still closing would reset the world under the home screen's opening and
/// leave no window on screen.
class ResetOnceView : public WindowedUI::Core::WindowView {
  protected:
    void Subscribe(Engine::Ref<Engine::UI::Button>& button);
    void OnOpen() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};

/// An end-screen button that resets the game.
class EndGameView : public ResetOnceView {
  public:
    Engine::Ref<Engine::UI::Button> startGameButton;

  protected:
    void OnInit() override;
};

/// The next-level button of the win screen.
class NextLevelButtonView : public ResetOnceView {
  public:
    Engine::Ref<Engine::UI::Button> restartButton;
    void ResetGame();

  protected:
    void OnInit() override;
};

/// The reward counter: "+0" counting up to the win money after a short delay.
class LevelMoneyTextView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Text> _moneyText;
    float _showDelay = 0.3f;
    float _showTime = 0.8f;

    void SetText(int money);
    int GetMoney() const { return currentMoney; }

  protected:
    void OnInit() override;
    void OnOpen() override;

  private:
    Engine::Ref<Managers::SessionManager> sessionManager;
    int _winMoney = 0;
    Engine::Tween moneyTweener;
    int currentMoney = 0;
};

}  // namespace Game::UI
