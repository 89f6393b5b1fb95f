#pragma once

#include <glm/vec3.hpp>

#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/actors/i_interactable.h"
#include "game/bots/a_food_provider.h"

namespace Game::Actors {
class ActorHoldableObjectsController;
}

namespace Game::World {

/// A pot or counter that hands out portions of food. The player uses it while holding an empty
/// dinner plate: the new portion goes onto the plate and is poisoned at once. Waiters' take-food
/// commands get their portions here too, unpoisoned. Hands out any number of portions.
class FoodProvider : public AFoodProvider, public Actors::IInteractable {
  public:
    /// One portion of food, with a particle effect among its parts for the poison (authored).
    Engine::Prefab _foodTemplate;
    /// Where a new portion is created and to which it is attached (authored, required).
    Engine::Ref<Engine::Transform> _foodPosition;

    /// False (usable) only while the player holds a dinner plate without food.
    bool IsActive() const override;
    /// The provider's own position.
    glm::vec3 Position() const override;
    /// A new portion onto the player's plate, poisoned. Nothing unless the player holds an
    /// empty dinner plate.
    void Activate() override;
    /// A copy of the food template at the food position, unturned, attached there.
    Engine::Transform& GetFood() override;

  protected:
    /// Takes the player's held-object controller.
    void Start() override;

  private:
    Actors::ActorHoldableObjectsController* PlayerHands() const;

    mutable Engine::Ref<Actors::ActorHoldableObjectsController> _holdableObjectsController;
};

}  // namespace Game::World
