#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/content/content_kinds.h"

namespace Game::Content {

/// A wall segment on the floor, from one point to another (x, z), in world units.
struct WallDesc {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float thickness = 0.3f;
    float height = 2.5f;
};

/// An area volume of the level (private or dark), read by its registered kind.
struct AreaDesc {
    std::string type;
    AreaBuilder build;
};

/// A bot spawn point with its description.
struct BotDesc {
    std::string id;
    glm::vec3 position{0.0f};
    float heading = 0.0f;
    bool active = true;
    std::string skin;
    std::string defaultState = "Patrol";
    bool isCivilian = false;
    std::optional<std::string> holdable;   ///< a holdable kind of the catalog
    std::vector<CommandBuilder> commands;  ///< one per authored command, in order
    std::string location;                  ///< JSON pointer, for later checks
};

/// A prop (food provider or receiver, bait, chandelier, key, door, attire pick-up, obstacle),
/// read by its registered kind.
struct PropDesc {
    std::string type;
    PropPlacement placement;
    PropBuilder build;
    std::string location;
};

/// A piece of decor (furniture, a plant, a rug), read by its registered kind.
struct DecorDesc {
    std::string type;
    PropPlacement placement;
    DecorBuilder build;
    std::string location;
};

struct FinishDesc {
    glm::vec3 position{0.0f};
    glm::vec3 size{2.0f, 2.0f, 2.0f};
    std::vector<std::string> requiredBots;  ///< ids of bots of the same level
    std::string result = "Win";
    /// Names of one-shot props of the same level that are its only ways past the required
    /// bots: with all of them spent and a required bot alive, the level is lost at once.
    std::vector<std::string> lostWhenSpent;
};

/// One level file.
struct LevelDesc {
    std::string file;
    std::string name;
    float maxLevelTime = 60.0f;
    float parTime = 60.0f;  ///< a level won within this many seconds earns its time objective
    std::string hint;       ///< shown when the game starts
    glm::vec3 floorCenter{0.0f};
    glm::vec2 floorSize{20.0f, 20.0f};
    std::vector<WallDesc> walls;
    std::vector<AreaDesc> areas;
    std::vector<PropDesc> props;
    std::vector<DecorDesc> decor;
    FinishDesc finish;
    glm::vec3 playerPosition{0.0f};
    float playerHeading = 0.0f;
    std::vector<BotDesc> bots;
    /// Names the level uses that must be defined in the catalog (skins, states).
    NameReferences references;
};

}  // namespace Game::Content
