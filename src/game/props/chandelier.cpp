#include "game/props/chandelier.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "game/actors/actor.h"
#include "game/actors/actor_visuals.h"
#include "game/actors/i_game_world.h"

namespace Game::World {

using Actors::Actor;

void Chandelier::OnCollisionEnter(const Engine::Physics::Collision& collision) {
    Engine::GameObject& other = collision.gameObject();
    if (other.Layer() != Engine::Layers::Enemy)
        return;
    // The impact speed from before the step: inside this callback the body's own velocity is
    // what the solver left after stopping it against the bot, which is close to zero.
    if (glm::length(collision.relativeVelocity) <= killSpeed)
        return;
    Actor* bot = other.GetComponent<Actor>();
    if (!bot || !bot->IsAlive())
        return;  // a limb of a ragdoll, or a bot killed already
    if (Actors::IGameWorld* world = Actors::IGameWorld::Current()) {
        auto& alive = world->AliveEnemies();
        alive.erase(std::remove(alive.begin(), alive.end(), Engine::Ref<Actor>(bot)), alive.end());
    }
    bot->Kill();
    bot->Component<Actors::ActorVisuals>().PlayDeath(false);
}

}  // namespace Game::World
