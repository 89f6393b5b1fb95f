#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Game::Content {

/// A wall segment on the floor, from one point to another (x, z), in world units.
struct WallDesc {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float thickness = 0.3f;
    float height = 2.5f;
};

/// A box-shaped area of the level (private or dark).
struct AreaDesc {
    std::string name;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    std::string requiredSkin;  ///< private areas: the skin they require ("" admits everyone)
};

/// One scripted patrol command; `type` selects the kind, the other values are its fields.
struct CommandDesc {
    std::string type;  ///< "Move", "Rotate", "LookAt", "Hold", "Talk", "Eat", "PutFood", "TakeFood"
    std::optional<glm::vec3> target;  ///< Move / LookAt: a point
    std::optional<float> angle;       ///< Rotate: heading in degrees
    std::optional<float> duration;    ///< Hold / Talk / Eat / LookAt: seconds
    std::string trigger;              ///< Talk / Eat: the animation trigger
    std::string provider;             ///< TakeFood / PutFood: the prop named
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
    std::optional<std::string> holdable;  ///< "Phone", "Glass" or "FoodPlate"
    std::vector<CommandDesc> commands;
    std::string location;  ///< JSON pointer, for later checks
};

/// A prop: food provider or receiver, bait, chandelier, key, door, attire pick-up.
struct PropDesc {
    std::string type;
    std::string name;
    glm::vec3 position{0.0f};
    float heading = 0.0f;
    std::map<std::string, float> numbers;
    std::map<std::string, std::string> texts;
    std::string location;
};

struct FinishDesc {
    glm::vec3 position{0.0f};
    glm::vec3 size{2.0f, 2.0f, 2.0f};
    std::vector<std::string> requiredBots;  ///< ids of bots of the same level
    std::string result = "Win";
};

/// One level file.
struct LevelDesc {
    std::string file;
    std::string name;
    float maxLevelTime = 60.0f;
    glm::vec3 floorCenter{0.0f};
    glm::vec2 floorSize{20.0f, 20.0f};
    std::vector<WallDesc> walls;
    std::vector<AreaDesc> privateAreas;
    std::vector<AreaDesc> darkAreas;
    std::vector<PropDesc> props;
    FinishDesc finish;
    glm::vec3 playerPosition{0.0f};
    float playerHeading = 0.0f;
    std::vector<BotDesc> bots;
};

}  // namespace Game::Content
