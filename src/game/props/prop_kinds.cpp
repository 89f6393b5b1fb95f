#include "game/props/prop_kinds.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "game/authoring/json_view.h"
#include "game/authoring/name_reference.h"
#include "game/base/box_object.h"
#include "game/props/chandelier_object.h"
#include "game/props/enemy_distraction.h"
#include "game/props/food_provider.h"
#include "game/props/food_receiver.h"
#include "game/props/item_props.h"

namespace Game::World {
namespace {

using Authoring::JsonView;
using Authoring::LevelBuildContext;
using Authoring::NameReference;
using Authoring::NameReferences;
using Authoring::PropBuilder;
using Authoring::PropPlacement;
using PropRegistry = Authoring::KindRegistry<PropBuilder>;

// A box of `size` with its base at `base` (local to `parent`), drawn in `color`, without collider.
void AddBlock(Engine::Transform& parent, const char* name, const glm::vec3& base, const glm::vec3& size,
              const glm::vec4& color) {
    using namespace Engine::Render;
    Engine::GameObject& block = parent.gameObject().scene().CreateObject(name, &parent);
    block.transform().SetLocalPosition(base + glm::vec3(0.0f, size.y / 2, 0.0f));
    block.AddComponent<MeshRenderer>(Primitives::Box(size), Material::Lit(color));
}

// The root of a solid piece of furniture: it blocks paths, hides the player and, with the
// collider on the same object as the prop, is found by the player's interaction range.
Engine::GameObject& Furniture(const LevelBuildContext& ctx, const PropPlacement& at, const char* fallbackName,
                              const glm::vec3& size) {
    Engine::GameObject& root =
        ctx.parent.scene().CreateObject(at.name.empty() ? fallbackName : at.name, &ctx.parent.transform());
    root.transform().SetLocalPosition(at.position);
    root.transform().SetLocalRotation(Engine::Euler(0.0f, at.heading, 0.0f));
    root.SetLayer(Engine::Layers::Obstacle);
    root.AddComponent<Engine::Physics::BoxCollider>(size).SetCenter({0.0f, size.y / 2, 0.0f});
    return root;
}

// The size of a table or counter, "size" (world units). The player's interaction timer runs
// within one unit of the piece's centre, so pieces narrower than about 1 unit can be used by
// standing at them; wider ones by the interact button only.
void ReadFurnitureSize(const JsonView& v, glm::vec3& size) {
    size = v.Vec3("size", size);
    if (size.x <= 0 || size.y <= 0 || size.z <= 0)
        v.Problem("size", "a piece of furniture needs a positive size");
}

void RegisterBlockKinds(PropRegistry& registry) {
    // A solid block (a crate, a counter) that bots walk around and that hides the player.
    registry.Register("Obstacle", [](const JsonView& v, NameReferences&) -> PropBuilder {
        const glm::vec3 size = v.Vec3("size");
        if (size.x <= 0 || size.y <= 0 || size.z <= 0)
            v.Problem("size", "an obstacle needs a positive size");
        const glm::vec4 color = v.Color("color", {0.55f, 0.42f, 0.3f, 1.0f});
        return [size, color](const LevelBuildContext& ctx, const PropPlacement& at) {
            BuildBox(ctx.parent.transform(), at.name.empty() ? "Obstacle" : at.name,
                     at.position + glm::vec3(0.0f, size.y / 2, 0.0f), size, Engine::Layers::Obstacle, false,
                     color, at.heading);
        };
    });
    // A bait: a small device the player switches on; while on, a flat disc shows the radius
    // within which bots are drawn to work at its deactivator ("deactivator": offset from the
    // device, at floor height) until "disableTime" seconds of their work switch it off.
    registry.Register("Bait", [](const JsonView& v, NameReferences&) -> PropBuilder {
        const float radius = v.Number("radius");
        if (radius <= 0)
            v.Problem("radius", "a bait needs a positive radius");
        const float disableTime = v.Number("disableTime", 3.0f);
        if (disableTime <= 0)
            v.Problem("disableTime", "must be above zero");
        const glm::vec3 workOffset = v.Vec3("deactivator", {0.0f, 0.0f, 0.8f});
        const glm::vec4 color = v.Color("color", {0.9f, 0.75f, 0.15f, 1.0f});
        const glm::vec4 discColor = v.Color("discColor", {0.95f, 0.85f, 0.2f, 0.3f});
        return [=](const LevelBuildContext& ctx, const PropPlacement& at) {
            using namespace Engine::Render;
            Engine::Scene& scene = ctx.parent.scene();
            Engine::GameObject& root =
                scene.CreateObject(at.name.empty() ? "Bait" : at.name, &ctx.parent.transform());
            root.transform().SetLocalPosition(at.position);
            root.transform().SetLocalRotation(Engine::Euler(0.0f, at.heading, 0.0f));
            // A small solid box on a layer the path finder ignores: bots walk up to the
            // device, and the player's interaction range finds the bait by touching it.
            root.SetLayer(Engine::Layers::IgnoreRaycast);
            root.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(0.3f, 0.4f, 0.3f))
                .SetCenter({0.0f, 0.2f, 0.0f});
            Engine::GameObject& device = scene.CreateObject("Device", &root.transform());
            device.transform().SetLocalPosition({0.0f, 0.2f, 0.0f});
            device.AddComponent<MeshRenderer>(Primitives::Box({0.3f, 0.4f, 0.3f}), Material::Lit(color));
            Engine::GameObject& disc = scene.CreateObject("Disc", &root.transform());
            disc.transform().SetLocalPosition({0.0f, 0.01f, 0.0f});
            disc.AddComponent<MeshRenderer>(Primitives::Cylinder(0.5f, 1.0f, 32),
                                            Material::Lit(discColor, true));
            disc.SetActive(false);
            Engine::GameObject& spot = scene.CreateObject("Deactivator", &root.transform());
            spot.transform().SetLocalPosition(workOffset);
            auto& bait = root.AddComponent<EnemyDistraction>();
            bait.distractionRadius = radius;
            bait.disableTime = disableTime;
            bait.destructor = Engine::Ref<Engine::Transform>(&disc.transform());
            bait.deactivator = Engine::Ref<Engine::Transform>(&spot.transform());
        };
    });
}

void RegisterFoodKinds(PropRegistry& registry) {
    // A food provider: a counter of "size" with a pot on it, from which a portion of "foodColor"
    // is handed out on top of the pot; portions carry green bubbles that rise once poisoned.
    registry.Register(
        "FoodProvider",
        [](const JsonView& v, NameReferences&) -> PropBuilder {
            glm::vec3 size{0.8f, 0.9f, 0.8f};
            ReadFurnitureSize(v, size);
            const glm::vec4 color = v.Color("color", {0.45f, 0.3f, 0.2f, 1.0f});
            const glm::vec4 foodColor = v.Color("foodColor", {0.85f, 0.55f, 0.2f, 1.0f});
            return [=](const LevelBuildContext& ctx, const PropPlacement& at) {
                using namespace Engine::Render;
                Engine::GameObject& root = Furniture(ctx, at, "FoodProvider", size);
                AddBlock(root.transform(), "Counter", glm::vec3(0.0f), size, color);
                Engine::GameObject& pot = ctx.parent.scene().CreateObject("Pot", &root.transform());
                pot.transform().SetLocalPosition({0.0f, size.y + 0.15f, 0.0f});
                pot.AddComponent<MeshRenderer>(Primitives::Cylinder(0.22f, 0.3f, 20),
                                               Material::Lit({0.3f, 0.3f, 0.33f, 1.0f}));
                Engine::GameObject& spot = ctx.parent.scene().CreateObject("FoodPosition", &root.transform());
                spot.transform().SetLocalPosition({0.0f, size.y + 0.32f, 0.0f});
                auto& provider = root.AddComponent<FoodProvider>();
                provider._foodPosition = Engine::Ref<Engine::Transform>(&spot.transform());
                provider._foodTemplate = Engine::Prefab("Food", [foodColor](Engine::GameObject& food) {
                    Engine::Scene& scene = food.scene();
                    Engine::GameObject& portion = scene.CreateObject("Portion", &food.transform());
                    portion.transform().SetLocalPosition({0.0f, 0.04f, 0.0f});
                    portion.transform().SetLocalScale({1.0f, 0.5f, 1.0f});
                    portion.AddComponent<MeshRenderer>(Primitives::Sphere(0.1f), Material::Lit(foodColor));
                    Engine::GameObject& poison = scene.CreateObject("Poison", &food.transform());
                    poison.transform().SetLocalPosition({0.0f, 0.06f, 0.0f});
                    poison.AddComponent<ParticleSystem>(ParticleSettings::PoisonBubbles());
                });
            };
        },
        "food provider");
    // A food receiver: a table of "size" with a plate spot on it where food is set down and
    // diners eat.
    registry.Register(
        "FoodReceiver",
        [](const JsonView& v, NameReferences&) -> PropBuilder {
            glm::vec3 size{0.8f, 0.75f, 0.8f};
            ReadFurnitureSize(v, size);
            const glm::vec4 color = v.Color("color", {0.6f, 0.42f, 0.25f, 1.0f});
            const glm::vec4 plateColor = v.Color("plateColor", {0.95f, 0.95f, 0.92f, 1.0f});
            return [=](const LevelBuildContext& ctx, const PropPlacement& at) {
                using namespace Engine::Render;
                Engine::GameObject& root = Furniture(ctx, at, "FoodReceiver", size);
                const float top = 0.06f;
                AddBlock(root.transform(), "Top", {0.0f, size.y - top, 0.0f}, {size.x, top, size.z}, color);
                const glm::vec2 leg{size.x / 2 - 0.06f, size.z / 2 - 0.06f};
                for (const glm::vec2 corner :
                     {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1)})
                    AddBlock(root.transform(), "Leg", {corner.x * leg.x, 0.0f, corner.y * leg.y},
                             {0.06f, size.y - top, 0.06f}, color * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
                Engine::GameObject& plate = ctx.parent.scene().CreateObject("PlateSpot", &root.transform());
                plate.transform().SetLocalPosition({0.0f, size.y + 0.005f, 0.0f});
                plate.AddComponent<MeshRenderer>(Primitives::Cylinder(0.18f, 0.01f, 24),
                                                 Material::Lit(plateColor));
                Engine::GameObject& spot = ctx.parent.scene().CreateObject("FoodPosition", &root.transform());
                spot.transform().SetLocalPosition({0.0f, size.y + 0.01f, 0.0f});
                root.AddComponent<FoodReceiver>().foodPosition =
                    Engine::Ref<Engine::Transform>(&spot.transform());
            };
        },
        "food receiver");
}

void RegisterItemKinds(PropRegistry& registry) {
    // A chandelier hung "chain" units below a ceiling at "height" over the placed spot, and its
    // holder post ("holder": offset from the spot, at floor height). Using the holder lets the
    // chandelier fall; it kills the bots it strikes faster than "killSpeed".
    registry.Register("Chandelier", [](const JsonView& v, NameReferences&) -> PropBuilder {
        ChandelierShape shape;
        shape.height = v.Number("height", shape.height);
        if (shape.height <= 1.5f)
            v.Problem("height", "a chandelier's ceiling must be above 1.5");
        shape.chain = v.Number("chain", shape.chain);
        if (shape.height > 1.5f && (shape.chain <= 0 || shape.chain > shape.height - 1.0f))
            v.Problem("chain", "must be above zero and leave the ring at least 1 above the floor");
        shape.radius = v.Number("radius", shape.radius);
        if (shape.radius <= 0)
            v.Problem("radius", "a chandelier needs a positive radius");
        shape.holder = v.Vec3("holder", shape.holder);
        shape.killSpeed = v.Number("killSpeed", shape.killSpeed);
        if (shape.killSpeed < 0)
            v.Problem("killSpeed", "must not be below zero");
        shape.mass = v.Number("mass", shape.mass);
        if (shape.mass <= 0)
            v.Problem("mass", "must be above zero");
        shape.metal = v.Color("color", shape.metal);
        shape.candle = v.Color("candleColor", shape.candle);
        return [shape](const LevelBuildContext& ctx, const PropPlacement& at) {
            BuildChandelier(ctx.parent.transform(), at.name.empty() ? "Chandelier" : at.name, at.position,
                            at.heading, shape);
        };
    });
    // A key: taken when the player walks into it ("solid": the player bumps into it instead);
    // it opens one door of the same "number" and shows that door's colour and number.
    registry.Register("Key", [](const JsonView& v, NameReferences&) -> PropBuilder {
        const int number = v.Int("number");
        const glm::vec4 color = v.Color("color", KeyColor(number));
        const bool solid = v.Bool("solid", false);
        return [=](const LevelBuildContext& ctx, const PropPlacement& at) {
            BuildKey(ctx, at, number, color, solid);
        };
    });
    // A door across a gap "width" wide, facing along its heading: a key of its "number" opens it
    // when the player comes within "reach" of the panel. It blocks bots' paths while closed.
    registry.Register("Door", [](const JsonView& v, NameReferences&) -> PropBuilder {
        const int number = v.Int("number");
        const glm::vec4 color = v.Color("color", KeyColor(number));
        const float width = v.Number("width", 1.6f);
        const float height = v.Number("height", 2.2f);
        const float reach = v.Number("reach", 0.8f);
        if (width <= 0 || height <= 0)
            v.Problem("a door needs a positive width and height");
        if (reach <= 0)
            v.Problem("reach", "must be above zero");
        return [=](const LevelBuildContext& ctx, const PropPlacement& at) {
            BuildDoor(ctx, at, number, color, width, height, reach);
        };
    });
    // An attire pick-up: the catalog's "attire" of this name, put on when the player walks in.
    registry.Register("Attire", [](const JsonView& v, NameReferences& refs) -> PropBuilder {
        const std::string name = v.String("attire");
        Authoring::Refer(refs, NameReference::Kind::Attire, v, "attire", name);
        return [name](const LevelBuildContext& ctx, const PropPlacement& at) {
            const Actors::Attire* attire = ctx.attire ? ctx.attire(name) : nullptr;
            if (!attire)
                throw std::invalid_argument("unknown attire '" + name + "'");
            BuildAttirePickup(ctx, at, *attire);
        };
    });
}

}  // namespace
}  // namespace Game::World

namespace Game {

void RegisterPropKinds(Authoring::Kinds& kinds) {
    World::RegisterBlockKinds(kinds.props);
    World::RegisterFoodKinds(kinds.props);
    World::RegisterItemKinds(kinds.props);
}

}  // namespace Game
