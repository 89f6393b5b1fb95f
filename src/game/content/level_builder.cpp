/*
 * Builds a level's scene objects from its description. Make puts copies of the builder and the
 * description into a prefab's function, which calls Build on the root it is given. Build lays the
 * ground first and the finish last, because the finish refers to props and bot descriptions
 * created on the way. Names that cannot be resolved stop the build with std::invalid_argument,
 * whose text starts with the level's file name.
 */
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
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/off_screen_target.h"
#include "game/actors/actor.h"
#include "game/actors/i_spendable.h"
#include "game/base/box_object.h"
#include "game/base/game_result.h"
#include "game/bots/bot_command.h"
#include "game/decor/shape_mesh.h"
#include "game/decor/surface_materials.h"
#include "game/decor/surface_patterns.h"
#include "game/decor/surroundings.h"
#include "game/flow/finish.h"
#include "game/flow/level.h"

namespace Game::Content {
namespace {

using Engine::GameObject;

const glm::vec4 kFloorColor{0.6f, 0.58f, 0.52f, 1.0f};
const glm::vec4 kWallColor{0.7f, 0.5f, 0.4f, 1.0f};
// The shadow along the foot of every wall, over whatever the floor is laid with.
constexpr float kWallShadowWidth = 0.45f;
constexpr float kWallShadowDepth = 0.45f;  ///< opacity at the wall
constexpr float kWallShadowLift = 0.009f;  ///< above floors laid over rooms, below dark patches
// Blue exit against the yellow-to-red cones and the amber targets: apart for every common
// colour-vision deficiency, and told apart by shape too (a beacon with a down arrow, a ring).
const glm::vec4 kFinishColor{0.2f, 0.55f, 1.0f, 0.45f};
const glm::vec4 kBeaconColor{0.35f, 0.7f, 1.0f, 0.55f};
const glm::vec4 kTargetColor{1.0f, 0.69f, 0.0f, 1.0f};
constexpr float kBeaconHeight = 4.0f;
constexpr float kArrowHeight = 0.9f;
constexpr float kTargetMarkerHeight = 2.4f;  ///< above a bot's feet, clear of its head

// An alpha below 1 selects the transparent material, so the colour alone decides how the part is
// drawn. The pitch is in degrees, and the returned object lets a caller go on to tag it.
Engine::GameObject& BuildMesh(Engine::Transform& parent, const std::string& name, const glm::vec3& position,
                              std::shared_ptr<Engine::Render::Mesh> mesh, const glm::vec4& color,
                              float pitch = 0.0f) {
    Engine::GameObject& o = parent.gameObject().scene().CreateObject(name, &parent);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalRotation(Engine::Euler(pitch, 0.0f, 0.0f));
    o.AddComponent<Engine::Render::MeshRenderer>(std::move(mesh),
                                                 Engine::Render::Material::Lit(color, color.a < 1.0f));
    return o;
}

// A tall thin column rising from the exit with an arrow pointing down at it, seen from afar.
// Meshes only: nothing of it collides or triggers.
void BuildExitBeacon(Engine::GameObject& finish, float finishHeight) {
    using Engine::Render::Primitives;
    // The finish box is centred on its object, so its top lies half its height above the local
    // origin. With the default height of 2, top is 1, the column's centre is at 3 and the arrow's
    // origin at 2.2.
    const float top = finishHeight / 2;
    GameObject& beacon = finish.scene().CreateObject("ExitBeacon", &finish.transform());
    BuildMesh(beacon.transform(), "Column", {0, top + kBeaconHeight / 2, 0},
              Primitives::Cylinder(0.12f, kBeaconHeight), kBeaconColor);
    // Alpha is set back to 1 so that BuildMesh makes the arrow opaque, unlike the column; the
    // pitch of 180 degrees turns the cone's tip down.
    BuildMesh(beacon.transform(), "Arrow", {0, top + 0.3f + kArrowHeight, 0},
              Primitives::Cone(0.55f, kArrowHeight), {kBeaconColor.r, kBeaconColor.g, kBeaconColor.b, 1.0f},
              180.0f);
}

// A small amber arrow over the head of a bot the exit waits for.
void BuildTargetMarker(Engine::GameObject& bot) {
    using Engine::Render::Primitives;
    BuildMesh(bot.transform(), "TargetMarker", {0, kTargetMarkerHeight + 0.45f, 0},
              Primitives::Cone(0.25f, 0.45f), kTargetColor, 180.0f)
        .SetTag(Actors::Actor::kShownWhileAliveTag);
}

void MarkStatic(GameObject& o) {
    if (auto* r = o.GetComponent<Engine::Render::MeshRenderer>())
        r->SetStatic(true);
}

// A wall's look in place of its plain box: its faces in the scene's brick material, coloured
// in the vertices, its top and skirting plain.
void FaceWithBricks(GameObject& wall, const glm::vec3& size, Decor::SurfaceMaterials& surfaces) {
    // A wall without a renderer has no look to replace and stays as BuildBox left it.
    if (auto* r = wall.GetComponent<Engine::Render::MeshRenderer>()) {
        const Decor::WallLook look = Decor::BrickWall(size, kWallColor);
        r->SetMesh(look.bricks);
        r->SetMaterial(surfaces.For(Engine::Render::SurfacePattern::Brick));
        r->SetStatic(true);
        // The wall's renderer already holds the brick mesh and material, so the plain parts need
        // an object of their own. As a child with no offset it follows the wall's position and
        // heading.
        GameObject& trim = wall.scene().CreateObject("Trim", &wall.transform());
        trim.SetLayer(wall.Layer());
        trim.AddComponent<Engine::Render::MeshRenderer>(look.trim,
                                                        Engine::Render::Material::Lit(glm::vec4(1.0f)))
            .SetStatic(true);
    }
}

// Dark bands fading out from both faces of every wall, drawn over the floor: where wall and
// floor meet, each hides light from the other. One transparent mesh for the level.
void BuildWallShadows(GameObject& root, const LevelDesc& level) {
    Engine::Render::MeshBuilder b;
    const glm::vec4 dark{0.0f, 0.0f, 0.0f, kWallShadowDepth}, clear{0.0f, 0.0f, 0.0f, 0.0f};
    // Vertices are in the root's space, since the shadow object gets no offset of its own.
    const float y = level.floorCenter.y + kWallShadowLift;
    for (const WallDesc& w : level.walls) {
        const glm::vec2 d = w.to - w.from;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // A wall whose ends coincide has no direction, and the division below would be by zero.
        if (length <= 0)
            continue;
        // Unit vectors along the wall and at right angles to it: a wall running along (1, 0) has
        // across (0, -1).
        const glm::vec2 along = d / length, across{along.y, -along.x};
        // Both ends reach out by half the thickness, to match the box BuildGround makes. A 0.3
        // thick wall from (0, 0) to (4, 0) gets bands from x -0.15 to 4.15.
        const glm::vec2 a = w.from - along * (w.thickness / 2), z = w.to + along * (w.thickness / 2);
        for (const float side : {-1.0f, 1.0f}) {
            // Offsets from the centre line to the wall's face and to the band's outer edge: 0.15
            // and 0.6 for a 0.3 thick wall.
            const glm::vec2 in = across * side * (w.thickness / 2),
                            out = across * side * (w.thickness / 2 + kWallShadowWidth);
            auto v = [&](glm::vec2 p, const glm::vec4& c) {
                return b.AddVertex({{p.x, y, p.y}, {0, 1, 0}, {0, 0}, c});
            };
            const auto i0 = v(a + in, dark), i1 = v(z + in, dark), i2 = v(z + out, clear),
                       i3 = v(a + out, clear);
            // The two sides mirror each other, so the same vertex order winds oppositely on them.
            // Passing the up direction lets one order serve both.
            b.AddTriangleFacing(i0, i1, i2, {0, 1, 0});
            b.AddTriangleFacing(i0, i2, i3, {0, 1, 0});
        }
    }
    // With no walls, or none of any length, there is nothing to draw and no object is made.
    if (b.VertexCount() == 0)
        return;
    GameObject& shadows = root.scene().CreateObject("WallShadows", &root.transform());
    shadows
        .AddComponent<Engine::Render::MeshRenderer>(b.Build(),
                                                    Engine::Render::Material::Lit(glm::vec4(1.0f), true))
        .SetStatic(true);
}

// The floor and walls. They never move: the renderer merges them into a few level meshes.
// The floor's box is the colour of the joints between the flags laid on it; the flags are the
// stone texture of one patch over it.
void BuildGround(GameObject& root, const LevelDesc& level) {
    Decor::SurfaceMaterials& surfaces = Decor::SurfaceMaterials::Of(root.scene());
    const float floorThickness = 0.2f;
    // The box's centre is lowered by half its thickness, which puts its top at floorCenter.y.
    GameObject& floor =
        BuildBox(root.transform(), "Floor", level.floorCenter - glm::vec3(0, floorThickness / 2, 0),
                 {level.floorSize.x, floorThickness, level.floorSize.y}, Engine::Layers::Ground, false,
                 kFloorColor * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    MarkStatic(floor);
    Decor::ShapeMesh flags;
    // Positions are local to the floor box, whose top is at +0.1. The extra 0.001 keeps the flags
    // from lying in the same plane as the box's top, and still below the wall shadows at 0.009.
    Decor::DrawFloor(flags, {0.0f, floorThickness / 2 + 0.001f, 0.0f}, level.floorSize,
                     Decor::FloorPattern::Stone, kFloorColor);
    GameObject& surface = root.scene().CreateObject("FloorSurface", &floor.transform());
    surface.SetLayer(Engine::Layers::Ground);
    surface
        .AddComponent<Engine::Render::MeshRenderer>(
            flags.Build(), surfaces.For(Decor::TextureOf(Decor::FloorPattern::Stone)))
        .SetStatic(true);

    GameObject& walls = root.scene().CreateObject("Walls", &root.transform());
    for (std::size_t i = 0; i < level.walls.size(); ++i) {
        const WallDesc& w = level.walls[i];
        const glm::vec2 d = w.to - w.from;
        const float length = std::sqrt(d.x * d.x + d.y * d.y) + w.thickness;  // closes the corners
        const glm::vec2 mid = (w.from + w.to) * 0.5f;
        // The box's length runs along its local z, so the angle is measured from +z towards +x,
        // hence x as the first argument. A wall from (0, 0) to (4, 0) gets 90 degrees; one along z
        // gets 0.
        const float heading = glm::degrees(std::atan2(d.x, d.y));
        // With the default thickness and height, a wall from (0, 0) to (4, 0) becomes a box of 0.3
        // by 2.5 by 4.3 centred over (2, 0).
        const glm::vec3 size{w.thickness, w.height, length};
        GameObject& wall =
            BuildBox(walls.transform(), "Wall" + std::to_string(i), {mid.x, w.height / 2, mid.y}, size,
                     Engine::Layers::Obstacle, false, kWallColor, heading);
        FaceWithBricks(wall, size, surfaces);
    }
    BuildWallShadows(root, level);
    Decor::BuildSurroundings(root.transform(), level.floorCenter, level.floorSize);
}

void BuildPlayerStart(GameObject& root, const LevelDesc& level, World::Levels::Level& component) {
    GameObject& start = root.scene().CreateObject("PlayerPosition", &root.transform());
    start.transform().SetLocalPosition(level.playerPosition);
    start.transform().SetLocalRotation(Engine::Euler(0.0f, level.playerHeading, 0.0f));
    // The level keeps a reference to this transform, which holds both the position and the heading
    // of the start.
    component._playerPosition = Engine::Ref<Engine::Transform>(&start.transform());
}

// The one-shot part of the level's prop called `name` (a chandelier's holder).
Engine::Behaviour& SpendablePart(GameObject& root, const LevelDesc& level, const std::string& name) {
    // Relies on BuildAreasAndProps having run, as it creates the "Props" object searched here.
    if (Engine::Transform* props = root.transform().Find("Props"))
        for (int i = 0; i < props->ChildCount(); ++i) {
            // Names are compared on the direct children only, while the one-shot part may sit
            // deeper inside a prop. If a prop of that name has no such part, the search goes on to
            // the next with the same name; the first part found wins.
            GameObject& prop = props->GetChild(i).gameObject();
            if (prop.Name() != name)
                continue;
            for (Engine::Behaviour* b : prop.GetComponentsInChildren<Engine::Behaviour>(true))
                if (dynamic_cast<Actors::ISpendable*>(b))
                    return *b;
        }
    throw std::invalid_argument(level.file + ": '" + name +
                                "' in lostWhenSpent is no one-shot prop of the level");
}

// The exit: a trigger box with its beacon, pointed at from off screen, ending the level with
// its result once the bots it waits for are out (each marked over its head).
void BuildFinish(GameObject& root, const LevelDesc& level,
                 const std::map<std::string, World::Levels::BotData*>& byId) {
    // The position in the description is the middle of the box's bottom face, so the centre is
    // raised by half the height.
    GameObject& finishObject =
        BuildBox(root.transform(), "Finish", level.finish.position + glm::vec3(0, level.finish.size.y / 2, 0),
                 level.finish.size, Engine::Layers::Default, true, kFinishColor);
    // The indicator takes the finish's colour but not its alpha of 0.45, so that it is fully
    // opaque.
    finishObject.AddComponent<Engine::UI::OffScreenTarget>().color = {kFinishColor.r, kFinishColor.g,
                                                                      kFinishColor.b, 1.0f};
    BuildExitBeacon(finishObject, level.finish.size.y);
    auto& finish = finishObject.AddComponent<World::Levels::Finish>();
    const auto result = Managers::ParseGameResult(level.finish.result);
    if (!result)
        throw std::invalid_argument(level.file + ": unknown game result '" + level.finish.result + "'");
    finish.Result = *result;
    for (const std::string& id : level.finish.requiredBots) {
        // Ids are resolved against the map from BuildSpawnPoints, so the spawn points must exist
        // before the finish.
        auto it = byId.find(id);
        if (it == byId.end())
            throw std::invalid_argument(level.file + ": required bot '" + id + "' is not in the level");
        finish._requiredBots.emplace_back(it->second);
        // Only the description exists at this point, so the marker is left as a function to be
        // applied to the spawned bot.
        it->second->decorateSpawned = &BuildTargetMarker;
    }
    for (const std::string& name : level.finish.lostWhenSpent)
        finish._lostWhenSpent.emplace_back(&SpendablePart(root, level, name));
}

}  // namespace

// Counts in double, so a huge floor cannot overflow an integer before it is compared. A 512 by 512
// floor gives 1024 * 1024 cells, exactly the limit, and fits; 512.5 by 512 does not.
bool LevelBuilder::FloorFitsGrid(const glm::vec2& size) {
    const double w = std::ceil(static_cast<double>(size.x) / kCellSize);
    const double d = std::ceil(static_cast<double>(size.y) / kCellSize);
    return w * d <= static_cast<double>(kMaxGridCells);
}

// The Level component comes first because the player start and spawn point steps fill in its
// references. The finish needs the map of bots and the finished props, so moving it earlier would
// make its lookups throw.
void LevelBuilder::Build(GameObject& root, const LevelDesc& level) const {
    auto& component = root.AddComponent<World::Levels::Level>();
    BuildGround(root, level);
    BuildAreasAndProps(root, level);
    BuildPlayerStart(root, level, component);
    const SpawnedBots byId = BuildSpawnPoints(root, level, component);
    BuildFinish(root, level, byId);
}

void LevelBuilder::BuildAreasAndProps(GameObject& root, const LevelDesc& level) const {
    Engine::Scene& scene = root.scene();
    GameObject& areas = scene.CreateObject("Areas", &root.transform());
    for (const AreaDesc& a : level.areas)
        a.build(LevelBuildContext{areas, skins_, attire_});
    // SpendablePart finds this object by its name, so the two strings must stay equal.
    GameObject& props = scene.CreateObject("Props", &root.transform());
    for (const PropDesc& p : level.props)
        p.build(LevelBuildContext{props, skins_, attire_}, p.placement);
    GameObject& decor = scene.CreateObject("Decor", &root.transform());
    for (const DecorDesc& d : level.decor)
        d.build(LevelBuildContext{decor, skins_, attire_}, d.placement);
}

LevelBuilder::SpawnedBots LevelBuilder::BuildSpawnPoints(GameObject& root, const LevelDesc& level,
                                                         World::Levels::Level& component) const {
    GameObject& spawnPoints = root.scene().CreateObject("Enemies", &root.transform());
    component._enemyPositionsParent = Engine::Ref<Engine::Transform>(&spawnPoints.transform());
    SpawnedBots byId;
    // A repeated id, the empty one included, leaves every spawn point in the scene, but the map
    // keeps the last one only.
    for (const BotDesc& b : level.bots)
        byId[b.id] = &BuildSpawnPoint(spawnPoints, level, b);
    return byId;
}

World::Levels::BotData& LevelBuilder::BuildSpawnPoint(GameObject& spawnPoints, const LevelDesc& level,
                                                      const BotDesc& b) const {
    // A bot without an id gets a general object name; its key in the map remains the empty string.
    GameObject& point =
        spawnPoints.scene().CreateObject(b.id.empty() ? "SpawnPoint" : b.id, &spawnPoints.transform());
    point.transform().SetLocalPosition(b.position);
    point.transform().SetLocalRotation(Engine::Euler(0.0f, b.heading, 0.0f));
    auto& data = point.AddComponent<World::Levels::BotData>();
    data.spawnPos = Engine::Ref<Engine::Transform>(&point.transform());
    // An empty lookup is treated like an unknown skin, so both end in the error below, which names
    // the file and the skin.
    data.botSkin = skins_ ? skins_(b.skin) : nullptr;
    if (!data.botSkin)
        throw std::invalid_argument(level.file + ": unknown skin '" + b.skin + "'");
    data.defaultState = b.defaultState;
    data.isCivilian = b.isCivilian;
    // Without a holdable the two fields keep the values the component starts with.
    if (b.holdable) {
        const auto type = Actors::ParseHoldableObjectType(*b.holdable);
        if (!type)
            throw std::invalid_argument(level.file + ": unknown holdable object '" + *b.holdable + "'");
        data.hasHoldableObject = true;
        data.holdableType = *type;
    }
    data.commands.clear();  // the authored list replaces the description's starting one
    for (const CommandBuilder& command : b.commands) {
        // Calling an empty std::function would throw std::bad_function_call, which could not tell
        // the author which bot is wrong.
        if (!command)
            throw std::invalid_argument(level.file + ": bot '" + b.id + "' has a command of no known type");
        data.commands.push_back(command());
    }
    // Switched off last, once the description is complete. An inactive point is still returned, so
    // the finish can require its bot.
    if (!b.active)
        point.SetActive(false);
    return data;
}

std::unique_ptr<World::Levels::LevelData> LevelBuilder::Make(const LevelDesc& level) const {
    auto data = std::make_unique<World::Levels::LevelData>();
    data->maxLevelTime = level.maxLevelTime;
    data->parTime = level.parTime;
    data->hint = level.hint;
    Engine::Nav::GridSettings grid;
    grid.center = level.floorCenter;
    grid.cellSize = kCellSize;
    // Rounding up covers a partly filled last cell: 20 units give 40 cells, 20.3 give 41. At least
    // one cell is kept for an empty floor. The cast needs a count that fits an int, which
    // FloorFitsGrid can establish beforehand; Make does not call it.
    grid.width = std::max(1, static_cast<int>(std::ceil(level.floorSize.x / grid.cellSize)));
    grid.depth = std::max(1, static_cast<int>(std::ceil(level.floorSize.y / grid.cellSize)));
    data->grid = grid;
    // The function captures copies, not `this`, so the template stays usable after the builder and
    // the caller's description are gone.
    LevelBuilder self = *this;
    data->_levelTemplate =
        Engine::Prefab("Level " + level.name, [self, level](GameObject& root) { self.Build(root, level); });
    return data;
}

}  // namespace Game::Content
