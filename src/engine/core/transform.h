#pragma once

#include <memory>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/object.h"

namespace Engine {

class GameObject;

enum class Space { World, Self };

/// Position, rotation and scale of a game object, relative to its parent.
///
/// Every game object has exactly one transform; the transform lives and dies with it. World
/// values are derived from the parent chain (cached, invalidated on change). Positions are in
/// world units, angles in degrees (see rotation.h for the conventions).
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    /// Handles to a transform share the life token of its game object.
    const std::shared_ptr<const Object*>& LifeToken() const;

    // Hierarchy.
    Transform* Parent() const;
    Transform& Root();
    /// Re-parents this object (null: to the scene's top level). With `worldPositionStays` the
    /// world pose is kept, otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform& GetChild(int index) const;
    /// A descendant by name; "a/b" walks child names. Null when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& ancestor) const;

    // Local values.
    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    // World values.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    /// Turns this transform so that its forward points along `direction` (world up kept up).
    void SetForward(const glm::vec3& direction);

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    /// Rotates a direction (no scale).
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    /// Rotates and scales a vector (no translation).
    glm::vec3 TransformVector(const glm::vec3& v) const;

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    /// Increases on every change of this transform or of an ancestor; lets caches notice moves.
    std::uint64_t Version() const;

  private:
    friend class GameObject;
    // Stamps this transform as changed and marks its world matrix and its descendants' stale.
    void Invalidate();
    // Marks the world matrices of this subtree stale. A stale transform's descendants are all
    // stale already (a matrix is only brought up to date with its parent's), so the walk stops
    // there: a pose that moves a subtree several times in a frame walks it once.
    void MarkStale();

    GameObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
    std::uint64_t stamp_ = 0;  // the scene's stamp at this transform's last change
};

}  // namespace Engine
