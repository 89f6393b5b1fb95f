#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "windowed_ui/views/button_view.h"

namespace Game::Actors {
class ActorInteractionDetector;
}

namespace Game::UI {

/// The play-time screen's use button: shown while the player's interaction detector lists at
/// least one usable interactable, and a press uses one at once, whatever its timer shows.
///
/// `buttonObject` is what gets shown and hidden; it must not be this view's own object, whose
/// per-frame test would stop with it.
class InteractButton : public WindowedUI::Views::ButtonView {
  public:
    /// Authored: the visible button, shown and hidden as a whole.
    Engine::Ref<Engine::GameObject> buttonObject;

    /// Whether the button object is shown.
    bool IsEnabled() const { return isEnabled; }
    /// Shows or hides the button object.
    void Set(bool newState);

  protected:
    /// Takes the spawned player's detector and hides the button.
    void OnOpen() override;
    /// Shows the button while something usable is listed, hides it otherwise.
    void Update(float deltaTime) override;
    void OnButtonPress() override;

  private:
    bool AnyUsable() const;

    Engine::Ref<Actors::ActorInteractionDetector> interactionDetector;
    bool isEnabled = false;
};

}  // namespace Game::UI
