#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "windowed_ui/core/window_view.h"

namespace Game::UI {

/// The play-time screen's pause: its button, the P or Escape key (which also resume), or the
/// window losing the focus (or being minimised) stop the game's time (time scale 0, so the session clock, the
/// bots, physics and tweens all stand still) and open the pause window on top. `Resume`
/// gives the time back and closes the pause window.
class PauseControlView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Button> pauseButton;
    std::string pauseWindowName = "PauseWindow";

    bool IsPaused() const { return paused; }
    /// Pauses a running game; does nothing when no game is active or it is paused already.
    void Pause();
    /// Ends a pause: the time scale from before it, the pause window closed.
    void Resume();

  protected:
    void OnInit() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

  private:
    bool paused = false;
    float resumeScale = 1.0f;
};

}  // namespace Game::UI
