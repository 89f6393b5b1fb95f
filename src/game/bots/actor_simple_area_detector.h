#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/physics/collision_listener.h"
#include "game/actors/actor_component.h"
#include "game/base/actor_skin_data.h"

namespace Game::Actors {

class ActorSkinChanger;
class PrivateArea;

/// On every bot, beside its body: follows the private volumes the bot stands in and decides
/// whether the bot ignores the player because the player's skin is admitted there (a bot in
/// the open always does). Also notes whether the bot stands in the dark, so that a bot killed
/// in the open raises a crime report without chase.
class ActorSimpleAreaDetector : public ActorComponent, public Engine::Physics::ICollisionListener {
  public:
    /// The bot ignores the player where it stands (false until `Init`).
    bool BotPassive() const { return botPassive; }
    bool InDarkArea() const { return _inDarkArea; }

    /// Follows the skin changes of the running game's player and computes the passivity.
    void Init() override;
    /// A bot that dies outside the dark makes the civilians who see the player panic.
    void OnDeath() override;
    void OnTriggerEnter(Engine::Physics::Collider& other) override;
    void OnTriggerExit(Engine::Physics::Collider& other) override;

  protected:
    void OnDestroy() override;

  private:
    void UpdatePassivity();
    void Unsubscribe();

    std::vector<Engine::Ref<PrivateArea>> _privateAreas;
    Engine::Ref<ActorSkinChanger> _skinChanger;
    Engine::Event<const ActorSkinData*>::Id subscription = 0;
    // A flag, not a count: leaving any dark volume clears it.
    bool _inDarkArea = false;
    bool botPassive = false;
};

}  // namespace Game::Actors
