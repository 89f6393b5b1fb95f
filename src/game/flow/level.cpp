#include "game/flow/level.h"

#include "game/actors/actor.h"
#include "game/bots/bot_command.h"
#include "game/bots/commands/hold_command.h"

namespace Game::World::Levels {

// A new description stands for a second before its script starts again.
BotData::BotData() {
    auto hold = std::make_unique<BotCommands::HoldCommand>();
    hold->Duration = 1.0f;
    commands.push_back(std::move(hold));
}
BotData::~BotData() = default;

void BotData::SetSpawnedActor(Actors::Actor* actor) {
    spawnedActor = Engine::Ref<Actors::Actor>(actor);
}

bool BotData::IsBotDead() const {
    const Actors::Actor* actor = spawnedActor.Get();
    return actor && !actor->IsDestroyed() && !actor->IsAlive();
}

}  // namespace Game::World::Levels
