/*
 * Lures bots to a bait while it is active. Activate takes the list of spawned enemies, and Update
 * moves each bot that comes within reach from the unaffected list to the affected one and sends it
 * after the bait. Disarm wears down a counter and at zero calls Deactivate, which sends the
 * affected bots back to patrol.
 */
#include "game/props/enemy_distraction.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "game/actors/i_game_world.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/chase_player_state.h"
#include "game/bots/state_names.h"

namespace Game::World {

using Actors::Actor;
using Actors::AI::ActorAIController;

glm::vec3 EnemyDistraction::Position() const {
    return Deactivator().Position();
}

Engine::Transform& EnemyDistraction::Deactivator() const {
    if (!deactivator)
        throw std::logic_error("EnemyDistraction on '" + gameObject().Name() + "' has no deactivator");
    return *deactivator;
}

void EnemyDistraction::Activate() {
    if (isActive)
        return;
    if (particleSystem)
        particleSystem->gameObject().SetActive(false);
    if (!destructor)
        throw std::logic_error("EnemyDistraction on '" + gameObject().Name() + "' has no disc");
    destructor->gameObject().SetActive(true);
    // Twice the radius across, so that the disc shows the reach CanBeDistracted tests: a radius of
    // 3 gives a scale of 6 by 0.06 by 6.
    destructor->SetLocalScale(
        {2.0f * distractionRadius, 0.02f * distractionRadius, 2.0f * distractionRadius});
    isActive = true;
    affectedEnemies.clear();
    unAffectedEnemies.clear();
    // Taken once per activation; without a world the list stays empty and nobody is lured.
    if (Actors::IGameWorld* world = Actors::IGameWorld::Of(*this))
        unAffectedEnemies = world->SpawnedEnemies();
    activeValue = disableTime;
}

void EnemyDistraction::Disarm(float value) {
    activeValue -= value;
    if (activeValue <= 0.0f) {
        activeValue = 0.0f;
        Deactivate();
    }
}

void EnemyDistraction::Deactivate() {
    if (!isActive)
        return;
    if (destructor)
        destructor->gameObject().SetActive(false);
    // Cleared before any bot is switched, so a nested call returns at once and a running Update
    // loop stops.
    isActive = false;
    if (particleSystem)
        particleSystem->gameObject().SetActive(true);
    // A copy: the switches below run state hooks, which must not see the list change under them.
    const std::vector<Engine::Ref<Actor>> released = affectedEnemies;
    for (const Engine::Ref<Actor>& bot : released) {
        if (!bot || !bot->IsAlive())
            continue;
        ActorAIController& controller = bot->Component<ActorAIController>();
        // Reset before the switch, so the patrol state starts without a bait.
        controller.Data().Bait.Reset();
        controller.SetState(Actors::AI::States::Patrol.Name());
    }
}

// Needs the disc to be set, which Update checks first. A bot exactly at the radius is out of
// reach, and one that is chasing the player is not drawn away; it stays in the unaffected list and
// is tested again at each update.
bool EnemyDistraction::CanBeDistracted(Actor& bot) const {
    if (glm::distance(destructor->Position(), bot.transform().Position()) >= distractionRadius)
        return false;
    const auto& controller = bot.Component<ActorAIController>();
    return dynamic_cast<const Actors::AI::ChasePlayerState*>(controller.CurrentState()) == nullptr;
}

void EnemyDistraction::Update(float) {
    if (!isActive || !destructor)
        return;
    // Runs backwards so that erasing an entry does not make the loop skip the next one; an empty
    // list ends it at once.
    for (std::size_t i = unAffectedEnemies.size(); i-- > 0;) {
        if (!isActive)
            return;  // a switch below switched the bait off
        // A copy of the reference, because the erase below removes the entry it came from.
        Engine::Ref<Actor> bot = unAffectedEnemies[i];
        if (!bot || !bot->IsAlive() || !CanBeDistracted(*bot))
            continue;
        // Listed before its state changes, so that if the switch turns the bait off, Deactivate
        // finds this bot too and releases it.
        affectedEnemies.push_back(bot);
        unAffectedEnemies.erase(unAffectedEnemies.begin() + static_cast<std::ptrdiff_t>(i));
        ActorAIController& controller = bot->Component<ActorAIController>();
        // Set before the switch, so the new state has its target from the start.
        controller.Data().Bait = Engine::Ref<ADistraction>(this);
        controller.SetState(Actors::AI::States::FollowBait.Name());
    }
}

}  // namespace Game::World
