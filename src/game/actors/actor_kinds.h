#pragma once

#include "game/authoring/kinds.h"

namespace Game {

/// Registers the kinds whose types live in actors/: the held objects (phone, food plate,
/// glass), each a template with its mesh and body.
void RegisterActorKinds(Authoring::Kinds& kinds);

}  // namespace Game
