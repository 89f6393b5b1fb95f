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
}
namespace Game::World::Levels {
struct LevelData;
namespace BotCommands {
class BotCommand;
}
}  // namespace Game::World::Levels

namespace Game::Content {

/// Turns level descriptions into level templates: floor, walls, private and dark areas, the
/// finish, the player position and the bot spawn points with their descriptions.
///
/// Layers: the floor is "Ground", walls are "Obstacle" (the path finder's grid avoids them),
/// private areas are "PrivateArea" triggers, dark areas and the finish are triggers on "Default".
class LevelBuilder {
  public:
    using CommandFactory =
        std::function<std::unique_ptr<World::Levels::BotCommands::BotCommand>(const CommandDesc&)>;
    using SkinLookup = std::function<const Actors::ActorSkinData*(const std::string& name)>;

    LevelBuilder(SkinLookup skins, std::map<std::string, CommandFactory> commands)
        : skins_(std::move(skins)), commands_(std::move(commands)) {}

    /// The level's data asset with a template that builds `level`. The description is copied
    /// into the template, so the result does not refer to `level`. Every spawned bot's command
    /// list is made afresh with each copy of the template.
    std::unique_ptr<World::Levels::LevelData> Make(const LevelDesc& level) const;

    /// Builds the level's content under `root` (what the template does).
    void Build(Engine::GameObject& root, const LevelDesc& level) const;

  private:
    SkinLookup skins_;
    std::map<std::string, CommandFactory> commands_;
};

}  // namespace Game::Content
