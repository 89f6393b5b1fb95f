#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/layers.h"
#include "engine/core/scene_system.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/ray_query.h"
#include "engine/physics/raycast_hit.h"

namespace Engine {
class Scene;
}

namespace Engine::Physics {

class Collider;
class Rigidbody;
class Joint;
class WorldImpl;

/// The physics world of one scene: rigid bodies, colliders, joints, trigger and contact
/// callbacks, and queries. Get it with `scene.GetOrAddSystem<PhysicsWorld>()`; components
/// register themselves with it when they are enabled.
///
/// Each fixed step (after the behaviours' `FixedUpdate`): colliders and kinematic bodies
/// whose transforms moved are carried along, the world is simulated for one step, dynamic
/// bodies write their poses to their transforms, then trigger enter/exit and contact-enter
/// callbacks are delivered (see ICollisionListener).
///
/// Main thread only: queries, registration and callbacks share the world without locking.
///
/// Queries see colliders where they were at the last step, plus colliders registered since;
/// call `SyncTransforms()` first to see colliders moved since the last step.
///
/// Trigger overlaps and contacts are reported only for pairs where at least one side is
/// attached to a rigid body (kinematic or dynamic) and whose layers collide in
/// `LayerCollision()`. When a collider is disabled, deactivated or destroyed, or its body
/// goes away, every trigger overlap it had ends at once with `OnTriggerExit` on both sides
/// (receivers that are themselves disabled or destroyed are skipped), so lists kept from
/// enter and exit callbacks never go stale.
class PhysicsWorld : public SceneSystem {
  public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Gravity acceleration, world units per second squared (default (0, -9.81, 0)).
    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    /// Which layers interact in the simulation (not in queries).
    const LayerCollisionMatrix& LayerCollision() const { return layers_; }
    /// Changes take effect from the next step.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);

    // Queries. `layerMask` selects the layers of the colliders considered (Layers::Mask,
    // Layers::GetMask); trigger colliders count only with QueryTriggerInteraction::Collide.

    /// The nearest hit of a ray from `origin` along `direction` (any length, normalised here),
    /// at most `maxDistance` world units long; nothing for a zero direction.
    std::optional<RaycastHit> Raycast(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
        std::uint32_t layerMask = Layers::AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) const;
    /// Every collider the ray hits (each once, at its nearest hit), nearest first.
    std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
        std::uint32_t layerMask = Layers::AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) const;
    /// RaycastAll, for rays that may well be horizontal: a ray with no vertical part is met
    /// with the static upright boxes in a plan view (built once per layer mask and kept until
    /// a collider is added, removed, changed or a static one moves) instead of 3D convex
    /// casts; only what the plan leaves out (moving, round or tilted shapes) is cast in 3D.
    /// Other rays are plain RaycastAll.
    std::vector<RaycastHit> FlatRaycastAll(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
        std::uint32_t layerMask = Layers::AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) const;
    /// FlatRaycastAll into `out` (cleared first): a caller that keeps `out` from ray to ray
    /// casts horizontal rays through the plan without allocating.
    void FlatRaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        std::uint32_t layerMask, QueryTriggerInteraction triggers,
                        std::vector<RaycastHit>& out) const;
    /// The nearest hit of FlatRaycastAll's ray on the segment from `start` to `end`.
    std::optional<RaycastHit> FlatLinecast(
        const glm::vec3& start, const glm::vec3& end, std::uint32_t layerMask = Layers::AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) const;
    /// The nearest hit on the segment from `start` to `end` (distance measured from `start`).
    std::optional<RaycastHit> Linecast(
        const glm::vec3& start, const glm::vec3& end, std::uint32_t layerMask = Layers::AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) const;

    /// Every collider touching or inside the sphere (world units), in registration order.
    std::vector<Collider*> OverlapSphere(
        const glm::vec3& center, float radius, std::uint32_t layerMask = Layers::AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) const;
    /// Every collider touching or inside the box of `halfExtents` (world units) centred at
    /// `center` with `rotation`, in registration order.
    std::vector<Collider*> OverlapBox(
        const glm::vec3& center, const glm::vec3& halfExtents,
        const glm::quat& rotation = glm::quat(1, 0, 0, 0), std::uint32_t layerMask = Layers::AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) const;
    /// Whether any collider overlaps the box; stops at the first one found.
    bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents,
                  const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                  std::uint32_t layerMask = Layers::AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) const;
    /// Whether any collider overlaps the sphere; stops at the first one found.
    bool CheckSphere(const glm::vec3& center, float radius, std::uint32_t layerMask = Layers::AllLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) const;

    /// From now on appends every ray and line query to `log` as it is run (null: stop), so a
    /// tool can run a frame's queries again on their own. A line is logged as its ray.
    void RecordRayQueries(std::vector<RayQuery>* log) { rayLog_ = log; }

    /// Carries every collider and kinematic body to its transform's current pose now.
    void SyncTransforms();

    /// Number of colliders and bodies currently registered (for tests and tools).
    int ColliderCount() const;
    int BodyCount() const;

    // SceneSystem.
    void OnFixedStep(Scene& scene, float fixedDeltaTime) override;
    void OnSceneTeardown(Scene& scene) override;

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;

    LayerCollisionMatrix layers_;
    std::unique_ptr<WorldImpl> impl_;
    std::vector<RayQuery>* rayLog_ = nullptr;
    // Kept between horizontal rays so they do not allocate.
    mutable std::vector<RaycastHit> lineHits_;
};

}  // namespace Engine::Physics
