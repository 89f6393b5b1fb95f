#pragma once

#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/actors/actor_component.h"

namespace Game::Actors {

class ActorInteractionDetector;

/// Outlines the interactable the actor's detector has selected: the drawn parts of its object
/// (objects with a mesh and no collider, so physics and the path finder see no change) move
/// to the "Outline" layer while it is selected and back when it is not.
class ActorInteractableHighlighter : public ActorComponent {
  public:
    /// Takes the actor's interaction detector (none: nothing is ever outlined).
    void Init() override;
    /// Follows the detector's selection.
    void OnUpdate(float deltaTime) override;
    void OnDeath() override { Highlight(nullptr); }
    void OnFinish(Managers::GameResult) override { Highlight(nullptr); }
    void OnDispose() override { Highlight(nullptr); }

    /// The object outlined now, or null.
    Engine::GameObject* Highlighted() const { return highlighted_.Get(); }

  private:
    void Highlight(Engine::GameObject* target);

    Engine::Ref<ActorInteractionDetector> detector_;
    Engine::Ref<Engine::GameObject> highlighted_;
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, int>> originalLayers_;
};

}  // namespace Game::Actors
