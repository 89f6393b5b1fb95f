#pragma once

#include "engine/physics/collider.h"

namespace Engine::Physics {

/// A capsule collider: `Height()` is the full length including both caps, along the local
/// axis `Direction()` (0 x, 1 y, 2 z), around `Center()`.
class CapsuleCollider : public Collider {
  public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1)
        : radius_(radius), height_(height), direction_(direction) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }
    float Height() const { return height_; }
    void SetHeight(float height) {
        height_ = height;
        ShapeChanged();
    }
    int Direction() const { return direction_; }
    void SetDirection(int direction) {
        direction_ = direction;
        ShapeChanged();
    }
    ColliderShape Shape() const override {
        return {ColliderShape::Kind::Capsule, glm::vec3(0.0f), radius_, height_, direction_};
    }

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Engine::Physics
