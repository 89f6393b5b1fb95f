#pragma once

#include "game/actors/actor.h"

namespace Game::Actors {

/// Gathers every actor component at or below the actor's root, in hierarchy order, and links
/// each to the actor: the last step of building an actor's template.
void LinkActorParts(Actor& actor);

}  // namespace Game::Actors
