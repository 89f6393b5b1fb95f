/*
 * Builds tweens that each drive one property of a canvas component through a pair of lambdas, a
 * getter and a setter. Both capture a `Ref` by value, so they stay usable after the function has
 * returned. The tween is created in the component's own scene, tied to the component with
 * `SetTarget` and then returned for the caller to adjust. Once the component is gone, the getters
 * yield zero and the setters do nothing.
 */
#include "engine/ui/canvas_tweens.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

// The getters and setters go through weak handles: the tween system drops a tween whose
// target is released, but only at its next update, so a step must not assume the target.

Tween TweenAlpha(CanvasGroup& group, float endAlpha, float duration) {
    Ref<CanvasGroup> g(group);
    Tween t = Tweens::To<float>(
        group.scene(), [g] { return g ? g->alpha : 0.0f; },
        [g](float a) {
            if (g)
                g->alpha = a;
        },
        endAlpha, duration);
    t.SetTarget(group);
    return t;
}

Tween TweenAlpha(Graphic& graphic, float endAlpha, float duration) {
    Ref<Graphic> g(graphic);
    // `TweenColor` on the same graphic writes alpha as well, so if both run at once, whichever
    // steps later in a frame decides the alpha.
    Tween t = Tweens::ColorAlpha(
        graphic.scene(), [g] { return g ? g->color : glm::vec4(0.0f); },
        [g](glm::vec4 c) {
            if (g)
                g->color = c;
        },
        endAlpha, duration);
    t.SetTarget(graphic);
    return t;
}

Tween TweenColor(Graphic& graphic, const glm::vec4& endColor, float duration) {
    Ref<Graphic> g(graphic);
    Tween t = Tweens::To<glm::vec4>(
        graphic.scene(), [g] { return g ? g->color : glm::vec4(0.0f); },
        [g](glm::vec4 c) {
            if (g)
                g->color = c;
        },
        endColor, duration);
    t.SetTarget(graphic);
    return t;
}

Tween TweenAnchoredPosition(RectTransform& rect, const glm::vec3& to, float duration) {
    Ref<RectTransform> r(rect);
    Tween t = Tweens::To<glm::vec3>(
        rect.scene(), [r] { return r ? r->anchoredPosition : glm::vec3(0.0f); },
        [r](glm::vec3 p) {
            if (r)
                r->anchoredPosition = p;
        },
        to, duration);
    t.SetTarget(rect);
    return t;
}

Tween TweenPosition(RectTransform& rect, const glm::vec3& to, float duration) {
    Ref<RectTransform> r(rect);
    Tween t = Tweens::To<glm::vec3>(
        rect.scene(), [r] { return r ? r->Position() : glm::vec3(0.0f); },
        [r](glm::vec3 p) {
            if (r)
                r->SetPosition(p);
        },
        to, duration);
    t.SetTarget(rect);
    return t;
}

}  // namespace Engine::UI
