/*
 * Assembles the chandelier prop from primitive meshes under one root with three branches: the
 * ring, which can fall, the mount with its chain, and the holder post. Only the ring carries a
 * rigidbody, so releasing it leaves the other two in place. The body is created kinematic and
 * handed to the holder at the end, which is the link that lets the holder drop it. Heights are
 * measured from the floor at the root, except inside the ring, whose parts are placed around its
 * own centre.
 */
#include "game/props/chandelier_object.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/layers.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/props/chandelier.h"
#include "game/props/chandelier_holder.h"

namespace Game::World {
namespace {

using Engine::GameObject;
using Engine::Render::Material;
using Engine::Render::MeshRenderer;
using Engine::Render::Primitives;

constexpr int kRingSegments = 16;
constexpr int kCandles = 6;
constexpr float kLink = 0.12f;  // length of one chain link
constexpr float kStem = 0.45f;  // from the ring up to the hook
constexpr float kFlameColor[4] = {1.0f, 0.7f, 0.2f, 1.0f};

// Adds one visible piece at a place local to `parent`. It gets no collider, so the shapes that
// physics sees are just the boxes added in BuildChandelier.
GameObject& Part(GameObject& parent, const char* name, const glm::vec3& at, const glm::quat& rotation,
                 std::shared_ptr<Engine::Render::Mesh> mesh, const glm::vec4& color) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalRotation(rotation);
    o.AddComponent<MeshRenderer>(std::move(mesh), Material::Lit(color));
    return o;
}

const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

// The ring, its arms, candles and flames, the stem and its hook, around the ring's centre.
void BuildRing(GameObject& ring, const ChandelierShape& s) {
    const float r = s.radius;
    // The circumference shared among the segments, made 8% longer so that neighbours overlap and
    // leave no gaps at the corners. A radius of 0.6 gives 3.77 / 16 * 1.08, about 0.254.
    const float segment = 2.0f * glm::pi<float>() * r / kRingSegments * 1.08f;
    for (int i = 0; i < kRingSegments; ++i) {
        const float yaw = 360.0f * static_cast<float>(i) / kRingSegments;
        const glm::vec3 at = r * Engine::HeadingDirection(yaw);
        // The box is long along its z axis; the extra 90 degrees turn it from pointing outwards to
        // lying along the ring.
        Part(ring, "Ring", at, Engine::Euler(0.0f, yaw + 90.0f, 0.0f),
             Primitives::Box({0.06f, 0.06f, segment}), s.metal);
    }
    for (int i = 0; i < kCandles; ++i) {
        const float yaw = 360.0f * static_cast<float>(i) / kCandles;
        const glm::vec3 out = Engine::HeadingDirection(yaw);
        // Centred at half the radius and as long as the radius, so it reaches from the centre to
        // the ring.
        Part(ring, "Arm", 0.5f * r * out + glm::vec3(0.0f, 0.03f, 0.0f), Engine::Euler(0.0f, yaw, 0.0f),
             Primitives::Box({0.04f, 0.04f, r}), s.metal);
        // Spans 0.03 to 0.21 above the ring's centre, so the flame centred at 0.25 sits just over
        // its top.
        Part(ring, "Candle", r * out + glm::vec3(0.0f, 0.12f, 0.0f), kNoTurn,
             Primitives::Cylinder(0.035f, 0.18f), s.candle);
        Part(ring, "Flame", r * out + glm::vec3(0.0f, 0.25f, 0.0f), kNoTurn, Primitives::Sphere(0.035f),
             glm::vec4(kFlameColor[0], kFlameColor[1], kFlameColor[2], kFlameColor[3]));
    }
    Part(ring, "Stem", {0.0f, kStem / 2, 0.0f}, kNoTurn, Primitives::Cylinder(0.04f, kStem), s.metal);
    Part(ring, "Finial", {0.0f, -0.08f, 0.0f}, kNoTurn, Primitives::Sphere(0.08f), s.metal);
    // Turned 90 degrees about x so the flat cylinder stands upright like an eye, just above the
    // stem.
    Part(ring, "Hook", {0.0f, kStem + 0.03f, 0.0f}, Engine::Euler(90.0f, 0.0f, 0.0f),
         Primitives::Cylinder(0.05f, 0.02f), s.metal);
}

}  // namespace

GameObject& BuildChandelier(Engine::Transform& parent, const std::string& name, const glm::vec3& position,
                            float heading, const ChandelierShape& s) {
    Engine::Scene& scene = parent.gameObject().scene();
    GameObject& root = scene.CreateObject(name, &parent);
    root.transform().SetLocalPosition(position);
    root.transform().SetLocalRotation(Engine::Euler(0.0f, heading, 0.0f));
    // The default shape puts the ring at 4.0 - 1.2 = 2.8 above the floor.
    const float ringY = s.height - s.chain;

    // The falling part, on a layer the path finder ignores so that it never blocks the grid.
    GameObject& ring = scene.CreateObject("Chandelier", &root.transform());
    ring.SetLayer(Engine::Layers::IgnoreRaycast);
    ring.transform().SetLocalPosition({0.0f, ringY, 0.0f});
    auto& body = ring.AddComponent<Engine::Physics::Rigidbody>();
    // Holds the ring in the air; a dynamic body would start falling at once.
    body.SetIsKinematic(true);
    body.SetMass(s.mass);
    // One box stands in for the whole ring: with a radius of 0.6 it is 1.3 wide and reaches from
    // 0.15 below the centre to 0.30 above it, which takes in the candles and flames but not the
    // upper stem.
    ring.AddComponent<Engine::Physics::BoxCollider>(
            glm::vec3(2.0f * s.radius + 0.1f, 0.45f, 2.0f * s.radius + 0.1f))
        .SetCenter({0.0f, 0.075f, 0.0f});
    ring.AddComponent<World::Chandelier>().killSpeed = s.killSpeed;
    BuildRing(ring, s);

    // The ceiling rose and the chain down to the hook; they stay when the ring falls.
    GameObject& mount = scene.CreateObject("Mount", &root.transform());
    Part(mount, "Rose", {0.0f, s.height - 0.03f, 0.0f}, kNoTurn, Primitives::Cylinder(0.16f, 0.06f), s.metal);
    const float chainBottom = ringY + kStem + 0.06f;
    // Rounds up so that no link is longer than kLink, then stretches the links evenly over the
    // gap. By default the chain ends at 3.31, and 0.69 / 0.12 = 5.75 gives 6 links of 0.115. At
    // least one link keeps the division below from being by zero.
    const int links = std::max(1, static_cast<int>(std::ceil((s.height - chainBottom) / kLink)));
    const float step = (s.height - chainBottom) / static_cast<float>(links);
    // The half step puts each link's centre in the middle of its share, counted down from the
    // ceiling. Every second link is turned by 90 degrees, as in a real chain, and the extra 10% of
    // length makes them overlap.
    for (int i = 0; i < links; ++i)
        Part(mount, "Link", {0.0f, s.height - step * (static_cast<float>(i) + 0.5f), 0.0f},
             Engine::Euler(0.0f, i % 2 ? 90.0f : 0.0f, 0.0f), Primitives::Box({0.05f, step * 1.1f, 0.015f}),
             glm::vec4(0.35f, 0.33f, 0.3f, 1.0f));

    // The holder: a post with a cleat, found by the player's interaction range through its
    // solid collider (on a layer the path finder ignores, as the ring's).
    GameObject& holder = scene.CreateObject("Holder", &root.transform());
    holder.SetLayer(Engine::Layers::IgnoreRaycast);
    holder.transform().SetLocalPosition(s.holder);
    // Centred at half its height, so the box stands on the floor.
    holder.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(0.2f, 1.2f, 0.2f))
        .SetCenter({0.0f, 0.6f, 0.0f});
    Part(holder, "Post", {0.0f, 0.6f, 0.0f}, kNoTurn, Primitives::Box({0.12f, 1.2f, 0.12f}),
         glm::vec4(0.4f, 0.26f, 0.15f, 1.0f));
    Part(holder, "Cleat", {0.0f, 1.0f, 0.08f}, kNoTurn, Primitives::Box({0.06f, 0.2f, 0.06f}), s.metal);
    const glm::vec4 rope(0.85f, 0.8f, 0.65f, 1.0f);
    // The rope rises from 1.1, at the cleat, to the ceiling: 2.9 long by default, with its centre
    // at 2.55.
    const float up = s.height - 1.1f;
    Part(holder, "Rope", {0.0f, 1.1f + up / 2, 0.1f}, kNoTurn, Primitives::Box({0.025f, up, 0.025f}), rope);
    // From the post back to the chandelier's axis, with the height dropped so that the rope runs
    // level. A holder at (1.8, 0, 0) gives (-1.8, 0, 0), and the piece is centred halfway, at
    // -0.9.
    const glm::vec3 across = -s.holder * glm::vec3(1.0f, 0.0f, 1.0f);
    // A post right under the ring needs no rope across, and dividing by a length near zero would
    // give no usable direction.
    if (const float length = glm::length(across); length > 0.01f)
        Part(holder, "Rope", glm::vec3(0.0f, s.height - 0.04f, 0.0f) + across / 2.0f,
             Engine::LookRotation(across / length), Primitives::Box({0.025f, 0.025f, length}), rope);
    // Without this reference the holder's Activate throws.
    holder.AddComponent<World::ChandelierHolder>()._chandelier =
        Engine::Ref<Engine::Physics::Rigidbody>(&body);
    return root;
}

}  // namespace Game::World
