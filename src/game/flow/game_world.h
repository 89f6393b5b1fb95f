#pragma once

#include "engine/core/ref.h"
#include "game/actors/i_game_world.h"

namespace Game::Managers {

class GameManager;

/// The running game for bots and props: answers from its orchestrator's managers. The
/// orchestrator provides one to its scene while it exists.
class GameWorld final : public Actors::IGameWorld {
  public:
    explicit GameWorld(GameManager& owner);

    /// The orchestrator answering, or null once it is gone.
    const GameManager* Owner() const { return owner_.Get(); }

    Actors::Actor* Player() const override;
    const std::vector<Engine::Ref<Actors::Actor>>& SpawnedEnemies() const override;
    const std::vector<Engine::Ref<Actors::Actor>>& AliveEnemies() const override;
    bool IsGameActive() const override;
    void StopGame(GameResult result) override;
    void NotifyNpcsAboutCrime(bool withChase) override;

  protected:
    void ForgetAlive(const Actors::Actor& bot) override;

  private:
    // The manager of exactly type T of the owner; throws once the owner is gone.
    template <class T>
    T& Manager() const;

    Engine::Ref<GameManager> owner_;
};

}  // namespace Game::Managers
