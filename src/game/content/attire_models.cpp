#include "game/content/attire_models.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace Game::Content {
namespace {

using Actors::AttireType;
using Engine::GameObject;
using namespace Engine::Render;

void Part(GameObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh, const glm::vec4& color,
          const glm::vec3& at) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    o.AddComponent<MeshRenderer>(mesh, Material::Lit(color));
}

// The piece itself under `root`, its origin where it meets its bone.
void BuildPiece(GameObject& root, AttireType type, const glm::vec4& color) {
    const glm::vec4 trim{color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, 1.0f};
    switch (type) {
        case AttireType::Head:  // a brimmed hat resting on the top of the head
            Part(root, "Brim", Primitives::Cylinder(0.2f, 0.02f, 24), color, {0.0f, -0.04f, 0.0f});
            Part(root, "Crown", Primitives::Cylinder(0.12f, 0.16f, 20), color, {0.0f, 0.04f, 0.0f});
            Part(root, "Band", Primitives::Cylinder(0.125f, 0.035f, 20), trim, {0.0f, -0.015f, 0.0f});
            break;
        case AttireType::Body:  // a belt round the hips with a buckle in front
            Part(root, "Belt", Primitives::Cylinder(0.21f, 0.06f, 20), color, {0.0f, 0.0f, 0.0f});
            Part(root, "Buckle", Primitives::Box({0.07f, 0.06f, 0.02f}), trim, {0.0f, 0.0f, 0.21f});
            break;
        case AttireType::Legs:  // a vest round the chest
            Part(root, "Vest", Primitives::Box({0.42f, 0.32f, 0.26f}), color, {0.0f, 0.12f, 0.0f});
            Part(root, "Collar", Primitives::Box({0.2f, 0.04f, 0.27f}), trim, {0.0f, 0.29f, 0.0f});
            break;
        case AttireType::Shoes:  // a pair of shoes side by side
            Part(root, "Left", Primitives::Box({0.1f, 0.08f, 0.24f}), color, {-0.08f, 0.04f, 0.0f});
            Part(root, "Right", Primitives::Box({0.1f, 0.08f, 0.24f}), color, {0.08f, 0.04f, 0.0f});
            break;
        case AttireType::Eyes:  // glasses in front of the eyes, down from the top of the head
            Part(root, "LeftLens", Primitives::Box({0.075f, 0.045f, 0.015f}), color, {-0.05f, -0.1f, 0.125f});
            Part(root, "RightLens", Primitives::Box({0.075f, 0.045f, 0.015f}), color, {0.05f, -0.1f, 0.125f});
            Part(root, "Bridge", Primitives::Box({0.25f, 0.012f, 0.012f}), trim, {0.0f, -0.085f, 0.12f});
            break;
        case AttireType::Coat:  // a coat over the torso with tails past the hips
            Part(root, "Coat", Primitives::Box({0.44f, 0.52f, 0.28f}), color, {0.0f, 0.26f, 0.0f});
            Part(root, "Tails", Primitives::Box({0.42f, 0.3f, 0.26f}), color, {0.0f, -0.13f, 0.0f});
            Part(root, "Lapels", Primitives::Box({0.16f, 0.3f, 0.01f}), trim, {0.0f, 0.36f, 0.142f});
            break;
    }
}

// How high above the pick-up's floor point the preview's origin stands, so the piece sits on
// its pedestal (0.3 high).
float PreviewHeight(AttireType type) {
    switch (type) {
        case AttireType::Head:
            return 0.36f;
        case AttireType::Body:
            return 0.4f;
        case AttireType::Legs:
            return 0.3f;
        case AttireType::Shoes:
            return 0.3f;
        case AttireType::Eyes:
            return 0.42f;
        case AttireType::Coat:
            return 0.45f;
    }
    return 0.3f;
}

}  // namespace

std::unique_ptr<Actors::Attire> MakeAttire(const AttireDesc& desc) {
    auto attire = std::make_unique<Actors::Attire>();
    attire->Name = desc.name;
    attire->Type = desc.type;
    const AttireType type = desc.type;
    const glm::vec4 color = desc.color;
    attire->VisualObjects.push_back(
        Engine::Prefab(desc.name, [type, color](GameObject& root) { BuildPiece(root, type, color); }));
    attire->PreviewObject = Engine::Prefab(desc.name + " (preview)", [type, color](GameObject& root) {
        GameObject& piece = root.scene().CreateObject("Preview", &root.transform());
        piece.transform().SetLocalPosition({0.0f, PreviewHeight(type), 0.0f});
        piece.transform().SetLocalScale(glm::vec3(1.4f));
        BuildPiece(piece, type, color);
    });
    return attire;
}

}  // namespace Game::Content
