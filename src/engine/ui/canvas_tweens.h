#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/tween.h"

namespace Engine::UI {

class CanvasGroup;
class Graphic;
class RectTransform;

/// Tweens of canvas elements, made playing in the element's scene (see `Engine::Tween`). Each
/// targets its component, so it stops quietly when the component is released. Durations in
/// seconds; alphas and colours in 0..1; positions in reference units (anchored) or screen
/// pixels (world).

/// The group's alpha from its value at the start of the tween to `endAlpha`.
Tween TweenAlpha(CanvasGroup& group, float endAlpha, float duration);
/// Only the alpha of the graphic's colour (image or label), to `endAlpha`; red, green and blue
/// are read and written back as they are at each step.
Tween TweenAlpha(Graphic& graphic, float endAlpha, float duration);
/// The graphic's whole colour to `endColor`.
Tween TweenColor(Graphic& graphic, const glm::vec4& endColor, float duration);
/// The three-dimensional anchored position (depth included) to `to`.
Tween TweenAnchoredPosition(RectTransform& rect, const glm::vec3& to, float duration);
/// The element's world position (pivot in screen pixels, depth) to `to`.
Tween TweenPosition(RectTransform& rect, const glm::vec3& to, float duration);

}  // namespace Engine::UI
