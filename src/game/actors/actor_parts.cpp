/*
 * Refreshes the actor's component list, then points each non-null entry back at the actor.
 */
#include "game/actors/actor_parts.h"

namespace Game::Actors {

void LinkActorParts(Actor& actor) {
    actor.CollectComponents();
    for (auto& c : actor.AuthoredComponents())
        if (c)
            c->SetMainBehaviour(&actor);
}

}  // namespace Game::Actors
