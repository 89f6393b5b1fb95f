#pragma once

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Engine::Render {

class Camera;

/// A virtual camera rig: it keeps a camera at `followOffset` from its follow target (in the
/// world frame) and turned towards its look-at target, both with damping. It moves the main
/// camera (or `SetCamera`'s) in `LateUpdate`, after the targets have moved for the frame.
class VirtualCamera : public Behaviour {
  public:
    /// The transform the camera keeps its offset from; empty: the camera stays where it is.
    void SetFollow(Transform* target) { follow_ = target; }
    Transform* Follow() const { return follow_.Get(); }
    /// The transform the camera looks at; empty: the rotation is left alone.
    void SetLookAt(Transform* target) { lookAt_ = target; }
    Transform* LookAt() const { return lookAt_.Get(); }
    /// Drives this camera instead of the scene's main camera.
    void SetCamera(Camera* camera);

    glm::vec3 followOffset{0.0f, 9.0f, -6.0f};  ///< world units from the follow target
    glm::vec3 lookAtOffset{0.0f, 1.0f, 0.0f};   ///< aim point above the look-at target
    /// The least width, in world units at the aim point, kept in view on a narrow (portrait)
    /// screen: the camera backs off along its line to the aim point until that much fits; 0 turns
    /// it off.
    float minVisibleWidth = 0.0f;
    /// Where the aim point sits on the screen, from its bottom (0) to its top (1).
    float screenY = 0.5f;
    /// Seconds to close most (about 95 %) of the distance to the wanted pose; 0 snaps at once.
    float positionDamping = 0.25f;
    float rotationDamping = 0.15f;

    /// Puts the camera exactly on its wanted pose (after a teleport or a new target).
    void SnapToTarget();

  protected:
    void LateUpdate(float deltaTime) override;

  private:
    Camera* Driven() const;
    /// `followOffset`, moved back from the aim point so that `minVisibleWidth` fits the view.
    glm::vec3 FramedOffset(const Camera& camera) const;
    void Step(float deltaTime, bool snap);
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    Ref<Camera> camera_;
};

}  // namespace Engine::Render
