/*
 * Copies the main camera's rotation onto a chosen transform in each late update, and builds canvas
 * objects that do this to themselves. The camera is looked up once, in Start, so one that becomes
 * main later is not picked up.
 */
#include "game/actors/look_at_camera.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace Game::Actors {

void LookAtCamera::Start() {
    _mainCamera = Engine::Ref<Engine::Render::Camera>(Engine::Render::Camera::Main(scene()));
}

void LookAtCamera::LateUpdate(float) {
    Engine::Transform* target = uiObject.Get();
    const Engine::Render::Camera* camera = _mainCamera.Get();
    // With either of the two gone, the label keeps its last rotation.
    if (target && camera)
        target->SetRotation(camera->transform().Rotation());
}

Engine::GameObject& BuildFacingCanvas(Engine::Transform& parent, const std::string& name,
                                      const glm::vec3& position, float scale) {
    Engine::GameObject& holder = parent.gameObject().scene().CreateObject(name, &parent);
    holder.transform().SetLocalPosition(position);
    holder.transform().SetLocalScale(glm::vec3(scale));
    auto& canvas = holder.AddComponent<Engine::UI::Canvas>();
    canvas.renderMode = Engine::UI::RenderMode::WorldSpace;
    // At a scale of 0.01 these 100 units span 1 unit of the parent's space.
    canvas.worldSize = {100.0f, 100.0f};
    holder.AddComponent<LookAtCamera>().uiObject = Engine::Ref<Engine::Transform>(&holder.transform());
    return holder;
}

}  // namespace Game::Actors
