/*
 * Teaches the authoring registry to build the held objects. Work happens in two stages: a
 * registered reader turns the JSON into a `Look` and reports bad sizes, then the builder it
 * returns makes a prefab whose callback assembles mesh, body and holdable component on a new root.
 * The `Look` travels by value through both lambdas, since the reader's local is gone when the
 * later stages run.
 */
#include "game/actors/actor_kinds.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/actors/breakable_glass.h"
#include "game/actors/dinner_plate.h"
#include "game/actors/holdable_object.h"
#include "game/authoring/json_view.h"

namespace Game {
namespace {

using Authoring::HoldableBuilder;
using Authoring::JsonView;
using Authoring::NameReferences;

using Engine::GameObject;

// What every held object has: a colour and a box size (world units).
struct Look {
    glm::vec4 color{1.0f};
    glm::vec3 size{0.1f};
};

// The struct's initial values serve as the defaults handed to the view. A size with a zero or
// negative side is reported through `Problem`, under the field's name.
Look ReadLook(const JsonView& v) {
    Look look;
    look.color = v.Color("color", look.color);
    look.size = v.Vec3("size", look.size);
    if (look.size.x <= 0 || look.size.y <= 0 || look.size.z <= 0)
        v.Problem("size", "a held object needs a positive size");
    return look;
}

void AddVisual(GameObject& o, const Look& look) {
    o.AddComponent<Engine::Render::MeshRenderer>(
        Engine::Render::Primitives::Box(look.size),
        Engine::Render::Material::Lit(look.color, look.color.a < 1.0f));
}

// Held objects ride the hand kinematically until they are dropped, their box a trigger meanwhile:
// a solid box in the hand would shove the holder's own body.
Engine::Physics::Rigidbody& AddBody(GameObject& o, const Look& look) {
    auto& rb = o.AddComponent<Engine::Physics::Rigidbody>();
    rb.SetIsKinematic(true);
    rb.SetUseGravity(false);
    o.AddComponent<Engine::Physics::BoxCollider>(look.size).SetIsTrigger(true);
    return rb;
}

}  // namespace

void RegisterActorKinds(Authoring::Kinds& kinds) {
    auto& registry = kinds.holdables;
    registry.Register("Phone", [](const JsonView& v, NameReferences&) -> HoldableBuilder {
        const Look look = ReadLook(v);
        return [look] {
            return Engine::Prefab("Phone", [look](GameObject& root) {
                AddVisual(root, look);
                root.AddComponent<Actors::HoldableObject>().SetRigidbody(AddBody(root, look));
            });
        };
    });
    registry.Register("FoodPlate", [](const JsonView& v, NameReferences&) -> HoldableBuilder {
        const Look look = ReadLook(v);
        return [look] {
            return Engine::Prefab("FoodPlate", [look](GameObject& root) {
                AddVisual(root, look);
                root.AddComponent<Actors::DinnerPlate>().SetRigidbody(AddBody(root, look));
            });
        };
    });
    // A glass that shatters into flat shards when it hits the ground.
    registry.Register("Glass", [](const JsonView& v, NameReferences&) -> HoldableBuilder {
        const Look look = ReadLook(v);
        return [look] {
            return Engine::Prefab("Glass", [look](GameObject& root) {
                // The body is made first because both the holdable and the breaking component take
                // a reference to it.
                Engine::Physics::Rigidbody& rb = AddBody(root, look);
                root.AddComponent<Actors::HoldableObject>().SetRigidbody(rb);
                // Both looks are children of the root, so one can be hidden and the other shown
                // while the body and components stay active on the root.
                GameObject& normal = root.scene().CreateObject("Glass", &root.transform());
                AddVisual(normal, look);
                GameObject& broken = root.scene().CreateObject("Shards", &root.transform());
                // Shards spread wider than the glass and lie flat: a size of 0.1 on each side
                // gives 0.16 by 0.01 by 0.16.
                AddVisual(broken, Look{look.color, {look.size.x * 1.6f, 0.01f, look.size.z * 1.6f}});
                broken.SetActive(false);
                root.AddComponent<Actors::BreakableGlass>().Setup(normal, broken, rb);
            });
        };
    });
}

}  // namespace Game
