#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "windowed_ui/core/window_view.h"

namespace Game::Managers {
class SessionManager;
}

namespace Game::UI {

/// The play-time clock: the time left of a level with a limit, as minutes and seconds. In the
/// last `warnTime` seconds it turns `warnColor` and pulses once a second. Without a limit
/// `clockObject` is hidden; that must not be this view's own object, whose per-frame refresh
/// would stop with it.
class LevelClockView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Text> _clockText;
    Engine::Ref<Engine::GameObject> clockObject;
    float warnTime = 5.0f;
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 warnColor{1.0f, 0.36f, 0.3f, 1.0f};
    /// Extra scale at the top of a warning pulse (0.2: 20 % larger).
    float pulseScale = 0.2f;

    /// Whole seconds left, rounded up, as "m:ss" ("0:13", "1:05").
    static std::string ClockText(float secondsLeft);
    /// Seconds left of the level's limit (never below 0); 0 without a limit.
    float SecondsLeft() const;
    bool HasLimit() const;
    bool IsWarning() const;

  protected:
    void OnInit() override;
    void OnOpen() override;
    void Update(float deltaTime) override;

  private:
    void Refresh();
    Engine::Ref<Managers::SessionManager> sessionManager;
};

}  // namespace Game::UI
