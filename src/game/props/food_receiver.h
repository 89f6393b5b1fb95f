#pragma once

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/actors/i_interactable.h"
#include "game/bots/a_food_receiver.h"

namespace Game::Actors {
class ActorHoldableObjectsController;
}

namespace Game::World {

/// A table with a spot for a plate, where food is set down and diners eat. The player uses it
/// while carrying food on a dinner plate: the food moves onto the spot and stays there, and
/// every diner waiting here is told it was poisoned. A receiver is poisoned once; waiters' put-food
/// commands may set food down here any number of times without telling anyone.
class FoodReceiver : public AFoodReceiver, public Actors::IInteractable {
  public:
    /// Where a portion set down here comes to rest (authored, required).
    Engine::Ref<Engine::Transform> foodPosition;

    Engine::Transform& FoodPosition() const override;
    /// Whether the receiver can still be poisoned.
    bool CanKill() const { return _canKill; }

    /// False (usable) only while the player carries food on a dinner plate and the receiver can
    /// still be poisoned.
    bool IsActive() const override;
    /// The receiver's own position (not the food position).
    glm::vec3 Position() const override;
    /// Sets the player's food down here, poisoned, tells every subscribed diner and spends the
    /// receiver. Nothing once spent or while the player carries no food on a plate.
    void Activate() override;

  protected:
    /// Takes the player's held-object controller.
    void Start() override;

  private:
    Actors::ActorHoldableObjectsController* PlayerHands() const;

    mutable Engine::Ref<Actors::ActorHoldableObjectsController> _holdableObjectsController;
    bool _canKill = true;
};

}  // namespace Game::World
