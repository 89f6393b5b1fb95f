/*
 * Moves and turns a camera towards the pose set by the follow and look-at targets. LateUpdate and
 * SnapToTarget share Step, which differs between them only in how much of the gap it closes.
 */
#include "engine/render/virtual_camera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace Engine::Render {

void VirtualCamera::SetCamera(Camera* camera) {
    camera_ = camera;
}

// Resolved again on every step, so without an explicit camera a change of main camera is picked
// up.
Camera* VirtualCamera::Driven() const {
    if (Camera* c = camera_.Get())
        return c;
    return Camera::Main(scene());
}

void VirtualCamera::SnapToTarget() {
    Step(0.0f, true);
}

void VirtualCamera::LateUpdate(float deltaTime) {
    Step(deltaTime, false);
}

void VirtualCamera::Step(float dt, bool snap) {
    Camera* camera = Driven();
    if (!camera)
        return;
    Transform& t = camera->transform();
    // Exponential damping: after `damping` seconds about 95 % of the gap is closed (e^-3).
    auto factor = [&](float damping) {
        // Also keeps a zero damping out of the division below.
        if (snap || damping <= 0.0f)
            return 1.0f;
        // With damping 0.25 and dt 1/60 this is 1 - e^-0.2, about 0.18 of the gap. Two half steps
        // leave the same gap as one whole step, so the pace does not depend on frame rate.
        return 1.0f - std::exp(-3.0f * dt / damping);
    };
    if (Transform* f = follow_.Get()) {
        glm::vec3 wanted = f->Position() + followOffset;
        t.SetPosition(t.Position() + (wanted - t.Position()) * factor(positionDamping));
    }
    // Runs after the move, so the aim is taken from the camera's new position.
    if (Transform* l = lookAt_.Get()) {
        glm::vec3 dir = l->Position() + lookAtOffset - t.Position();
        // A camera practically on the aim point has no direction to look in and keeps its
        // rotation.
        if (glm::dot(dir, dir) > 1e-10f) {
            glm::quat wanted = LookRotation(dir);
            t.SetRotation(glm::slerp(t.Rotation(), wanted, factor(rotationDamping)));
        }
    }
}

}  // namespace Engine::Render
