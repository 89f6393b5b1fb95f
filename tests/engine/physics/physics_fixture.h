/*
 * Gives the physics tests a scene to build in, helpers that place boxes and balls, and a component
 * that logs callbacks as text. A test creates its objects through the helpers, advances time with
 * Steps, then queries the world or reads the log. The scene belongs to the fixture, so each test
 * starts empty.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision_listener.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace PhysicsTest {

using Engine::GameObject;
using Engine::Scene;
using namespace Engine::Physics;

/// Writes every physics callback it receives into a shared journal as "tag:enter:other",
/// "tag:exit:other" or "tag:hit:other".
class Journal : public Engine::Behaviour, public ICollisionListener {
  public:
    // Holds the caller's vector by reference: several journals can write to one list and so record
    // the order across objects, but the list must outlive them.
    Journal(std::vector<std::string>& lines, std::string tag) : lines_(lines), tag_(std::move(tag)) {}
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Write("hit", *c.collider);
        collisions.push_back(c);
    }
    std::vector<Collision> collisions;

  private:
    void Write(const char* what, Collider& other) {
        lines_.push_back(tag_ + ":" + what + ":" + other.gameObject().Name());
    }
    std::vector<std::string>& lines_;
    std::string tag_;
};

/// The hit object's name, or "(none)".
inline std::string NameOf(const std::optional<RaycastHit>& hit) {
    return hit ? hit->gameObject().Name() : std::string("(none)");
}

/// A scene with a physics world, stepped at the default 0.02 s.
class PhysicsFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;

    // The world is added to the scene on first use, and later calls return the same one.
    PhysicsWorld& world() { return scene.GetOrAddSystem<PhysicsWorld>(); }

    // Takes full widths, not half extents. No Rigidbody is added, so the box is static unless the
    // test adds one.
    GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, int layer = 0,
                    bool trigger = false) {
        GameObject& o = scene.CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition(position);
        o.AddComponent<BoxCollider>(size).SetIsTrigger(trigger);
        return o;
    }
    // Unlike Box, this adds a Rigidbody, so the ball is simulated unless kinematic is true.
    GameObject& Ball(const std::string& name, const glm::vec3& position, float radius,
                     bool kinematic = false) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        o.AddComponent<SphereCollider>(radius);
        o.AddComponent<Rigidbody>().SetIsKinematic(kinematic);
        return o;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            scene.Frame(kStep);
    }

    Scene scene;
};

}  // namespace PhysicsTest
