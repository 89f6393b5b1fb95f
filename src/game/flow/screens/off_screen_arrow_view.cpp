/*
 * On each refresh, asks the indicator for the arrows of off-screen targets, keeps the first that
 * belongs to the named object, and moves the badge and its tip to match. The badge's visibility is
 * settled last, from whether an arrow was kept, so a missing camera, rect or target hides it. The
 * margin and the inset are multiplied by the canvas scale before they meet pixel positions.
 */
#include "game/flow/screens/off_screen_arrow_view.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/off_screen_target.h"

namespace Game::UI {

void OffScreenArrowView::OnOpen() {
    Refresh();
}

void OffScreenArrowView::Update(float) {
    Refresh();
}

void OffScreenArrowView::Refresh() {
    shown_.reset();
    Engine::GameObject* badge = arrowObject.Get();
    if (!badge)
        return;
    auto* rect = badge->GetComponent<Engine::UI::RectTransform>();
    // The main camera is looked up (a walk of the scene) only when the one kept is gone or off.
    if (!camera_ || !camera_->IsActiveAndEnabled())
        camera_ = Engine::Ref<Engine::Render::Camera>(Engine::Render::Camera::Main(scene()));
    const Engine::Render::Camera* camera = camera_.Get();
    if (camera && rect) {
        const Engine::UI::Canvas* canvas = rect->GetCanvas();
        const float scale = canvas ? canvas->ScaleFactor(scene().screen()) : 1.0f;
        Engine::UI::OffScreenIndicator indicator(scene());
        indicator.edgeMargin = edgeMargin * scale;
        indicator.Arrows({&camera->transform(), camera->fieldOfView, camera->nearClipPlane}, scene().screen(),
                         arrows_);
        for (const Engine::UI::IndicatorArrow& arrow : arrows_)
            if (const Engine::UI::OffScreenTarget* t = arrow.target.Get(); t && t->gameObject().Name() == targetName) {
                shown_ = arrow;
                break;
            }
        if (shown_) {
            const float highest = static_cast<float>(scene().screen().height) - topInset * scale;
            // Screen y grows upwards, so the cap is measured down from the height: 1080 pixels
            // with an inset of 100 and a scale of 1.5 allow at most 930. Only y is lowered; the
            // angle stays as it was.
            shown_->position.y = std::min(shown_->position.y, highest);
            const glm::vec3 at = rect->Position();
            rect->SetPosition({shown_->position.x, shown_->position.y, at.z});
            if (Engine::UI::RectTransform* t = tip.Get()) {
                // With a tipDistance of 80, angle 0 puts the tip to the right at (80, 0) and 90
                // degrees puts it above at (0, 80).
                const float a = glm::radians(shown_->angleDegrees);
                t->SetAnchoredPosition({std::cos(a) * tipDistance, std::sin(a) * tipDistance});
            }
        }
    }
    if (badge->ActiveSelf() != shown_.has_value())
        badge->SetActive(shown_.has_value());
}

}  // namespace Game::UI
