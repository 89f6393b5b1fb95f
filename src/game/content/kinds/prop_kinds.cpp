#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/content/box_object.h"
#include "game/content/content_kinds.h"
#include "game/content/item_props.h"
#include "game/props/enemy_distraction.h"

namespace Game::Content {

void RegisterPropKinds(KindRegistry<PropBuilder>& registry) {
    // A solid block (a crate, a counter) that bots walk around and that hides the player.
    registry.Register("Obstacle", [](const JsonView& v, NameReferences&) -> PropBuilder {
        const glm::vec3 size = v.Vec3("size");
        if (size.x <= 0 || size.y <= 0 || size.z <= 0)
            v.Problem("size", "an obstacle needs a positive size");
        const glm::vec4 color = v.Color("color", {0.55f, 0.42f, 0.3f, 1.0f});
        return [size, color](const LevelBuildContext& ctx, const PropPlacement& at) {
            BuildBox(ctx.parent.transform(), at.name.empty() ? "Obstacle" : at.name,
                     at.position + glm::vec3(0.0f, size.y / 2, 0.0f), size, Engine::Layers::Obstacle, false, color,
                     at.heading);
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
            Engine::GameObject& root = scene.CreateObject(at.name.empty() ? "Bait" : at.name, &ctx.parent.transform());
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
            disc.AddComponent<MeshRenderer>(Primitives::Cylinder(0.5f, 1.0f, 32), Material::Lit(discColor, true));
            disc.SetActive(false);
            Engine::GameObject& spot = scene.CreateObject("Deactivator", &root.transform());
            spot.transform().SetLocalPosition(workOffset);
            auto& bait = root.AddComponent<World::EnemyDistraction>();
            bait.distractionRadius = radius;
            bait.disableTime = disableTime;
            bait.destructor = Engine::Ref<Engine::Transform>(&disc.transform());
            bait.deactivator = Engine::Ref<Engine::Transform>(&spot.transform());
        };
    });
    // A key: taken when the player walks into it ("solid": the player bumps into it instead);
    // it opens one door of the same "number" and shows that door's colour and number.
    registry.Register("Key", [](const JsonView& v, NameReferences&) -> PropBuilder {
        const int number = v.Int("number");
        const glm::vec4 color = v.Color("color", KeyColor(number));
        const bool solid = v.Bool("solid", false);
        return [=](const LevelBuildContext& ctx, const PropPlacement& at) { BuildKey(ctx, at, number, color, solid); };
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
        Refer(refs, NameReference::Kind::Attire, v, "attire", name);
        return [name](const LevelBuildContext& ctx, const PropPlacement& at) {
            const Actors::Attire* attire = ctx.attire ? ctx.attire(name) : nullptr;
            if (!attire)
                throw std::invalid_argument("unknown attire '" + name + "'");
            BuildAttirePickup(ctx, at, *attire);
        };
    });
}

}  // namespace Game::Content
