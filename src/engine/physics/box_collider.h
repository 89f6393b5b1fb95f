#pragma once

#include "engine/physics/collider.h"

namespace Engine::Physics {

/// An oriented box collider, `Size()` edge lengths in local units around `Center()`.
class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size) : size_(size) {}

    glm::vec3 Size() const { return size_; }
    void SetSize(const glm::vec3& size) {
        size_ = size;
        ShapeChanged();
    }
    ColliderShape Shape() const override { return {ColliderShape::Kind::Box, size_, 0.0f, 0.0f, 1}; }

  private:
    glm::vec3 size_{1.0f};
};

}  // namespace Engine::Physics
