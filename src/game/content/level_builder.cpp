#include "game/content/level_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/layers.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/off_screen_target.h"
#include "game/bots/bot_command.h"
#include "game/flow/finish.h"
#include "game/flow/level.h"

namespace Game::Content {
namespace {

using Engine::GameObject;

const glm::vec4 kFloorColor{0.42f, 0.45f, 0.40f, 1.0f};
const glm::vec4 kWallColor{0.78f, 0.74f, 0.66f, 1.0f};
const glm::vec4 kPrivateColor{0.85f, 0.25f, 0.2f, 0.18f};
const glm::vec4 kDarkColor{0.05f, 0.05f, 0.12f, 0.45f};
const glm::vec4 kFinishColor{0.3f, 0.9f, 0.4f, 0.45f};

// A box with a collider and, optionally, a visible mesh.
GameObject& Box(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                const glm::vec3& center, const glm::vec3& size, int layer, bool trigger,
                const glm::vec4& color, float heading = 0.0f) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.SetLayer(layer);
    o.transform().SetLocalPosition(center);
    o.transform().SetLocalRotation(Engine::Euler(0.0f, heading, 0.0f));
    auto& box = o.AddComponent<Engine::Physics::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    o.AddComponent<Engine::Render::MeshRenderer>(Engine::Render::Primitives::Box(size),
                                                 Engine::Render::Material::Lit(color, color.a < 1.0f));
    return o;
}

}  // namespace

void LevelBuilder::Build(GameObject& root, const LevelDesc& level) const {
    using namespace World::Levels;
    Engine::Scene& scene = root.scene();
    auto& component = root.AddComponent<Level>();

    const float floorThickness = 0.2f;
    Box(scene, root.transform(), "Floor", level.floorCenter - glm::vec3(0, floorThickness / 2, 0),
        {level.floorSize.x, floorThickness, level.floorSize.y}, Engine::Layers::Ground, false, kFloorColor);

    GameObject& walls = scene.CreateObject("Walls", &root.transform());
    for (std::size_t i = 0; i < level.walls.size(); ++i) {
        const WallDesc& w = level.walls[i];
        const glm::vec2 d = w.to - w.from;
        const float length = std::sqrt(d.x * d.x + d.y * d.y) + w.thickness;  // closes the corners
        const glm::vec2 mid = (w.from + w.to) * 0.5f;
        const float heading = glm::degrees(std::atan2(d.x, d.y));
        Box(scene, walls.transform(), "Wall" + std::to_string(i), {mid.x, w.height / 2, mid.y},
            {w.thickness, w.height, length}, Engine::Layers::Obstacle, false, kWallColor, heading);
    }

    GameObject& areas = scene.CreateObject("Areas", &root.transform());
    for (const AreaDesc& a : level.privateAreas)
        Box(scene, areas.transform(), a.name.empty() ? "PrivateArea" : a.name, a.center, a.size,
            Engine::Layers::PrivateArea, true, kPrivateColor);
    for (const AreaDesc& a : level.darkAreas)
        Box(scene, areas.transform(), a.name.empty() ? "DarkArea" : a.name, a.center, a.size,
            Engine::Layers::Default, true, kDarkColor);

    GameObject& start = scene.CreateObject("PlayerPosition", &root.transform());
    start.transform().SetLocalPosition(level.playerPosition);
    start.transform().SetLocalRotation(Engine::Euler(0.0f, level.playerHeading, 0.0f));
    component._playerPosition = Engine::Ref<Engine::Transform>(&start.transform());

    GameObject& spawnPoints = scene.CreateObject("Enemies", &root.transform());
    component._enemyPositionsParent = Engine::Ref<Engine::Transform>(&spawnPoints.transform());
    std::map<std::string, BotData*> byId;
    for (const BotDesc& b : level.bots) {
        GameObject& point = scene.CreateObject(b.id.empty() ? "SpawnPoint" : b.id, &spawnPoints.transform());
        point.transform().SetLocalPosition(b.position);
        point.transform().SetLocalRotation(Engine::Euler(0.0f, b.heading, 0.0f));
        auto& data = point.AddComponent<BotData>();
        data.spawnPos = Engine::Ref<Engine::Transform>(&point.transform());
        data.botSkin = skins_ ? skins_(b.skin) : nullptr;
        if (!data.botSkin)
            throw std::invalid_argument(level.file + ": unknown skin '" + b.skin + "'");
        data.defaultState = b.defaultState;
        data.isCivilian = b.isCivilian;
        if (b.holdable) {
            data.hasHoldableObject = true;
            data.holdableType = *b.holdable == "Glass"       ? Actors::HoldableObjectType::Glass
                                : *b.holdable == "FoodPlate" ? Actors::HoldableObjectType::FoodPlate
                                                             : Actors::HoldableObjectType::Phone;
        }
        for (const CommandDesc& c : b.commands) {
            auto it = commands_.find(c.type);
            if (it == commands_.end())
                throw std::invalid_argument(level.file + ": bot '" + b.id + "' uses command '" + c.type +
                                            "', which this build cannot play");
            data.commands.push_back(it->second(c));
        }
        if (!b.active)
            point.SetActive(false);
        byId[b.id] = &data;
    }

    GameObject& finishObject = Box(scene, root.transform(), "Finish",
                                   level.finish.position + glm::vec3(0, level.finish.size.y / 2, 0),
                                   level.finish.size, Engine::Layers::Default, true, kFinishColor);
    finishObject.AddComponent<Engine::UI::OffScreenTarget>().color = kFinishColor;
    auto& finish = finishObject.AddComponent<Finish>();
    static const std::map<std::string, Managers::GameResult> results = {
        {"Win", Managers::GameResult::Win},
        {"Lose", Managers::GameResult::Lose},
        {"Restart", Managers::GameResult::Restart},
        {"Crash", Managers::GameResult::Crash},
        {"TimeOver", Managers::GameResult::TimeOver}};
    finish.Result = results.at(level.finish.result);
    for (const std::string& id : level.finish.requiredBots) {
        auto it = byId.find(id);
        if (it == byId.end())
            throw std::invalid_argument(level.file + ": required bot '" + id + "' is not in the level");
        finish._requiredBots.emplace_back(it->second);
    }
}

std::unique_ptr<World::Levels::LevelData> LevelBuilder::Make(const LevelDesc& level) const {
    auto data = std::make_unique<World::Levels::LevelData>();
    data->maxLevelTime = level.maxLevelTime;
    Engine::Nav::GridSettings grid;
    grid.center = level.floorCenter;
    grid.cellSize = 0.5f;
    grid.width = std::max(1, static_cast<int>(std::ceil(level.floorSize.x / grid.cellSize)));
    grid.depth = std::max(1, static_cast<int>(std::ceil(level.floorSize.y / grid.cellSize)));
    data->grid = grid;
    LevelBuilder self = *this;
    data->_levelTemplate =
        Engine::Prefab("Level " + level.name, [self, level](GameObject& root) { self.Build(root, level); });
    return data;
}

}  // namespace Game::Content
