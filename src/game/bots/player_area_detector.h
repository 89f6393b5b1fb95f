#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/physics/collision_listener.h"
#include "game/actors/actor_component.h"
#include "game/base/actor_skin_data.h"

namespace Game::Actors {

class ActorSkinChanger;
class DarkArea;
class PrivateArea;

/// On the player, beside its body: follows the private and dark volumes the player stands in
/// (from the physics trigger reports, also while the player is blocked), decides whether the
/// player's skin may be where the player is, and once per frame whether any live bot has the
/// player in its view cone. Entering the dark switches the run animation to sneaking.
class PlayerAreaDetector : public ActorComponent, public Engine::Physics::ICollisionListener {
  public:
    /// Authored: run trigger outside and inside dark areas.
    std::string _walkTrigger = "walking";
    std::string _sneakTrigger = "walking";

    /// The player's skin may be seen where the player stands (false until `Init`).
    bool CanBeInCurrentArea() const { return canBeInCurrentArea; }
    /// Some live bot had the player in its cone at the last update.
    bool SeenByBot() const { return seenByBot; }
    bool IsInDarkArea() const { return !_darkAreas.empty(); }
    /// Whether `area` admits the player's current skin.
    bool CanVisitArea(const PrivateArea& area) const;

    /// Takes the player's skin changer, follows its changes and computes the permission.
    void Init() override;
    /// Refreshes `SeenByBot` from the live bots' vision.
    void OnUpdate(float deltaTime) override;
    void OnTriggerEnter(Engine::Physics::Collider& other) override;
    void OnTriggerExit(Engine::Physics::Collider& other) override;

  protected:
    void OnDestroy() override;

  private:
    void UpdatePermission();
    void UpdateRunAnimation();
    void Unsubscribe();

    std::vector<Engine::Ref<PrivateArea>> _privateAreas;
    std::vector<Engine::Ref<DarkArea>> _darkAreas;
    Engine::Ref<ActorSkinChanger> _skinChanger;
    Engine::Event<const ActorSkinData*>::Id subscription = 0;
    bool canBeInCurrentArea = false;
    bool seenByBot = false;
};

}  // namespace Game::Actors
