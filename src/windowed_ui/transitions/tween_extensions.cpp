/*
 * Forwards to the engine's canvas tweens with the arguments unchanged and returns the resulting
 * tween, leaving ease and placement in a sequence to the caller. The type of the target, image or
 * canvas group, picks which fade is used.
 */
#include "windowed_ui/transitions/tween_extensions.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace WindowedUI::Transitions {

Engine::Tween TweenExtensions::TweenAnchoredPosition(Engine::UI::RectTransform& rectTransform,
                                                     const glm::vec3& to, float duration) {
    return Engine::UI::TweenAnchoredPosition(rectTransform, to, duration);
}

Engine::Tween TweenExtensions::TweenFade(Engine::UI::Image& image, float endValue, float duration) {
    return Engine::UI::TweenAlpha(image, endValue, duration);
}

Engine::Tween TweenExtensions::TweenFade(Engine::UI::CanvasGroup& canvasGroup, float endValue,
                                         float duration) {
    return Engine::UI::TweenAlpha(canvasGroup, endValue, duration);
}

}  // namespace WindowedUI::Transitions
