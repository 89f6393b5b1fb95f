/*
 * Start takes the scene's main camera once, and LateUpdate then copies its rotation onto the
 * label, doing nothing while either reference is empty.
 */
#include "game/flow/look_at_camera.h"

#include "engine/render/camera.h"

namespace Game::Managers {

void LookAtCamera::Start() {
    _mainCamera = Engine::Ref<Engine::Render::Camera>(Engine::Render::Camera::Main(scene()));
}

void LookAtCamera::LateUpdate(float) {
    Engine::Transform* target = uiObject.Get();
    const Engine::Render::Camera* camera = _mainCamera.Get();
    if (target && camera)
        target->SetRotation(camera->transform().Rotation());
}

}  // namespace Game::Managers
