#pragma once

// A plan view of the static upright boxes of a physics world, for horizontal rays. Private to
// engine/physics.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine::Physics {

class Collider;
struct ColliderRecord;

/// The static box colliders whose local up axis is the world's, on a set of layers, as
/// rectangles in the horizontal plane with their height spans, binned in a uniform grid. A
/// horizontal ray at a height inside a box's span meets the box where its rectangle meets the
/// ray's 2D line, so these rays need no 3D convex cast. Everything else on the layers (shapes
/// that move, spheres, capsules, tilted boxes) is left to the physics engine: `Complete()`
/// says whether there is any.
class FlatCaster {
  public:
    struct Hit {
        Collider* collider = nullptr;
        float distance = 0.0f;
        glm::vec2 normal{0.0f};  ///< x, z
    };

    FlatCaster(const std::vector<std::unique_ptr<ColliderRecord>>& colliders, std::uint32_t mask, bool triggers);

    /// Every box met by the ray from `origin` along the horizontal unit `direction` (x, z)
    /// within `maxDistance`, each at its entry, appended to `out` unsorted. Boxes holding the
    /// origin are not met.
    void CastAll(const glm::vec3& origin, const glm::vec2& direction, float maxDistance,
                 std::vector<Hit>& out) const;
    /// No collider on the layers is left out of the plan.
    bool Complete() const { return complete_; }
    /// Whether a record's collider is in some plan: a static upright box.
    static bool IsFlat(const ColliderRecord& r);

  private:
    struct Box {
        Collider* collider;
        glm::vec2 center, u, v;  // u, v: the unit local x and z axes seen from above
        glm::vec2 half;          // along u, v
        float bottom, top;
    };

    void Bin();
    void TestBox(std::uint32_t index, const glm::vec3& origin, const glm::vec2& direction, float maxDistance,
                 std::vector<Hit>& out) const;

    std::vector<Box> boxes_;
    glm::vec2 min_{0.0f};
    float cell_ = 1.0f;
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> cellStart_;  // columns * rows + 1 offsets into cellBoxes_
    std::vector<std::uint32_t> cellBoxes_;
    std::vector<std::uint32_t> large_;  // not binned: met by every ray
    mutable std::vector<std::uint32_t> stamp_;
    mutable std::uint32_t query_ = 0;
    bool complete_ = true;
};

}  // namespace Engine::Physics
