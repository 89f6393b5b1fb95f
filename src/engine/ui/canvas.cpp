/*
 * Works out the pixels per canvas unit, keeps the canvas registered with the scene's CanvasSystem
 * while enabled, and moves a world-space canvas after its target.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_system.h"

namespace Engine::UI {

float Canvas::ScaleFactor(const Screen& screen) const {
    if (renderMode == RenderMode::WorldSpace)
        return 1.0f;
    // Keeps zero out of the logarithms and the division in CanvasSize.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.width <= 0 ||
        screen.height <= 0)
        return 1.0f;
    const float logW = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    // With reference 1080x1920, a 2160x1920 screen and match 0.5, the logs are 1 and 0, giving
    // 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

glm::vec2 Canvas::CanvasSize(const Screen& screen) const {
    if (renderMode == RenderMode::WorldSpace)
        return worldSize;
    const float s = ScaleFactor(screen);
    return glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / s;
}

void Canvas::OnEnable() {
    scene().GetOrAddSystem<CanvasSystem>().Register(*this);
}
void Canvas::OnDisable() {
    // Looks the system up without adding it, so disabling never creates one.
    if (auto* system = scene().GetSystem<CanvasSystem>())
        system->Unregister(*this);
}

void Canvas::Follow() {
    if (renderMode != RenderMode::WorldSpace)
        return;
    if (Transform* target = followTarget.Get())
        transform().SetPosition(target->Position() + followOffset);
}

}  // namespace Engine::UI
