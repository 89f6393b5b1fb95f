#include "game/actors/i_game_world.h"

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "game/actors/actor.h"
#include "game/actors/actor_visuals.h"
#include "game/actors/game_world_service.h"

namespace Game::Actors {

IGameWorld* IGameWorld::Of(const Engine::Scene& scene) {
    const GameWorldService* service = scene.GetSystem<GameWorldService>();
    return service ? service->World() : nullptr;
}

IGameWorld* IGameWorld::Of(const Engine::Component& component) {
    return Of(component.scene());
}

bool IGameWorld::KillBot(Actor& bot, BotDeath death) {
    // Off the list before the death hooks run: their crime report must not reach the victim.
    ForgetAlive(bot);
    if (!bot.IsAlive())
        return false;
    bot.Kill();
    if (death != BotDeath::Later && bot.Components())
        if (auto* visuals = bot.Components()->GetDirect<ActorVisuals>())
            visuals->PlayDeath(death == BotDeath::Thrown);
    return true;
}

}  // namespace Game::Actors
