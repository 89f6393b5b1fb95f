/*
 * Moves the camera each frame part of the way towards the chosen viewpoint, staying put when there
 * is none.
 */
#include "game/flow/camera_controller.h"

#include <algorithm>

namespace Game::Managers {

void CameraController::Start() {
    if (!view.empty())
        currentView = view[0];
}

void CameraController::LateUpdate(float deltaTime) {
    const Engine::Transform* target = currentView.Get();
    if (!target)
        return;
    // At speed 2 a 0.1 s frame covers a fifth of the gap; the clamp stops long frames
    // overshooting.
    const float t = std::clamp(transitionSpeed * deltaTime, 0.0f, 1.0f);
    const glm::vec3 p = transform().Position();
    transform().SetPosition(p + (target->Position() - p) * t);
}

void CameraController::ZoomIn() {
    if (view.size() > 1)
        currentView = view[1];
}

void CameraController::ZoomOut() {
    if (!view.empty())
        currentView = view[0];
}

}  // namespace Game::Managers
