#include "game/flow/finish.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/ui/off_screen_target.h"
#include "game/actors/actor.h"
#include "game/actors/i_spendable.h"
#include "game/flow/game_manager.h"
#include "game/flow/level.h"

namespace Game::World::Levels {

void Finish::Start() {
    _target =
        Engine::Ref<Engine::UI::OffScreenTarget>(gameObject().GetComponent<Engine::UI::OffScreenTarget>());
    // Run at once so that an exit with no required bots is open from the start.
    Check();
    // Point at the required bots while they are off screen.
    for (auto& required : _requiredBots) {
        BotData* data = required.Get();
        if (!data || !data->SpawnedActor())
            continue;  // never spawned: can never count as dead
        data->SpawnedActor()->gameObject().AddComponent<Engine::UI::OffScreenTarget>();
    }
}

void Finish::Update(float) {
    if (!_checkEnemies)
        return;
    Check();
    if (!_allDead && !_lostWhenSpent.empty() && Managers::GameManager::IsGameActive() && AllSpent()) {
        _checkEnemies = false;
        Managers::GameManager::StopGame(Managers::GameResult::Stuck);
    }
}

bool Finish::AllSpent() const {
    for (const auto& prop : _lostWhenSpent) {
        const auto* spendable = dynamic_cast<const Actors::ISpendable*>(prop.Get());
        if (spendable && !spendable->IsSpent())
            return false;
    }
    return true;
}

// Starts from true, so an empty list passes. A missing description or a bot never spawned counts
// as not dead and keeps the exit shut.
void Finish::Check() {
    _allDead = true;
    for (auto& required : _requiredBots) {
        const BotData* data = required.Get();
        if (!data || !data->IsBotDead()) {
            _allDead = false;
            break;
        }
    }
    if (auto* marker = _target.Get())
        marker->SetEnabled(_allDead);
}

void Finish::OnTriggerEnter(Engine::Physics::Collider& other) {
    // Only the agent's body reaches the exit: its reach sphere (a trigger) would fire it more
    // than a unit early, and a bot walking through must not win the level for the player.
    if (other.IsTrigger() || other.gameObject().Layer() != Engine::Layers::Player)
        return;
    OnEntered();
}

void Finish::OnEntered() {
    if (!_allDead)
        return;
    // Ends the polling first; otherwise the next Update would switch the marker back on.
    _checkEnemies = false;
    if (auto* marker = _target.Get())
        marker->SetEnabled(false);
    Managers::GameManager::StopGame(Result);
}

}  // namespace Game::World::Levels
