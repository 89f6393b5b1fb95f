#pragma once

#include "engine/physics/collider.h"

namespace Engine::Physics {

/// A sphere collider of `Radius()` local units around `Center()` (scaled by the largest
/// axis of the transform's scale).
class SphereCollider : public Collider {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius_(radius) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }
    ColliderShape Shape() const override {
        return {ColliderShape::Kind::Sphere, glm::vec3(0.0f), radius_, 0.0f, 1};
    }

  private:
    float radius_ = 0.5f;
};

}  // namespace Engine::Physics
