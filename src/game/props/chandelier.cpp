#include "game/props/chandelier.h"

#include <glm/geometric.hpp>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/actor.h"
#include "game/actors/i_game_world.h"
#include "game/base/sounds.h"

namespace Game::World {

using Actors::Actor;

void Chandelier::OnCollisionEnter(const Engine::Physics::Collision& collision) {
    Engine::GameObject& other = collision.gameObject();
    if (other.Layer() != Engine::Layers::Enemy)
        return;
    // The chandelier's own speed from before the step: inside this callback its body's velocity
    // is what the solver left after stopping it against the bot, close to zero. The collision's
    // relative velocity is taken before the step; adding back the other side's velocity leaves
    // the chandelier's, so a bot walking into a chandelier at rest is not killed. A live bot's
    // body is kinematic, which the solver does not slow, so its velocity now is its velocity then.
    glm::vec3 own = collision.relativeVelocity;
    if (const Engine::Physics::Rigidbody* body = collision.rigidbody)
        own += body->Velocity();
    if (glm::length(own) <= killSpeed)
        return;
    Actor* bot = other.GetComponent<Actor>();
    if (!bot || !bot->IsAlive())
        return;  // a limb of a ragdoll, or a bot killed already
    Actors::IGameWorld* world = Actors::IGameWorld::Of(*this);
    if (!world)
        return;
    world->KillBot(*bot, Actors::BotDeath::Fall);
    Engine::Audio::AudioSystem::Play(scene(), Sounds::kCrash);
}

}  // namespace Game::World
