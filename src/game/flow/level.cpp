#include "game/flow/level.h"

#include "game/actors/actor.h"
#include "game/bots/bot_command.h"

namespace Game::World::Levels {

BotData::BotData() = default;
BotData::~BotData() = default;

void BotData::SetSpawnedActor(Actors::Actor* actor) {
    spawnedActor = Engine::Ref<Actors::Actor>(actor);
}

bool BotData::IsBotDead() const {
    const Actors::Actor* actor = spawnedActor.Get();
    return actor && !actor->IsDestroyed() && !actor->IsAlive();
}

}  // namespace Game::World::Levels
