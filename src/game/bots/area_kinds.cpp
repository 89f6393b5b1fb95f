#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/authoring/json_view.h"
#include "game/authoring/name_reference.h"
#include "game/base/box_object.h"
#include "game/bots/bot_kinds.h"
#include "game/bots/dark_area.h"
#include "game/bots/private_area.h"

namespace Game {

using Authoring::JsonView;
using Authoring::NameReference;
using Authoring::NameReferences;
namespace {

const glm::vec4 kPrivateColor{0.85f, 0.25f, 0.2f, 0.18f};
// A dark patch on the floor; the volume above it is not drawn.
const glm::vec4 kDarkColor{0.02f, 0.02f, 0.06f, 0.7f};
// How far the patch floats above the volume's bottom, so it never fights with the floor.
constexpr float kPatchLift = 0.015f;
constexpr float kPatchThickness = 0.01f;

struct Volume {
    std::string name;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

Volume ReadVolume(const JsonView& v, const std::string& fallbackName) {
    Volume a;
    a.name = v.String("name", fallbackName);
    a.center = v.Vec3("center");
    a.size = v.Vec3("size");
    if (a.size.x <= 0 || a.size.y <= 0 || a.size.z <= 0)
        v.Problem("size", "an area needs a positive size");
    return a;
}

}  // namespace

void RegisterAreaKinds(Authoring::KindRegistry<Authoring::AreaBuilder>& registry) {
    // A volume that admits only the skins its required skin allows ("" admits everyone).
    registry.Register("PrivateArea", [](const JsonView& v, NameReferences& refs) -> Authoring::AreaBuilder {
        const Volume a = ReadVolume(v, "PrivateArea");
        const std::string requiredSkin = v.String("requiredSkin", "");
        if (!requiredSkin.empty())
            Authoring::Refer(refs, NameReference::Kind::Skin, v, "requiredSkin", requiredSkin);
        return [a, requiredSkin](const Authoring::LevelBuildContext& ctx) {
            Engine::GameObject& box = BuildBox(ctx.parent.transform(), a.name, a.center, a.size,
                                               Engine::Layers::PrivateArea, true, kPrivateColor);
            box.AddComponent<Actors::PrivateArea>().SkinRequired =
                requiredSkin.empty() || !ctx.skins ? nullptr : ctx.skins(requiredSkin);
        };
    });
    // A volume where the player cannot be told apart from the shadows.
    registry.Register("DarkArea", [](const JsonView& v, NameReferences&) -> Authoring::AreaBuilder {
        const Volume a = ReadVolume(v, "DarkArea");
        return [a](const Authoring::LevelBuildContext& ctx) {
            Engine::GameObject& box = BuildBox(ctx.parent.transform(), a.name, a.center, a.size,
                                               Engine::Layers::Default, true, kDarkColor);
            box.AddComponent<Actors::DarkArea>();
            if (auto* volumeLook = box.GetComponent<Engine::Render::MeshRenderer>())
                volumeLook->SetEnabled(false);
            Engine::GameObject& patch = box.scene().CreateObject(a.name + " Floor", &box.transform());
            patch.transform().SetLocalPosition({0.0f, -a.size.y / 2 + kPatchLift, 0.0f});
            patch.AddComponent<Engine::Render::MeshRenderer>(
                Engine::Render::Primitives::Box({a.size.x, kPatchThickness, a.size.z}),
                Engine::Render::Material::Lit(kDarkColor, true));
        };
    });
}

}  // namespace Game
