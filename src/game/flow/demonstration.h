#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/flow/replay_script.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Joystick;
}  // namespace Engine::UI

namespace Game::Managers {

/// "Show me": a level's committed solution played in the game for a player who is stuck.
///
/// `Start` takes the price from the player's money, builds the level afresh and plays the
/// solution's play part on it: from its first tap or key (the home screen's start, which is
/// pressed here instead) to the game's end; the solution's taps on home and end screens are never
/// reached. The stick and the buttons are driven directly, and a banner over the whole screen
/// swallows the player's touches; the stick's keys and the pause control are off meanwhile. The
/// session books nothing for the demonstration's win. Once the game has ended and its end screen
/// would show, the level is built afresh and started for the player.
///
/// Lives on the orchestrator's object; `Find` looks it up there.
class Demonstration : public Engine::Behaviour {
  public:
    /// The solution replay file of a level number; nothing when the level has none.
    std::function<std::optional<std::string>(int levelNumber)> solutionFor;
    std::string homeWindowName = "HomeWindow";
    std::string bannerText = "DEMONSTRATION";

    /// The demonstration of the running game, or null when there is none.
    static Demonstration* Find();

    /// True when `Play(price, level)` would play: nothing is playing, the level has a
    /// solution and the player has at least `price`.
    bool CanPlay(int price, int level) const;
    /// Plays level `level`'s solution for `price` (see the class). Returns false and changes
    /// nothing when `CanPlay` is false or the solution cannot be read. A running game is left
    /// without a result; a paused one must be resumed first.
    bool Play(int price, int level);
    bool Playing() const { return script_.has_value(); }

  protected:
    void LateUpdate(float deltaTime) override;
    void OnDestroy() override;

  private:
    void Play(const ReplayScript::Step& step);
    bool EndScreenShowing() const;
    void ShowBanner();
    void Block(bool on);
    void Finish();

    std::optional<ReplayScript> script_;
    std::size_t next_ = 0;
    // Unscaled time at which the solution's clock read 0.
    double clockZero_ = 0.0;
    bool gameStarted_ = false;
    std::optional<std::string> pendingTap_;
    bool stickHeld_ = false;
    Engine::Ref<Engine::UI::Joystick> stick_;
    bool stickUsedKeys_ = true;
    Engine::Ref<Engine::GameObject> pauseControl_;
    Engine::Ref<Engine::GameObject> banner_;
};

}  // namespace Game::Managers
