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

glm::vec3 VirtualCamera::FramedOffset(const Camera& camera) const {
    // The width is measured at the aim point, so the camera backs off along the line to it.
    const glm::vec3 fromAim = followOffset - lookAtOffset;
    const float length = glm::length(fromAim);
    const auto screen = scene().screen();
    const glm::ivec4 r = camera.PixelRect(screen.width, screen.height);
    if (minVisibleWidth <= 0.0f || length <= 0.0f || r.z <= 0 || r.w <= 0 || camera.orthographic)
        return followOffset;
    const float aspect = static_cast<float>(r.z) / static_cast<float>(r.w);
    const float halfWidth = std::tan(glm::radians(camera.fieldOfView) * 0.5f) * aspect;
    const float needed = minVisibleWidth * 0.5f / halfWidth;
    return needed > length ? lookAtOffset + fromAim * (needed / length) : followOffset;
}

void VirtualCamera::Step(float dt, bool snap) {
    Camera* camera = Driven();
    if (!camera)
        return;
    Transform& t = camera->transform();
    // Exponential damping: after `damping` seconds about 95 % of the gap is closed (e^-3).
    auto factor = [&](float damping) {
        if (snap || damping <= 0.0f)
            return 1.0f;
        return 1.0f - std::exp(-3.0f * dt / damping);
    };
    if (Transform* f = follow_.Get()) {
        glm::vec3 wanted = f->Position() + FramedOffset(*camera);
        t.SetPosition(t.Position() + (wanted - t.Position()) * factor(positionDamping));
    }
    if (Transform* l = lookAt_.Get()) {
        glm::vec3 dir = l->Position() + lookAtOffset - t.Position();
        if (glm::dot(dir, dir) > 1e-10f) {
            // Pitched down so the aim point sits `screenY` up the screen instead of in its middle.
            const float tilt = std::atan((2.0f * screenY - 1.0f) * std::tan(glm::radians(camera->fieldOfView) * 0.5f));
            glm::quat wanted = LookRotation(dir) * glm::angleAxis(tilt, glm::vec3(1.0f, 0.0f, 0.0f));
            t.SetRotation(glm::slerp(t.Rotation(), wanted, factor(rotationDamping)));
        }
    }
}

}  // namespace Engine::Render
