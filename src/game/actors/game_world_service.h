#pragma once

#include <memory>

#include "engine/core/scene_system.h"
#include "game/actors/i_game_world.h"

namespace Game::Actors {

/// The scene's slot for its running game: owns the world the orchestrator provides, so bots
/// and props of that scene find it with `IGameWorld::Of`. A scene without one has no world.
class GameWorldService final : public Engine::SceneSystem {
  public:
    GameWorldService() = default;
    /// As `Scene::GetOrAddSystem` makes it.
    explicit GameWorldService(Engine::Scene&) {}

    /// The world provided, or null.
    IGameWorld* World() const { return world_.get(); }

    /// Makes `world` the scene's world, replacing any earlier one; returns it.
    template <class W>
    W& Provide(std::unique_ptr<W> world) {
        W& provided = *world;
        world_ = std::move(world);
        return provided;
    }
    /// Drops the world if it is `world` (a later provider's world stays).
    void Withdraw(const IGameWorld& world) {
        if (world_.get() == &world)
            world_.reset();
    }

  private:
    std::unique_ptr<IGameWorld> world_;
};

}  // namespace Game::Actors
