#include "engine/anim/humanoid_builder.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_garments.h"
#include "engine/anim/humanoid_mesh_cache.h"
#include "engine/anim/humanoid_shapes.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace Engine::Anim {
namespace {

using B = HumanBodyBones;
using Render::Material;
using Render::Primitives;

// Parts whose longest side is shorter than this (a 1.8 tall build's metres) cast no shadow.
constexpr float kLeastCasterSize = 0.13f;
// The share of its bounds' side a stand-in spans across a round part: a square of this side
// has the area of the circle in the square.
constexpr float kRoundFill = 0.886f;
// How much of a part's bounds its shadow stand-in spans on each axis.
constexpr glm::vec3 kSquare{1.0f};
constexpr glm::vec3 kRoundAboutY{kRoundFill, 1.0f, kRoundFill};
constexpr glm::vec3 kRound{kRoundFill};
// Sides around a limb and the neck: a limb is a few pixels wide on a phone, where six sides
// with smooth normals look as round as more.
constexpr int kLimbSegments = 6;

struct Parts {
    Scene& scene;
    float s;  // height / 1.8
    float g;  // girth
    HumanoidMeshCache& meshes;

    GameObject& Node(const std::string& name, Transform& parent, const glm::vec3& localPosition) {
        GameObject& o = scene.CreateObject(name, &parent);
        o.transform().SetLocalPosition(localPosition * s);
        return o;
    }
    // Parts are unit shapes sized by their object's scale (capsules keep their own proportions,
    // scaled evenly), held once per scene, so every character's parts share a few meshes the
    // renderer instances. A part casts a shadow only when it is big enough for its shadow to
    // show beside the body's (not the face, hands, buttons or badges), and then through one
    // cube of eight corners that every part of every character shares, stretched over the
    // part's bounds (`fill` of them on each axis): a shadow map texel is a few centimetres, so
    // a limb's shadow shows no facets, and a crowd's shadows are one instanced draw.
    void Visual(const std::string& name, Transform& parent, std::shared_ptr<const Render::Mesh> mesh,
                const glm::vec3& localPosition, const std::shared_ptr<Material>& material,
                const glm::vec3& scale, const glm::vec3& fill) {
        GameObject& o = Node(name, parent, localPosition);
        o.transform().SetLocalScale(scale);
        const Render::Bounds bounds = mesh->LocalBounds();
        const glm::vec3 size = 2.0f * bounds.Extents() * glm::abs(scale);
        auto& r = o.AddComponent<Render::MeshRenderer>(std::move(mesh), material);
        if (std::max({size.x, size.y, size.z}) < kLeastCasterSize * s) {
            r.SetCastShadows(false);
            return;
        }
        r.SetShadowProxy(
            meshes.Get({6, 1, 1, 1, 0, 0}, [] { return HumanoidShapes::CornerCube(); }),
            glm::scale(glm::translate(glm::mat4(1.0f), bounds.Center()), 2.0f * bounds.Extents() * fill));
    }
    std::shared_ptr<const Render::Mesh> UnitBox() {
        return meshes.Get({0, 1, 1, 1, 0, 0}, [] { return Primitives::Box(); });
    }
    void Box(const std::string& name, Transform& parent, const glm::vec3& size,
             const glm::vec3& localPosition, const std::shared_ptr<Material>& material) {
        Visual(name, parent, UnitBox(), localPosition, material, size, kSquare);
    }
    // A box with bevelled edges of world size `size`; its mesh is made for that size (so the
    // bevel stays even), which the humanoids of one skin share.
    void RoundedBox(const std::string& name, Transform& parent, const glm::vec3& size, float taper,
                    const glm::vec3& localPosition, const std::shared_ptr<Material>& material) {
        const float bevel = 0.3f * std::min({size.x, size.y, size.z});
        Visual(name, parent,
               meshes.Get({5, size.x, size.y, size.z, taper, 0},
                          [&] { return HumanoidShapes::RoundedBox(size, bevel, taper); }),
               localPosition, material, glm::vec3(1.0f), kSquare);
    }
    // A sphere of diameter `size` on each axis (an ellipsoid when they differ).
    void Ellipsoid(const std::string& name, Transform& parent, const glm::vec3& size, int segments,
                   const glm::vec3& localPosition, const std::shared_ptr<Material>& material) {
        Visual(name, parent,
               meshes.Get({3, 0.5f, 0, 0, 0, segments}, [&] { return Primitives::Sphere(0.5f, segments); }),
               localPosition, material, size, kRound);
    }
    void Sphere(const std::string& name, Transform& parent, float radius, int segments,
                const glm::vec3& localPosition, const std::shared_ptr<Material>& material) {
        Ellipsoid(name, parent, glm::vec3(2.0f * radius), segments, localPosition, material);
    }
    // A cylinder along y of full `size` (an elliptic one when x and z differ).
    void Cylinder(const std::string& name, Transform& parent, const glm::vec3& size, int segments,
                  const glm::vec3& localPosition, const std::shared_ptr<Material>& material) {
        Visual(name, parent,
               meshes.Get({2, 0.5f, 1.0f, 0, 0, segments},
                          [&] { return Primitives::Cylinder(0.5f, 1.0f, segments); }),
               localPosition, material, size, kRoundAboutY);
    }
    // A capsule of radius `radius` * s and height `height` * s: one capsule mesh of every
    // limb, stretched to each. Limbs are 2.6 to 3.2 times as long as they are thick, so their
    // rounded ends are at most a seventh flatter or taller than round.
    void Capsule(const std::string& name, Transform& parent, float radius, float height, int segments,
                 const glm::vec3& localPosition, const std::shared_ptr<Material>& material) {
        constexpr float kLength = 2.8f;  // of the shared mesh, one wide
        Visual(name, parent,
               meshes.Get({1, 0.5f, kLength, 0, 0, segments},
                          [&] { return Primitives::Capsule(0.5f, kLength, segments); }),
               localPosition, material, glm::vec3(2.0f * radius, height / kLength, 2.0f * radius) * s,
               kRoundAboutY);
    }
};

glm::vec4 Shaded(const glm::vec4& c, float shade) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

// The pieces of each garment of `outfit`, on the joints of `rig`. Body pieces widen with the
// girth, head pieces with the head.
void Dress(Parts& p, const HumanoidRig& rig, const std::vector<HumanoidGarment>& outfit, float headScale) {
    for (const HumanoidGarment& garment : outfit) {
        const GarmentKind* kind = HumanoidGarments::Find(garment.part);  // checked by Build
        for (const GarmentPiece& piece : kind->pieces) {
            Transform* joint = rig.joints[static_cast<std::size_t>(piece.bone)].Get();
            const bool head = piece.bone == B::Head;
            const glm::vec3 widen = head ? glm::vec3(headScale) : glm::vec3(p.g, 1.0f, p.g);
            const glm::vec3 size = piece.size * widen * p.s;
            const glm::vec3 at =
                head ? glm::vec3(0, 0.11f, 0) + (piece.offset - glm::vec3(0, 0.11f, 0)) * headScale
                     : piece.offset * widen;
            auto material =
                Material::Lit(piece.ownColor.a > 0.0f ? piece.ownColor : Shaded(garment.color, piece.shade));
            const std::string name = garment.part + ":" + piece.name;
            switch (piece.shape) {
                case GarmentShape::Box:
                    p.Box(name, *joint, size, at, material);
                    break;
                case GarmentShape::RoundedBox:
                    p.RoundedBox(name, *joint, size, piece.taper, at, material);
                    break;
                case GarmentShape::Sphere:
                    p.Ellipsoid(name, *joint, size, 8, at, material);
                    break;
                case GarmentShape::Cylinder:
                    p.Cylinder(name, *joint, size, 12, at, material);
                    break;
            }
        }
    }
}

// Limb bodies and joints of the ragdoll. They start inert (kinematic, no gravity, colliders
// off) so the animated model neither falls nor pushes anything until death visuals wake them.
struct Ragdoll {
    float s;
    float g;

    // Returns the body so that the joints of child limbs can connect to it.
    Physics::Rigidbody& Body(GameObject& o, float mass) {
        auto& body = o.AddComponent<Physics::Rigidbody>();
        body.SetMass(mass);
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        body.SetAngularDrag(0.3f);
        return body;
    }
    template <class C>
    void Shape(GameObject& o, C& collider, const glm::vec3& center) {
        // Centres arrive unscaled, like the sizes given to the functions below, which apply s
        // themselves.
        collider.SetCenter(center * s);
        collider.SetEnabled(false);
        (void)o;
    }
    // Girth is applied to the radius here, whereas Box expects it already in the size and Sphere
    // leaves it out.
    void Capsule(GameObject& o, float radius, float length, float centerY) {
        auto& c = o.AddComponent<Physics::CapsuleCollider>(radius * s * g, length * s, 1);
        Shape(o, c, {0, centerY, 0});
    }
    void Box(GameObject& o, const glm::vec3& size, const glm::vec3& center) {
        auto& c = o.AddComponent<Physics::BoxCollider>(size * s);
        Shape(o, c, center);
    }
    void Sphere(GameObject& o, float radius, const glm::vec3& center) {
        auto& c = o.AddComponent<Physics::SphereCollider>(radius * s);
        Shape(o, c, center);
    }
    // The joint component sits on the child and points at the parent's body, so that body must
    // exist first. The one swing value limits both swing directions.
    void Ball(GameObject& child, Physics::Rigidbody& parent, const glm::vec3& axis, float swing,
              float twist) {
        auto& j = child.AddComponent<Physics::ConeTwistJoint>();
        j.SetConnectedBody(&parent);
        j.SetAxis(axis);
        j.SetLimits(swing, swing, twist);
    }
    // Turns about the local X axis only, between the two limits.
    void Hinge(GameObject& child, Physics::Rigidbody& parent, float lower, float upper) {
        auto& j = child.AddComponent<Physics::HingeJoint>();
        j.SetConnectedBody(&parent);
        j.SetAxis({1, 0, 0});
        j.SetLimits(lower, upper);
    }
};

}  // namespace

GameObject& HumanoidBuilder::Build(Scene& scene, const HumanoidLook& look, Transform* parent,
                                   std::string name) {
    for (const HumanoidGarment& garment : look.outfit)
        if (!HumanoidGarments::Find(garment.part))
            throw std::invalid_argument("humanoid outfit: unknown part '" + garment.part +
                                        "' (known: " + HumanoidGarments::Names() + ")");
    GameObject* model = nullptr;
    scene.Build([&] {
        Parts p{scene, look.height / 1.8f, look.girth, scene.GetOrAddSystem<HumanoidMeshCache>()};
        const float s = p.s, g = p.g;
        auto skin = Material::Lit(look.skin), shirt = Material::Lit(look.shirt),
             pants = Material::Lit(look.pants);
        auto hair = Material::Lit(look.hair), shoes = Material::Lit(look.shoes);

        model = &scene.CreateObject(std::move(name), parent);
        Transform& root = model->transform();
        HumanoidRig rig;
        rig.scale = s;
        auto joint = [&](B bone, GameObject& o) {
            rig.joints[static_cast<std::size_t>(bone)] = &o.transform();
        };
        auto socket = [&](B bone, GameObject& o) {
            rig.sockets[static_cast<std::size_t>(bone)] = &o.transform();
        };

        GameObject& hips = p.Node("HipsJoint", root, {0, 0.95f, 0});
        joint(B::Hips, hips);
        socket(B::Hips, p.Node("Hips", hips.transform(), {0, 0, 0}));
        p.RoundedBox("Pelvis", hips.transform(), glm::vec3(0.34f * g, 0.18f, 0.21f * g) * s, 1.0f, {0, 0, 0},
                     pants);

        GameObject& spine = p.Node("SpineJoint", hips.transform(), {0, 0.08f, 0});
        joint(B::Spine, spine);
        socket(B::Spine, p.Node("Spine", spine.transform(), {0, 0, 0}));
        // Narrower at the waist than at the shoulders, its edges rounded off.
        p.RoundedBox("Torso", spine.transform(), glm::vec3(0.40f * g, 0.50f, 0.24f * g) * s, 0.82f,
                     {0, 0.26f, 0}, shirt);

        GameObject& head = p.Node("HeadJoint", spine.transform(), {0, 0.56f, 0});
        joint(B::Head, head);
        const float hr = 0.12f * look.headScale;
        socket(B::Head, p.Node("Head", head.transform(), {0, 0.11f + hr, 0}));
        p.Cylinder("Neck", head.transform(), glm::vec3(0.1f * g, 0.08f, 0.1f * g) * s, kLimbSegments,
                   {0, 0.0f, 0}, skin);
        p.Sphere("Skull", head.transform(), hr * s, 10, {0, 0.11f, 0}, skin);
        // Hair: a slightly larger ball set up and back, so it caps the skull and the back of
        // the head and leaves the face bare: which way someone faces reads from above.
        p.Sphere("Hair", head.transform(), 1.08f * hr * s, 10, {0, 0.11f + 0.17f * hr, -0.25f * hr}, hair);
        // The face, on the +z side: eyes, a nose that sticks out, a mouth.
        auto eyes = Material::Lit(look.eyes);
        for (float x : {-1.0f, 1.0f})
            p.Box(x < 0 ? "LeftEye" : "RightEye", head.transform(), glm::vec3(0.04f, 0.035f, 0.02f) * s,
                  {x * 0.38f * hr, 0.11f + 0.12f * hr, 0.9f * hr}, eyes);
        p.Box("Nose", head.transform(), glm::vec3(0.035f, 0.045f, 0.05f) * s,
              {0, 0.11f - 0.12f * hr, 1.0f * hr}, skin);
        p.Box("Mouth", head.transform(), glm::vec3(0.06f, 0.014f, 0.02f) * s,
              {0, 0.11f - 0.45f * hr, 0.86f * hr}, Material::Lit(Shaded(look.skin, 0.72f)));

        for (int side : {-1, 1}) {
            const bool right = side > 0;
            const float x = static_cast<float>(side);
            GameObject& upper = p.Node(right ? "RightUpperArm" : "LeftUpperArm", spine.transform(),
                                       {x * 0.26f * g, 0.48f, 0});
            joint(right ? B::RightUpperArm : B::LeftUpperArm, upper);
            socket(right ? B::RightUpperArm : B::LeftUpperArm, upper);
            p.Capsule("Sleeve", upper.transform(), 0.065f * g, 0.34f, kLimbSegments, {0, -0.14f, 0}, shirt);
            GameObject& lower =
                p.Node(right ? "RightLowerArm" : "LeftLowerArm", upper.transform(), {0, -0.29f, 0});
            joint(right ? B::RightLowerArm : B::LeftLowerArm, lower);
            socket(right ? B::RightLowerArm : B::LeftLowerArm, lower);
            p.Capsule("Forearm", lower.transform(), 0.05f * g, 0.28f, kLimbSegments, {0, -0.13f, 0}, skin);
            p.Ellipsoid("Hand", lower.transform(), glm::vec3(0.085f * g, 0.12f, 0.1f * g) * s, 8,
                        {0, -0.28f, 0.005f}, skin);
            if (right)
                socket(B::RightHand, p.Node("RightHand", lower.transform(), {0, -0.3f, 0.02f}));

            GameObject& thigh =
                p.Node(right ? "RightUpperLeg" : "LeftUpperLeg", hips.transform(), {x * 0.1f * g, -0.06f, 0});
            joint(right ? B::RightUpperLeg : B::LeftUpperLeg, thigh);
            socket(right ? B::RightUpperLeg : B::LeftUpperLeg, thigh);
            p.Capsule("Thigh", thigh.transform(), 0.085f * g, 0.48f, kLimbSegments, {0, -0.21f, 0}, pants);
            GameObject& shin =
                p.Node(right ? "RightLowerLeg" : "LeftLowerLeg", thigh.transform(), {0, -0.44f, 0});
            joint(right ? B::RightLowerLeg : B::LeftLowerLeg, shin);
            socket(right ? B::RightLowerLeg : B::LeftLowerLeg, shin);
            p.Capsule("Shin", shin.transform(), 0.065f * g, 0.42f, kLimbSegments, {0, -0.2f, 0}, pants);
            p.RoundedBox("Shoe", shin.transform(), glm::vec3(0.11f * g, 0.08f, 0.24f) * s, 1.0f,
                         {0, -0.415f, 0.04f}, shoes);
        }
        Dress(p, rig, look.outfit, look.headScale);
        if (look.blobShadow) {
            auto shadow = Material::Create("Engine/Unlit");
            shadow->SetColor({0, 0, 0, 0.35f});
            shadow->transparent = true;
            const float d = 0.72f * s * g;
            p.Visual("BlobShadow", root,
                     p.meshes.Get({4, 0.5f, 0, 0, 0, 20}, [] { return Primitives::Disc(0.5f, 20); }),
                     {0, 0.01f, 0}, shadow, {d, 1.0f, d}, kSquare);
        }
        if (look.ragdoll) {
            Ragdoll r{s, g};
            auto at = [&](B b) -> GameObject& {
                return rig.joints[static_cast<std::size_t>(b)]->gameObject();
            };
            auto& hipsBody = r.Body(hips, 10.0f);
            r.Box(hips, {0.34f * g, 0.18f, 0.22f * g}, {0, 0, 0});
            auto& spineBody = r.Body(spine, 10.0f);
            r.Box(spine, {0.40f * g, 0.50f, 0.24f * g}, {0, 0.26f, 0});
            r.Ball(spine, hipsBody, {0, 1, 0}, 25.0f, 15.0f);
            r.Body(head, 4.0f);
            r.Sphere(head, hr, {0, 0.11f, 0});
            r.Ball(head, spineBody, {0, 1, 0}, 30.0f, 20.0f);
            for (auto [upperBone, lowerBone, parentBody, upperMass, lowerMass, upperLen, lowerLen, radius] :
                 {std::tuple{B::LeftUpperArm, B::LeftLowerArm, &spineBody, 2.0f, 1.5f, 0.32f, 0.34f, 0.05f},
                  std::tuple{B::RightUpperArm, B::RightLowerArm, &spineBody, 2.0f, 1.5f, 0.32f, 0.34f, 0.05f},
                  std::tuple{B::LeftUpperLeg, B::LeftLowerLeg, &hipsBody, 5.0f, 3.0f, 0.46f, 0.46f, 0.08f},
                  std::tuple{B::RightUpperLeg, B::RightLowerLeg, &hipsBody, 5.0f, 3.0f, 0.46f, 0.46f,
                             0.08f}}) {
                GameObject& upper = at(upperBone);
                GameObject& lower = at(lowerBone);
                auto& upperBody = r.Body(upper, upperMass);
                r.Capsule(upper, radius, upperLen, -upperLen * 0.45f);
                r.Ball(upper, *parentBody, {0, -1, 0}, 70.0f, 30.0f);
                r.Body(lower, lowerMass);
                r.Capsule(lower, radius * 0.85f, lowerLen, -lowerLen * 0.45f);
                r.Hinge(lower, upperBody, -120.0f, 0.0f);
            }
        }
        for (std::size_t i = 0; i < kHumanBoneCount; ++i)
            if (Transform* j = rig.joints[i].Get())
                rig.restRotations[i] = j->LocalRotation();
        rig.hipsRestPosition = hips.transform().LocalPosition();
        model->AddComponent<Animator>().SetRig(std::move(rig));
    });
    return *model;
}

}  // namespace Engine::Anim
