#pragma once

#include "game/authoring/kinds.h"

namespace Game {

/// Registers the kinds whose types live in flow/: the views of the windows' elements and the
/// steps of window transitions.
void RegisterFlowKinds(Authoring::Kinds& kinds);

}  // namespace Game
