#pragma once

#include <glm/vec3.hpp>

#include "engine/tween/tween.h"

namespace Engine::UI {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine::UI

namespace WindowedUI::Transitions {

/// Tweens of window parts, made playing in the part's scene. Durations in seconds.
struct TweenExtensions {
    /// The three-dimensional anchored position (depth included), from its current value to `to`.
    static Engine::Tween TweenAnchoredPosition(Engine::UI::RectTransform& rectTransform, const glm::vec3& to,
                                               float duration);
    /// Only the alpha of the image's colour, to `endValue`; the image is the tween's target.
    static Engine::Tween TweenFade(Engine::UI::Image& image, float endValue, float duration);
    /// The canvas group's alpha, from its current value to `endValue`.
    static Engine::Tween TweenFade(Engine::UI::CanvasGroup& canvasGroup, float endValue, float duration);
};

}  // namespace WindowedUI::Transitions
