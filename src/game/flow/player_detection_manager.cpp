/*
 * Works out which bots react to a crime and raises CrimeReported when one does or when a chase is
 * asked for. OnInitGame has to run before a bot can react, because NotifyNpcsAboutCrime takes the
 * player and the living bots from the managers found there. Report then changes the bots' AI state
 * itself, and its result feeds the decision to raise the event.
 */
#include "game/flow/player_detection_manager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/actors/actor_input.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/bot_vision.h"
#include "game/flow/enemy_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_manager.h"

namespace Game::Managers {

void PlayerDetectionManager::OnInitGame() {
    _enemyManager = Engine::Ref<EnemyManager>(&GameManager::Manager<EnemyManager>());
    _playerManager = Engine::Ref<PlayerManager>(&GameManager::Manager<PlayerManager>());
}

void PlayerDetectionManager::NotifyNpcsAboutCrime(bool chasePlayer) {
    Actors::Actor* player = _playerManager ? _playerManager->SpawnedActor() : nullptr;
    const bool noticed =
        player && _enemyManager && Report(*player, _enemyManager->AliveEnemies(), chasePlayer);
    // A run-out timer means a bot saw the player, whoever is left to react.
    if (noticed || chasePlayer)
        CrimeReported.Invoke(chasePlayer);
}

bool PlayerDetectionManager::Report(Actors::Actor& player,
                                    const std::vector<Engine::Ref<Actors::Actor>>& aliveBots,
                                    bool chasePlayer) const {
    auto* input = player.Components() ? player.Components()->GetDirect<Actors::ActorInput>() : nullptr;
    if (input && input->Locked())
        return false;
    const glm::vec3 at = player.transform().Position();
    // A filtered copy: the caller's list keeps its order, and the sort and the loop can use the
    // components and positions unchecked.
    std::vector<Engine::Ref<Actors::Actor>> bots;
    for (const auto& bot : aliveBots)
        if (bot && bot->Components())
            bots.push_back(bot);
    std::stable_sort(bots.begin(), bots.end(), [&at](const auto& a, const auto& b) {
        return glm::distance(a->transform().Position(), at) < glm::distance(b->transform().Position(), at);
    });

    bool reacted = false, panicked = false;
    for (const Engine::Ref<Actors::Actor>& bot : bots) {
        if (!bot)
            continue;
        auto* vision = bot->Components()->GetDirect<Actors::BotVision>();
        auto* ai = bot->Components()->GetDirect<Actors::AI::ActorAIController>();
        if (!vision || !ai)
            continue;
        const float d = glm::distance(bot->transform().Position(), at);
        const bool sees = vision->IsInLineOfSight();
        // With a reaction distance of 10, a bot at exactly 10 needs a line of sight, one at 9.9
        // does not, and one at 30 still counts if it sees the player.
        if (d >= _reactionDistance && !sees)
            continue;
        if (sees && ai->IsCivilian()) {
            ai->SetTerrified();
            panicked = true;
        }
        if (ai->IsCivilian() || !chasePlayer)
            continue;
        // Only guards set `reacted`, so a nearer civilian who panics does not use up the chaser's
        // place.
        if (!reacted) {
            vision->SetIsChasing(true);
            ai->SetChasing();
            if (input)
                input->BlockPlayer();
        } else {
            ai->SetLookingAtPlayer();
        }
        reacted = true;
    }
    return reacted || panicked;
}

}  // namespace Game::Managers
