/*
 * Resolves a component's owner, trying the direct link first and then the object hierarchy, which
 * also serves components whose link is not set.
 */
#include "game/actors/actor_of.h"

#include <stdexcept>

#include "engine/core/game_object.h"

namespace Game::Actors {

Actor& ActorOf(const ActorComponent& component) {
    if (Actor* linked = component.MainBehaviour())
        return *linked;
    if (Actor* above = component.gameObject().GetComponentInParent<Actor>())
        return *above;
    throw std::logic_error("actor component on '" + component.gameObject().Name() + "' belongs to no actor");
}

}  // namespace Game::Actors
