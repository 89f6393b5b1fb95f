#include <cctype>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element_description.h"
#include "game/authoring/json_view.h"
#include "game/authoring/name_reference.h"
#include "game/base/box_object.h"
#include "game/bots/bot_kinds.h"
#include "game/bots/dark_area.h"
#include "game/bots/private_area.h"
#include "game/decor/shape_mesh.h"
#include "game/decor/surface_patterns.h"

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
// Private rooms are carpeted, under their red tint.
const glm::vec4 kCarpetColor{0.66f, 0.58f, 0.46f, 1.0f};

// The words on a private area's floor, the outfit it admits, in world units per canvas unit.
constexpr float kLabelScale = 0.012f;
const glm::vec4 kLabelColor{1.0f, 0.9f, 0.85f, 0.8f};

// "GUARD ONLY" written on the floor at the area's middle, so the player can see which
// clothes the area admits before walking in.
void BuildFloorLabel(Engine::GameObject& box, float height, const std::string& skin) {
    std::string text;
    for (char ch : skin)
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    text += " ONLY";
    Engine::GameObject& label = box.scene().CreateObject("OutfitLabel", &box.transform());
    label.transform().SetLocalPosition({0.0f, -height / 2 + 2 * kPatchLift, 0.0f});
    label.transform().SetLocalRotation(Engine::Euler(90.0f, 0.0f, 0.0f));
    label.transform().SetLocalScale(glm::vec3(kLabelScale));
    auto& canvas = label.AddComponent<Engine::UI::Canvas>();
    canvas.renderMode = Engine::UI::RenderMode::WorldSpace;
    canvas.worldSize = {400.0f, 80.0f};
    Engine::UI::ElementDescription words;
    words.name = "OutfitText";
    words.size = {400.0f, 80.0f};
    words.text = Engine::UI::TextDescription{text, 64.0f, kLabelColor, Engine::UI::TextAlignment::Center};
    Engine::UI::BuildElement(box.scene(), label.transform(), words);
}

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
            if (!requiredSkin.empty())
                BuildFloorLabel(box, a.size.y, requiredSkin);
            Decor::ShapeMesh carpet;
            Decor::DrawFloor(carpet, {0.0f, -a.size.y / 2 + 0.004f, 0.0f}, {a.size.x, a.size.z},
                             Decor::FloorPattern::Carpet, kCarpetColor);
            Engine::GameObject& floor = box.scene().CreateObject(a.name + " Carpet", &box.transform());
            floor
                .AddComponent<Engine::Render::MeshRenderer>(carpet.Build(),
                                                            Engine::Render::Material::Lit(glm::vec4(1.0f)))
                .SetStatic(true);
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
