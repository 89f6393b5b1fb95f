#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/nav/grid_graph.h"
#include "game/base/holdable_object_type.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/state_names.h"

namespace Game::Actors {
class Actor;
struct ActorSkinData;
}  // namespace Game::Actors

namespace Game::World::Levels {

/// One level: its template and its time limit. Owned by the content catalog.
struct LevelData {
    Engine::Prefab _levelTemplate;
    float maxLevelTime = 60.0f;
    /// A win within this many seconds of play earns the level's time objective.
    float parTime = 60.0f;
    /// A line shown to the player when the level's game starts ("" shows nothing).
    std::string hint;
    /// The walkable grid over the level's floor, scanned when the level is spawned; none keeps
    /// whatever the path finder was set up with.
    std::optional<Engine::Nav::GridSettings> grid;

    const Engine::Prefab& LevelTemplate() const { return _levelTemplate; }
    float MaxLevelTime() const { return maxLevelTime; }
    float ParTime() const { return parTime; }
};

/// On the root of a spawned level: where the player starts and where the bots' spawn points are.
class Level : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::Transform> _playerPosition;
    Engine::Ref<Engine::Transform> _enemyPositionsParent;

    Engine::Transform* PlayerPosition() const { return _playerPosition.Get(); }
    Engine::Transform* EnemyPositionsParent() const { return _enemyPositionsParent.Get(); }
};

/// A bot spawn point's description: the bot's commands, skin, start state, held object and role.
class BotData : public Engine::Behaviour {
  public:
    using CommandList = Actors::AI::ActorAIController::BotCommandList;

    BotData();
    ~BotData() override;

    Engine::Ref<Engine::Transform> spawnPos;
    /// The bot's patrol commands; the spawned bot refers to this very list. A new description
    /// holds one `HoldCommand` of 1 s.
    CommandList commands;
    const Actors::ActorSkinData* botSkin = nullptr;  ///< owned by the catalog
    std::string defaultState = Actors::AI::States::Patrol.Name();
    bool hasHoldableObject = false;
    Actors::HoldableObjectType holdableType = Actors::HoldableObjectType::Phone;
    bool isCivilian = false;
    /// Called with the spawned bot's object, to add what the level shows on it (a marker on a
    /// bot the finish requires); empty: nothing.
    std::function<void(Engine::GameObject&)> decorateSpawned;

    Engine::Transform* SpawnPos() const { return spawnPos.Get(); }
    Actors::Actor* SpawnedActor() const { return spawnedActor.Get(); }
    void SetSpawnedActor(Actors::Actor* actor);
    /// True when the spawned bot still exists and is dead; false before spawning or while it lives.
    bool IsBotDead() const;

  private:
    Engine::Ref<Actors::Actor> spawnedActor;
};

}  // namespace Game::World::Levels
