#pragma once

#include <cstdint>

#include "engine/core/ref.h"

namespace Game::World {
class ADistraction;
}

namespace Game::Actors::AI {

/// What a bot's machine remembers across state switches; one per bot, made by its controller.
struct AIData {
    /// Index into the patrol command list of the command the patrol state ran when it was
    /// last removed; the patrol state resumes there.
    std::int32_t LastCommandIndex = 0;
    /// The bait distracting this bot; empty when none holds it.
    Engine::Ref<World::ADistraction> Bait;
};

}  // namespace Game::Actors::AI
