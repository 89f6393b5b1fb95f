#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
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
// A dark patch on the floor; the volume above it is not drawn. The volume's box keeps this
// colour too, though hidden, for whoever shows it.
const glm::vec4 kDarkColor{0.01f, 0.01f, 0.04f, 0.78f};
// The patch fades out over this band across the volume's edge (world units; narrower on
// small areas), so the shade looks cast on the floor rather than painted.
constexpr float kDarkFeather = 0.9f;
// How far the patch floats above the volume's bottom, so it never fights with the floor.
constexpr float kPatchLift = 0.015f;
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

// The dark floor: a flat patch facing up, `size` across (x, z) at full strength inside, its
// alpha falling off smoothly from half the feather inside the edge to half of it outside.
std::shared_ptr<Engine::Render::Mesh> SoftPatch(glm::vec2 size) {
    const float feather = std::min(kDarkFeather, 0.4f * std::min(size.x, size.y));
    // Rings from the core out: where each lies across the band, and its share of the alpha
    // (a smooth step sampled at thirds).
    constexpr float kAt[] = {-0.5f, -1.0f / 6.0f, 1.0f / 6.0f, 0.5f};
    constexpr float kAlpha[] = {1.0f, 0.74f, 0.26f, 0.0f};
    Engine::Render::MeshBuilder b;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    std::uint32_t ring[4][4];
    for (int r = 0; r < 4; ++r) {
        const glm::vec2 half = size / 2.0f + kAt[r] * feather;
        const glm::vec2 corners[4] = {
            {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        for (int c = 0; c < 4; ++c) {
            Engine::Render::Vertex v;
            v.position = {corners[c].x, 0.0f, corners[c].y};
            v.color = {kDarkColor.r, kDarkColor.g, kDarkColor.b, kDarkColor.a * kAlpha[r]};
            ring[r][c] = b.AddVertex(v);
        }
    }
    b.AddTriangleFacing(ring[0][0], ring[0][1], ring[0][2], up);
    b.AddTriangleFacing(ring[0][0], ring[0][2], ring[0][3], up);
    for (int r = 0; r + 1 < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const int n = (c + 1) % 4;
            b.AddTriangleFacing(ring[r][c], ring[r][n], ring[r + 1][n], up);
            b.AddTriangleFacing(ring[r][c], ring[r + 1][n], ring[r + 1][c], up);
        }
    return b.Build();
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
            auto shade = Engine::Render::Material::Create("Engine/Unlit");  // the colour is in the vertices
            shade->transparent = true;
            patch.AddComponent<Engine::Render::MeshRenderer>(SoftPatch({a.size.x, a.size.z}), shade);
        };
    });
}

}  // namespace Game
