#pragma once

#include "game/actors/i_game_world.h"

namespace Game::Managers {

/// The running game for bots and props: answers from the orchestrator's managers and statics.
/// The orchestrator holds one and registers it while it exists.
class GameWorld final : public Actors::IGameWorld {
  public:
    Actors::Actor* Player() const override;
    const std::vector<Engine::Ref<Actors::Actor>>& SpawnedEnemies() const override;
    std::vector<Engine::Ref<Actors::Actor>>& AliveEnemies() override;
    bool IsGameActive() const override;
    void StopGame(GameResult result) override;
    void NotifyNpcsAboutCrime(bool withChase) override;

    /// Makes this the registered world.
    void Register() { SetCurrent(this); }
    /// Withdraws the registration if it is this one.
    void Withdraw() {
        if (Current() == this)
            SetCurrent(nullptr);
    }
};

}  // namespace Game::Managers
