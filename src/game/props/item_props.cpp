/*
 * Builds keys, doors and attire pick-ups as small object trees from primitive meshes. Each builder
 * starts with Root, which places and turns the object under the level's parent, then gives that
 * root a collider and hangs the visible pieces below it with Part. The behaviour component goes on
 * the root last and receives its data there. Part adds no collider, so a door's panel gets its
 * blocking one separately.
 */
#include "game/props/item_props.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/props/attire_object.h"
#include "game/props/door.h"
#include "game/props/key_object.h"

namespace Game::World {
namespace {

using Engine::GameObject;
using namespace Engine::Render;

// Position and angles (degrees) are relative to `parent`. The new object is returned so that
// further parts can be nested in it and move with it.
GameObject& Part(GameObject& parent, const std::string& name, const std::shared_ptr<Mesh>& mesh,
                 const glm::vec4& color, const glm::vec3& at, const glm::vec3& euler = glm::vec3(0.0f)) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalRotation(Engine::Euler(euler.x, euler.y, euler.z));
    o.AddComponent<MeshRenderer>(mesh, Material::Lit(color));
    return o;
}

// The number as white dots in rows of three on a plate facing -z, centred at `at`.
void NumberPlate(GameObject& parent, int id, const glm::vec3& at, float dot) {
    // At most nine dots are drawn: number 12 shows nine, though the plate's name still carries 12.
    const int dots = std::clamp(id, 0, 9);
    // Rounds up to whole rows: 4 dots give 6 / 3 = 2. Zero dots still get one row, so the plate
    // keeps its height.
    const int rows = std::max(1, (dots + 2) / 3);
    GameObject& plate =
        Part(parent, "Number" + std::to_string(id), Primitives::Box({dot * 7, dot * (rows * 2 + 1), dot}),
             {0.12f, 0.12f, 0.12f, 1.0f}, at);
    for (int i = 0; i < dots; ++i) {
        const int row = i / 3, column = i % 3;
        // A short last row is centred by its own length. With 4 dots, the first row sits at x =
        // -2, 0 and 2 dot sizes, and the single dot of the second at 0.
        const int inRow = std::min(3, dots - row * 3);
        const float x = (column - (inRow - 1) * 0.5f) * dot * 2;
        const float y = ((rows - 1) * 0.5f - row) * dot * 2;
        // Each dot is made twice, on the front and back faces, half the plate's thickness from its
        // middle.
        Part(plate, "Dot", Primitives::Sphere(dot * 0.6f, 8), {1.0f, 1.0f, 1.0f, 1.0f}, {x, y, -dot * 0.5f});
        Part(plate, "Dot", Primitives::Sphere(dot * 0.6f, 8), {1.0f, 1.0f, 1.0f, 1.0f}, {x, y, dot * 0.5f});
    }
}

GameObject& Root(const Authoring::LevelBuildContext& ctx, const Authoring::PropPlacement& at,
                 const char* fallback) {
    GameObject& root =
        ctx.parent.scene().CreateObject(at.name.empty() ? fallback : at.name, &ctx.parent.transform());
    root.transform().SetLocalPosition(at.position);
    root.transform().SetLocalRotation(Engine::Euler(0.0f, at.heading, 0.0f));
    return root;
}

}  // namespace

glm::vec4 KeyColor(int id) {
    static const std::array<glm::vec4, 6> palette = {{
        {0.85f, 0.2f, 0.2f, 1.0f},    // red
        {0.2f, 0.45f, 0.9f, 1.0f},    // blue
        {0.25f, 0.75f, 0.3f, 1.0f},   // green
        {0.95f, 0.8f, 0.15f, 1.0f},   // yellow
        {0.65f, 0.3f, 0.85f, 1.0f},   // purple
        {0.95f, 0.55f, 0.15f, 1.0f},  // orange
    }};
    const int n = static_cast<int>(palette.size());
    // The second modulo keeps negative numbers in range: -1 gives (-1 + 6) % 6 = 5, orange.
    // Numbers six apart share a colour, as 1 and 7 are both blue.
    return palette[static_cast<std::size_t>(((id % n) + n) % n)];
}

void BuildKey(const Authoring::LevelBuildContext& ctx, const Authoring::PropPlacement& at, int id,
              const glm::vec4& color, bool solid) {
    GameObject& root = Root(ctx, at, "Key");
    // Not on an obstacle layer: a key never blocks the path finder.
    root.SetLayer(Engine::Layers::IgnoreRaycast);
    auto& collider = root.AddComponent<Engine::Physics::SphereCollider>(0.35f);
    collider.SetCenter({0.0f, 0.5f, 0.0f});
    collider.SetIsTrigger(!solid);
    // The key's parts are laid out along this object's y axis, ring at the top and teeth below,
    // and the turn about z lays them all level together.
    GameObject& model = root.scene().CreateObject("Model", &root.transform());
    model.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    model.transform().SetLocalRotation(Engine::Euler(0.0f, 0.0f, 90.0f));  // lying on its side, upright
    Part(model, "Ring", Primitives::Cylinder(0.11f, 0.04f, 16), color, {0.0f, 0.14f, 0.0f},
         {90.0f, 0.0f, 0.0f});
    Part(model, "Shaft", Primitives::Box({0.04f, 0.3f, 0.04f}), color, {0.0f, -0.05f, 0.0f});
    Part(model, "Tooth", Primitives::Box({0.08f, 0.04f, 0.04f}), color, {0.05f, -0.16f, 0.0f});
    Part(model, "Tooth", Primitives::Box({0.06f, 0.04f, 0.04f}), color, {0.04f, -0.08f, 0.0f});
    // Attached to the root, not the model, so the tag does not turn on its side with the key.
    NumberPlate(root, id, {0.0f, 0.95f, 0.0f}, 0.025f);
    root.AddComponent<World::KeyObject>().doorID = id;
}

void BuildDoor(const Authoring::LevelBuildContext& ctx, const Authoring::PropPlacement& at, int id,
               const glm::vec4& color, float width, float height, float reach) {
    GameObject& root = Root(ctx, at, "Door");
    root.SetLayer(Engine::Layers::IgnoreRaycast);
    // Centred on the panel, so half the depth lies on each side: a reach of 0.8 gives 1.8 in all,
    // 0.9 either way. The centre is raised by half the height to stand the volume on the floor.
    auto& volume =
        root.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(width, height, 0.2f + 2 * reach));
    volume.SetCenter({0.0f, height / 2, 0.0f});
    volume.SetIsTrigger(true);
    // The frame stays when the door opens, so the gap still reads as a doorway.
    const glm::vec4 frame{0.35f, 0.25f, 0.18f, 1.0f};
    Part(root, "Lintel", Primitives::Box({width + 0.2f, 0.15f, 0.25f}), frame, {0.0f, height + 0.075f, 0.0f});
    GameObject& panel =
        Part(root, "Panel", Primitives::Box({width, height, 0.12f}), color, {0.0f, height / 2, 0.0f});
    // Only the panel is on the obstacle layer; the root with its wide trigger stays off it, or the
    // whole reach would count as an obstacle.
    panel.SetLayer(Engine::Layers::Obstacle);
    auto& blocking = panel.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(width, height, 0.12f));
    Part(panel, "Handle", Primitives::Sphere(0.05f, 8), {0.9f, 0.85f, 0.6f, 1.0f},
         {width * 0.35f, -0.05f, -0.09f});
    Part(panel, "Handle", Primitives::Sphere(0.05f, 8), {0.9f, 0.85f, 0.6f, 1.0f},
         {width * 0.35f, -0.05f, 0.09f});
    NumberPlate(panel, id, {0.0f, height * 0.25f, 0.0f}, 0.05f);
    auto& door = root.AddComponent<World::Door>();
    door.id = id;
    // The door gets the panel and its solid collider, not the root's trigger volume.
    door.doorObject = Engine::Ref<Engine::Transform>(&panel.transform());
    door.doorCollider = Engine::Ref<Engine::Physics::Collider>(&blocking);
}

// The pick-up is given the address of `attire`, so the caller must keep that object alive as long
// as the pick-up uses it.
void BuildAttirePickup(const Authoring::LevelBuildContext& ctx, const Authoring::PropPlacement& at,
                       const Actors::Attire& attire) {
    GameObject& root = Root(ctx, at, "Attire");
    root.SetLayer(Engine::Layers::IgnoreRaycast);
    auto& collider = root.AddComponent<Engine::Physics::SphereCollider>(0.4f);
    collider.SetCenter({0.0f, 0.5f, 0.0f});
    collider.SetIsTrigger(true);
    Part(root, "Pedestal", Primitives::Cylinder(0.25f, 0.3f, 16), {0.85f, 0.85f, 0.8f, 1.0f},
         {0.0f, 0.15f, 0.0f});
    // The preview is built under the pick-up; its template stands it on the pedestal.
    root.AddComponent<World::AttireObject>().attireData = &attire;
}

}  // namespace Game::World
