#pragma once

#include "game/authoring/kinds.h"

namespace Game {

/// Registers the props: obstacles, baits, food providers and receivers, chandeliers, keys,
/// doors and attire pick-ups, each with the meshes it is built of.
void RegisterPropKinds(Authoring::Kinds& kinds);

}  // namespace Game
