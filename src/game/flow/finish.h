#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collision_listener.h"
#include "game/base/game_result.h"

namespace Engine::UI {
class OffScreenTarget;
}

namespace Game::World::Levels {

class BotData;

/// The level's exit: once every required bot is dead, the agent's body (a solid collider on the
/// player's layer) entering its trigger volume stops the game with `Result`. Its off-screen marker shows while it can be used.
class Finish : public Engine::Behaviour, public Engine::Physics::ICollisionListener {
  public:
    /// Bot descriptions of this level whose bots must be dead first (may be empty).
    std::vector<Engine::Ref<BotData>> _requiredBots;
    /// One-shot props (their spendable behaviours) that are the level's only ways to take out
    /// a required bot: once all are spent with a required bot alive, the level is lost at once
    /// with `GameResult::Stuck` instead of running on until the clock ends it (authored).
    std::vector<Engine::Ref<Engine::Behaviour>> _lostWhenSpent;
    Managers::GameResult Result = Managers::GameResult::Win;

    bool AllDead() const { return _allDead; }
    bool IsChecking() const { return _checkEnemies; }

    /// The agent entered the trigger volume.
    void OnEntered();
    void OnTriggerEnter(Engine::Physics::Collider& other) override;

  protected:
    void Start() override;
    void Update(float deltaTime) override;

  private:
    void Check();
    bool AllSpent() const;

    Engine::Ref<Engine::UI::OffScreenTarget> _target;
    bool _allDead = false;
    bool _checkEnemies = true;
};

}  // namespace Game::World::Levels
