#include "game/content/attire_models.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/humanoid_garments.h"
#include "engine/anim/humanoid_shapes.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace Game::Content {
namespace {

using Actors::AttireType;
using Engine::GameObject;
using Engine::Anim::GarmentKind;
using Engine::Anim::GarmentPiece;
using Engine::Anim::GarmentShape;
using Engine::Anim::HumanBodyBones;
using namespace Engine::Render;

// The joints whose garments an attire slot takes, and where on the first of them the slot's
// bone socket sits (a hat's origin is the top of the head).
std::vector<HumanBodyBones> SlotJoints(AttireType type) {
    switch (type) {
        case AttireType::Head:
        case AttireType::Eyes:
            return {HumanBodyBones::Head};
        case AttireType::Body:
            return {HumanBodyBones::Hips};
        case AttireType::Legs:
        case AttireType::Coat:
            return {HumanBodyBones::Spine};
        case AttireType::Shoes:
            return {HumanBodyBones::LeftLowerLeg, HumanBodyBones::RightLowerLeg};
    }
    return {};
}

glm::vec3 SocketOffset(AttireType type) {
    switch (type) {
        case AttireType::Head:
            return {0.0f, 0.23f, 0.0f};
        case AttireType::Shoes:  // the soles, a pair side by side
            return {0.0f, -0.45f, 0.0f};
        default:
            return glm::vec3(0.0f);
    }
}

// Where a garment piece stands from the attire's origin.
glm::vec3 PieceAt(const GarmentPiece& piece, AttireType type) {
    glm::vec3 at = piece.offset - SocketOffset(type);
    if (type == AttireType::Shoes)
        at.x += piece.bone == HumanBodyBones::LeftLowerLeg ? -0.08f : 0.08f;
    return at;
}

// A piece's mesh and its object's scale: boxes are made to size, round shapes are unit ones
// scaled to it.
std::pair<std::shared_ptr<Mesh>, glm::vec3> PieceMesh(const GarmentPiece& piece) {
    const float bevel = 0.3f * std::min({piece.size.x, piece.size.y, piece.size.z});
    switch (piece.shape) {
        case GarmentShape::Box:
            break;
        case GarmentShape::RoundedBox:
            return {Engine::Anim::HumanoidShapes::RoundedBox(piece.size, bevel, piece.taper),
                    glm::vec3(1.0f)};
        case GarmentShape::Sphere:
            return {Primitives::Sphere(0.5f, 8), piece.size};
        case GarmentShape::Cylinder:
            return {Primitives::Cylinder(0.5f, 1.0f, 12), piece.size};
    }
    return {Primitives::Box(piece.size), glm::vec3(1.0f)};
}

// A garment of the humanoid builder as an attire piece under `root`, in `color`.
void BuildGarment(GameObject& root, const GarmentKind& kind, AttireType type, const glm::vec4& color) {
    for (const GarmentPiece& piece : kind.pieces) {
        GameObject& o = root.scene().CreateObject(piece.name, &root.transform());
        o.transform().SetLocalPosition(PieceAt(piece, type));
        auto [mesh, scale] = PieceMesh(piece);
        o.transform().SetLocalScale(scale);
        const glm::vec4 c = piece.ownColor.a > 0.0f ? piece.ownColor
                                                    : glm::vec4(color.r * piece.shade, color.g * piece.shade,
                                                                color.b * piece.shade, color.a);
        o.AddComponent<MeshRenderer>(mesh, Material::Lit(c));
    }
}

// How high the preview's origin stands so the garment's lowest piece rests on the pedestal.
float GarmentPreviewHeight(const GarmentKind& kind, AttireType type, float scale) {
    float lowest = 0.0f;
    for (const GarmentPiece& piece : kind.pieces)
        lowest = std::min(lowest, PieceAt(piece, type).y - 0.5f * piece.size.y);
    return 0.3f - lowest * scale;
}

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

std::string AttireGarmentProblem(const std::string& garment, AttireType type) {
    const GarmentKind* kind = Engine::Anim::HumanoidGarments::Find(garment);
    if (!kind)
        return "unknown garment '" + garment +
               "' (expected one of: " + Engine::Anim::HumanoidGarments::Names() + ")";
    const std::vector<HumanBodyBones> joints = SlotJoints(type);
    for (const GarmentPiece& piece : kind->pieces)
        if (std::find(joints.begin(), joints.end(), piece.bone) == joints.end())
            return "garment '" + garment + "' is not worn where " + std::string(Actors::ToString(type)) +
                   " attire goes (its " + piece.name + " hangs on the " +
                   std::string(Engine::Anim::BoneName(piece.bone)) + ")";
    return "";
}

std::unique_ptr<Actors::Attire> MakeAttire(const AttireDesc& desc) {
    auto attire = std::make_unique<Actors::Attire>();
    attire->Name = desc.name;
    attire->Type = desc.type;
    const AttireType type = desc.type;
    const glm::vec4 color = desc.color;
    const GarmentKind* garment =
        desc.garment.empty() ? nullptr : Engine::Anim::HumanoidGarments::Find(desc.garment);
    auto build = [type, color, garment](GameObject& root) {
        if (garment)
            BuildGarment(root, *garment, type, color);
        else
            BuildPiece(root, type, color);
    };
    attire->VisualObjects.push_back(Engine::Prefab(desc.name, build));
    attire->PreviewObject =
        Engine::Prefab(desc.name + " (preview)", [type, garment, build](GameObject& root) {
            constexpr float kScale = 1.4f;
            GameObject& piece = root.scene().CreateObject("Preview", &root.transform());
            piece.transform().SetLocalPosition(
                {0.0f, garment ? GarmentPreviewHeight(*garment, type, kScale) : PreviewHeight(type), 0.0f});
            piece.transform().SetLocalScale(glm::vec3(kScale));
            build(piece);
        });
    return attire;
}

}  // namespace Game::Content
