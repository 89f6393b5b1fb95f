#pragma once

#include "game/authoring/kinds.h"

namespace Game {

/// Registers the kinds whose types live in bots/: the bot states, the patrol commands and the
/// area volumes.
void RegisterBotKinds(Authoring::Kinds& kinds);

// Parts of `RegisterBotKinds`, one per sort.
void RegisterBotStateKinds(Authoring::KindRegistry<Authoring::StateBuilder>& registry);
void RegisterAreaKinds(Authoring::KindRegistry<Authoring::AreaBuilder>& registry);

}  // namespace Game
