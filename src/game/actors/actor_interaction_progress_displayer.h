#pragma once

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/actors/actor_component.h"

namespace Game::Actors {

class ActorInteractionDetector;

/// Shows the interaction timer of the actor's detector as a bar (or ring) filled by its fill
/// amount at the selected interactable. The bar's parent is scaled in with a short tween when
/// a selection with time left appears and set to zero at once when it goes.
class ActorInteractionProgressDisplayer : public ActorComponent {
  public:
    /// Authored: the image drawn by its fill amount; its parent transform is scaled to show it.
    Engine::Ref<Engine::UI::Image> _progressBar;
    /// Authored: moved to the interactable's position every frame while it is shown.
    Engine::Ref<Engine::Transform> _progressBarTransform;
    /// Authored: seconds of the appear animation.
    float _duration = 0.2f;
    /// Authored: curve of the appear animation.
    Engine::Ease _ease = Engine::kDefaultEase;

    /// Whether the bar is shown or being scaled in.
    bool IsShown() const { return isShown; }

    /// Takes the actor's detector and hides the bar (parent scale zero).
    void Init() override;
    void OnUpdate(float deltaTime) override;

  protected:
    /// Stops the appear animation with the actor.
    void OnDestroy() override;

  private:
    Engine::Transform* BarParent() const;

    Engine::Ref<ActorInteractionDetector> _interactionDetector;
    bool isShown = false;
    Engine::Sequence _showSequence;
};

}  // namespace Game::Actors
