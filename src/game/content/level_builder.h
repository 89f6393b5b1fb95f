#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "game/content/level_desc.h"

namespace Game::Actors {
struct ActorSkinData;
struct Attire;
}  // namespace Game::Actors
namespace Game::World::Levels {
struct LevelData;
class Level;
class BotData;
}  // namespace Game::World::Levels

namespace Game::Content {

/// Turns level descriptions into level templates: floor, walls, private and dark areas, props,
/// decor, the ground round the level, the finish, the player position and the bot spawn points
/// with their descriptions.
///
/// Layers: the floor is "Ground", walls are "Obstacle" (the path finder's grid avoids them);
/// areas and props are built by their registered kinds; the finish is a trigger on "Default".
class LevelBuilder {
  public:
    using SkinLookup = std::function<const Actors::ActorSkinData*(const std::string& name)>;
    using AttireLookup = std::function<const Actors::Attire*(const std::string& name)>;

    /// The path finder's cell, in world units, and the most cells a level's grid may have
    /// (a larger floor would take the scan far too long at the start of the level).
    static constexpr float kCellSize = 0.5f;
    static constexpr long long kMaxGridCells = 1LL << 20;
    /// Whether a floor of `size` (x, z) in world units fits the path finder's grid.
    static bool FloorFitsGrid(const glm::vec2& size);

    explicit LevelBuilder(SkinLookup skins, AttireLookup attire = {})
        : skins_(std::move(skins)), attire_(std::move(attire)) {}

    /// The level's data asset with a template that builds `level`. The description is copied
    /// into the template, so the result does not refer to `level`. Every spawned bot's command
    /// list is made afresh with each copy of the template.
    std::unique_ptr<World::Levels::LevelData> Make(const LevelDesc& level) const;

    /// Builds the level's content under `root` (what the template does).
    void Build(Engine::GameObject& root, const LevelDesc& level) const;

  private:
    using SpawnedBots = std::map<std::string, World::Levels::BotData*>;

    void BuildAreasAndProps(Engine::GameObject& root, const LevelDesc& level) const;
    /// The bots' spawn points with their descriptions, by bot id.
    SpawnedBots BuildSpawnPoints(Engine::GameObject& root, const LevelDesc& level,
                                 World::Levels::Level& component) const;
    World::Levels::BotData& BuildSpawnPoint(Engine::GameObject& spawnPoints, const LevelDesc& level,
                                            const BotDesc& bot) const;

    SkinLookup skins_;
    AttireLookup attire_;
};

}  // namespace Game::Content
