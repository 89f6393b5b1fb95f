#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "windowed_ui/core/window_view.h"

namespace Game::Managers {
class SessionManager;
class PlayerDataManager;
}  // namespace Game::Managers

namespace Game::UI {

/// The home screen's start control: the button (or either Enter key) shows "3" and starts
/// the game at the next tween update, opening the play-time window and closing the home window.
class StartControllerView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Button> startButton;
    std::string playTimeWindowName = "PlayTimeWindow";
    std::string homeWindowName = "HomeWindow";
    /// Must not be below this view's object, which is deactivated first.
    Engine::Ref<Engine::UI::Text> countdownText;

    void StartCountdown();

  protected:
    void OnInit() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

  private:
    void OnGameInit();
    Engine::Event<>::Id worldCreatedId = 0;
};

/// A direct start without countdown and without window changes.
class StartGameView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Button> startGameButton;

  protected:
    void OnInit() override;
};

/// "Level {n}" with the session's current level, written when the window opens.
class CurrentLevelView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Text> _levelText;

  protected:
    void OnInit() override;
    void OnOpen() override;

  private:
    Engine::Ref<Managers::SessionManager> sessionManager;
};

/// The money counter: counts up to every new total.
class MoneyView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Text> _moneyText;
    float changeDuration = 1.0f;

    void OnMoneyAmountChanged(int newValue);

  protected:
    void OnInit() override;
    void OnDestroy() override;

  private:
    Engine::Ref<Managers::PlayerDataManager> playerDataManager;
    Engine::Event<int>::Id subscription = 0;
};

}  // namespace Game::UI
