#pragma once

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/actors/holdable_object.h"

namespace Game::Actors {

/// A held plate that carries food: food glides onto it, can be poisoned, and is handed over to
/// a receiver, where it is eaten away unless it was poisoned.
class DinnerPlate : public HoldableObject {
  public:
    /// Whether food is on the plate.
    bool HasFood() const { return hasFood; }
    /// Whether the plate has ever carried poisoned food (never reset).
    bool IsPoisoned() const { return _poisoned; }
    /// The food last put on the plate, or null.
    Engine::Transform* Food() const { return _food.Get(); }

    /// Takes `food` onto the plate's body, keeping its world pose, and glides it over 1 second
    /// to its place on the plate. `HasFood` is true at once.
    void AddFood(Engine::Transform& food);
    /// Hands the food to `target`, keeping its world pose, and glides it over 1 second to the
    /// target's origin; unless poisoned it then shrinks over 0.5 seconds and is destroyed.
    /// `HasFood` is false at once. Without food to hand over, logs a warning.
    void RemoveFood(Engine::Transform& target);
    /// Plays the first particle effect on the food or below it, and marks the plate poisoned.
    void PoisonFood();

  private:
    Engine::Ref<Engine::Transform> _food;
    bool _poisoned = false;
    bool hasFood = false;
};

}  // namespace Game::Actors
