#pragma once

#include "game/authoring/kinds.h"

namespace Game {

/// Registers the kinds of decor (furniture, plants, pictures, rugs, garden pieces) a level's
/// "decor" list may name.
void RegisterDecorKinds(Authoring::Kinds& kinds);

}  // namespace Game
