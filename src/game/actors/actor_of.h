#pragma once

#include "game/actors/actor.h"
#include "game/actors/actor_component.h"

namespace Game::Actors {

/// The actor a component belongs to: its linked main object, else the nearest `Actor` on its
/// object or above. Throws `std::logic_error` naming the object when there is none.
Actor& ActorOf(const ActorComponent& component);

}  // namespace Game::Actors
